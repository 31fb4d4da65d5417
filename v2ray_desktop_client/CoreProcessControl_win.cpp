#include "CoreProcessControl.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <tlhelp32.h>

#include "WideText_win.h"

#include <algorithm>
#include <string>
#include <vector>

namespace coreprocess {

using wintext::widen;

namespace {

// FILETIME counts 100 ns steps since 1601.
constexpr std::int64_t unixEpochInFileTime = 116444736000000000LL;
constexpr std::int64_t fileTimePerMilli = 10000;

std::int64_t value(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

std::int64_t systemTime(bool precise) {
    FILETIME now{};
    if (precise)
        GetSystemTimePreciseAsFileTime(&now);
    else
        GetSystemTimeAsFileTime(&now);
    return value(now);
}

// The user of the process's token, copied out.
std::vector<BYTE> tokenUser(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    const bool read = size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    if (!read)
        return {};
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    if (!IsValidSid(sid))
        return {};
    return std::vector<BYTE>(static_cast<BYTE*>(sid), static_cast<BYTE*>(sid) + GetLengthSid(sid));
}

bool sameUser(HANDLE process) {
    static const std::vector<BYTE> current = tokenUser(GetCurrentProcess());
    const std::vector<BYTE> user = tokenUser(process);
    return !current.empty() && !user.empty() &&
           EqualSid(const_cast<BYTE*>(user.data()), const_cast<BYTE*>(current.data()));
}

enum class Match { no, currentUser, anotherUser };

// Alive and running that executable, and whose; its creation time (FILETIME) when asked.
Match matches(HANDLE process, const std::wstring& expected, std::int64_t* created = nullptr) {
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(process, &exitCode) || exitCode != STILL_ACTIVE)
        return Match::no;
    std::vector<wchar_t> name(32768);
    DWORD size = static_cast<DWORD>(name.size());
    if (!QueryFullProcessImageNameW(process, 0, name.data(), &size))
        return Match::no;
    if (CompareStringOrdinal(name.data(), static_cast<int>(size), expected.c_str(), static_cast<int>(expected.size()),
                             TRUE) != CSTR_EQUAL)
        return Match::no;
    if (created) {
        FILETIME creation{}, exit{}, kernel{}, user{};
        if (!GetProcessTimes(process, &creation, &exit, &kernel, &user))
            return Match::no;
        *created = value(creation);
    }
    return sameUser(process) ? Match::currentUser : Match::anotherUser;
}

// The image name comes with backslashes; a path built by Qt has forward slashes.
std::wstring imagePath(const std::string& executablePath) {
    std::wstring expected = widen(executablePath);
    std::replace(expected.begin(), expected.end(), L'/', L'\\');
    return expected;
}

bool validPid(std::int64_t pid) { return pid > 0 && pid <= static_cast<std::int64_t>(MAXDWORD); }

Match matchesById(std::int64_t pid, const std::string& executablePath) {
    if (!validPid(pid))
        return Match::no;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return Match::no;
    const Match match = matches(process, imagePath(executablePath));
    CloseHandle(process);
    return match;
}

} // namespace

bool isRunningExecutable(std::int64_t pid, const std::string& executablePath) {
    return matchesById(pid, executablePath) == Match::currentUser;
}

bool isAnotherUsersExecutable(std::int64_t pid, const std::string& executablePath) {
    return matchesById(pid, executablePath) == Match::anotherUser;
}

bool endIfRunningExecutable(std::int64_t pid, const std::string& executablePath) {
    if (!validPid(pid))
        return false;
    // One handle for the check and the end: a process id is soon reused.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return false;
    const bool ended =
        matches(process, imagePath(executablePath)) == Match::currentUser && TerminateProcess(process, 1);
    CloseHandle(process);
    return ended;
}

StartMark startMark() {
    // The next whole millisecond after now, once the coarse clock (which creation times may be read from) has
    // reached it too: a process created before this call is created before the mark. The wait has a bound on
    // the tick count, which a step of the wall clock back does not stretch.
    const std::int64_t mark = (systemTime(true) - unixEpochInFileTime) / fileTimePerMilli + 1;
    const std::int64_t boundary = mark * fileTimePerMilli + unixEpochInFileTime;
    const ULONGLONG deadline = GetTickCount64() + 100;
    while ((systemTime(false) < boundary || systemTime(true) < boundary) && GetTickCount64() < deadline)
        Sleep(1);
    return {mark, {}};
}

StartedWithin endStartedWithin(const std::string& executablePath, const StartMark& mark,
                               std::chrono::milliseconds span) {
    StartedWithin result;
    // Creation times are wall times here: no boot-relative form to match a boot-relative mark with.
    if (mark.time <= 0 || !mark.boot.empty() || span.count() <= 0)
        return result;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return result;
    const std::wstring expected = imagePath(executablePath);
    const std::int64_t from = mark.time * fileTimePerMilli + unixEpochInFileTime;
    const std::int64_t until = from + static_cast<std::int64_t>(span.count()) * fileTimePerMilli;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == 0 || entry.th32ProcessID == GetCurrentProcessId())
            continue;
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
        if (!process)
            process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process)
            continue; // another user's, or gone
        std::int64_t created = 0;
        const Match match = matches(process, expected, &created);
        if (match != Match::no && created >= from && created < until) {
            if (match == Match::anotherUser)
                result.anotherUsers = true;
            else if (TerminateProcess(process, 1))
                result.ended.push_back(entry.th32ProcessID);
        }
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return result;
}

} // namespace coreprocess
