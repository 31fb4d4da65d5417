#pragma once

// Windows-only duties of the host, kept free of Qt so they compile and can be checked on their own.

#include <cstdint>
#include <string>
#include <vector>

namespace winhost {

// Attaches to the parent's console; failing that, under a debugger, opens a console of our own.
void attachConsole();

// The main thread's single-threaded COM apartment, for the life of the object.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool m_initialized = false;
};

// The process's arguments without the program name, as UTF-8. One that cannot be converted is empty.
std::vector<std::string> commandLineArgumentsUtf8();

// Dark title bar with the fixed caption colour (red 42, green 43, blue 71).
inline constexpr unsigned long captionColour = 4664106; // COLORREF 0x00BBGGRR
void applyTitleBarColours(void* hwnd);

// Messages the host answers itself; each returns whether the message was one of its kind.
bool isColourisationChange(unsigned message);
// Moves the window to the rectangle the system proposes for the new DPI, keeping activation and Z order.
bool applySuggestedDpiRect(void* hwnd, unsigned message, std::intptr_t lParam);

} // namespace winhost
