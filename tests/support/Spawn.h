#pragma once

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testsupport {

// Starts `args` (the program first) as a child process, as a player's shell
// or a host would: its output goes to the file `out` and its errors to `err`
// (one file, written in turn, when both name it), SDL on its dummy drivers,
// and `env` set over this process's environment. Its process id.
inline pid_t startProgram(std::vector<std::string> args, const std::string& out, const std::string& err,
                          const std::vector<std::pair<std::string, std::string>>& env = {}) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_APPEND;
        const int outFd = ::open(out.c_str(), kFlags, 0644);
        const int errFd = err == out ? outFd : ::open(err.c_str(), kFlags, 0644);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const auto& [name, value] : env) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Waits for the child `pid` to end: its exit code, or 128 + the signal that
// ended it.
inline int reap(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace testsupport
