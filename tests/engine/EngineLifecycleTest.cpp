// The engine's lifecycle: loading in order, closing, loading again, and what stays safe
// and kept in between.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "SeparatorKeys.h"

namespace {

// A one-key file whose first line is the key "b", followed by two lines of two bytes each; the
// load checks below expect the last of those lines in slot 0 of m_oneKeyStrings.
constexpr const char* kOneKeyFile = "b\n\xB0\xD1\n\xB1\xBE\n";

// Adds nothing to EngineFixture; it only groups the lifecycle tests under one name.
class EngineLifecycle : public EngineFixture {};

// Two rounds over the same files show that Close undoes everything Open did: the second Open must
// give the same loaded flag, one-key string, code table size, readings and balanced wait cursor as
// the first.
TEST_F(EngineLifecycle, LoadsClosesAndLoadsAgain) {
    folder.Write("py_1key.dic", kOneKeyFile);
    WriteReadings({{"\xD0\xA1", {"xiao"}}});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Open();
        EXPECT_TRUE(engine.IsLoaded());
        EXPECT_EQ(1, settings[ImeIndex::EngineLoaded]);
        EXPECT_STREQ("\xB1\xBE", engine.m_oneKeyStrings[0].GetString());
        EXPECT_EQ(kCodeTableEntryCount, engine.m_codeTable.GetSize());
        EXPECT_EQ(0, host.waitCursorDepth);
        AStringArray readings;
        EXPECT_GT(engine.GetPinyinsOfChar("\xD0\xA1", readings), 0);

        engine.Close();
        EXPECT_FALSE(engine.IsLoaded());
    }
    // One BeginWaitCursor per Open, so a load that shows the wait cursor twice, or not at all,
    // fails here.
    EXPECT_EQ(2, host.CountCalls("BeginWaitCursor"));
}

// Once closed, each entry point below must return an empty or zero result instead of reaching
// freed data; ReloadCharData still answers 1 for both arguments.
TEST_F(EngineLifecycle, EveryEntryPointIsSafeAfterClose) {
    folder.Write("py_1key.dic", kOneKeyFile);
    Open();
    // The phrase data is not marked dirty, so Close frees it and BuildCandidateText must then give
    // empty text.
    HoldPhrases(std::string("\xD6\xD0\xB9\xFA", 4) + '\0');
    engine.Close();

    AString text;
    CandidateRecord phrase = MakeCandidateRecord(CAND_PHRASE);
    engine.BuildCandidateText(phrase, text);
    EXPECT_TRUE(text.IsEmpty());
    AStringArray readings;
    EXPECT_EQ(0, engine.GetPinyinsOfChar("\xD0\xA1", readings));
    EXPECT_EQ(1, engine.ReloadCharData(0));
    EXPECT_EQ(1, engine.ReloadCharData(1));
    engine.OnInputModeSwitched(1, 0);
    engine.OnInputModeSwitched(0, 1);
    engine.UpdateForecastLoad();
    engine.Init();
    engine.Close();  // the end of the logon, then the exit
    EXPECT_FALSE(engine.IsLoaded());
}

// With no data files in the folder, the engine still counts as loaded and every table it would
// have read stays empty.
TEST_F(EngineLifecycle, MissingFilesLeaveTheirDataEmpty) {
    Open();
    EXPECT_TRUE(engine.IsLoaded());
    for (const AString& entry : engine.m_oneKeyStrings) {
        EXPECT_TRUE(entry.IsEmpty());
    }
    AStringArray readings;
    // The stale entry shows that GetPinyinsOfChar empties its output even when it finds nothing.
    readings.Add("stale");
    EXPECT_EQ(0, engine.GetPinyinsOfChar("\xD0\xA1", readings));
    EXPECT_EQ(0, readings.GetSize());
    EXPECT_EQ(0, engine.m_strokeMap.GetCount());
}

// Each load reads the one-key file afresh: a slot filled by the first load must be empty once the
// file is empty.
TEST_F(EngineLifecycle, AReloadDropsOneKeyStringsThatTheFileNoLongerHas) {
    folder.Write("py_1key.dic", kOneKeyFile);
    Open();
    engine.Close();
    folder.Write("py_1key.dic", "");
    Open();
    EXPECT_TRUE(engine.m_oneKeyStrings[0].IsEmpty());
}

// Init returns at once while loaded, so values set by hand survive it.
TEST_F(EngineLifecycle, InitDoesNothingWhileLoaded) {
    Open();
    engine.m_page = 3;
    engine.m_perPage = 7;
    engine.Init();
    EXPECT_EQ(3, engine.m_page);
    EXPECT_EQ(7, engine.m_perPage);
}

// Init alone, without LoadDictionaries, already fixes the file paths inside the host's data folder
// and the fixed widths and flags.
TEST_F(EngineLifecycle, InitSetsThePathsInTheDataFolder) {
    engine.Init();
    EXPECT_EQ(folder.File("CiZuFlat.igb"), engine.m_phrasePath.GetString());
    EXPECT_EQ(folder.File("py2_3ZiCi1stZuMu.idx"), engine.m_initialsIndexPath.GetString());
    EXPECT_EQ(folder.File("depend2.map"), engine.m_depend2Path.GetString());
    EXPECT_EQ(3, engine.m_pyIndexWidth);
    EXPECT_EQ(2, engine.m_charRecordWidth);
    EXPECT_EQ(1, engine.m_doubleQuoteFlag);
    EXPECT_EQ(1, engine.m_singleQuoteFlag);
    EXPECT_EQ(-1, engine.m_selIndex);
}

struct PerPageCase {
    int setting;
    int want;
};

// The setting is clamped to 2..10: -3, 0 and 1 become 2, while 11 and 1000 become 10.
const PerPageCase kPerPageCases[] = {
    {-3, 2}, {0, 2}, {1, 2}, {2, 2}, {5, 5}, {10, 10}, {11, 10}, {1000, 10},
};

// m_perPage is zeroed between steps, so each of Init, LoadDictionaries and OnInputModeSwitched
// must derive it from the setting itself rather than keep an earlier value.
TEST_F(EngineLifecycle, CandidatesPerPageStayWithin2To10) {
    for (const PerPageCase& c : kPerPageCases) {
        SCOPED_TRACE(c.setting);
        settings[ImeIndex::NumberOfCandidatesShown] = c.setting;
        engine.Init();
        EXPECT_EQ(c.want, engine.m_perPage);
        engine.m_perPage = 0;
        engine.LoadDictionaries();
        EXPECT_EQ(c.want, engine.m_perPage);
        engine.m_perPage = 0;
        engine.OnInputModeSwitched(1, 1);
        EXPECT_EQ(c.want, engine.m_perPage);
        engine.Close();
    }
}

// A mode switch resets the last choice to CAND_NONE, clears its forecast flag, and sets the page
// count back to 1.
TEST_F(EngineLifecycle, ModeSwitchForgetsTheLastChoice) {
    Open();
    engine.m_lastChoice = MakeCharCandidate("\xB0\xA1");
    engine.m_lastChoice.fromForecast = 1;
    engine.m_pageCount = 4;
    engine.OnInputModeSwitched(1, 0);
    EXPECT_EQ(CAND_NONE, engine.m_lastChoice.kind);
    EXPECT_EQ(0, engine.m_lastChoice.fromForecast);
    EXPECT_EQ(1, engine.m_pageCount);
}

// Phrase data marked dirty stays in memory through Close, a new Open and ReloadCharData, so the
// unsaved copy can still be saved; only after it is marked clean does Close free it.
TEST_F(EngineLifecycle, UnsavedPhrasesOutliveCloseAndReload) {
    const std::string phrases = std::string("\xD6\xD0\xB9\xFA", 4) + '\0';
    Open();
    HoldPhrases(phrases);
    engine.m_phraseDirty = 1;  // the save before the free did not reach the disk

    engine.Close();
    CandidateRecord phrase = MakeCandidateRecord(CAND_PHRASE);
    phrase.payload[0] = 0x80;
    AString text;
    engine.BuildCandidateText(phrase, text);
    EXPECT_STREQ("\xD6\xD0\xB9\xFA", text.GetString());

    Open();  // the copy on disk is older: the one in memory stays for the next save
    EXPECT_EQ(1, engine.m_phraseDirty);
    engine.BuildCandidateText(phrase, text);
    EXPECT_STREQ("\xD6\xD0\xB9\xFA", text.GetString());
    EXPECT_EQ(1, engine.ReloadCharData(0));
    engine.BuildCandidateText(phrase, text);
    EXPECT_STREQ("\xD6\xD0\xB9\xFA", text.GetString());

    engine.m_phraseDirty = 0;  // saved
    engine.Close();
    engine.BuildCandidateText(phrase, text);
    EXPECT_TRUE(text.IsEmpty());
}

// Same rule for the character order: a dirty list survives Close, and a clean one is emptied.
TEST_F(EngineLifecycle, UnsavedCharOrderOutlivesClose) {
    Open();
    ASSERT_TRUE(engine.m_charList.Read(folder.Write("flatAuto.dic", "\xB0\xA1\x01")));
    engine.m_charOrderDirty = 1;
    engine.Close();
    EXPECT_FALSE(engine.m_charList.IsEmpty());
    engine.m_charOrderDirty = 0;
    engine.Close();
    EXPECT_TRUE(engine.m_charList.IsEmpty());
}

struct SeparatorCase {
    int shuangPin;
    int scheme;
    const char* want;
};

// Only ShuangPin with scheme 0 swaps the last separator to '/'; every other pair keeps ';'.
const SeparatorCase kSeparatorCases[] = {
    {0, 0, "-=[];"}, {1, 0, "-=[]/"}, {1, 1, "-=[];"}, {1, 2, "-=[];"}, {0, 1, "-=[];"},
};

TEST_F(EngineLifecycle, LoadingSelectsTheSeparatorSet) {
    for (const SeparatorCase& c : kSeparatorCases) {
        SCOPED_TRACE(testing::Message() << "ShuangPin " << c.shuangPin << " scheme " << c.scheme);
        settings[ImeIndex::ShuangPin] = c.shuangPin;
        settings[ImeIndex::ShuangPinScheme] = c.scheme;
        Open();
        EXPECT_STREQ(c.want, g_separatorKeys);
        engine.Close();
        settings[ImeIndex::ShuangPin] = 1 - c.shuangPin;
        SelectSeparatorSet(settings);
        EXPECT_STREQ(SeparatorSetFor(settings), g_separatorKeys);
    }
    SelectSeparatorSet(ImeSettings());
}

}  // namespace
