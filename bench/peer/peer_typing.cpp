// zltpeertyping: the typing figures of the peer engine that Debian ships (its system
// dictionary, a throw-away user dictionary), for scripts/bench to set beside this engine's.
// Every word is a fresh search (the peer's own reset), each key the whole string typed so far
// (the peer continues from the part it searched before), the first five candidates read at
// the end of each word.
// Usage: zltpeertyping -d PEERDICT [-w WORDS] [-l LONGINPUTS]
//        zltpeertyping -d PEERDICT --startup-child
#include <pinyinime.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "../SpawnedStartup.h"
#include "../TypingFigures.h"

namespace {

constexpr const char* kFirstKeys = "nihao";
constexpr int kSpawnedStartupRuns = 11;
constexpr size_t kMaxCandidateUnits = 64;

class PeerEngine : public TypingEngine {
  public:
    void StartInput() override { ime_pinyin::im_reset_search(); }
    void TypeKeys(const std::string& keys) override {
        m_candidateCount = ime_pinyin::im_search(keys.c_str(), keys.size());
    }
    void ReadCandidates(int count) override {
        for (size_t i = 0; i < m_candidateCount && i < static_cast<size_t>(count); ++i) {
            ime_pinyin::char16 text[kMaxCandidateUnits];
            ime_pinyin::im_get_candidate(i, text, kMaxCandidateUnits);
        }
    }

  private:
    size_t m_candidateCount = 0;
};

// A user dictionary of its own in a fresh temporary folder, removed at the end.
struct ThrowAwayUserDict {
    ThrowAwayUserDict() {
        char pattern[] = "/tmp/zltpeer.XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            folder = pattern;
            path = folder + "/user_dict.dat";
        }
    }
    ~ThrowAwayUserDict() {
        if (!folder.empty()) {
            unlink(path.c_str());
            rmdir(folder.c_str());
        }
    }
    std::string folder;
    std::string path;
};

bool OpenPeer(const std::string& dictionary, const ThrowAwayUserDict& user) {
    return !user.path.empty() && ime_pinyin::im_open_decoder(dictionary.c_str(), user.path.c_str());
}

int RunStartupChild(const std::string& dictionary, int64_t mainEntry) {
    ThrowAwayUserDict user;
    if (!OpenPeer(dictionary, user)) {
        return 1;
    }
    PeerEngine engine;
    engine.StartInput();
    engine.TypeKeys(kFirstKeys);
    engine.ReadCandidates(kCandidatesReadPerWord);
    PrintStartupChildTimes(mainEntry, MonotonicNanos());
    ime_pinyin::im_close_decoder();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t mainEntry = MonotonicNanos();
    const std::string dictionary = OptionValue(argc, argv, "-d", "");
    if (dictionary.empty()) {
        std::fprintf(stderr, "usage: zltpeertyping -d PEERDICT [-w WORDS] [-l LONGINPUTS]\n");
        return 2;
    }
    if (std::string(argv[argc - 1]) == kStartupChildOption) {
        return RunStartupChild(dictionary, mainEntry);
    }
    SpawnedStartupFigures startup;
    std::string error;
    if (!MeasureSpawnedStartup("/proc/self/exe", {"-d", dictionary, kStartupChildOption},
                               kSpawnedStartupRuns, startup, error)) {
        std::fprintf(stderr, "zltpeertyping: start-up not measured (%s)\n", error.c_str());
        return 1;
    }
    ThrowAwayUserDict user;
    if (!OpenPeer(dictionary, user)) {
        std::fprintf(stderr, "zltpeertyping: cannot open %s\n", dictionary.c_str());
        return 1;
    }
    PeerEngine engine;
    const TypingFigures figures = MeasureTyping(
        engine, ReadTypingList(OptionValue(argc, argv, "-w", "bench/inputs/everyday-words.txt")),
        ReadTypingList(OptionValue(argc, argv, "-l", "bench/inputs/long-inputs.txt")));
    ime_pinyin::im_close_decoder();
    PrintTypingFigures(figures);
    PrintFigure("ready_ms", startup.medianMs);
    PrintFigure("ready_from_main_ms", startup.medianMs - startup.medianBeforeMainMs);
    PrintFigure("peak_mb", PeakResidentMb());
    return 0;
}
