#include "Spawn.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

std::vector<char*> pointers(const std::vector<std::string>& argv) {
    std::vector<char*> result;
    for (const auto& argument : argv)
        result.push_back(const_cast<char*>(argument.c_str()));
    result.push_back(nullptr);
    return result;
}

pid_t g_child = 0;

void forward(int signal) {
    if (g_child > 0)
        ::kill(g_child, signal);
}

int exitCodeOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
}

} // namespace

int runChild(const std::vector<std::string>& argv) {
    // The child's output goes through our pipe and on: once whoever read our output has gone (the client
    // crashed, its cores to be taken over), the writes fail quietly, as they do for the real core on Windows,
    // instead of a broken pipe killing the Go core at its next log line.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 1;
    const pid_t parent = getpid();
    g_child = fork();
    if (g_child < 0)
        return 1;
    if (g_child == 0) {
        // Killed together with the stand-in, so that ending it never leaves the real core behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        auto args = pointers(argv);
        execvp(args[0], args.data());
        std::fprintf(stderr, "cannot run %s\n", args[0]);
        _exit(127);
    }
    close(pipeEnds[1]);
    signal(SIGPIPE, SIG_IGN);
    signal(SIGTERM, forward);
    signal(SIGINT, forward);
    char buffer[4096];
    ssize_t count;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR))
        if (count > 0)
            (void)!write(STDOUT_FILENO, buffer, static_cast<std::size_t>(count));
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(g_child, &status, 0) < 0 && errno == EINTR) {
    }
    return exitCodeOf(status);
}
