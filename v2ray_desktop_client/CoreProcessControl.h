#pragma once

// Looks at and ends processes by id; free of Qt so the Windows half can be compile-checked on its own.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace coreprocess {

// A core that has not started by then never will; a missing executable fails long before.
inline constexpr std::chrono::milliseconds coreStartTimeout{10'000};

// A point just before a process start. With a boot id (Linux): clock ticks since that boot, which no step of
// the wall clock moves. Without one (Windows, whose creation times are wall times, or a Linux without a boot
// id): milliseconds since the Unix epoch.
struct StartMark {
    std::int64_t time = 0;
    std::string boot;
    bool operator==(const StartMark&) const = default;
};

// Whether the process is alive, belongs to the current user and runs the executable at that path (UTF-8).
bool isRunningExecutable(std::int64_t pid, const std::string& executablePath);
// Whether the process is alive, runs the executable at that path and belongs to another user.
bool isAnotherUsersExecutable(std::int64_t pid, const std::string& executablePath);
// Ends the process if isRunningExecutable holds, checked and ended through one handle so that a process id
// taken over by another process in between is never hit; whether it was ended.
bool endIfRunningExecutable(std::int64_t pid, const std::string& executablePath);

// The mark to take just before starting a process: a process started after it returned is at or after it, one
// started before it was called is before it. Start times are told in steps of a clock, so it waits for the next
// step (at most a few tens of milliseconds).
StartMark startMark();

struct StartedWithin {
    std::vector<std::int64_t> ended; // the current user's, now ended
    bool anotherUsers = false;       // another user's runs in the span, left alone
};
// Ends the current user's processes running the executable at that path (UTF-8) started in [mark, mark+span),
// each checked and ended through one handle; a mark of another boot ends nothing, its processes are gone.
StartedWithin endStartedWithin(const std::string& executablePath, const StartMark& mark,
                               std::chrono::milliseconds span);

} // namespace coreprocess
