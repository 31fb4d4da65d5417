// The Windows safeguards of the core controller, run for real: built with mingw-w64, run under Wine.
#include "CoreProcessControl.h"
#include "WindowsSecurity.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <aclapi.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The number of checks that failed. It is shared by the whole run, and main returns 0 only while
// it is still zero.
int failures = 0;

// Records a failure and carries on, so one run reports every check it reaches. The text states
// what should hold, so a FAILED line reads as the statement that does not. A check whose failure
// makes the next steps pointless needs its own return.
void check(bool ok, const std::string& what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what.c_str());
        ++failures;
    }
}

std::string systemFolder() {
    char folder[MAX_PATH];
    const UINT size = GetSystemDirectoryA(folder, MAX_PATH);
    // The size returned on success leaves out the terminating null, so the string is cut to
    // exactly the path.
    return std::string(folder, size);
}

std::string readText(const std::string& path) {
    // Binary mode keeps line endings untranslated, so the comparison with the written text is byte
    // for byte.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The current user's SID as a byte copy. The SID in TOKEN_USER points into the local buffer, so
// GetLengthSid bytes are copied out before that buffer goes.
std::vector<BYTE> currentUser() {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    DWORD size = 0;
    // Without a buffer this call fails by design and only reports the size the second call needs.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    return std::vector<BYTE>(static_cast<BYTE*>(sid), static_cast<BYTE*>(sid) + GetLengthSid(sid));
}

// The file's access list: exactly the current user and SYSTEM, each allowed everything.
void checkOwnerOnly(const std::string& path) {
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The access list is a pointer into the descriptor, so only the descriptor is freed, after the
    // last entry has been compared.
    const DWORD read = GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                             &acl, nullptr, &descriptor);
    check(read == ERROR_SUCCESS && acl, "the access list of " + path + " can be read");
    // Success with a null list means the file has no access list at all, which Windows treats as
    // open to everybody, so it fails the check as a read error does.
    if (read != ERROR_SUCCESS || !acl)
        return;
    std::vector<BYTE> user = currentUser();
    std::vector<BYTE> system(SECURITY_MAX_SID_SIZE);
    DWORD systemSize = static_cast<DWORD>(system.size());
    CreateWellKnownSid(WinLocalSystemSid, nullptr, system.data(), &systemSize);
    // Together with the two flags below, a count of exactly two rules out a third account.
    check(acl->AceCount == 2, "two entries, not " + std::to_string(acl->AceCount));
    bool hasUser = false, hasSystem = false;
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(acl, i, &entry))
            continue;
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        check(allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE, "entry " + std::to_string(i) + " allows");
        // An entry stores its SID inline, starting at this member, so the member's address is the
        // SID.
        const PSID sid = const_cast<DWORD*>(&allowed->SidStart);
        hasUser = hasUser || EqualSid(sid, user.data());
        hasSystem = hasSystem || EqualSid(sid, system.data());
    }
    check(hasUser, "the current user may open it");
    check(hasSystem, "SYSTEM may open it");
    LocalFree(descriptor);
}

// A copy of this program that stays up, as a core does.
PROCESS_INFORMATION startCore(const std::string& program) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // The quotes keep a path with spaces in one argument, which leaves --stay as argv[1] for main.
    // CreateProcessA takes a non-const command line, hence the std::string.
    std::string command = "\"" + program + "\" --stay";
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        check(false, "started " + program);
    return process;
}

// Only the current user's processes of the core's file started within the span after a start's mark are ended
// by it, each through the handle it was checked by.
void checkCoreProcesses(const std::string& scratch) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string core = scratch + "\\core.exe";
    // A copy under another path makes the processes distinguishable by their executable file.
    // FALSE lets it overwrite a copy left by an earlier run.
    check(CopyFileA(self, core.c_str(), FALSE), "the stand-in core is in place");
    const PROCESS_INFORMATION before = startCore(core);
    const auto mark = coreprocess::startMark();
    check(mark.time > 0 && mark.boot.empty(), "the mark is a wall-clock time");
    const PROCESS_INFORMATION after = startCore(core);
    const PROCESS_INFORMATION other = startCore(self);
    // A core started beyond the span of the mark.
    const std::chrono::milliseconds span{1500};
    // Sleeping 2000 ms against a span of 1500 ms puts the late core outside the window, while the
    // one started right after the mark lies inside.
    Sleep(2000);
    const PROCESS_INFORMATION late = startCore(core);
    // The same path with forward slashes, given to the call that must find the core, shows that
    // the spelling of the separators does not matter.
    std::string forward = core;
    for (char& c : forward)
        if (c == '\\')
            c = '/';
    check(coreprocess::endStartedWithin(core, {mark.time + 60000, {}}, span).ended.empty(),
          "none has started after a later mark");
    check(coreprocess::endStartedWithin(core, {mark.time, "a-boot"}, span).ended.empty(),
          "a mark counted from a boot ends nothing here");
    check(coreprocess::isRunningExecutable(after.dwProcessId, core), "the core runs its file");
    check(!coreprocess::isRunningExecutable(other.dwProcessId, core), "the other process runs another file");
    check(!coreprocess::isAnotherUsersExecutable(after.dwProcessId, core), "the core is this user's");
    const auto found = coreprocess::endStartedWithin(forward, mark, span);
    check(found.ended.size() == 1 && found.ended[0] == static_cast<std::int64_t>(after.dwProcessId),
          "exactly the core started after the mark is ended, not " + std::to_string(found.ended.size()));
    check(!found.anotherUsers, "no other user's core is there");
    // A process ends a little after it is told to, so its handle is waited on. The zero waits
    // below only ask whether a process still runs: WAIT_TIMEOUT means it does.
    check(WaitForSingleObject(after.hProcess, 10000) == WAIT_OBJECT_0, "the found core is ended");
    check(!coreprocess::isRunningExecutable(after.dwProcessId, core), "an ended core no longer runs");
    check(WaitForSingleObject(before.hProcess, 0) == WAIT_TIMEOUT, "the core started before the mark still runs");
    check(WaitForSingleObject(late.hProcess, 0) == WAIT_TIMEOUT, "the core started after the span still runs");
    check(WaitForSingleObject(other.hProcess, 0) == WAIT_TIMEOUT, "the other executable still runs");

    check(!coreprocess::endIfRunningExecutable(other.dwProcessId, core), "another executable is not ended by id");
    // Cut to 32 bits, 0x100000000 would become 0 and -4 would become 4294967292, so the range has
    // to be checked before the id is narrowed.
    check(!coreprocess::endIfRunningExecutable(0x100000000LL, core) && !coreprocess::endIfRunningExecutable(-4, core),
          "an id out of range ends nothing");
    check(coreprocess::endIfRunningExecutable(late.dwProcessId, core), "the recorded core is ended by id");
    check(WaitForSingleObject(late.hProcess, 10000) == WAIT_OBJECT_0, "and is gone");
    // Two of these have ended already and the call just fails for them. Waiting for each end
    // matters because Windows does not delete the file of a running program.
    for (const auto& process : {before, after, other, late}) {
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, 10000);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    DeleteFileA(core.c_str());
}

} // namespace

int main(int argc, char** argv) {
    // The role startCore gives to the copies: stay up for two minutes, longer than the checks
    // need, then end even if nobody ends them.
    if (argc > 1 && std::string(argv[1]) == "--stay") {
        Sleep(120000);
        return 0;
    }
    const std::string folder = systemFolder();
    const std::pair<const char*, const char*> tools[] = {{"reg", "\\reg.exe"},
                                                         {"netsh", "\\netsh.exe"},
                                                         {"setx", "\\setx.exe"},
                                                         {"powershell", "\\WindowsPowerShell\\v1.0\\powershell.exe"}};
    for (const auto& [tool, file] : tools)
        check(winsecurity::systemToolPath(tool) == folder + file,
              std::string(tool) + " is " + folder + file + ", not " + winsecurity::systemToolPath(tool));
    check(winsecurity::systemToolPath("cmd").empty() && winsecurity::systemToolPath("").empty(),
          "no path for another name");

    char temporary[MAX_PATH];
    GetTempPathA(MAX_PATH, temporary);
    // GetTempPathA returns a path ending in a backslash, so the folder's name is appended
    // directly.
    const std::string scratch = std::string(temporary) + "vexil-security-check";
    CreateDirectoryA(scratch.c_str(), nullptr);
    const std::string path = scratch + "\\config.json";
    // A file left with the folder's open list is replaced by one with the owner-only list.
    std::ofstream(path) << "old text that is longer than the new";
    const std::string secret = "{\"password\":\"s3cret\"}";
    // The result is empty on success and holds the reason on failure.
    const auto problem = winsecurity::writeOwnerOnlyFile(path, secret);
    check(!problem, "written: " + problem.value_or(""));
    check(readText(path) == secret, "the file holds exactly the text");
    checkOwnerOnly(path);
    check(GetFileAttributesA((path + ".new").c_str()) == INVALID_FILE_ATTRIBUTES, "nothing is left beside it");
    // 3 << 20 is 3145728 bytes.
    const std::string big(3 << 20, 'x');
    check(!winsecurity::writeOwnerOnlyFile(path, big) && readText(path) == big, "a large text is written whole");

    const auto missing = winsecurity::writeOwnerOnlyFile(scratch + "\\no such folder\\config.json", secret);
    check(missing && !missing->empty(), "a folder that is not there is a failure with a reason");
    // RemoveDirectoryA removes only an empty folder, so the file goes here and checkCoreProcesses
    // deletes its own copy.
    DeleteFileA(path.c_str());
    checkCoreProcesses(scratch);
    RemoveDirectoryA(scratch.c_str());
    std::printf("%s\n", failures == 0 ? "all checks passed" : "some checks failed");
    return failures == 0 ? 0 : 1;
}
