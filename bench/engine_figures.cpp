// zltfigures: the engine's start-up, memory and keystroke figures on one data folder, in one
// run. Start-up is the processor time from process start to the end of the first conversion
// (the wall time from main is printed beside it: on a loaded machine it mostly measures
// waiting for a core), then the wall time from process start: the median and least of 11
// copies of this program started in its start-up-only mode, which cover what a clock read in
// main cannot see (loading the program, static initialisation). Those copies read the data
// folder alone, as this process does; then, with a user folder of their own, 11 common starts
// (the check record of the phrase files there) alternate with 11 first starts (no record: the
// files are checked in full and the record written), each with its processor time.
// Keystrokes are typed one by one over the inputs of a key list, each input afresh, and each
// conversion is timed in processor time of this thread. "-f N" types under one fuzzy setting
// only (0 off, 1 default pairs, 2 all eight pairs), so that a profiler run counts the work of
// that setting alone (the start-ups from process start are then left out).
// Usage: zltfigures -d DATAFOLDER [-i INPUTS] [-f 0|1|2]
//        zltfigures -d DATAFOLDER [-u USERFOLDER] --startup-child   (the start-up-only mode:
//        prints the monotonic clock at main's entry and after the first conversion, and the
//        processor time by then, in nanoseconds)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "SpawnedStartup.h"
#include "TypingFigures.h"

namespace {

constexpr size_t kShortMin = 2;
constexpr size_t kShortMax = 30;
constexpr size_t kLongMin = 27;
constexpr size_t kLongMax = 50;
constexpr int kFuzzySettings = 3;
constexpr int kSpawnedStartupRuns = 11;
constexpr const char* kFirstKeys = "nihao";

double CpuMicros(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Times every keystroke of the inputs whose length lies in [minLength, maxLength].
std::vector<double> TypeInputs(CChnChars& engine,
                               const std::vector<std::string>& inputs,
                               size_t minLength,
                               size_t maxLength) {
    std::vector<double> micros;
    CandidateArray candidates;
    for (const std::string& input : inputs) {
        if (input.size() < minLength || input.size() > maxLength) {
            continue;
        }
        engine.ForgetKeptSearches();
        for (size_t typed = 1; typed <= input.size(); ++typed) {
            const AString keys(input.substr(0, typed).c_str());
            const double start = CpuMicros(CLOCK_THREAD_CPUTIME_ID);
            engine.LookupCandidates(keys, candidates);
            micros.push_back(CpuMicros(CLOCK_THREAD_CPUTIME_ID) - start);
        }
    }
    return micros;
}

void SetShownCount(ImeSettings& settings) {
    settings[ImeIndex::NumberOfCandidatesShown] = 10;
}

// The start-up-only mode: the engine loaded, one conversion, the two times printed.
int RunStartupChild(const std::string& folder, const std::string& userFolder, int64_t mainEntry) {
    BenchEngine bench(folder, SetShownCount, userFolder);
    CandidateArray candidates;
    bench.engine.LookupCandidates(AString(kFirstKeys), candidates);
    PrintStartupChildTimes(mainEntry, MonotonicNanos());
    return 0;
}

void PrintStartupFigures(const char* what, const SpawnedStartupFigures& figures) {
    std::printf(
        "start-up from process start to first conversion, %s: median %.1f ms, least %.1f ms "
        "wall (%d runs; before main: median %.1f ms); processor time median %.1f ms\n",
        what, figures.medianMs, figures.leastMs, figures.runs, figures.medianBeforeMainMs,
        figures.medianCpuMs);
}

void PrintSpawnedStartup(const std::string& folder) {
    SpawnedStartupFigures figures;
    std::string error;
    if (!MeasureSpawnedStartup("/proc/self/exe", {"-d", folder, kStartupChildOption},
                               kSpawnedStartupRuns, figures, error)) {
        std::printf("start-up from process start: not measured (%s)\n", error.c_str());
        return;
    }
    PrintStartupFigures("data folder alone", figures);
    OwnFolderStartupFigures own;
    if (!MeasureOwnFolderStartups("/proc/self/exe", folder, kSpawnedStartupRuns, own, error)) {
        std::printf("start-up with a user folder: not measured (%s)\n", error.c_str());
        return;
    }
    PrintStartupFigures("own folder with its check record", own.withRecord);
    PrintStartupFigures("own folder, first start (no record)", own.withoutRecord);
}

bool HasArgument(int argc, char** argv, const char* wanted) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == wanted) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t mainEntry = MonotonicNanos();
    const auto wallStart = std::chrono::steady_clock::now();
    const std::string folder = DataFolderArgument(argc, argv);
    if (!folder.empty() && HasArgument(argc, argv, kStartupChildOption)) {
        return RunStartupChild(folder, UserFolderArgument(argc, argv), mainEntry);
    }
    std::string inputsPath = "bench/inputs/query-inputs.txt";
    int onlyFuzzy = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "-i") {
            inputsPath = argv[i + 1];
        } else if (std::string(argv[i]) == "-f") {
            onlyFuzzy = std::atoi(argv[i + 1]);
        }
    }
    if (folder.empty() || onlyFuzzy > kFuzzySettings - 1) {
        std::fprintf(stderr, "usage: zltfigures -d DATAFOLDER [-i INPUTS] [-f 0|1|2]\n");
        return 2;
    }
    BenchEngine bench(folder, SetShownCount);
    CChnChars& engine = bench.engine;
    CandidateArray candidates;
    engine.LookupCandidates(AString(kFirstKeys), candidates);
    const double startCpu = CpuMicros(CLOCK_PROCESS_CPUTIME_ID);
    const double startWall =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallStart)
            .count();
    std::printf("start-up to first conversion: %.1f ms processor time (%.1f ms wall from main)\n",
                startCpu / 1000, startWall / 1000);
    std::printf("peak resident memory after start-up: %.1f MB\n", PeakResidentKb() / 1024.0);
    if (onlyFuzzy < 0) {  // a profiler's run counts this process alone
        PrintSpawnedStartup(folder);
    }

    const std::vector<std::string> inputs = ReadTypingList(inputsPath);
    const char* const names[] = {"fuzzy off", "default pairs (zh/ch/sh)", "all eight pairs"};
    for (int fuzzy = 0; fuzzy < kFuzzySettings; ++fuzzy) {
        if (onlyFuzzy >= 0 && fuzzy != onlyFuzzy) {
            continue;
        }
        SetBenchFuzzy(bench.settings, fuzzy);
        const std::vector<double> typed = TypeInputs(engine, inputs, kShortMin, kShortMax);
        const std::vector<double> longTyped = TypeInputs(engine, inputs, kLongMin, kLongMax);
        std::printf(
            "keystrokes, %s: 2-30 letters median %.0f us, p99 %.0f us (%zu keys); "
            "27-50 letters p90 %.0f us, slowest %.0f us (%zu keys)\n",
            names[fuzzy], Percentile(typed, 50), Percentile(typed, 99), typed.size(),
            Percentile(longTyped, 90), Percentile(longTyped, 100), longTyped.size());
    }
    std::printf("peak resident memory at the end: %.1f MB\n", PeakResidentKb() / 1024.0);
    return 0;
}
