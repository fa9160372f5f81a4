// zlttyping: this engine's typing figures on the full data under one fuzzy setting, in the
// form zltpeertyping prints them (bench/TypingFigures.h), for scripts/bench to set beside the
// peer's. A fresh input is only keys typed from the first again, as the server's key path
// gives them: the engine is told nothing else. Ready after start: started copies of this
// program, each loading the engine and converting one word, with a user folder of their own
// as a user's start has: 11 common starts (the check record of the phrase files in that
// folder) alternating with 11 first starts (no record anywhere). "--typing-only" leaves them
// out, so that a profiler counts the typing alone.
// Usage: zlttyping -d DATAFOLDER -f 0|1|2 [-w WORDS] [-l LONGINPUTS] [--typing-only]
//        zlttyping -d DATAFOLDER [-u USERFOLDER] --startup-child
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchEngine.h"
#include "SpawnedStartup.h"
#include "TypingFigures.h"

namespace {

constexpr const char* kFirstKeys = "nihao";
constexpr int kSpawnedStartupRuns = 11;
constexpr int kShownCandidates = 10;
constexpr const char* kTypingOnlyOption = "--typing-only";

class OwnEngine : public TypingEngine {
  public:
    explicit OwnEngine(CChnChars& engine) : m_engine(engine) {}
    void StartInput() override {}
    void TypeKeys(const std::string& keys) override {
        m_engine.LookupCandidates(AString(keys.c_str()), m_candidates);
    }
    void ReadCandidates(int count) override {
        AString text;
        for (int i = 0; i < m_candidates.GetSize() && i < count; ++i) {
            m_engine.BuildCandidateText(m_candidates[i], text);
        }
    }

  private:
    CChnChars& m_engine;
    CandidateArray m_candidates;
};

void SetShownCount(ImeSettings& settings) {
    settings[ImeIndex::NumberOfCandidatesShown] = kShownCandidates;
}

int RunStartupChild(const std::string& folder, const std::string& userFolder, int64_t mainEntry) {
    BenchEngine bench(folder, SetShownCount, userFolder);
    OwnEngine engine(bench.engine);
    engine.StartInput();
    engine.TypeKeys(kFirstKeys);
    engine.ReadCandidates(kCandidatesReadPerWord);
    PrintStartupChildTimes(mainEntry, MonotonicNanos());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t mainEntry = MonotonicNanos();
    const std::string folder = DataFolderArgument(argc, argv);
    if (!folder.empty() && std::string(argv[argc - 1]) == kStartupChildOption) {
        return RunStartupChild(folder, UserFolderArgument(argc, argv), mainEntry);
    }
    const int fuzzy = std::atoi(OptionValue(argc, argv, "-f", "-1").c_str());
    if (folder.empty() || fuzzy < 0 || fuzzy > 2) {
        std::fprintf(stderr,
                     "usage: zlttyping -d DATAFOLDER -f 0|1|2 [-w WORDS] [-l LONGINPUTS]\n");
        return 2;
    }
    const bool typingOnly = std::string(argv[argc - 1]) == kTypingOnlyOption;
    OwnFolderStartupFigures startup;
    std::string error;
    if (!typingOnly &&
        !MeasureOwnFolderStartups("/proc/self/exe", folder, kSpawnedStartupRuns, startup, error)) {
        std::fprintf(stderr, "zlttyping: start-up not measured (%s)\n", error.c_str());
        return 1;
    }
    BenchEngine bench(folder, [fuzzy](ImeSettings& settings) {
        SetShownCount(settings);
        SetBenchFuzzy(settings, fuzzy);
    });
    OwnEngine engine(bench.engine);
    const TypingFigures figures = MeasureTyping(
        engine, ReadTypingList(OptionValue(argc, argv, "-w", "bench/inputs/everyday-words.txt")),
        ReadTypingList(OptionValue(argc, argv, "-l", "bench/inputs/long-inputs.txt")));
    PrintTypingFigures(figures);
    if (typingOnly) {
        return 0;
    }
    PrintFigure("ready_ms", startup.withRecord.medianMs);
    PrintFigure("ready_from_main_ms",
                startup.withRecord.medianMs - startup.withRecord.medianBeforeMainMs);
    PrintFigure("ready_cpu_ms", startup.withRecord.medianCpuMs);
    PrintFigure("ready_first_ms", startup.withoutRecord.medianMs);
    PrintFigure("ready_first_cpu_ms", startup.withoutRecord.medianCpuMs);
    PrintFigure("peak_mb", PeakResidentMb());
    return 0;
}
