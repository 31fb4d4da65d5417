/*
 * Runs both directions of DPAPI through one helper, which turns a failed call into an empty
 * optional.
 */
#include "WindowsDataProtection.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <dpapi.h>

namespace dpapi {

namespace {
std::optional<std::string> run(const std::string& input, bool protecting) {
    DATA_BLOB in{static_cast<DWORD>(input.size()), reinterpret_cast<BYTE*>(const_cast<char*>(input.data()))};
    DATA_BLOB out{};
    // With this flag a call that would need to prompt the user fails instead of showing a window.
    const BOOL ok = protecting
                        ? CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)
                        : CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
    if (!ok)
        return std::nullopt;
    std::string result(reinterpret_cast<const char*>(out.pbData), out.cbData);
    // DPAPI allocated this buffer and it may hold the decrypted secret, so it is wiped before
    // LocalFree gives it back.
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return result;
}
} // namespace

std::optional<std::string> protect(const std::string& secret) { return run(secret, true); }
std::optional<std::string> unprotect(const std::string& protectedSecret) { return run(protectedSecret, false); }

} // namespace dpapi
