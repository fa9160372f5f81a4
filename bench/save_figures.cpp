// zltsaving: what a save of the phrase dictionary costs on a copy of one data folder, and how
// much of it is the look at the folder's files for what another process saved. Two engines
// (two processes of one account) work on the copy. In each round the first raises a phrase
// and saves twice: once with the folder as it left it (alone), once after the second engine
// saved a raise of its own (the save must then take that in). Each save is timed in
// processor time of this thread and in wall time; the reading and hashing of the three
// phrase files, which a save that looks at every byte does, is timed apart for comparison.
// The copy lies in a fresh folder under the system's temporary folder and is removed after.
// Usage: zltsaving -d DATAFOLDER [-n ROUNDS]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "FileBytes.h"
#include "PhraseCheckRecord.h"
#include "PhraseIndex.h"
#include "TypingFigures.h"

namespace {

constexpr int kDefaultRounds = 20;
constexpr size_t kReadBound = size_t{256} << 20;
constexpr int kSaveWaitMs = 7000;
const char* const kPhraseFiles[] = {"CiZuFlat.igb", "pycizudic.idx", "py2_3ZiCi1stZuMu.idx"};

double ThreadCpuMs() {
    return ThreadCpuMicros() / 1e3;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class SavingHost : public QueryHost {
  public:
    SavingHost(const std::string& folder, int processId)
        : QueryHost(folder), m_processId(processId) {}
    int ProcessId() override { return m_processId; }

  private:
    int m_processId;
};

struct SavingEngine {
    SavingEngine(const std::string& folder, int processId)
        : host(folder, processId), engine(host, settings) {
        settings[ImeIndex::candidateOrderChoice] = 1;  // the phrase files only
        engine.Init();
        engine.LoadDictionaries();
    }
    SavingHost host;
    ImeSettings settings;
    CChnChars engine;
};

// The candidates of the first blocks of the pinyin index with at least two entries: the
// second entry of each, under its key.
std::vector<CandidateRecord> RaisableEntries(CChnChars& engine, size_t wanted) {
    std::vector<CandidateRecord> records;
    const KeyBlockSpan span =
        PinyinIndexBlocks(engine.m_pyIndex.Data(), engine.m_pyIndex.Size(), engine.m_pyIndexWidth);
    KeyBlock block;
    for (size_t at = 0;
         records.size() < wanted && ReadKeyBlock(span, at, block) == KeyBlockRead::Block;
         at = block.nextOffset) {
        if (block.entryCount < 2 || block.key.size() >= sizeof(CandidateRecord::pinyinKey)) {
            continue;
        }
        CandidateRecord record = MakeCandidateRecord(CAND_PHRASE);
        std::copy(span.data + block.entriesOffset + span.layout.entryWidth,
                  span.data + block.entriesOffset + span.layout.entryWidth + 3, record.payload);
        std::copy(block.key.begin(), block.key.end(), record.pinyinKey);
        records.push_back(record);
    }
    return records;
}

struct Timed {
    std::vector<double> cpu;
    std::vector<double> wall;
};

void TimeSave(CChnChars& engine, Timed& timed) {
    const double cpu = ThreadCpuMs();
    const double wall = WallMs();
    engine.SaveDictionaries(kSaveWaitMs);
    timed.cpu.push_back(ThreadCpuMs() - cpu);
    timed.wall.push_back(WallMs() - wall);
}

void Print(const char* what, const Timed& timed) {
    std::printf("%-48s processor %7.2f ms, wall %7.2f ms (median of %zu)\n", what,
                Percentile(timed.cpu, 50), Percentile(timed.wall, 50), timed.cpu.size());
}

// Times the saves of `rounds` raises in the copy at `folder`; 0 when they ran.
int MeasureSaves(const std::string& folder, int rounds) {
    SavingEngine first(folder, 1);
    SavingEngine second(folder, 2);
    const std::vector<CandidateRecord> raised =
        RaisableEntries(first.engine, static_cast<size_t>(rounds));
    if (raised.empty()) {
        std::fprintf(stderr, "zltsaving: no phrase dictionary in %s (%s)\n", folder.c_str(),
                     first.host.LastTrace().c_str());
        return 1;
    }
    Timed alone;
    Timed afterOther;
    Timed reading;
    for (size_t round = 0; round < raised.size(); ++round) {
        first.engine.PromotePhrase(raised[round], 0);
        TimeSave(first.engine, alone);
        second.engine.PromotePhrase(raised[raised.size() - 1 - round], 0);
        second.engine.SaveDictionaries(kSaveWaitMs);
        first.engine.PromotePhrase(raised[round], 0);
        TimeSave(first.engine, afterOther);
        const double cpu = ThreadCpuMs();
        const double wall = WallMs();
        uint64_t bytes = 0;
        for (const char* name : kPhraseFiles) {
            std::vector<uint8_t> content;
            ReadFileBytes(folder + name, kReadBound, content);
            bytes += StampOf(content).hash;
        }
        reading.cpu.push_back(ThreadCpuMs() - cpu);
        reading.wall.push_back(WallMs() - wall);
        (void)bytes;
    }
    Print("save of a raise, folder as this process left it", alone);
    Print("save of a raise after another process saved", afterOther);
    Print("reading and hashing the three phrase files", reading);
    first.engine.Close();
    second.engine.Close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string source = DataFolderArgument(argc, argv);
    const int rounds = CountArgument(argc, argv, kDefaultRounds);
    if (source.empty()) {
        std::fprintf(stderr, "usage: zltsaving -d DATAFOLDER [-n ROUNDS]\n");
        return 2;
    }
    std::error_code error;
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("zltsaving_" + std::to_string(getpid()));
    std::filesystem::create_directories(copy, error);
    std::filesystem::copy(source, copy, std::filesystem::copy_options::recursive, error);
    if (error) {
        std::fprintf(stderr, "zltsaving: cannot copy %s: %s\n", source.c_str(),
                     error.message().c_str());
        std::filesystem::remove_all(copy, error);
        return 1;
    }
    // The copy is removed whatever the measuring found.
    const int status = MeasureSaves((copy / "").string(), rounds);
    std::filesystem::remove_all(copy, error);
    return status;
}
