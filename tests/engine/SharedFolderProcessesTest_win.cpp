// Two engines in two Windows processes learning into one folder at once, as two sessions of
// one account do: the save lock is the system's named mutex and the files are replaced by
// the system's rules. (Two servers cannot run in one session: the second ends at once, so
// the engines run in children of this test program.) Every phrase, raised frequency, raised
// character and word link of either must be there afterwards.
// Nothing here may hang on timing. A file that one process has open or mapped cannot be
// replaced by another, so the children start learning only once both have loaded (the loads
// meeting a save are a test of loading); and their saves wait for the lock as long as the
// whole test may take, not the server's seven seconds, which a save of the other child slowed
// by a busy machine could outlast.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "../common/ChildTestProcess_win.h"
#include "../common/TempFolder.h"
#include "LearningFixture.h"

namespace {

constexpr const char* kChildVariable = "ZLT_SHARED_FOLDER_CHILD";  // "<slot>|<events>|<folder>"
constexpr DWORD kChildWaitMs = 120000;
constexpr DWORD kOtherLoadedWaitMs = 60000;
constexpr int kChildSaveLockWaitMs = 60000;
constexpr int kSlots = 2;

struct SlotLearning {
    const char* phrases[3];
    const char* raisedKey;  // 事件 is raised under it in the pinyin (0) or first-letter index
    int raisedIndex;
    const char* raisedChar;  // raised in its syllable's group
    const char* charKey;
};

const SlotLearning kSlotLearning[kSlots] = {
    {{"国人", "小国", "时事"}, "shijian", 0, "事", "shi"},
    {{"小人", "民间", "人中"}, "sj", 1, "件", "jian"},
};

// Set by a child once its engine has loaded.
std::string LoadedEventName(const std::string& events, int slot) {
    return "ZltSharedFolder_" + events + "_loaded" + std::to_string(slot);
}

// What the child's engine told its host (traces, messages), shown when the child fails.
class HostCallsOnFailure {
  public:
    explicit HostCallsOnFailure(const FakeEngineHost& host) : m_host(host) {}
    ~HostCallsOnFailure() {
        if (testing::Test::HasFailure()) {
            for (const std::string& call : m_host.calls) {
                std::printf("engine host: %s\n", call.c_str());
            }
        }
    }

  private:
    const FakeEngineHost& m_host;
};

// The child's part: loads, waits until the other has loaded, learns its slot's phrases
// (saving after each), raises, and ends.
TEST(SharedFolderChild, LearnsItsSlot) {
    const char* task = std::getenv(kChildVariable);
    if (task == nullptr) {
        GTEST_SKIP() << "run by SharedFolderProcesses in a process of its own";
    }
    const std::string value(task);
    const size_t slotEnd = value.find('|');
    const size_t eventsEnd = value.find('|', slotEnd + 1);
    const int slot = std::atoi(value.substr(0, slotEnd).c_str());
    const std::string events = value.substr(slotEnd + 1, eventsEnd - slotEnd - 1);
    const SlotLearning& learning = kSlotLearning[slot];
    FakeEngineHost host;
    const HostCallsOnFailure report(host);
    host.dataFolder = value.substr(eventsEnd + 1);
    host.processId = static_cast<int>(GetCurrentProcessId());
    ImeSettings settings;
    settings[ImeIndex::NumberOfCandidatesShown] = 10;
    CChnChars engine(host, settings);
    engine.Init();
    engine.LoadDictionaries();
    HANDLE loaded = OpenEventA(EVENT_MODIFY_STATE, FALSE, LoadedEventName(events, slot).c_str());
    HANDLE otherLoaded = OpenEventA(SYNCHRONIZE, FALSE, LoadedEventName(events, 1 - slot).c_str());
    ASSERT_NE(nullptr, loaded);
    ASSERT_NE(nullptr, otherLoaded);
    SetEvent(loaded);
    const DWORD otherWait = WaitForSingleObject(otherLoaded, kOtherLoadedWaitMs);
    CloseHandle(loaded);
    CloseHandle(otherLoaded);
    ASSERT_EQ(WAIT_OBJECT_0, otherWait) << "the other child did not load";
    for (const char* utf8 : learning.phrases) {
        const std::string gbk = Gbk(utf8);
        ASSERT_EQ(1, engine.AddPhrase(gbk.c_str(), static_cast<int>(gbk.size()), -1)) << utf8;
        ASSERT_EQ(1, engine.SaveDictionaries(kChildSaveLockWaitMs)) << utf8;
    }
    CandidateRecord raised = MakeCandidateRecord(CAND_PHRASE);
    const std::string shijian = Gbk("事件");
    const std::string text(reinterpret_cast<const char*>(engine.m_phraseData.Data()),
                           engine.m_phraseData.Size());
    const size_t offset = text.find(shijian + '\0');
    ASSERT_NE(std::string::npos, offset);
    const IndexEntry entry = MakeIndexEntry(static_cast<uint32_t>(offset), 0);
    std::copy(entry.bytes, entry.bytes + 3, raised.payload);
    std::snprintf(raised.pinyinKey, sizeof(raised.pinyinKey), "%s", learning.raisedKey);
    ASSERT_EQ(1, engine.PromotePhrase(raised, learning.raisedIndex));
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate(learning.raisedChar, learning.charKey)));
    engine.Close();
}

class SharedFolderProcesses : public LearningFixture {};

TEST_F(SharedFolderProcesses, TwoProcessesLearningIntoOneFolderLoseNothing) {
    engine.Close();
    const std::string events = std::to_string(GetCurrentProcessId());
    HANDLE loaded[kSlots] = {};
    for (int slot = 0; slot < kSlots; ++slot) {
        loaded[slot] = CreateEventA(nullptr, TRUE, FALSE, LoadedEventName(events, slot).c_str());
        ASSERT_NE(nullptr, loaded[slot]);
    }
    {
        const TempFolder outputs;
        ChildTestProcess first("SharedFolderChild.LearnsItsSlot", kChildVariable,
                               "0|" + events + "|" + folder.Folder(), outputs.File("child0.txt"));
        ChildTestProcess second("SharedFolderChild.LearnsItsSlot", kChildVariable,
                                "1|" + events + "|" + folder.Folder(), outputs.File("child1.txt"));
        first.ExpectPassed(kChildWaitMs);
        second.ExpectPassed(kChildWaitMs);
    }
    for (HANDLE event : loaded) {
        CloseHandle(event);
    }
    Open();
    const std::pair<const char*, const char*> learned[] = {
        {"国人", "guoren"},  {"小国", "xiaoguo"}, {"时事", "shishi"},
        {"小人", "xiaoren"}, {"民间", "minjian"}, {"人中", "renzhong"}};
    for (const auto& [phrase, key] : learned) {
        EXPECT_EQ(Phrases{phrase}, PhrasesUnder(key)) << phrase;
    }
    EXPECT_EQ((Phrases{"事件", "时间"}), PhrasesUnder("shijian"));
    EXPECT_EQ((Phrases{"事件", "时间"}), PhrasesUnder("sj", true));
    EXPECT_EQ("事", CharsOf(engine, "shi").front());
    EXPECT_EQ("件", CharsOf(engine, "jian").front());
    const std::string guo = Gbk("国");
    const std::string ren = Gbk("人");
    const ADWordArray* followers = engine.m_dependByChar.Find(
        static_cast<uint16_t>(static_cast<uint8_t>(guo[0]) | static_cast<uint8_t>(guo[1]) << 8));
    ASSERT_NE(nullptr, followers);  // 国人, learned by the first
    EXPECT_EQ(
        static_cast<uint32_t>(static_cast<uint8_t>(ren[0]) | static_cast<uint8_t>(ren[1]) << 8),
        (*followers)[0]);
    const ADWordArray* renFollowers = engine.m_dependByChar.Find(
        static_cast<uint16_t>(static_cast<uint8_t>(ren[0]) | static_cast<uint8_t>(ren[1]) << 8));
    EXPECT_NE(nullptr, renFollowers);  // 人中, learned by the second
}

}  // namespace
