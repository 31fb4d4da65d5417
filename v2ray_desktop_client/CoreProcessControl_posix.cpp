#include "CoreProcessControl.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace coreprocess {

namespace {

constexpr std::int64_t nanosPerMilli = 1'000'000;

std::int64_t nanos(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The step of the start times in /proc/<pid>/stat, which count clock ticks since boot.
std::int64_t tickNanos() {
    const long ticks = sysconf(_SC_CLK_TCK);
    return 1'000'000'000 / (ticks > 0 ? ticks : 100);
}

// The wall-clock time of the boot, to tell times since boot as times since the epoch.
std::int64_t bootWallNanos() { return nanos(CLOCK_REALTIME) - nanos(CLOCK_BOOTTIME); }

std::optional<std::string> runningExecutable(std::int64_t pid) {
    std::error_code error;
    auto running = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).string();
    if (error)
        return std::nullopt;
    // A rebuilt or reinstalled executable shows as deleted while the old process still runs it.
    const std::string deleted = " (deleted)";
    if (running.size() > deleted.size() && running.ends_with(deleted))
        running.resize(running.size() - deleted.size());
    return running;
}

bool runsExecutable(std::int64_t pid, const std::string& executablePath) {
    const auto running = runningExecutable(pid);
    std::error_code error;
    const auto expected = std::filesystem::weakly_canonical(executablePath, error);
    return running && !error && *running == expected.string();
}

// The real user of the process, from the "Uid:" line of its status.
bool ownedByCurrentUser(std::int64_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("Uid:")) {
            std::istringstream fields(line.substr(4));
            long long uid = -1;
            return fields >> uid && uid == static_cast<long long>(getuid());
        }
    return false;
}

// Field 22 of /proc/<pid>/stat, after the name in parentheses (which may hold spaces and parentheses itself).
std::optional<std::int64_t> startTicks(std::int64_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int index = 3; index <= 22; ++index)
        if (!(fields >> field))
            return std::nullopt;
    std::int64_t ticks = 0;
    const auto [end, problem] = std::from_chars(field.data(), field.data() + field.size(), ticks);
    if (problem != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return ticks;
}

} // namespace

bool isRunningExecutable(std::int64_t pid, const std::string& executablePath) {
    return pid > 0 && runsExecutable(pid, executablePath) && ownedByCurrentUser(pid);
}

void terminate(std::int64_t pid) {
    if (pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
}

std::int64_t startMark() {
    // The mark is the next tick: a process started before this call has a start time of this tick or earlier.
    const std::int64_t tick = tickNanos();
    const std::int64_t boundary = (nanos(CLOCK_BOOTTIME) / tick + 1) * tick;
    for (std::int64_t left = boundary - nanos(CLOCK_BOOTTIME); left > 0; left = boundary - nanos(CLOCK_BOOTTIME)) {
        const timespec pause{0, static_cast<long>(left)};
        nanosleep(&pause, nullptr);
    }
    return (bootWallNanos() + boundary) / nanosPerMilli;
}

std::vector<std::int64_t> startedSince(const std::string& executablePath, std::int64_t mark) {
    std::vector<std::int64_t> found;
    const std::int64_t tick = tickNanos();
    const std::int64_t bootWall = bootWallNanos();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        std::int64_t pid = 0;
        const auto [end, problem] = std::from_chars(name.data(), name.data() + name.size(), pid);
        if (problem != std::errc() || end != name.data() + name.size() || pid <= 0)
            continue;
        if (!isRunningExecutable(pid, executablePath))
            continue;
        const auto ticks = startTicks(pid);
        // Half a tick of slack for the rounding of the mark to milliseconds; one started before it is a whole
        // tick earlier.
        if (ticks && bootWall + *ticks * tick >= mark * nanosPerMilli - tick / 2)
            found.push_back(pid);
    }
    return found;
}

} // namespace coreprocess
