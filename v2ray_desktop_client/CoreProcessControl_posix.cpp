/*
 * Identifies a process by the /proc link to its executable and ends it with SIGKILL, which the
 * process cannot catch; terminate itself does not look at what the pid runs.
 */
#include "CoreProcessControl.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace coreprocess {

bool isRunningExecutable(std::int64_t pid, const std::string& executablePath) {
    if (pid <= 0)
        return false;
    std::error_code error;
    auto running = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).string();
    if (error)
        return false;
    // A rebuilt or reinstalled executable shows as deleted while the old process still runs it.
    const std::string deleted = " (deleted)";
    if (running.size() > deleted.size() && running.ends_with(deleted))
        running.resize(running.size() - deleted.size());
    const auto expected = std::filesystem::weakly_canonical(executablePath, error);
    return !error && running == expected.string();
}

void terminate(std::int64_t pid) {
    // The guard matters because kill treats zero and negative ids as process groups.
    if (pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
}

} // namespace coreprocess
