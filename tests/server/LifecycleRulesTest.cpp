#include <gtest/gtest.h>

#include "CodePage.h"
#include "LifecycleRules.h"
#include "StaleInput.h"

namespace {

struct UserCase {
    const char* name;
    bool refused;
};

const UserCase kUserCases[] = {
    {"", true},         {"SYSTEM", true}, {"system", true}, {"SyStEm", true},
    {"SYSTEMS", false}, {"SYSTE", false}, {"alice", false}, {"\xD5\xC5\xC8\xFD", false},
};

TEST(LifecycleRules, RefusesEmptyNameAndSystemAccount) {
    for (const UserCase& c : kUserCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.refused, IsRefusedUserName(c.name));
    }
    EXPECT_TRUE(IsRefusedUserName(nullptr));
}

TEST(LifecycleRules, ProgramFolderKeepsItsBackslash) {
    EXPECT_EQ("C:\\Zelta\\ZeltaIMEServer\\",
              FolderOfProgram("C:\\Zelta\\ZeltaIMEServer\\ZLTd.exe"));
    EXPECT_EQ("C:\\", FolderOfProgram("C:\\ZLTd.exe"));
    EXPECT_EQ("", FolderOfProgram("ZLTd.exe"));
}

TEST(LifecycleRules, SplashSitsAQuarterInAndAFifthUp) {
    const ScreenPoint p = SplashPosition(WorkArea{0, 0, 1024, 738});
    EXPECT_EQ(256, p.x);
    EXPECT_EQ(738 - 147, p.y);  // integer division
    const ScreenPoint q = SplashPosition(WorkArea{100, 50, 503, 350});
    EXPECT_EQ(100 + 100, q.x);
    EXPECT_EQ(350 - 60, q.y);
}

TEST(LifecycleRules, ChineseSystemNeedsDoubleByteAndChinese) {
    EXPECT_TRUE(IsChineseSystem(true, 0x0804));
    EXPECT_TRUE(IsChineseSystem(true, 0x0404));
    EXPECT_FALSE(IsChineseSystem(false, 0x0804));
    EXPECT_FALSE(IsChineseSystem(true, 0x0411));  // Japanese
}

struct LanguageCase {
    const char* what;
    uint16_t langId;
    bool settingsExist;
    int forced;
    int wantWestern;
    int wantForced;
};

const LanguageCase kLanguageCases[] = {
    {"English system", 0x0409, false, -1, kUiEnglish, -1},
    {"German system", 0x0407, false, -1, kUiGerman, -1},
    {"Chinese system takes English", 0x0804, false, -1, kUiEnglish, -1},
    {"first start forced Chinese", 0x0407, false, kUiChineseSimplified, kUiGerman,
     kUiChineseSimplified},
    {"first start forced German", 0x0804, false, kUiGerman, kUiGerman, kUiGerman},
    {"settings file makes the force irrelevant", 0x0804, true, kUiGerman, kUiEnglish, -1},
};

TEST(LifecycleRules, StartLanguagesFollowSystemAndFirstStartForce) {
    for (const LanguageCase& c : kLanguageCases) {
        SCOPED_TRACE(c.what);
        const StartLanguages got = ChooseStartLanguages(c.langId, c.settingsExist, c.forced);
        EXPECT_EQ(c.wantWestern, got.defaultWestern);
        EXPECT_EQ(c.wantForced, got.forced);
    }
}

struct ExitCase {
    int64_t now;
    int64_t logoffSave;
    bool saves;
};

const ExitCase kExitCases[] = {
    {1000000000, 0, true},  // no save at the end of the logon
    {1000000000, 1000000000 - 10, false},
    {1000000000, 1000000000 - 200, false},
    {1000000000, 1000000000 - 201, true},
};

TEST(LifecycleRules, ExitSavesUnlessTheLogoffSavedLately) {
    for (const ExitCase& c : kExitCases) {
        SCOPED_TRACE(c.now - c.logoffSave);
        EXPECT_EQ(c.saves, ShouldSaveOnExit(c.now, c.logoffSave));
    }
}

struct StaleCase {
    const char* what;
    const char* snapshot;
    const char* keys;
    int64_t age;  // seconds since the snapshot; -1: no snapshot time
    bool stale;
};

const StaleCase kStaleCases[] = {
    {"question marks, a second old", "??", "??", 1, true},
    {"tone digits and separators", "1-2;5?", "1-2;5?", 3, true},
    {"younger than a second", "??", "??", 0, false},
    {"a letter is never cleared", "?a", "?a", 9, false},
    {"a tone digit outside 1-5", "6", "6", 9, false},
    {"keys changed since", "??", "???", 9, false},
    {"empty snapshot", "", "", 9, false},
    {"no snapshot time", "??", "??", -1, false},
};

TEST(StaleInput, ClearsOnlyUnchangedFillerKeys) {
    const int64_t now = 1000000000;
    for (const StaleCase& c : kStaleCases) {
        SCOPED_TRACE(c.what);
        const int64_t taken = c.age < 0 ? 0 : now - c.age;
        EXPECT_EQ(c.stale, IsStaleInput(c.snapshot, c.keys, taken, now, "-=[];"));
    }
}

TEST(StaleInput, FollowsTheSeparatorSetInUse) {
    EXPECT_FALSE(IsStaleInput("/", "/", 1, 5, "-=[];"));
    EXPECT_TRUE(IsStaleInput("/", "/", 1, 5, "-=[]/"));
}

}  // namespace
