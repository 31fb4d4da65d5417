/*
 * Checks and ends processes through handles, each opened with just the right its call needs and
 * closed again before the function returns.
 */
#include "CoreProcessControl.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace coreprocess {

namespace {
// A length of -1 makes both calls count the terminating null, so "abc" gives a size of 4 and the
// last resize cuts it back to 3. A failed conversion gives an empty string, which matches no image
// name.
std::wstring widen(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
    wide.resize(static_cast<std::size_t>(size - 1));
    return wide;
}
} // namespace

bool isRunningExecutable(std::int64_t pid, const std::string& executablePath) {
    if (pid <= 0)
        return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return false;
    DWORD exitCode = 0;
    std::vector<wchar_t> name(32768);
    DWORD size = static_cast<DWORD>(name.size());
    const bool alive = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    // size goes in as the buffer's capacity and comes back as the name's length without the null,
    // which the comparison below relies on.
    const bool named = QueryFullProcessImageNameW(process, 0, name.data(), &size);
    CloseHandle(process);
    if (!alive || !named)
        return false;
    // The image name comes with backslashes; a path built by Qt has forward slashes.
    std::wstring expected = widen(executablePath);
    std::replace(expected.begin(), expected.end(), L'/', L'\\');
    // Ordinal comparison with TRUE ignores case without locale rules.
    return CompareStringOrdinal(name.data(), static_cast<int>(size), expected.c_str(),
                                static_cast<int>(expected.size()), TRUE) == CSTR_EQUAL;
}

void terminate(std::int64_t pid) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return;
    TerminateProcess(process, 1);
    CloseHandle(process);
}

} // namespace coreprocess
