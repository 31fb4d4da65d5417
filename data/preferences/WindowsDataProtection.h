#pragma once

// DPAPI for the current user, free of Qt so it can be compile-checked on its own.

#include <optional>
#include <string>

namespace dpapi {
std::optional<std::string> protect(const std::string& secret);
std::optional<std::string> unprotect(const std::string& protectedSecret);
} // namespace dpapi
