// Fault injection for the engine's saving. A child process opens a small dictionary, learns
// phrases and saves after each one, reporting every phrase whose save completed. This process
// kills it at a random moment or just before its n-th rename or removal, under native rename
// rules and under emulated Windows ones (a replace of an existing file refused, so the old file
// is set aside first); it also runs children with a full disk (a file-size limit), with a
// read-only folder, and two at once learning into the folder (each of the two also raising a
// phrase, a character of its own syllable and making a word link, all of which the other's
// save must keep). After every child (or pair) the folder is opened as the next run would
// open it:
// every phrase reported saved must be in the phrase texts and listed under its key, the files
// must load, and no temporary or set-aside file may be left behind.
//
// Usage: save_faults [rounds [least kills]]   (the child mode is internal)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "AtomicSave.h"
#include "CharOrderList.h"
#include "ChnChars.h"
#include "DictDescription.h"
#include "DictWriter.h"
#include "FuzzFixture.h"
#include "ImeSettings.h"
#include "PhraseIndex.h"
#include "PhraseText.h"
#include "../../tools/query/QueryHost.h"

namespace {

constexpr int kDefaultRounds = 240;
constexpr int kDefaultMinKills = 200;
constexpr int kMaxKillRounds = 1000;
constexpr int kPhrasesPerChild = 6;
constexpr int kMaxKillStep = 45;     // a child's run has about this many renames and removals
constexpr int kMaxKillDelayMs = 40;  // timed kills fall within a child's run
constexpr const char* kMemoryFolder = "/dev/shm";
constexpr int kFullDiskRounds = 6;
constexpr int kReadOnlyRounds = 3;
// Rounds of two children learning into the folder at once, as two sessions of one account.
constexpr int kTwoAtOnceRounds = 4;
constexpr rlim_t kFullDiskSlackBytes = 64;
constexpr uid_t kUnprivilegedId = 65534;  // "nobody": root ignores a read-only folder

enum class Fault { TimedKill, StepKill, FullDisk, ReadOnly, SharedFolder };

// What a child learning beside another one (slot 2 * round + which of the two) raises and
// links besides its phrases.
constexpr int kPromotions = 20;  // enough to bring anything to the front
constexpr const char* kSharedPhraseKey = "zhongguoren";
constexpr const char* kShippedSharedKeyPhrase = "\xD6\xD0\xB9\xFA\xC8\xCB";  // 中国人
constexpr const char* kLinkedFirstChar = "\xB0\xB2";                       // 安

struct Syllable {
    std::string pinyin;
    std::string gbk;  // one character
};

// Every character of the fixture with the one syllable it is read with.
std::vector<Syllable> FixtureChars() {
    std::vector<Syllable> chars;
    std::vector<SyllableRecord> records;
    std::string error;
    ParseSyllableDescription(kFuzzSyllables, records, error);
    std::vector<std::string> seen;
    for (const SyllableRecord& record : records) {
        for (size_t at = 0; at + 1 < record.chars.size(); at += 2) {
            const std::string gbk = record.chars.substr(at, 2);
            bool repeated = false;
            for (const std::string& other : seen) {
                repeated = repeated || other == gbk;
            }
            if (!repeated) {
                seen.push_back(gbk);
                chars.push_back({record.syllable, gbk});
            }
        }
    }
    return chars;
}

// Phrase number id: three characters, counted in base N.
struct LearnedPhrase {
    std::string gbk;
    std::string key;
};

LearnedPhrase PhraseOf(const std::vector<Syllable>& chars, int id) {
    LearnedPhrase phrase;
    const int n = static_cast<int>(chars.size());
    for (int digit = 0, rest = id; digit < 3; ++digit, rest /= n) {
        const Syllable& c = chars[static_cast<size_t>(rest % n)];
        phrase.gbk += c.gbk;
        phrase.key += c.pinyin;
    }
    return phrase;
}

class ProcessHost : public QueryHost {
  public:
    using QueryHost::QueryHost;
    int ProcessId() override { return static_cast<int>(getpid()); }
};

ImeSettings EngineSettings() {
    ImeSettings settings;
    settings[ImeIndex::NumberOfCandidatesShown] = 9;
    return settings;
}

// The phrases of the fixture's characters filed under kSharedPhraseKey, but for the shipped
// one: slot n raises the one at n.
std::vector<std::string> SharedKeyPhrases(const std::vector<Syllable>& chars) {
    std::vector<std::string> phrases;
    const auto of = [&chars](const char* syllable) {
        std::vector<std::string> found;
        for (const Syllable& c : chars) {
            if (c.pinyin == syllable) {
                found.push_back(c.gbk);
            }
        }
        return found;
    };
    for (const std::string& a : of("zhong")) {
        for (const std::string& b : of("guo")) {
            for (const std::string& c : of("ren")) {
                if (a + b + c != kShippedSharedKeyPhrase) {
                    phrases.push_back(a + b + c);
                }
            }
        }
    }
    return phrases;
}

// Slot n raises the second character of the n-th syllable that has more than one.
Syllable SharedRaisedChar(const std::vector<Syllable>& chars, int slot) {
    std::vector<Syllable> seconds;
    for (size_t i = 1; i < chars.size(); ++i) {
        if (chars[i].pinyin == chars[i - 1].pinyin &&
            (i < 2 || chars[i - 2].pinyin != chars[i].pinyin)) {
            seconds.push_back(chars[i]);
        }
    }
    return seconds[static_cast<size_t>(slot) % seconds.size()];
}

// Slot n links 安 to the n-th character (a two-character phrase starting with 安).
std::string SharedLinkedChar(const std::vector<Syllable>& chars, int slot) {
    return chars[static_cast<size_t>(slot) % chars.size()].gbk;
}

uint32_t OffsetOfPhrase(CChnChars& engine, const std::string& gbk) {
    const uint8_t* data = engine.m_phraseData.Data();
    const size_t size = engine.m_phraseData.Size();
    for (size_t at = 0; at < size;) {
        const std::string_view phrase = PhraseAt(data, size, static_cast<uint32_t>(at));
        if (phrase == gbk) {
            return static_cast<uint32_t>(at);
        }
        at += phrase.size() + 1;
    }
    return UINT32_MAX;
}

// ---- the child ----

int g_killStep = 0;

void KillAtStep(FileStep, const std::string&) {
    if (--g_killStep == 0) {
        kill(getpid(), SIGKILL);
    }
}

void LearnBesideAnother(CChnChars& engine, const std::vector<Syllable>& chars, int slot) {
    const std::string phrase = SharedKeyPhrases(chars)[static_cast<size_t>(slot)];
    engine.AddPhrase(phrase.c_str(), static_cast<int>(phrase.size()), -1);
    CandidateRecord record = MakeCandidateRecord(CAND_PHRASE);
    const IndexEntry entry = MakeIndexEntry(OffsetOfPhrase(engine, phrase), 0);
    std::copy(entry.bytes, entry.bytes + 3, record.payload);
    std::snprintf(record.pinyinKey, sizeof(record.pinyinKey), "%s", kSharedPhraseKey);
    const Syllable raised = SharedRaisedChar(chars, slot);
    CandidateRecord character = MakeCharCandidate(raised.gbk.c_str());
    std::snprintf(character.pinyinKey, sizeof(character.pinyinKey), "%s", raised.pinyin.c_str());
    for (int i = 0; i < kPromotions; ++i) {
        engine.PromotePhrase(record, 0);
        engine.PromoteChar(character);
    }
    const std::string linked = kLinkedFirstChar + SharedLinkedChar(chars, slot);
    engine.AddPhrase(linked.c_str(), static_cast<int>(linked.size()), -1);
    engine.SaveDictionaries(kSaveLockWaitMs);
}

int RunChild(const std::string& folder, int firstId, int killStep, bool windowsRules,
             Fault fault, int slot) {
    if (fault == Fault::ReadOnly && geteuid() == 0 &&
        (setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0)) {
        return 3;
    }
    if (fault == Fault::FullDisk) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
        std::error_code error;
        const auto size = std::filesystem::file_size(folder + kPhraseTextFileName, error);
        const rlimit limit{size + kFullDiskSlackBytes, size + kFullDiskSlackBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    g_killStep = killStep;
    SetFileStepHook(killStep > 0 ? KillAtStep : nullptr);
    SetOneStepReplaceRefused(windowsRules);
    const std::vector<Syllable> chars = FixtureChars();
    ImeSettings settings = EngineSettings();
    ProcessHost host(folder);
    CChnChars engine(host, settings);
    engine.Init();
    engine.LoadDictionaries();
    for (int id = firstId; id < firstId + kPhrasesPerChild; ++id) {
        const LearnedPhrase phrase = PhraseOf(chars, id);
        engine.AddPhrase(phrase.gbk.c_str(), static_cast<int>(phrase.gbk.size()), -1);
        if (engine.SaveDictionaries(kSaveLockWaitMs) == 1) {
            std::printf("saved %d\n", id);
            std::fflush(stdout);
        }
    }
    if (fault == Fault::SharedFolder) {
        LearnBesideAnother(engine, chars, slot);
    }
    engine.Close();
    return 0;
}

// ---- the parent ----

struct Figures {
    int children = 0;
    int kills = 0;
    int killsByCase[2][2] = {};  // [step kill][Windows rules]
    int losses = 0;
    int unlearnable = 0;
    int leftovers = 0;
    int loadFailures = 0;
    int twoAtOnceSaved = 0;
    int twoAtOnceUnlearned = 0;  // a raise or link of one of the two that the other's save lost
};

struct ChildRun {
    std::vector<int> saved;
    bool killed = false;
};

// A started child whose output is read from `output`.
struct StartedChild {
    pid_t pid = -1;
    int output = -1;
};

StartedChild StartChild(const char* self, const std::string& folder, int firstId, int killStep,
                        bool windowsRules, Fault fault, int slot = 0) {
    StartedChild started;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return started;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const std::string args[] = {std::to_string(firstId), std::to_string(killStep),
                                    windowsRules ? "1" : "0",
                                    std::to_string(static_cast<int>(fault)),
                                    std::to_string(slot)};
        execl(self, self, "--child", folder.c_str(), args[0].c_str(), args[1].c_str(),
              args[2].c_str(), args[3].c_str(), args[4].c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    started.pid = child;
    started.output = pipeEnds[0];
    return started;
}

// Reads the child's output to its end (killing it after killDelayMs when that is not -1)
// and waits for it.
ChildRun FinishChild(const StartedChild& started, int killDelayMs) {
    ChildRun run;
    if (started.pid < 0) {
        return run;
    }
    std::string output;
    bool killSent = false;
    char buffer[256];
    for (;;) {
        pollfd readable{started.output, POLLIN, 0};
        const int waitMs = killDelayMs >= 0 && !killSent ? killDelayMs : -1;
        const int ready = poll(&readable, 1, waitMs);
        if (ready == 0) {
            kill(started.pid, SIGKILL);
            killSent = true;
            continue;
        }
        const ssize_t got = read(started.output, buffer, sizeof(buffer));
        if (got <= 0) {
            break;
        }
        output.append(buffer, static_cast<size_t>(got));
    }
    close(started.output);
    int status = 0;
    waitpid(started.pid, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    size_t at = 0;
    int id = 0;
    int used = 0;
    while (std::sscanf(output.c_str() + at, "saved %d\n%n", &id, &used) == 1) {
        run.saved.push_back(id);
        at += static_cast<size_t>(used);
    }
    return run;
}

ChildRun SpawnChild(const char* self, const std::string& folder, int firstId, int killStep,
                    bool windowsRules, Fault fault, int killDelayMs) {
    return FinishChild(StartChild(self, folder, firstId, killStep, windowsRules, fault),
                       killDelayMs);
}

bool IsListed(CChnChars& engine, const LearnedPhrase& phrase) {
    const KeyBlockSpan span =
        PinyinIndexBlocks(engine.m_pyIndex.Data(), engine.m_pyIndex.Size(), engine.m_pyIndexWidth);
    KeyBlock block;
    if (!FindKeyBlock(span, engine.m_pyBuckets.get(), phrase.key, block)) {
        return false;
    }
    for (const PhraseRef& ref : PhraseRefsOf(span, block, engine.m_phraseData.Size())) {
        if (PhraseAt(engine.m_phraseData.Data(), engine.m_phraseData.Size(), ref.offset) ==
            phrase.gbk) {
            return true;
        }
    }
    return false;
}

bool TextHolds(CChnChars& engine, const std::string& gbk) {
    return OffsetOfPhrase(engine, gbk) != UINT32_MAX;
}

// What the two children of the pair `round` raised and linked: both raised phrases lead
// their key's block, each raised character leads its group, and 安 links to both. The two
// raise at once; whichever saves later makes its choices again on what the other saved, so
// its phrase comes first and the other's second, however their saves interleave.
int CountUnlearned(const std::string& folder, int round, const std::vector<Syllable>& chars) {
    ImeSettings settings = EngineSettings();
    QueryHost host(folder);
    CChnChars engine(host, settings);
    engine.Init();
    engine.LoadDictionaries();
    int unlearned = 0;
    const KeyBlockSpan span =
        PinyinIndexBlocks(engine.m_pyIndex.Data(), engine.m_pyIndex.Size(), engine.m_pyIndexWidth);
    KeyBlock block;
    std::vector<uint32_t> leading;
    if (FindKeyBlock(span, engine.m_pyBuckets.get(), kSharedPhraseKey, block)) {
        for (const PhraseRef& ref : PhraseRefsOf(span, block, engine.m_phraseData.Size())) {
            if (leading.size() < 2) {
                leading.push_back(ref.offset);
            }
        }
    }
    const ADWordArray* links = engine.m_dependByChar.Find(
        static_cast<uint16_t>(static_cast<uint8_t>(kLinkedFirstChar[0]) |
                              static_cast<uint8_t>(kLinkedFirstChar[1]) << 8));
    for (int slot = 2 * round; slot < 2 * round + 2; ++slot) {
        const uint32_t raised = OffsetOfPhrase(engine, SharedKeyPhrases(chars)[size_t(slot)]);
        if (std::find(leading.begin(), leading.end(), raised) == leading.end()) {
            ++unlearned;
            std::fprintf(stderr, "save_faults: the phrase raised in slot %d lost its place\n", slot);
        }
        const Syllable ch = SharedRaisedChar(chars, slot);
        CharGroup group;
        const KeyBlockSpan keys = PyKeyBlocks(engine.m_pyKeys.Data(), engine.m_pyKeys.Size());
        const std::vector<GbkCode> order =
            FindSyllableGroup(keys, engine.m_pyKeyBuckets.get(), ch.pinyin, group)
                ? GroupChars(engine.m_charList, static_cast<uint16_t>(engine.m_charRecordWidth),
                             group)
                : std::vector<GbkCode>{};
        if (order.empty() ||
            order.front() != MakeGbkCode(static_cast<uint8_t>(ch.gbk[0]),
                                         static_cast<uint8_t>(ch.gbk[1]))) {
            ++unlearned;
            std::fprintf(stderr, "save_faults: the character raised in slot %d lost its place\n",
                         slot);
        }
        const std::string linked = SharedLinkedChar(chars, slot);
        const uint32_t value = static_cast<uint8_t>(linked[0]) | static_cast<uint8_t>(linked[1]) << 8;
        bool found = false;
        for (int i = 0; links != nullptr && i < links->GetSize(); ++i) {
            found = found || (*links)[i] == value;
        }
        if (!found) {
            ++unlearned;
            std::fprintf(stderr, "save_faults: the word link of slot %d is lost\n", slot);
        }
    }
    engine.Close();
    return unlearned;
}

// Opens the folder as the next run would and checks every phrase saved so far, and that a
// phrase of the last children that reached the texts is also listed (else it could never be
// learned again): the `tried` phrases from firstTried on.
void Verify(const std::string& folder, const std::vector<int>& saved, int firstTried,
            const std::vector<Syllable>& chars, Figures& figures, int tried = kPhrasesPerChild) {
    ImeSettings settings = EngineSettings();
    QueryHost host(folder);
    CChnChars engine(host, settings);
    engine.Init();
    engine.LoadDictionaries();
    if (engine.m_phraseData.IsEmpty() || engine.m_pyIndex.IsEmpty()) {
        ++figures.loadFailures;
        std::fprintf(stderr, "save_faults: the dictionary does not load (%s)\n",
                     host.LastTrace().c_str());
    }
    for (int id : saved) {
        const LearnedPhrase phrase = PhraseOf(chars, id);
        if (!IsListed(engine, phrase) || !TextHolds(engine, phrase.gbk)) {
            ++figures.losses;
            std::fprintf(stderr, "save_faults: phrase %d (%s) lost\n", id, phrase.key.c_str());
        }
    }
    for (int id = firstTried; id < firstTried + tried; ++id) {
        const LearnedPhrase phrase = PhraseOf(chars, id);
        if (TextHolds(engine, phrase.gbk) && !IsListed(engine, phrase)) {
            ++figures.unlearnable;
            std::fprintf(stderr, "save_faults: phrase %d (%s) in the texts but not listed\n", id,
                         phrase.key.c_str());
        }
    }
    engine.Close();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool leftover = name.ends_with(".tmp") || name.ends_with(".old") ||
                              name == "cizusave.set";
        if (leftover) {
            ++figures.leftovers;
            std::fprintf(stderr, "save_faults: %s left behind\n", name.c_str());
        }
    }
}

int RunParent(const char* self, int rounds, int minKills) {
    // A folder in memory when the system has one: a killed process leaves what it wrote with
    // the system either way, and flushes to a busy disk would take most of the run.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory(kMemoryFolder, error)
                                           ? std::filesystem::path(kMemoryFolder)
                                           : std::filesystem::temp_directory_path();
    const std::string folder =
        (base / ("zlt_save_faults_" + std::to_string(getpid())) / "").string();
    std::filesystem::create_directories(folder);
    if (!WriteFuzzFixture(folder)) {
        return 1;
    }
    chmod(folder.c_str(), 0755);
    const std::vector<Syllable> chars = FixtureChars();
    std::mt19937 random(20240518u);
    Figures figures;
    std::vector<int> saved;
    int nextId = 0;
    const auto runRound = [&](Fault fault, bool windowsRules) {
        const int killStep =
            fault == Fault::StepKill ? std::uniform_int_distribution<int>(1, kMaxKillStep)(random)
                                     : 0;
        const int killDelayMs = fault == Fault::TimedKill
                                    ? std::uniform_int_distribution<int>(0, kMaxKillDelayMs)(random)
                                    : -1;
        if (fault == Fault::ReadOnly) {
            chmod(folder.c_str(), 0555);
        }
        const ChildRun run =
            SpawnChild(self, folder, nextId, killStep, windowsRules, fault, killDelayMs);
        chmod(folder.c_str(), 0755);
        saved.insert(saved.end(), run.saved.begin(), run.saved.end());
        ++figures.children;
        if (run.killed) {
            ++figures.kills;
            ++figures.killsByCase[fault == Fault::StepKill ? 1 : 0][windowsRules ? 1 : 0];
        }
        Verify(folder, saved, nextId, chars, figures);
        nextId += kPhrasesPerChild;
    };
    // A child that finishes before its kill comes is not counted: rounds go on until enough
    // children were killed (bounded, in case kills stop landing).
    for (int round = 0; round < kMaxKillRounds && (round < rounds || figures.kills < minKills);
         ++round) {
        runRound(round % 2 == 0 ? Fault::TimedKill : Fault::StepKill, (round / 2) % 2 == 1);
    }
    for (int round = 0; round < kFullDiskRounds; ++round) {
        runRound(Fault::FullDisk, round % 2 == 1);
    }
    for (int round = 0; round < kReadOnlyRounds; ++round) {
        runRound(Fault::ReadOnly, round % 2 == 1);
    }
    // Each save writes the whole set: one that did not first take in what the other child
    // saved would drop it. Every phrase either child reported saved must be there.
    for (int round = 0; round < kTwoAtOnceRounds; ++round) {
        const bool windowsRules = round % 2 == 1;
        const StartedChild first =
            StartChild(self, folder, nextId, 0, windowsRules, Fault::SharedFolder, 2 * round);
        const StartedChild second = StartChild(self, folder, nextId + kPhrasesPerChild, 0,
                                               windowsRules, Fault::SharedFolder, 2 * round + 1);
        for (const StartedChild& started : {first, second}) {
            const ChildRun run = FinishChild(started, -1);
            saved.insert(saved.end(), run.saved.begin(), run.saved.end());
            figures.children += 1;
            figures.twoAtOnceSaved += static_cast<int>(run.saved.size());
        }
        Verify(folder, saved, nextId, chars, figures, 2 * kPhrasesPerChild);
        figures.twoAtOnceUnlearned += CountUnlearned(folder, round, chars);
        nextId += 2 * kPhrasesPerChild;
    }
    std::filesystem::remove_all(folder);
    std::printf(
        "save_faults: %d children (%d killed, %d with a full disk, %d with a read-only folder), "
        "%zu phrases saved, %d lost, %d unlearnable, %d files left behind, %d loads failed\n",
        figures.children, figures.kills, kFullDiskRounds, kReadOnlyRounds, saved.size(),
        figures.losses, figures.unlearnable, figures.leftovers, figures.loadFailures);
    std::printf("save_faults: %d rounds of two children learning at once, %d of their %d phrases "
                "saved, %d of their %d raised phrases, raised characters and word links lost\n",
                kTwoAtOnceRounds, figures.twoAtOnceSaved, kTwoAtOnceRounds * 2 * kPhrasesPerChild,
                figures.twoAtOnceUnlearned, kTwoAtOnceRounds * 2 * 3);
    std::printf("save_faults: kills at a random moment %d native, %d Windows rules; before a rename "
                "or removal %d native, %d Windows rules\n",
                figures.killsByCase[0][0], figures.killsByCase[0][1], figures.killsByCase[1][0],
                figures.killsByCase[1][1]);
    return figures.kills >= minKills &&
                   figures.twoAtOnceSaved == kTwoAtOnceRounds * 2 * kPhrasesPerChild &&
                   figures.twoAtOnceUnlearned == 0 &&
                   figures.losses == 0 && figures.unlearnable == 0 && figures.leftovers == 0 &&
                   figures.loadFailures == 0
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 8 && std::strcmp(argv[1], "--child") == 0) {
        return RunChild(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]) != 0,
                        static_cast<Fault>(std::atoi(argv[6])), std::atoi(argv[7]));
    }
    const int rounds = argc > 1 ? std::atoi(argv[1]) : kDefaultRounds;
    const int minKills = argc > 2 ? std::atoi(argv[2]) : kDefaultMinKills;
    return RunParent("/proc/self/exe", rounds, minKills);
}
