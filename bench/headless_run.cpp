// The program itself, run as a player's machine would run it: an hour of autoplay headless
// (game seconds per wall second, peak resident memory) and the start-up to the main scene.
// Each spawns build/brimwick (next to this benchmark) and reads the child's wall time and peak
// memory (the start-up: the moment its log says the main scene takes touches), so what is
// measured is the shipped loop, not a copy of it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/TempDataDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string GameBinary() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "brimwick").string();
}

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user + system of the game's process, its threads included
    double peakMB = 0;
};

Run Spawn(std::vector<std::string> args) {
    Run run;
    engine::TempDataDir dir;
    args.insert(args.begin(), GameBinary());
    args.push_back("--data-dir");
    args.push_back(dir.path().string());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    run.cpuSeconds = secs(usage.ru_utime) + secs(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Target: at least 1000 game seconds per wall second, at most 80 MB resident at the peak.
void BM_TargetHeadlessHour(benchmark::State& state) {
    const double gameSeconds = 3600;
    Run run;
    for (auto _ : state) {
        run = Spawn({"--headless", "--autoplay", "--seed", "1", "--run-seconds", "3600"});
        if (!run.ok) {
            state.SkipWithError("the game did not finish its hour");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / run.wallSeconds;
    state.counters["speed_ratio"] = gameSeconds / run.wallSeconds / 1000.0;  // >= 1 meets it
    // On a shared machine the wall clock waits for other work; the CPU figure does not.
    state.counters["game_s_per_cpu_s"] = gameSeconds / run.cpuSeconds;
    state.counters["peak_rss_MB"] = run.peakMB;
    state.counters["rss_ratio"] = run.peakMB / 80.0;  // <= 1 meets it
}
BENCHMARK(BM_TargetHeadlessHour)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// Wall seconds from the spawn to the log line of the main scene taking touches, for a child run
// over the given data folder; negative when it never came or the child failed.
double SecondsToMainScene(const fs::path& dataDir, const std::vector<std::string>& extra) {
    std::string cmd = "BRIM_LOG=1 '" + GameBinary() + "' --data-dir '" + dataDir.string() + "'";
    for (const auto& a : extra) cmd += " " + a;
    const auto t0 = std::chrono::steady_clock::now();
    FILE* out = popen((cmd + " 2>&1").c_str(), "r");
    if (!out) return -1;
    double seconds = -1;
    char line[4096];
    while (std::fgets(line, sizeof line, out))
        if (seconds < 0 && std::string(line).find("[Start] the main scene is up") != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return pclose(out) == 0 ? seconds : -1;
}

// Target: from launch to the main scene taking touches in at most 300 ms headless, for a
// returning player (a first launch waits for the privacy popup's answer). One autoplayed run
// makes the player: it accepts the popup, plays the first map and leaves an ad loaded.
void BM_TargetStartUp(benchmark::State& state) {
    std::string templ = (fs::temp_directory_path() / "brimwick-start-XXXXXX").string();
    if (!::mkdtemp(templ.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path dir = templ;
    if (SecondsToMainScene(dir, {"--headless", "--autoplay", "--seed", "1", "--run-seconds", "3"}) < 0) {
        state.SkipWithError("the first launch did not reach the main scene");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const double s = SecondsToMainScene(dir, {"--headless", "--run-seconds", "1"});
        if (s < 0) {
            state.SkipWithError("the game did not reach the main scene");
            break;
        }
        state.SetIterationTime(s);
        total += s;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (state.iterations() == 0 || total <= 0) return;
    const double ms = total * 1000.0 / static_cast<double>(state.iterations());
    state.counters["start_ms"] = ms;
    state.counters["ratio"] = ms / 300.0;  // <= 1 meets it
}
BENCHMARK(BM_TargetStartUp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
