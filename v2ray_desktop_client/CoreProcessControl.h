#pragma once

// Looks at and ends processes by id; free of Qt so the Windows half can be compile-checked on its own.

#include <cstdint>
#include <string>
#include <vector>

namespace coreprocess {

// Whether the process is alive, belongs to the current user and runs the executable at that path (UTF-8).
bool isRunningExecutable(std::int64_t pid, const std::string& executablePath);
void terminate(std::int64_t pid);

// A mark to take just before starting a process, in milliseconds since the Unix epoch: startedSince finds every
// process started after it returned and none started before it was called. Process start times are told in
// steps of the system's clock, so it waits for the next step (at most a few tens of milliseconds).
std::int64_t startMark();
// The current user's processes running the executable at that path (UTF-8) started after the mark.
std::vector<std::int64_t> startedSince(const std::string& executablePath, std::int64_t mark);

} // namespace coreprocess
