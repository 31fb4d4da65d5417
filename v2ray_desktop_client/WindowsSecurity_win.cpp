/*
 * Resolves a fixed set of tool names to full paths under the system directory, and replaces a file
 * through a temporary one created with its own access list. Text is UTF-8 outside and UTF-16 at
 * the Win32 calls. The write runs in a fixed order: identify the two accounts, build the list and
 * descriptor, create and fill the temporary file, then move it over the target. Failures come back
 * as an empty value or a message with the Win32 error code, and no state is kept between calls.
 */
#include "WindowsSecurity.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "WideText_win.h"

#include <aclapi.h>

#include <algorithm>
#include <vector>

namespace winsecurity {

namespace {

using wintext::widen;

// A length of -1 makes the API count the terminator too, so "reg" needs size 4 and is cut back to
// 3 at the end. Empty also stands for a failed conversion.
std::string narrow(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    result.resize(static_cast<std::size_t>(size - 1));
    return result;
}

std::string failure(const char* what, DWORD code) {
    return std::string(what) + " (error " + std::to_string(code) + ")";
}

// Call this straight after the failing API, since another call in between may overwrite the last
// error.
std::string failure(const char* what) { return failure(what, GetLastError()); }

// The token's user, as a copy that outlives the token.
std::vector<BYTE> currentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    // Meant to fail: without a buffer the call only reports the size needed.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    const bool ok = size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    if (!ok)
        return {};
    // The SID lies inside the buffer, so it must be copied before the buffer goes.
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    std::vector<BYTE> copy(GetLengthSid(sid));
    if (!CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid))
        return {};
    return copy;
}

} // namespace

std::string systemToolPath(const std::string& tool) {
    // The match is exact: "reg" is found, "REG" and "reg.exe" are not.
    const wchar_t* relative = tool == "reg"          ? L"\\reg.exe"
                              : tool == "netsh"      ? L"\\netsh.exe"
                              : tool == "setx"       ? L"\\setx.exe"
                              : tool == "powershell" ? L"\\WindowsPowerShell\\v1.0\\powershell.exe"
                                                     : nullptr;
    if (!relative)
        return {};
    std::vector<wchar_t> folder(MAX_PATH);
    UINT size = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    // On success the size excludes the terminator (19 for C:\Windows\system32); when the buffer is
    // too small it is the required size including it. So a size not below the buffer's means
    // retry.
    if (size >= folder.size()) {
        folder.resize(size);
        size = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    }
    if (size == 0 || size >= folder.size())
        return {};
    return narrow(std::wstring(folder.data(), size) + relative);
}

std::optional<std::string> writeOwnerOnlyFile(const std::string& path, const std::string& bytes) {
    std::vector<BYTE> user = currentUserSid();
    if (user.empty())
        return failure("cannot read the current user");
    std::vector<BYTE> system(SECURITY_MAX_SID_SIZE);
    DWORD systemSize = static_cast<DWORD>(system.size());
    if (!CreateWellKnownSid(WinLocalSystemSid, nullptr, system.data(), &systemSize))
        return failure("cannot name SYSTEM");

    // Zeroed so that the trustee fields not set below hold their neutral values.
    EXPLICIT_ACCESS_W entries[2] = {};
    for (EXPLICIT_ACCESS_W& entry : entries) {
        entry.grfAccessPermissions = GENERIC_ALL;
        entry.grfAccessMode = SET_ACCESS;
        entry.grfInheritance = NO_INHERITANCE;
        entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    }
    entries[0].Trustee.TrusteeType = TRUSTEE_IS_USER;
    // With TRUSTEE_IS_SID this field carries a SID pointer, not text, hence the cast.
    entries[0].Trustee.ptstrName = reinterpret_cast<LPWSTR>(user.data());
    entries[1].Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    entries[1].Trustee.ptstrName = reinterpret_cast<LPWSTR>(system.data());
    PACL acl = nullptr;
    // It returns its error and leaves the last error as it was.
    if (const DWORD code = SetEntriesInAclW(2, entries, nullptr, &acl); code != ERROR_SUCCESS)
        return failure("cannot build the access list", code);
    // Protected: nothing is inherited from the folder, whose list may let others in.
    SECURITY_DESCRIPTOR descriptor;
    const bool described = InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
                           SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) &&
                           SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
    if (!described) {
        const DWORD code = GetLastError(); // before LocalFree can change it
        LocalFree(acl);
        return failure("cannot build the security descriptor", code);
    }
    // The descriptor only points to the list, so the list may be freed only after the file is
    // created.
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), &descriptor, FALSE};

    // Written beside it and moved over it: a reader never sees half a file, and the list moves with it.
    const std::wstring target = widen(path);
    const std::wstring temporary = target + L".new";
    // A leftover from an interrupted write would make CREATE_NEW fail. Opening it instead would
    // keep its old access list, as the attributes apply only to a new file.
    DeleteFileW(temporary.c_str());
    HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD createError = GetLastError(); // before LocalFree can change it
    LocalFree(acl);
    if (file == INVALID_HANDLE_VALUE)
        return failure("cannot create the file", createError);
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < bytes.size()) {
        DWORD chunk = 0;
        // At most 1 MiB per pass keeps the cast to DWORD lossless: 2.5 MiB takes three passes.
        // Empty input skips the loop and gives an empty file.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 20));
        ok = WriteFile(file, bytes.data() + written, wanted, &chunk, nullptr) && chunk > 0;
        written += chunk;
    }
    std::optional<std::string> problem;
    if (!ok)
        problem = failure("cannot write the file");
    else if (!FlushFileBuffers(file))
        problem = failure("cannot flush the file");
    // Opened without sharing, the file cannot be moved until this handle is closed.
    CloseHandle(file);
    if (!problem && !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        problem = failure("cannot replace the file");
    // No partial copy of the contents should stay behind; the target has not been replaced.
    if (problem)
        DeleteFileW(temporary.c_str());
    return problem;
}

} // namespace winsecurity
