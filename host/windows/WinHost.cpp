#include "WinHost.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <ios>

namespace winhost {

namespace {
// Not in every SDK's headers.
constexpr DWORD dwmUseImmersiveDarkMode = 20;
constexpr DWORD dwmUseImmersiveDarkModeBefore20H1 = 19;
constexpr DWORD dwmCaptionColor = 35;
} // namespace

void attachConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS) || (IsDebuggerPresent() && AllocConsole())) {
        FILE* stream = nullptr;
        freopen_s(&stream, "CONOUT$", "w", stdout);
        freopen_s(&stream, "CONOUT$", "w", stderr);
        std::ios_base::sync_with_stdio();
    }
}

ComApartment::ComApartment() { m_initialized = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }

ComApartment::~ComApartment() {
    if (m_initialized)
        CoUninitialize();
}

std::vector<std::string> commandLineArgumentsUtf8() {
    std::vector<std::string> result;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return result;
    for (int i = 1; i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text;
        if (size > 1) {
            text.resize(static_cast<std::size_t>(size));
            if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide[i], -1, text.data(), size, nullptr, nullptr) ==
                size)
                text.resize(static_cast<std::size_t>(size - 1));
            else
                text.clear();
        }
        result.push_back(std::move(text));
    }
    LocalFree(wide);
    return result;
}

void applyTitleBarColours(void* hwnd) {
    const auto window = static_cast<HWND>(hwnd);
    const BOOL dark = TRUE;
    if (FAILED(DwmSetWindowAttribute(window, dwmUseImmersiveDarkMode, &dark, sizeof dark)))
        DwmSetWindowAttribute(window, dwmUseImmersiveDarkModeBefore20H1, &dark, sizeof dark);
    const COLORREF colour = captionColour;
    DwmSetWindowAttribute(window, dwmCaptionColor, &colour, sizeof colour);
}

bool isColourisationChange(unsigned message) { return message == WM_DWMCOLORIZATIONCOLORCHANGED; }

bool applySuggestedDpiRect(void* hwnd, unsigned message, std::intptr_t lParam) {
    if (message != WM_DPICHANGED)
        return false;
    const auto* rect = reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(static_cast<HWND>(hwnd), nullptr, rect->left, rect->top, rect->right - rect->left,
                 rect->bottom - rect->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

} // namespace winhost
