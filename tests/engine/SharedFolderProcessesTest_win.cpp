// Two engines in two Windows processes learning into one folder at once, as two sessions of
// one account do: the save lock is the system's named mutex and the files are replaced by
// the system's rules. (Two servers cannot run in one session: the second ends at once, so
// the engines run in children of this test program.) Every phrase, raised frequency, raised
// character and word link of either must be there afterwards.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "LearningFixture.h"

namespace {

constexpr const char* kChildVariable = "ZLT_SHARED_FOLDER_CHILD";  // "<slot>|<folder>"
constexpr DWORD kChildWaitMs = 120000;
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

std::string ThisProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

class SharedFolderProcesses : public LearningFixture {};

// The child's part: learns its slot's phrases (saving after each), raises, and ends.
TEST(SharedFolderChild, LearnsItsSlot) {
    const char* task = std::getenv(kChildVariable);
    if (task == nullptr) {
        GTEST_SKIP() << "run by SharedFolderProcesses in a process of its own";
    }
    const std::string value(task);
    const int slot = std::atoi(value.substr(0, value.find('|')).c_str());
    const SlotLearning& learning = kSlotLearning[slot];
    FakeEngineHost host;
    host.dataFolder = value.substr(value.find('|') + 1);
    host.processId = static_cast<int>(GetCurrentProcessId());
    ImeSettings settings;
    settings[ImeIndex::NumberOfCandidatesShown] = 10;
    CChnChars engine(host, settings);
    engine.Init();
    engine.LoadDictionaries();
    for (const char* utf8 : learning.phrases) {
        const std::string gbk = Gbk(utf8);
        ASSERT_EQ(1, engine.AddPhrase(gbk.c_str(), static_cast<int>(gbk.size()), -1)) << utf8;
        ASSERT_EQ(1, engine.SaveDictionaries(kSaveLockWaitMs)) << utf8;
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

TEST_F(SharedFolderProcesses, TwoProcessesLearningIntoOneFolderLoseNothing) {
    engine.Close();
    const std::string program = ThisProgram();
    std::string commandLine =
        "\"" + program + "\" --gtest_brief=1 --gtest_filter=SharedFolderChild.LearnsItsSlot";
    PROCESS_INFORMATION children[kSlots] = {};
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string task = std::to_string(slot) + "|" + folder.Folder();
        SetEnvironmentVariableA(kChildVariable, task.c_str());
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &children[slot]))
            << GetLastError();
    }
    SetEnvironmentVariableA(kChildVariable, nullptr);
    for (PROCESS_INFORMATION& child : children) {
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(child.hProcess, kChildWaitMs));
        DWORD code = 1;
        GetExitCodeProcess(child.hProcess, &code);
        EXPECT_EQ(0u, code);
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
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
