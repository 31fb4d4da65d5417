#pragma once

// Windows-only safeguards of the core controller, free of Qt so they can be compile-checked on their own.
// Paths and texts are UTF-8.

#include <optional>
#include <string>

namespace winsecurity {

// The full path of a Windows tool ("reg", "netsh", "setx", "powershell") in the system folder, so that a file
// of that name in the program's or the current folder is never run instead; empty for another name or when
// the system folder is unknown.
std::string systemToolPath(const std::string& tool);

// Writes the file, replacing it, so that only the current user and SYSTEM can open it: the access list is
// set when the file is created, before its first byte. Returns what went wrong, or nothing.
std::optional<std::string> writeOwnerOnlyFile(const std::string& path, const std::string& bytes);

} // namespace winsecurity
