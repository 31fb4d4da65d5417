#pragma once

// UTF-8 to the UTF-16 the Win32 calls take; shared by the Qt-free Windows sources. Include after <windows.h>.

#include <string>

namespace wintext {

inline std::wstring widen(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
    wide.resize(static_cast<std::size_t>(size - 1));
    return wide;
}

} // namespace wintext
