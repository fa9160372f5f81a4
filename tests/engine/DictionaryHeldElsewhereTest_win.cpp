// A save of what the engine learned while another process holds the file open, as the load of
// a second server, the tutorial or a dialog's engine does while it reads it. Windows refuses
// to replace a file that is open elsewhere; such a reader lets go once it has read the file,
// so the save tries again within a bounded wait, and what it could not save stays learned.
// The holder is a child of this test program. It lets go only when the test tells it to,
// from the save's pause between two tries: nothing here races a clock.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../common/ChildTestProcess_win.h"
#include "../common/TempFolder.h"
#include "AtomicSave.h"
#include "DataNotices.h"
#include "LearningFixture.h"
#include "PathFiles.h"
#include "PhraseIndex.h"
#include "PhraseSaveSet.h"
#include "PhraseText.h"

namespace {

constexpr const char* kHolderVariable = "ZLT_HELD_DICTIONARY_CHILD";  // "<events>|<path>"
constexpr DWORD kHolderWaitMs = 60000;

std::string HoldingEventName(const std::string& events) {
    return "ZltHeldDictionary_" + events + "_holding";
}

std::string ReleaseEventName(const std::string& events) {
    return "ZltHeldDictionary_" + events + "_release";
}

// The holder's part: opens the file the way a load reads it, says so, and keeps it open
// until told to let go.
TEST(HeldDictionaryChild, HoldsTheFile) {
    const char* task = std::getenv(kHolderVariable);
    if (task == nullptr) {
        GTEST_SKIP() << "run by DictionaryHeldElsewhere in a process of its own";
    }
    const std::string value(task);
    const size_t eventsEnd = value.find('|');
    const std::string events = value.substr(0, eventsEnd);
    std::FILE* file = OpenFile(value.substr(eventsEnd + 1), "rb");
    ASSERT_NE(nullptr, file);
    HANDLE holding = OpenEventA(EVENT_MODIFY_STATE, FALSE, HoldingEventName(events).c_str());
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, ReleaseEventName(events).c_str());
    ASSERT_NE(nullptr, holding);
    ASSERT_NE(nullptr, release);
    SetEvent(holding);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(release, kHolderWaitMs));
    std::fclose(file);
    CloseHandle(holding);
    CloseHandle(release);
}

// What the save's pauses did: each pause asked for, and the holder let go at the first.
struct PauseLog {
    HANDLE release = nullptr;
    HANDLE holder = nullptr;
    bool releaseAtFirst = false;
    int pauses = 0;
    int pausedMs = 0;
};

PauseLog g_pauses;

void RecordPause(int milliseconds) {
    ++g_pauses.pauses;
    g_pauses.pausedMs += milliseconds;
    if (g_pauses.releaseAtFirst && g_pauses.pauses == 1) {
        SetEvent(g_pauses.release);
        WaitForSingleObject(g_pauses.holder, kHolderWaitMs);  // ended: the file is closed
    }
}

class DictionaryHeldElsewhere : public LearningFixture {
  protected:
    void SetUp() override {
        LearningFixture::SetUp();
        const std::string events = std::to_string(GetCurrentProcessId());
        m_events = events;
        m_holding = CreateEventA(nullptr, TRUE, FALSE, HoldingEventName(events).c_str());
        m_release = CreateEventA(nullptr, TRUE, FALSE, ReleaseEventName(events).c_str());
        ASSERT_NE(nullptr, m_holding);
        ASSERT_NE(nullptr, m_release);
        SetReplacePause(RecordPause);
    }
    // What the user was shown: message boxes and notices alike.
    int MessagesShown() const {
        return host.CountCalls("ChnMessageBox") + host.CountCalls("TellUser(");
    }

    // The files of the folder that no finished save leaves: temporary and set-aside copies,
    // the record of a save in progress and learning kept aside.
    std::vector<std::string> LeftOvers() const {
        std::vector<std::string> names;
        EXPECT_TRUE(ListFolder(folder.Folder(), FolderEntryKind::File, names));
        std::vector<std::string> left;
        for (const std::string& name : names) {
            const std::string tail = name.substr(name.find_last_of('.') + 1);
            if (tail == "tmp" || tail == "old" || tail == "set" || tail == "keep") {
                left.push_back(name);
            }
        }
        return left;
    }

    void TearDown() override {
        SetReplacePause(nullptr);
        SetEvent(m_release);
        if (m_holder != nullptr) {
            m_holder->ExpectPassed(kHolderWaitMs);
        }
        CloseHandle(m_holding);
        CloseHandle(m_release);
    }

    // A second process opens the file of the folder and holds it until released.
    void Hold(const char* name) {
        m_holder = std::make_unique<ChildTestProcess>(
            "HeldDictionaryChild.HoldsTheFile", kHolderVariable, m_events + "|" + folder.File(name),
            m_outputs.File("holder.txt"));
        ASSERT_TRUE(m_holder->IsStarted());
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_holding, kHolderWaitMs));
        g_pauses = {m_release, m_holder->Process(), false, 0, 0};
    }

    // A save of "国人" recorded but cut off before its files were replaced, and at the next start
    // another program holds the index: the start replaces none of the set rather than the texts
    // alone, and keeps the record and the new files. Returns with the reader gone.
    void InterruptSaveHeldAtTheStart() {
        const char* const set[] = {kPhraseTextFileName, kPinyinIndexFileName,
                                   kInitialsIndexFileName};
        std::vector<std::string> before;
        for (const char* name : set) {
            before.push_back(TempFolder::Read(folder.File(name)));
        }
        ASSERT_EQ(1, Learn("国人"));
        ASSERT_EQ(1, engine.SaveDictionaries(kSaveLockWaitMs));
        engine.Close();
        std::string record;
        for (size_t i = 0; i < before.size(); ++i) {
            const std::string temporary = "cizudirty" + std::to_string(i) + "_77.tmp";
            const std::string saved = TempFolder::Read(folder.File(set[i]));
            folder.Write(temporary, saved);
            folder.Write(set[i], before[i]);
            record += temporary + " " + set[i] + " " + std::to_string(saved.size()) + "\n";
        }
        folder.Write(kPhraseSaveSetFileName, record);

        Hold(kPinyinIndexFileName);
        Open();
        EXPECT_GT(g_pauses.pauses, 1);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(before[i], TempFolder::Read(folder.File(set[i]))) << set[i];
        }
        std::vector<std::string> kept = LeftOvers();
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ((std::vector<std::string>{"cizudirty0_77.tmp", "cizudirty1_77.tmp",
                                            "cizudirty2_77.tmp", kPhraseSaveSetFileName}),
                  kept);
        LetGo();
    }

    // The holder lets go and ends; a later Hold starts another.
    void LetGo() {
        SetEvent(m_release);
        m_holder->ExpectPassed(kHolderWaitMs);
        ResetEvent(m_release);
        ResetEvent(m_holding);
    }

    const TempFolder m_outputs;
    std::string m_events;
    std::unique_ptr<ChildTestProcess> m_holder;
    HANDLE m_holding = nullptr;
    HANDLE m_release = nullptr;
};

TEST_F(DictionaryHeldElsewhere, SaveWaitsForTheReaderToLetGo) {
    Hold(kPhraseTextFileName);
    g_pauses.releaseAtFirst = true;
    ASSERT_EQ(1, Learn("国人"));
    EXPECT_EQ(1, engine.SaveDictionaries(kSaveLockWaitMs));
    EXPECT_EQ(1, g_pauses.pauses);
    EXPECT_EQ(0, host.CountCalls("ChnMessageBox")) << testing::PrintToString(host.calls);
    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
}

TEST_F(DictionaryHeldElsewhere, CharacterOrderSaveWaitsForTheReaderToLetGo) {
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate("事", "shi")));
    ASSERT_EQ(1, engine.SaveAutoAdjust());
    Hold(kAutoOrderFileName);
    g_pauses.releaseAtFirst = true;
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate("件", "jian")));
    EXPECT_EQ(1, engine.SaveAutoAdjust());
    EXPECT_EQ(1, g_pauses.pauses);
    EXPECT_EQ(0, host.CountCalls("TellUser(")) << testing::PrintToString(host.calls);
    Reopen();
    EXPECT_EQ("事", CharsOf(engine, "shi").front());
    EXPECT_EQ("件", CharsOf(engine, "jian").front());
}

TEST_F(DictionaryHeldElsewhere, ReaderOutlastingTheWaitKeepsTheLearningForTheNextSave) {
    Hold(kPhraseTextFileName);
    ASSERT_EQ(1, Learn("国人"));
    EXPECT_EQ(-1, engine.SaveDictionaries(kSaveLockWaitMs));
    EXPECT_GT(g_pauses.pauses, 1);
    EXPECT_LE(g_pauses.pausedMs, kReplaceRetryMs);
    EXPECT_TRUE(engine.HoldsUnsavedPhrases());
    SetEvent(m_release);
    m_holder->ExpectPassed(kHolderWaitMs);
    EXPECT_EQ(1, engine.SaveDictionaries(kSaveLockWaitMs));
    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
}

// The reader holds the phrase texts through every save of the run and through the exit: the
// user hears of it once while typing and once, at the exit, where the learning was kept; the
// dictionary stays whole, and the next run, with the reader gone, has everything learned and
// nothing left over in the folder.
TEST_F(DictionaryHeldElsewhere, ReaderOutlastingTheRunIsToldOnceAndLosesNothing) {
    const std::string textsBefore = TempFolder::Read(folder.File(kPhraseTextFileName));
    const std::string indexBefore = TempFolder::Read(folder.File(kPinyinIndexFileName));
    Hold(kPhraseTextFileName);
    ASSERT_EQ(1, Learn("国人"));
    EXPECT_EQ(-1, engine.SaveDictionaries(kSaveLockWaitMs));
    ASSERT_EQ(1, Learn("小民"));
    EXPECT_EQ(-1, engine.SaveDictionaries(kSaveLockWaitMs));
    EXPECT_EQ(1, MessagesShown()) << testing::PrintToString(host.calls);
    engine.Close();
    EXPECT_EQ(2, MessagesShown()) << testing::PrintToString(host.calls);
    EXPECT_EQ(textsBefore, TempFolder::Read(folder.File(kPhraseTextFileName)));
    EXPECT_EQ(indexBefore, TempFolder::Read(folder.File(kPinyinIndexFileName)));

    SetEvent(m_release);
    m_holder->ExpectPassed(kHolderWaitMs);
    Open();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    EXPECT_EQ(Phrases{"小民"}, PhrasesUnder("xiaomin"));
    engine.Close();
    EXPECT_EQ(std::vector<std::string>{}, LeftOvers());
}

// An index held past the save's wait: no file of the set is replaced, so that no reader of
// the folder finds new texts beside old indexes while the process runs; a later save, the
// reader gone, writes the whole set.
TEST_F(DictionaryHeldElsewhere, HeldIndexLeavesTheWholeSetAsItWas) {
    const char* const set[] = {kPhraseTextFileName, kPinyinIndexFileName, kInitialsIndexFileName};
    const struct {
        const char* held;
        const char* phrase;
        const char* key;
    } cases[] = {{kPinyinIndexFileName, "国人", "guoren"},
                 {kInitialsIndexFileName, "小民", "xiaomin"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        std::vector<std::string> before;
        for (const char* name : set) {
            before.push_back(TempFolder::Read(folder.File(name)));
        }
        Hold(c.held);
        ASSERT_EQ(1, Learn(c.phrase));
        EXPECT_EQ(-1, engine.SaveDictionaries(kSaveLockWaitMs));
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(before[i], TempFolder::Read(folder.File(set[i]))) << set[i];
        }
        SetEvent(m_release);
        m_holder->ExpectPassed(kHolderWaitMs);
        ResetEvent(m_release);
        ResetEvent(m_holding);
        EXPECT_EQ(1, engine.SaveDictionaries(kSaveLockWaitMs));
    }
    Reopen();
    for (const auto& c : cases) {
        EXPECT_EQ(Phrases{c.phrase}, PhrasesUnder(c.key));
    }
    engine.Close();
    EXPECT_EQ(std::vector<std::string>{}, LeftOvers());
}

TEST_F(DictionaryHeldElsewhere, InterruptedSaveHeldAtTheStartIsFinishedByTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(InterruptSaveHeldAtTheStart());
    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    engine.Close();
    EXPECT_EQ(std::vector<std::string>{}, LeftOvers());
}

// The run's own save finishes the interrupted one first and takes in what it saved, rather
// than write its own set over the record.
TEST_F(DictionaryHeldElsewhere, InterruptedSaveHeldAtTheStartIsFinishedByTheRunsSave) {
    ASSERT_NO_FATAL_FAILURE(InterruptSaveHeldAtTheStart());
    ASSERT_EQ(1, Learn("小民"));
    EXPECT_EQ(1, engine.SaveDictionaries(kSaveLockWaitMs));
    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    EXPECT_EQ(Phrases{"小民"}, PhrasesUnder("xiaomin"));
    engine.Close();
    EXPECT_EQ(std::vector<std::string>{}, LeftOvers());
}

// The exit with a phrase file held waits for the reader once: the save that files the phrases
// learned since the last flush is the close's save, not one more before it (at a logoff, each
// wait is time the system may not give).
TEST_F(DictionaryHeldElsewhere, ExitWithAFileHeldWaitsForTheReaderOnce) {
    Hold(kPhraseTextFileName);
    ASSERT_EQ(1, Learn("国人"));
    engine.Close();
    EXPECT_GT(g_pauses.pauses, 1);
    EXPECT_LE(g_pauses.pausedMs, kReplaceRetryMs);

    SetEvent(m_release);
    m_holder->ExpectPassed(kHolderWaitMs);
    Open();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
}

// The learned character order's file is held through the exit: the choices made since the
// last save are kept aside and the user is told once where; the next start, the reader gone,
// makes them again on the order in the folder, once, and leaves nothing over.
TEST_F(DictionaryHeldElsewhere, CharacterOrderHeldThroughTheExitIsKeptForTheNextStart) {
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate("事", "shi")));
    ASSERT_EQ(1, engine.SaveAutoAdjust());
    const std::string orderBefore = TempFolder::Read(folder.File(kAutoOrderFileName));
    Hold(kAutoOrderFileName);
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate("件", "jian")));
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate("时", "shi")));
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate("时", "shi")));
    const Phrases shiChosen = CharsOf(engine, "shi");
    const Phrases jianChosen = CharsOf(engine, "jian");
    ASSERT_EQ("时", shiChosen.front());
    engine.Close();
    EXPECT_EQ(1, MessagesShown()) << testing::PrintToString(host.calls);
    EXPECT_EQ(1, host.CountCalls(std::string("TellUser(") + kOrderNotSavedText))
        << testing::PrintToString(host.calls);
    EXPECT_EQ(0, std::count_if(host.calls.begin(), host.calls.end(),
                               [](const std::string& call) {
                                   return call.find(kLostAtExitText) != std::string::npos;
                               }))
        << testing::PrintToString(host.calls);
    EXPECT_EQ(orderBefore, TempFolder::Read(folder.File(kAutoOrderFileName)));

    SetEvent(m_release);
    m_holder->ExpectPassed(kHolderWaitMs);
    for (int start = 0; start < 2; ++start) {  // taken back once, then as saved
        OtherEngine next(folder.Folder());
        EXPECT_EQ(shiChosen, CharsOf(*next, "shi")) << start;
        EXPECT_EQ(jianChosen, CharsOf(*next, "jian")) << start;
        next->Close();
        EXPECT_EQ(std::vector<std::string>{}, LeftOvers()) << start;
    }
}

}  // namespace
