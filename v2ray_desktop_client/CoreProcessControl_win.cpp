#include "CoreProcessControl.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "WideText_win.h"

#include <algorithm>
#include <string>
#include <vector>

namespace coreprocess {

using wintext::widen;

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
    const bool named = QueryFullProcessImageNameW(process, 0, name.data(), &size);
    CloseHandle(process);
    if (!alive || !named)
        return false;
    // The image name comes with backslashes; a path built by Qt has forward slashes.
    std::wstring expected = widen(executablePath);
    std::replace(expected.begin(), expected.end(), L'/', L'\\');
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
