// Process start to first drawn pixel of the real executable in a window:
//   xvfb-run -a build/benchmarks/backend/launch_benchmarks
// The game says "window: first frame shown" on its error stream right after
// it has shown its first frame; the time runs from just before the process
// is started to that line. VELORINE_LAUNCH_EXE names another build of the
// game to time instead (an older one, to compare).
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Seconds to the first frame, or a negative number when the game never said so.
double launchOnce(const std::string& dataDir) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const char* other = std::getenv("VELORINE_LAUNCH_EXE");
    const std::string exe = other && *other ? other : VELORINE_EXE;
    const char* argv[] = {exe.c_str(), "--assets", VELORINE_ASSETS, "--data-dir", dataDir.c_str(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string seen;
    double seconds = -1;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find("window: first frame shown") != std::string::npos) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    kill(pid, SIGTERM);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    const std::string dataDir = "/tmp/velorine-launch-benchmark-" + std::to_string(getpid());
    for (auto _ : state) {
        const double seconds = launchOnce(dataDir);
        if (seconds < 0) {
            state.SkipWithError("the game showed no first frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::system(("rm -rf " + dataDir).c_str());
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
