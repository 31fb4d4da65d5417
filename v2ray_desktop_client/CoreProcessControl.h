#pragma once

// Looks at and ends processes by id; free of Qt so the Windows half can be compile-checked on its own.

#include <cstdint>
#include <string>

namespace coreprocess {

// Whether the process is alive and runs the executable at that path (UTF-8).
bool isRunningExecutable(std::int64_t pid, const std::string& executablePath);
void terminate(std::int64_t pid);

} // namespace coreprocess
