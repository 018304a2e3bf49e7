// Start-up as the user meets it: from starting the process to its window being shown, for a probe
// that starts as Pitvault does and for one with a bare Qt window holding one tab widget and a list.
// The two are started in turn, round after round, in one empty working folder (so Pitvault finds
// no settings files), so that both meet the same machine; medians stand against a shared machine.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "Median.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Rounds of the two probes; each round starts both once.
constexpr int kRounds = 40;

// Seconds from spawning the probe to its exit, or a negative number if it failed.
double timedRun(const char* probe) {
    char* const argv[] = {const_cast<char*>(probe), nullptr};
    // Qt's notes about the platform would fill the report, once per start.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const Clock::time_point begin = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, probe, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    const std::chrono::duration<double> elapsed = Clock::now() - begin;
    return elapsed.count();
}

// The iteration time is Pitvault's start; the counters give both medians and their ratio.
void ProcessStartupPitvaultOverBare(benchmark::State& state) {
    std::vector<double> pitvault;
    std::vector<double> bare;
    for (auto _ : state) {
        const double bareSeconds = timedRun(BARE_STARTUP_PROBE);
        const double pitvaultSeconds = timedRun(PITVAULT_STARTUP_PROBE);
        if (bareSeconds < 0 || pitvaultSeconds < 0) {
            state.SkipWithError("a start-up probe could not be run or did not end well");
            return;
        }
        bare.push_back(bareSeconds);
        pitvault.push_back(pitvaultSeconds);
        state.SetIterationTime(pitvaultSeconds);
    }
    const double bareMedian = pitvault::bench::median(bare);
    const double pitvaultMedian = pitvault::bench::median(pitvault);
    state.counters["bare_median_ms"] = 1000 * bareMedian;
    state.counters["pitvault_median_ms"] = 1000 * pitvaultMedian;
    state.counters["ratio"] = pitvaultMedian / bareMedian;
}
BENCHMARK(ProcessStartupPitvaultOverBare)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Pitvault's settings files are read from the working folder: an empty one holds none.
    std::error_code error;
    const std::filesystem::path noSettings =
        std::filesystem::temp_directory_path(error) / ("pitvault-startup-" + std::to_string(getpid()));
    if (error || !std::filesystem::create_directory(noSettings, error)) {
        return 1;
    }
    std::filesystem::current_path(noSettings, error);
    if (error) {
        return 1;
    }
    // The first start of each reads the libraries from disk; later ones, as a user's, find them cached.
    timedRun(BARE_STARTUP_PROBE);
    timedRun(PITVAULT_STARTUP_PROBE);
    benchmark::Initialize(&argc, argv);
    int result = 0;
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        result = 1;
    } else {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    std::filesystem::current_path(std::filesystem::temp_directory_path(error), error);
    std::filesystem::remove_all(noSettings, error);
    return result;
}
