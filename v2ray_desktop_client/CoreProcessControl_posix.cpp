#include "CoreProcessControl.h"

#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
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

// The step of the start times in /proc/<pid>/stat, which count clock ticks since boot (CLOCK_BOOTTIME).
std::int64_t tickNanos() {
    const long ticks = sysconf(_SC_CLK_TCK);
    return 1'000'000'000 / (ticks > 0 ? ticks : 100);
}

std::string bootId() {
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(file, id);
    return id;
}

bool validPid(std::int64_t pid) { return pid > 0 && pid <= std::numeric_limits<pid_t>::max(); }

std::string procPath(std::int64_t pid, const char* leaf) { return "/proc/" + std::to_string(pid) + "/" + leaf; }

std::optional<std::string> runningExecutable(std::int64_t pid) {
    std::error_code error;
    auto running = std::filesystem::read_symlink(procPath(pid, "exe"), error).string();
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
std::optional<long long> owner(std::int64_t pid) {
    std::ifstream status(procPath(pid, "status"));
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("Uid:")) {
            std::istringstream fields(line.substr(4));
            long long uid = -1;
            if (fields >> uid)
                return uid;
            return std::nullopt;
        }
    return std::nullopt;
}

bool ownedByCurrentUser(std::int64_t pid) {
    const auto uid = owner(pid);
    return uid && *uid == static_cast<long long>(getuid());
}

// Field 22 of /proc/<pid>/stat, after the name in parentheses (which may hold spaces and parentheses itself).
std::optional<std::int64_t> startTicks(std::int64_t pid) {
    std::ifstream file(procPath(pid, "stat"));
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

// A handle on the process itself (a pidfd), so that the signal reaches the process that was checked or none;
// -1 where the kernel has none (before 5.3), and the signal then goes by id right after the check.
class ProcessHandle {
public:
    explicit ProcessHandle(std::int64_t pid)
        : m_pid(static_cast<pid_t>(pid))
        , m_fd(static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0))) {
        m_gone = m_fd < 0 && errno != ENOSYS;
    }
    ~ProcessHandle() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    bool gone() const { return m_gone; }
    bool kill() const {
        if (m_fd >= 0)
            return ::syscall(SYS_pidfd_send_signal, m_fd, SIGKILL, nullptr, 0) == 0;
        return !m_gone && ::kill(m_pid, SIGKILL) == 0;
    }

private:
    pid_t m_pid;
    int m_fd;
    bool m_gone = false;
};

bool endChecked(std::int64_t pid, const std::string& executablePath, const StartMark* mark, std::int64_t spanTicks,
                std::chrono::milliseconds span, bool* anotherUsers) {
    const ProcessHandle handle(pid);
    // Checked after the handle is open: a process id reused before that is checked as the new process.
    if (handle.gone() || !runsExecutable(pid, executablePath))
        return false;
    if (mark) {
        const auto ticks = startTicks(pid);
        if (!ticks)
            return false;
        if (!mark->boot.empty()) {
            if (*ticks < mark->time || *ticks - mark->time >= spanTicks)
                return false;
        } else {
            // A wall-clock mark in milliseconds, told against the boot's wall-clock time now; half a tick of
            // slack for the jitter of reading two clocks.
            const std::int64_t tick = tickNanos();
            const std::int64_t started = nanos(CLOCK_REALTIME) - nanos(CLOCK_BOOTTIME) + *ticks * tick;
            if ((started + tick / 2) / nanosPerMilli < mark->time ||
                started / nanosPerMilli - mark->time >= span.count())
                return false;
        }
    }
    const auto uid = owner(pid);
    if (!uid)
        return false;
    if (*uid != static_cast<long long>(getuid())) {
        if (anotherUsers)
            *anotherUsers = true;
        return false;
    }
    return handle.kill();
}

} // namespace

bool isRunningExecutable(std::int64_t pid, const std::string& executablePath) {
    return validPid(pid) && runsExecutable(pid, executablePath) && ownedByCurrentUser(pid);
}

bool isAnotherUsersExecutable(std::int64_t pid, const std::string& executablePath) {
    if (!validPid(pid) || !runsExecutable(pid, executablePath))
        return false;
    const auto uid = owner(pid);
    return uid && *uid != static_cast<long long>(getuid());
}

bool endIfRunningExecutable(std::int64_t pid, const std::string& executablePath) {
    return validPid(pid) && endChecked(pid, executablePath, nullptr, 0, {}, nullptr);
}

StartMark startMark() {
    // The mark is the next tick: a process started before this call has a start time of this tick or earlier.
    const std::int64_t tick = tickNanos();
    const std::int64_t next = nanos(CLOCK_BOOTTIME) / tick + 1;
    const std::int64_t boundary = next * tick;
    for (std::int64_t left = boundary - nanos(CLOCK_BOOTTIME); left > 0; left = boundary - nanos(CLOCK_BOOTTIME)) {
        const timespec pause{0, static_cast<long>(left)};
        nanosleep(&pause, nullptr);
    }
    std::string boot = bootId();
    if (!boot.empty())
        return {next, std::move(boot)};
    return {(nanos(CLOCK_REALTIME) - nanos(CLOCK_BOOTTIME) + boundary) / nanosPerMilli, {}};
}

StartedWithin endStartedWithin(const std::string& executablePath, const StartMark& mark,
                               std::chrono::milliseconds span) {
    StartedWithin result;
    if (mark.time <= 0 || span.count() <= 0 || (!mark.boot.empty() && mark.boot != bootId()))
        return result;
    const std::int64_t tick = tickNanos();
    const std::int64_t spanTicks = (span.count() * nanosPerMilli + tick - 1) / tick;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        std::int64_t pid = 0;
        const auto [end, problem] = std::from_chars(name.data(), name.data() + name.size(), pid);
        if (problem != std::errc() || end != name.data() + name.size() || !validPid(pid) || pid == getpid())
            continue;
        if (endChecked(pid, executablePath, &mark, spanTicks, span, &result.anotherUsers))
            result.ended.push_back(pid);
    }
    return result;
}

} // namespace coreprocess
