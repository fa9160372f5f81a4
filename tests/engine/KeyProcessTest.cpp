// The key processing: key sequences typed into the engine and what they leave in the typed
// keys, what they emit and whether the last key was used; the selection by digit, function
// key and Space on any page; paging, tones, stroke keys, u-mode numerals, the Alt keys, the
// reset keys, and the bound on the typed keys whatever key comes.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ItemChange.h"
#include "OemKeys.h"
#include "CharRun.h"
#include "KeyScript.h"
#include "SearchFixture.h"
#include "SeparatorKeys.h"
#include "VirtualKeys.h"

namespace {

constexpr FocusWindow kFocus = 7;
constexpr int kAltKey = 0x12;
constexpr int kShiftKey = 0x10;
constexpr int kCtrlKey = 0x11;
constexpr int kMaxKeys = 46;

class KeyProcess : public SearchFixture {
  protected:
    KeyProcess() {
        for (int vk : {Vk::Prior, Vk::Home, Vk::Left, Vk::Up}) {
            host.navClasses[vk] = 1;
        }
        for (int vk : {Vk::Next, Vk::End, Vk::Right, Vk::Down}) {
            host.navClasses[vk] = 2;
        }
    }

    // Back to no input, no stored selection and no key history.
    void Restart() {
        engine.ResetInput(1, 0, 1);
        engine.FinishInput();
        engine.m_lastChoice = MakeCandidateRecord(CAND_NONE);
        engine.m_uMode[0] = engine.m_uMode[1] = 0;
        engine.m_keyFlags = 0;
        engine.m_prevKey = 0;
        engine.m_tip.Empty();
        host.paneTexts.Clear();
        host.calls.clear();
    }

    int PressKey(const std::string& token) {
        const Press press = ParsePress(token);
        host.heldKeys.clear();
        if (press.shift) host.heldKeys.insert(kShiftKey);
        if (press.alt) host.heldKeys.insert(kAltKey);
        if (press.ctrl) host.heldKeys.insert(kCtrlKey);
        const int result = engine.ProcessKey(press.vk, kFocus, press.keyFlags);
        host.heldKeys.clear();
        return result;
    }

    // Presses the keys of a space-separated sequence; returns the answer to the last.
    int Type(const std::string& sequence) {
        std::istringstream tokens(sequence);
        std::string token;
        int result = -1;
        while (tokens >> token) {
            result = PressKey(token);
        }
        return result;
    }

    std::string Keys() const { return engine.m_keys.GetString(); }

    // What was written to "str", joined, in UTF-8.
    std::string Emitted() const {
        std::string gbk;
        for (const std::string& call : host.calls) {
            if (call.rfind("WriteImeStr(", 0) == 0) {
                gbk += call.substr(12, call.size() - 13);
            }
        }
        return Utf8Of(AString(gbk.c_str()));
    }

    // Typing keys over a list of candidates put in place, as the lookup would leave it.
    void ShowRun(int count, int perPage, int page) {
        engine.m_keys = "zhong";
        engine.m_caret = 5;
        engine.m_candidates.Copy(CharRun(count));
        engine.m_lookupFound = 1;
        engine.m_perPage = perPage;
        engine.m_page = page;
    }
};

struct TypingCase {
    const char* keys;
    const char* wantKeys;
    const char* wantEmitted;  // UTF-8
    int wantResult;           // of the last key
};

const TypingCase kTypingCases[] = {
    {"w o Space", "", "我", 1},
    {"w o 1", "", "我", 1},
    {"n i 3", "", "泥", 1},  // ni has two characters: the third key takes the last
    {"m a Tab", "ma2", "", 1},
    {"m a `", "ma1", "", 1},
    {"m a Caps", "ma3", "", 1},
    {"m a LShift", "ma4", "", 1},
    {"m a RShift", "ma5", "", 1},
    {"m a - Tab", "ma2-", "", 1},          // the tone goes before the stroke keys
    {"m a - [ Tab Caps", "ma3-[", "", 1},  // and replaces a tone there
    {"m a - = [ ]", "ma-=]", "", 1},       // a fourth stroke key replaces the third
    {"m a - = [ Home ]", "ma]-=", "", 1},  // inserted after the pinyin, the last dropped
    {"m a - Home x", "xma-", "", 1},
    {"m a Tab End x", "max", "", 1},       // past the pinyin: tone and strokes give way
    {"n i h a o Left Left Back", "niao", "", 1},
    {"n i Home h", "hni", "", 1},
    {"n i h a o Home Del", "ihao", "", 1},
    {"n i h a o Right", "nihao", "", 1},  // at the end a forward key pages
    {"n i h a o A+Space", "", "nihao", 1},
    {"m a Tab - S+Space", "", "ma ", 1},
    {"n i Esc", "", "", 0},
    {"Esc", "", "", 0},
    {"Back", "", "", 0},
    {"m a Back", "m", "", 1},
    {"m a Home Back", "ma", "", 0},
    {"C+a", "", "", 0},
    {"m a C+Left", "ma", "", 1},
    {"m a C+b", "ma", "", 0},
    {"1", "", "1", 1},
    {"F5", "", "", 0},         // a key that types nothing is the application's
    {"m a S+F5", "ma", "", 0},  // and does not cost the typed keys
    {"m a F5", "ma", "", 0},
    {"m a /", "ma", "", 0},
    {"w o F1", "wo", "", 0},  // only the digits select
    {"Num3", "", "3", 1},
    {"w o Num1", "", "我", 1},  // the keypad digits select like the digit row
    {"m a '", "ma'", "", 1},
    {"m a ' '", "ma'", "", 0},  // no second apostrophe beside the first
    {"' ", "", "'", 1},
    {"m a Enter", "ma", "", 0},  // Enter with keys belongs to the dispatcher
    {"m a A+Enter", "", "", 0},  // Alt+Enter discards the keys
};

TEST_F(KeyProcess, KeySequencesEditTheKeysAndEmit) {
    Open();
    for (const TypingCase& c : kTypingCases) {
        SCOPED_TRACE(c.keys);
        Restart();
        EXPECT_EQ(c.wantResult, Type(c.keys));
        EXPECT_EQ(c.wantKeys, Keys());
        EXPECT_EQ(c.wantEmitted, Emitted());
        EXPECT_LE(engine.m_caret, engine.m_keys.GetByteLength());
    }
}

struct PageChoiceCase {
    int count;
    int perPage;
    int page;
    int rowOffset;  // -1: no rows of single characters
    const char* key;
    int wantIndex;
};

const PageChoiceCase kPageChoiceCases[] = {
    {25, 10, 1, -1, "3", 12},      // page 2, third item: candidate 13
    {12, 10, 1, -1, "3", 11},      // page 2 holds two: the last of them
    {12, 10, 1, -1, "Space", 10},  // Space the first of the page
    {12, 10, 1, -1, "0", 11},
    {12, 5, 5, -1, "0", 0},  // a page past the last wraps to the first, out of range: its first
    {12, 5, 5, -1, "2", 1},
    {3, 10, 0, -1, "5", 2},
    {1, 10, 0, -1, "4", 0},
    {23, 10, 0, 1, "3", 12},  // the row on display counts as the page
    {23, 10, 0, 2, "5", 22},  // the last row holds three
    {23, 10, 0, 2, "0", 22},
    {23, 10, 0, 2, "Space", 20},
    {23, 10, 1, 2, "2", 21},  // row and page beyond the list: its last page
};

TEST_F(KeyProcess, DigitsAndSpaceChooseOnThePageOnDisplay) {
    Open();
    for (const PageChoiceCase& c : kPageChoiceCases) {
        SCOPED_TRACE(testing::Message() << c.count << " per " << c.perPage << " page " << c.page
                                        << " row " << c.rowOffset << " key " << c.key);
        Restart();
        settings[ImeIndex::PYSingleCharShowMultiRow] = c.rowOffset >= 0 ? 1 : 0;
        host.paneTexts.rowCount = c.rowOffset >= 0 ? 2 : 0;
        host.paneTexts.rowOffset = c.rowOffset >= 0 ? c.rowOffset : 0;
        ShowRun(c.count, c.perPage, c.page);
        EXPECT_EQ(1, PressKey(c.key));
        EXPECT_EQ(Utf8Of(AString(CharOfRun(c.wantIndex).c_str())), Emitted());
        EXPECT_EQ(1, engine.m_digitGuard);
        EXPECT_EQ(c.wantIndex, engine.m_selIndex);
        EXPECT_EQ(1, engine.IsSelectionFor(kFocus));
        EXPECT_TRUE(engine.m_keys.IsEmpty());
    }
    settings[ImeIndex::PYSingleCharShowMultiRow] = 0;
}

struct ProcessPageTurnCase {
    int count;
    int perPage;
    int rows;  // the multi-row setting
    int page;
    const char* key;
    int wantPage;
};

const ProcessPageTurnCase kProcessPageTurnCases[] = {
    {23, 10, 0, 0, ".", 1}, {23, 10, 0, 0, ",", 2}, {23, 10, 0, 2, ".", 0},
    {23, 2, 1, 0, ".", 3},   {23, 2, 1, 0, ",", 9}, {23, 2, 1, 9, ".", 0},
    {18, 2, 1, 0, ",", 6},   {18, 2, 1, 3, ",", 0}, {5, 2, 1, 0, ".", 0},  // three pages: no rows to turn
};

TEST_F(KeyProcess, CommaAndPeriodTurnPagesOrRowsOfPages) {
    Open();
    for (const ProcessPageTurnCase& c : kProcessPageTurnCases) {
        SCOPED_TRACE(testing::Message() << c.count << " per " << c.perPage << " rows " << c.rows
                                        << " page " << c.page << " key " << c.key);
        Restart();
        settings[ImeIndex::PYSingleCharShowMultiRow] = c.rows;
        ShowRun(c.count, c.perPage, c.page);
        EXPECT_EQ(1, PressKey(c.key));
        EXPECT_EQ(c.wantPage, engine.m_page);
        EXPECT_EQ(c.count, engine.m_candidates.GetSize());  // shown again, not looked up
    }
    settings[ImeIndex::PYSingleCharShowMultiRow] = 0;
}

struct SecondItemCase {
    const char* keys;
    int wantIndex;
    bool wantTip;
};

const SecondItemCase kSecondItemCases[] = {
    {"1", 1, true},
    {"2", 1, false},
    {"Space", 0, false},
    {"3", 2, false},
};

TEST_F(KeyProcess, OneAndTwoBothChooseTheSecondItemWhenSetSo) {
    Open();
    settings[ImeIndex::PinYinSelectionNum1SameAsNum2] = 1;
    for (const SecondItemCase& c : kSecondItemCases) {
        SCOPED_TRACE(c.keys);
        Restart();
        ShowRun(5, 10, 0);
        EXPECT_EQ(1, Type(c.keys));
        EXPECT_EQ(Utf8Of(AString(CharOfRun(c.wantIndex).c_str())), Emitted());
        EXPECT_EQ(c.wantTip ? 1 : 0,
                  host.CountCalls("ShowStatusText(Use Space to choose first item."));
    }
}

struct NumeralCase {
    bool capital;
    const char* key;
    const char* want;  // UTF-8
};

const NumeralCase kNumeralCases[] = {
    {false, "0", "十"}, {false, "o", "Ｏ"}, {false, "3", "三"}, {false, "Num9", "九"},
    {true, "0", "拾"},  {true, "o", "零"},  {true, "9", "玖"},  {true, "1", "壹"},
};

TEST_F(KeyProcess, UModeTypesChineseNumerals) {
    Open();
    settings[ImeIndex::Allow_uMode] = 1;
    for (const NumeralCase& c : kNumeralCases) {
        SCOPED_TRACE(testing::Message() << c.capital << " " << c.key);
        Restart();
        if (c.capital) {
            engine.m_uMode[1] = 1;
        } else {
            EXPECT_EQ(1, PressKey("u"));
            EXPECT_EQ(1, engine.m_uMode[0]);
        }
        EXPECT_EQ(1, PressKey(c.key));
        EXPECT_EQ(c.want, Emitted());
    }
}

struct DirectCase {
    int fullSize;
    int chinesePunct;
    const char* key;
    int wantResult;
    const char* wantEmitted;  // UTF-8
};

const DirectCase kDirectCases[] = {
    {0, 1, ",", 1, "，"},   {0, 0, ",", 1, ","},     {0, 0, "\\", 1, "、"},
    {0, 1, "\\", 1, "、"},  {1, 0, "S+a", 1, "Ａ"},  {0, 0, "S+a", 1, "A"},
    {1, 0, "S+1", 1, "！"}, {1, 0, "Space", 1, "　"}, {0, 0, "Space", 1, " "},
    {0, 0, "=", 1, "="},    {1, 0, "=", 1, "＝"},    {0, 1, "S+/", 1, "？"},
    {1, 0, "Num*", 1, "★"},
    {1, 1, "F5", 0, ""},    {1, 1, "Tab", 0, ""},    {1, 1, "S+Tab", 0, ""},  // no character
};

TEST_F(KeyProcess, KeysWithNothingTypedGoOutAsDirectCharacters) {
    Open();
    for (const DirectCase& c : kDirectCases) {
        SCOPED_TRACE(testing::Message() << c.key << " full=" << c.fullSize
                                        << " punct=" << c.chinesePunct);
        Restart();
        settings[ImeIndex::FullSize] = c.fullSize;
        settings[ImeIndex::UseChnPunctMark] = c.chinesePunct;
        EXPECT_EQ(c.wantResult, PressKey(c.key));
        EXPECT_EQ(c.wantEmitted, Emitted());
    }
}

TEST_F(KeyProcess, ShiftedLetterSwitchesToWesternWhenSetSo) {
    Open();
    settings[ImeIndex::ChnEnglshSwitchByShiftAlpha] = 1;
    EXPECT_EQ(1, PressKey("S+a"));
    EXPECT_EQ("A", Emitted());
    EXPECT_EQ(1, host.CountCalls("PostCommand(105)"));
    EXPECT_EQ(1, PressKey("S+1"));  // not a letter: no switch
    EXPECT_EQ(1, host.CountCalls("PostCommand(105)"));
}

TEST_F(KeyProcess, TypedKeysStopAtTheLimitWithTwoBeeps) {
    Open();
    const int extra = 4;
    for (int i = 0; i < kMaxKeys + extra; ++i) {
        EXPECT_EQ(1, PressKey("a"));
    }
    EXPECT_EQ(kMaxKeys, engine.m_keys.GetByteLength());
    EXPECT_EQ(2 * extra, host.CountCalls("Beep("));
}

// Whatever key comes, with whatever modifier, over keys of any length up to the limit:
// the keys never grow past the limit and the insert point stays within them.
TEST_F(KeyProcess, EveryKeyKeepsTheKeysWithinTheLimit) {
    Open();
    const std::string pinyin = "zhongguorenminnihaobeijingchangchengxinnianwomen";
    const std::vector<std::string> starts = {"", "ma", "ma3-=[", pinyin.substr(0, kMaxKeys - 1),
                                             pinyin.substr(0, kMaxKeys)};
    const std::vector<std::set<int>> modifiers = {
        {}, {kShiftKey}, {kAltKey}, {kCtrlKey}, {kShiftKey, kAltKey}};
    for (const std::string& start : starts) {
        for (const std::set<int>& held : modifiers) {
            for (int vk = 1; vk < 256; ++vk) {
                SCOPED_TRACE(testing::Message() << start << " vk " << vk << " mods " << held.size());
                Restart();
                engine.m_keys = start.c_str();
                engine.m_caret = static_cast<int16_t>(start.size());
                host.heldKeys = held;
                const int result = engine.ProcessKey(vk, kFocus, 0);
                EXPECT_TRUE(result == 0 || result == 1);
                EXPECT_LE(engine.m_keys.GetByteLength(), kMaxKeys);
                EXPECT_GE(engine.m_caret, 0);
                EXPECT_LE(engine.m_caret, engine.m_keys.GetByteLength());
            }
        }
    }
}

struct RepeatCase {
    const char* keys;
    const char* key;
    int wantResult;
    const char* wantKeys;
    const char* wantEmitted;
};

const RepeatCase kRepeatCases[] = {
    {"ma", "a", 1, "ma", ""},      // a held letter does not fill the input
    {"", "a", 1, "", ""},
    {"ma", "RShift", 1, "ma", ""},  // nor does a held Shift type tones
    {"ma", "Back", 1, "m", ""},     // Backspace repeats
    {"", "1", 1, "", "1"},          // and so do the characters typed with nothing typed
    {"ma", "Home", 1, "ma", ""},
};

TEST_F(KeyProcess, AutoRepeatOfTypingKeysIsSwallowed) {
    Open();
    for (const RepeatCase& c : kRepeatCases) {
        SCOPED_TRACE(testing::Message() << c.keys << " + held " << c.key);
        Restart();
        engine.m_keys = c.keys;
        engine.m_caret = static_cast<int16_t>(engine.m_keys.GetByteLength());
        engine.m_keyFlags = 0x4000;
        engine.m_prevKey = ParsePress(c.key).vk;
        EXPECT_EQ(c.wantResult, PressKey(c.key));
        EXPECT_EQ(c.wantKeys, Keys());
        EXPECT_EQ(c.wantEmitted, Emitted());
    }
}

TEST_F(KeyProcess, AltBackspaceWithNothingTypedIsSentAsACharacter) {
    Open();
    Restart();
    host.heldKeys = {kAltKey};
    EXPECT_EQ(1, engine.ProcessKey(Vk::Back, kFocus, 0x0E));
    EXPECT_EQ(1, host.CountCalls("PostCharToWindow(7,8,14)"));
    Restart();
    EXPECT_EQ(0, PressKey("Back"));
    EXPECT_EQ(0, host.CountCalls("PostCharToWindow("));
}

struct VkCharCase {
    int vk;
    int lower;
    int want;
};

const VkCharCase kVkCharCases[] = {
    {'A', 1, 'a'},  {'A', 0, 'A'},  {'1', 0, '!'},  {'0', 0, ')'},  {'7', 1, '7'},
    {0xBA, 0, ':'}, {0xBA, 1, ';'}, {0xDE, 0, '"'}, {0xC0, 0, '~'}, {0xDC, 0, '|'},
    {0xBF, 0, '?'}, {0xBC, 1, ','}, {0x60, 0, '0'}, {0x69, 1, '9'}, {0x6A, 0, '*'},
    {0x20, 1, ' '}, {0x70, 1, 0},   {0x25, 1, 0},   {0x14, 1, 0},   {0x09, 0, '\t'},
};

TEST_F(KeyProcess, VirtualKeysGiveTheirUsLayoutCharacters) {
    for (const VkCharCase& c : kVkCharCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vk << " lower=" << c.lower);
        EXPECT_EQ(c.want, engine.VirtualKeyToChar(c.vk, c.lower, 0));
    }
}

TEST_F(KeyProcess, ACharacterCommitEmitsItsTwoBytesAndClearsTheInput) {
    Open();
    engine.m_keys = "ma";
    EXPECT_EQ(1, engine.CommitCharAndReset(kFocus, 0xD0D6));  // 中, lead byte low
    EXPECT_EQ("中", Emitted());
    EXPECT_TRUE(engine.m_keys.IsEmpty());
}

// A candidate that converts only the first keys.
CandidateRecord PartialChoice(const char* gbk, int keyCount) {
    CandidateRecord record = MakeCharCandidate(gbk);
    record.consumedKeys = static_cast<uint8_t>(keyCount);
    return record;
}

class KeySegments : public KeyProcess {
  protected:
    // "nihao" with 你 chosen for "ni": segments 你 and the current one, "hao" typed.
    void ConvertFirstSyllable() {
        Restart();
        engine.m_keys = "nihao";
        engine.m_caret = 5;
        engine.m_candidates.RemoveAll();
        engine.m_candidates.Add(PartialChoice("\xC4\xE3", 2));  // 你
        engine.m_lookupFound = 1;
        ASSERT_EQ(1, PressKey("Space"));
        ASSERT_EQ("", Emitted());
        ASSERT_NE(0, engine.m_segmentMode);
        ASSERT_EQ(2, engine.m_segments.GetSize());
        ASSERT_EQ("hao", Keys());
    }
};

TEST_F(KeySegments, APartialChoiceConvertsTheFirstKeysAndGoesOn) {
    Open();
    ConvertFirstSyllable();
    EXPECT_EQ(1, PressKey("Space"));
    EXPECT_EQ("你好", Emitted());
    EXPECT_TRUE(engine.m_keys.IsEmpty());
    EXPECT_EQ(0, engine.m_segmentMode);
}

struct SegmentKeyCase {
    const char* keys;
    const char* wantKeys;
    int wantCaret;
    int wantSegments;
    const char* wantEmitted;  // after a final Space
};

const SegmentKeyCase kSegmentKeyCases[] = {
    {"Home Back", "hao", 0, 1, "好"},        // the converted character before is deleted
    {"Home Left", "nihao", 2, 1, "你好"},     // taken back into the keys
    {"Home", "hao", 0, 2, "你好"},
    {"Right", "hao", 3, 2, "你好"},  // at the end of the last segment: nothing to widen
};

TEST_F(KeySegments, KeysAtTheStartOfASegmentReachTheSegmentBefore) {
    Open();
    for (const SegmentKeyCase& c : kSegmentKeyCases) {
        SCOPED_TRACE(c.keys);
        ConvertFirstSyllable();
        EXPECT_EQ(1, Type(c.keys));
        EXPECT_EQ(c.wantKeys, Keys());
        EXPECT_EQ(c.wantCaret, engine.m_caret);
        EXPECT_EQ(c.wantSegments, engine.m_segments.GetSize());
        host.calls.clear();
        PressKey("Space");
        EXPECT_EQ(c.wantEmitted, Emitted());
    }
}

TEST_F(KeySegments, InsertConvertsTheKeysLeftOfTheInsertPoint) {
    Open();
    EXPECT_EQ(1, Type("n i h a o m a Left Left Ins"));
    EXPECT_NE(0, engine.m_segmentMode);
    EXPECT_EQ("nihao", Keys());
    EXPECT_STREQ("ma", engine.m_pendingKeys.GetString());
    Restart();
    EXPECT_EQ(0, Type("m a Ins"));  // too few keys to split
    EXPECT_EQ(0, engine.m_segmentMode);
}

TEST_F(KeyProcess, AltDigitPicksOneCharacterOfTheLastChoice) {
    Open();
    EXPECT_EQ(1, Type("n i h a o Space"));
    ASSERT_EQ("你好", Emitted());
    const CandidateRecord phrase = engine.m_selRecord;

    const std::vector<std::pair<const char*, const char*>> picks = {
        {"A+2", "好"}, {"A+`", "你"}, {"A+9", "好"}, {"A+0", "你"}};
    for (const auto& [key, want] : picks) {
        SCOPED_TRACE(key);
        host.calls.clear();
        EXPECT_EQ(1, PressKey(key));
        EXPECT_EQ(want, Emitted());
        EXPECT_EQ(kSelectionCharPick, engine.m_selState);
    }
    host.heldKeys = {kAltKey};
    EXPECT_EQ(0, engine.ProcessKey('2', kFocus + 1, 0));  // chosen for another window

    // Nothing stored, one record listed: that record's characters, and it is stored.
    Restart();
    engine.m_candidates.RemoveAll();
    engine.m_candidates.Add(phrase);
    EXPECT_EQ(1, PressKey("A+1"));
    EXPECT_EQ("你", Emitted());
    EXPECT_EQ(1, engine.IsSelectionFor(kFocus));
    AString text;
    EXPECT_EQ(1, engine.ChangeSelectedItem(text, 0));
    EXPECT_EQ("好", Utf8Of(text));
}

TEST_F(KeyProcess, AltCapsLockCommitsTheLastChoiceOnce) {
    Open();
    EXPECT_EQ(1, Type("w o Space"));
    host.calls.clear();
    EXPECT_EQ(1, PressKey("A+Caps"));
    EXPECT_EQ("我", Emitted());
    EXPECT_EQ(0, host.CountCalls("SendKeyInput("));
    Restart();
    EXPECT_EQ(1, PressKey("A+Caps"));  // no last choice: nothing goes out
    EXPECT_EQ("", Emitted());
}

struct CommitTipCase {
    int fuzzy;
    const char* keys;
    const char* pinyinKey;  // of the chosen candidate (啊, read as "a")
    const char* wantTip;    // UTF-8
};

// In order: the Alt+I hint comes with every third commit, or with a tip.
const CommitTipCase kCommitTipCases[] = {
    {0, "zhong", "zhang", "拼为: zhang    * Use Alt+I to change selected item."},
    {0, "zhong", "zhong", ""},  // spelled as typed
    {1, "zhong", "", "拼为: a       * Use Alt+I to change selected item."},  // its readings
    {1, "a", "", " * Use Alt+I to change selected item."},  // one of them typed: no readings
};

TEST_F(KeyProcess, ACommitTipSaysHowTheChoiceIsSpelled) {
    Open();
    settings[ImeIndex::ShowTip] = 1;
    for (const CommitTipCase& c : kCommitTipCases) {
        SCOPED_TRACE(testing::Message() << c.fuzzy << " " << c.keys << " " << c.pinyinKey);
        Restart();
        settings[ImeIndex::fuzziPY] = c.fuzzy;
        ShowRun(3, 10, 0);
        engine.m_keys = c.keys;
        std::snprintf(engine.m_candidates[0].pinyinKey, kCandidatePinyinKeySize, "%s",
                      c.pinyinKey);
        EXPECT_EQ(1, PressKey("Space"));
        EXPECT_EQ(c.wantTip, Utf8Of(engine.m_tip));
    }
}

struct NothingFoundCase {
    int secondListCount;  // the records of the search's second list
    const char* key;
    int wantBeeps;
    int wantIndex;  // -1: nothing chosen
};

const NothingFoundCase kNothingFoundCases[] = {
    {0, "Space", 1, -1}, {0, "1", 1, -1}, {1, "1", 1, -1},
    {3, "2", 0, 1},      {3, "8", 0, 2},  {3, "9", 1, -1},  // F9 and F10 never take from it
    {3, "Space", 1, -1},
};

TEST_F(KeyProcess, ChoosingWhenTheLookupFoundNothingBeeps) {
    Open();
    for (const NothingFoundCase& c : kNothingFoundCases) {
        SCOPED_TRACE(testing::Message() << c.secondListCount << " " << c.key);
        Restart();
        engine.m_keys = "zzz";
        engine.m_caret = 3;
        engine.m_candidates.RemoveAll();
        engine.m_lookupFound = 0;
        engine.m_secondList.Copy(CharRun(c.secondListCount));
        EXPECT_EQ(1, PressKey(c.key));
        EXPECT_EQ(c.wantBeeps, host.CountCalls("Beep("));
        EXPECT_EQ(c.wantIndex < 0 ? "" : Utf8Of(AString(CharOfRun(c.wantIndex).c_str())),
                  Emitted());
        EXPECT_EQ(c.wantIndex < 0 ? "zzz" : "", Keys());
    }
}

struct RowStepCase {
    int forward;  // the "PromptParallelSel" setting
    int rowOffset;
    int wantOffset;
};

const RowStepCase kRowStepCases[] = {
    {1, 0, 1}, {1, 2, 0}, {0, 2, 1}, {0, 0, 2},
};

TEST_F(KeyProcess, SlashStepsThroughTheRowsOfSingleCharacters) {
    Open();
    settings[ImeIndex::PYSingleCharShowMultiRow] = 1;
    for (const RowStepCase& c : kRowStepCases) {
        SCOPED_TRACE(testing::Message() << c.forward << " from " << c.rowOffset);
        Restart();
        settings[ImeIndex::PromptParallelSel] = c.forward;
        host.paneTexts.rowCount = 2;
        host.paneTexts.rowOffset = c.rowOffset;
        engine.m_keys = "ma";
        EXPECT_EQ(1, PressKey("/"));
        EXPECT_EQ(c.wantOffset, host.paneTexts.rowOffset);
        EXPECT_EQ(1, host.CountCalls("RepaintChoicePanes("));
        EXPECT_EQ("ma", Keys());
    }
}

TEST_F(KeyProcess, AltSpaceLeavesOutATrailingWildcard) {
    Open();
    engine.m_keys = "ni?";
    engine.m_caret = 3;
    EXPECT_EQ(1, PressKey("A+Space"));
    EXPECT_EQ("ni", Emitted());
}

TEST_F(KeyProcess, ShuangPinTakesTheSemicolonAsALetterAndTheSlashAsAStrokeKey) {
    Open();
    settings[ImeIndex::ShuangPin] = 1;
    settings[ImeIndex::ShuangPinScheme] = 0;
    SelectSeparatorSet(settings);
    EXPECT_EQ(1, Type("m ; /"));
    EXPECT_EQ("m;/", Keys());
    Restart();
    EXPECT_EQ(1, Type("A+v"));  // the ShuangPin v-mode letter
    EXPECT_EQ("V", Keys());
    settings[ImeIndex::ShuangPin] = 0;
    SelectSeparatorSet(settings);
}

}  // namespace
