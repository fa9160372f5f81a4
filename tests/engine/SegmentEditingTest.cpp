// The insert point and the segment editing: word steps over the syllables, the ends, the
// answers of a backward key that cannot move, the match window cut at the insert point and
// widened again from the waiting keys, and the syllable tests under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OemKeys.h"
#include "SearchFixture.h"
#include "SegmentKeys.h"
#include "VirtualKeys.h"

namespace {

// Each case sets the keys and insert point by writing the engine's fields directly, so the method
// under test starts from exactly that state without typing the keys first.
class SegmentEditing : public SearchFixture {
  protected:
    // The caret is narrowed to int16_t with no check against the key length, so a case can start
    // past the end (20 in an 8-key string) and see what the engine does with it.
    void SetKeys(const char* keys, int caret) {
        engine.m_keys = keys;
        engine.m_caret = static_cast<int16_t>(caret);
    }
};

// One call of MoveCaretByWord: forward 1 steps right and 0 steps left; wantMoved is its return
// value, 0 when the caret is already at that end or there are no keys.
struct WordCase {
    const char* keys;
    int caret;
    int forward;
    int wantMoved;
    int wantCaret;
};

// Steps land on syllable ends, not fixed widths: in "zhongguo", forward goes 0→5→8 and backward
// goes 8→5→0; 7 forward and 1 backward snap to the nearer end; in "nihaoma", 7 goes back to 5, the
// start of "ma".
const WordCase kWordCases[] = {
    {"zhongguo", 0, 1, 1, 5}, {"zhongguo", 5, 1, 1, 8}, {"zhongguo", 8, 1, 0, 8},
    {"zhongguo", 7, 1, 1, 8}, {"zhongguo", 8, 0, 1, 5}, {"zhongguo", 5, 0, 1, 0},
    {"zhongguo", 1, 0, 1, 0}, {"zhongguo", 0, 0, 0, 0}, {"nihaoma", 7, 0, 1, 5},
    {"", 0, 1, 0, 0},
};

// The caret is a fresh local copy for each case, so one case's move never carries into the next.
TEST_F(SegmentEditing, WordStepsFollowTheSyllables) {
    Open();
    for (const WordCase& c : kWordCases) {
        SCOPED_TRACE(testing::Message() << c.keys << " at " << c.caret << " fwd=" << c.forward);
        int16_t caret = static_cast<int16_t>(c.caret);
        EXPECT_EQ(c.wantMoved, engine.MoveCaretByWord(c.keys, 0, &caret, c.forward, 0));
        EXPECT_EQ(c.wantCaret, caret);
    }
}

// wantResult is what ShowCaretHint returns: the table expects 1 when the key moves or edits, 0
// when Right or Delete has nothing past the end, -1 for Left at the start and -100 for Home at the
// start.
struct EditKeyCase {
    const char* keys;
    int caret;
    int vk;
    bool ctrl;
    int wantResult;
    int wantCaret;
    const char* wantKeys;
};

// Next and Down step forward a word as Ctrl+Right does (0→5); Delete at 5 removes the key after
// the insert point and leaves the caret where it is.
const EditKeyCase kEditKeyCases[] = {
    {"zhongguo", 3, Vk::Left, false, 1, 2, "zhongguo"},
    {"zhongguo", 0, Vk::Left, false, -1, 0, "zhongguo"},
    {"zhongguo", 0, Vk::Home, false, -100, 0, "zhongguo"},
    {"zhongguo", 4, Vk::Home, false, 1, 0, "zhongguo"},
    {"zhongguo", 2, Vk::End, false, 1, 8, "zhongguo"},
    {"zhongguo", 8, Vk::Right, false, 0, 8, "zhongguo"},
    {"zhongguo", 0, Vk::Next, false, 1, 5, "zhongguo"},
    {"zhongguo", 0, Vk::Down, false, 1, 5, "zhongguo"},
    // a word step back splits a long word where both parts are syllables: gu|o
    {"zhongguo", 8, Vk::Up, false, 1, 7, "zhongguo"},
    {"zhongguo", 8, Vk::Prior, false, 1, 7, "zhongguo"},
    {"zhongguo", 7, Vk::Up, false, 1, 5, "zhongguo"},
    {"zhongguo", 0, Vk::Right, true, 1, 5, "zhongguo"},  // Ctrl: by words
    {"zhongguo", 8, Vk::Left, true, 1, 7, "zhongguo"},
    {"zhongguo", 8, Vk::Delete, false, 0, 8, "zhongguo"},
    {"zhongguo", 5, Vk::Delete, false, 1, 5, "zhonguo"},
    {"zhongguo", 20, Vk::Right, false, 0, 8, "zhongguo"},  // a caret past the end is held in
};

// heldKeys is cleared on every pass so that a Ctrl case's Control key does not stay held for the
// cases after it.
TEST_F(SegmentEditing, NavigationKeysMoveTheInsertPoint) {
    Open();
    for (const EditKeyCase& c : kEditKeyCases) {
        SCOPED_TRACE(testing::Message() << c.keys << " at " << c.caret << " vk " << c.vk);
        host.heldKeys.clear();
        if (c.ctrl) {
            host.heldKeys.insert(Vk::Control);
        }
        SetKeys(c.keys, c.caret);
        EXPECT_EQ(c.wantResult, engine.ShowCaretHint(c.vk));
        EXPECT_EQ(c.wantCaret, engine.m_caret);
        EXPECT_STREQ(c.wantKeys, engine.m_keys.GetString());
    }
}

// Trace: ReopenSegment(0,1,1) enters segment mode 1 and leaves the keys alone; the commit at 5
// keeps "nihao" in the window and moves "ma" to the waiting keys; Right takes back one key (caret
// 6), End takes the rest, and another Right returns 0.
TEST_F(SegmentEditing, InsertCutsTheWindowAndRightWidensIt) {
    Open();
    SetKeys("nihaoma", 5);
    EXPECT_EQ(1, engine.ReopenSegment(0, 1, 1));
    EXPECT_EQ(1, engine.m_segmentMode);
    EXPECT_STREQ("nihaoma", engine.m_keys.GetString());
    EXPECT_EQ(1, engine.CommitLeftOfCaret());
    EXPECT_STREQ("nihao", engine.m_keys.GetString());
    EXPECT_STREQ("ma", engine.m_pendingKeys.GetString());
    EXPECT_EQ(1, engine.m_segments.GetSize());

    EXPECT_EQ(1, engine.HandleQuoteKey(Vk::Right));
    EXPECT_STREQ("nihaom", engine.m_keys.GetString());
    EXPECT_STREQ("a", engine.m_pendingKeys.GetString());
    EXPECT_EQ(6, engine.m_caret);
    EXPECT_EQ(1, engine.HandleQuoteKey(Vk::End));
    EXPECT_STREQ("nihaoma", engine.m_keys.GetString());
    EXPECT_EQ(0, engine.HandleQuoteKey(Vk::Right));  // nothing waits
}

// Down widens the window by a whole waiting word rather than one key: only "guo" comes back from
// "guoren".
TEST_F(SegmentEditing, AWordStepDownTakesOneWaitingWord) {
    Open();
    SetKeys("zhongguoren", 0);
    engine.ReopenSegment(0, 1, 1);
    engine.m_caret = 5;
    engine.CommitLeftOfCaret();
    EXPECT_STREQ("guoren", engine.m_pendingKeys.GetString());
    EXPECT_EQ(1, engine.HandleQuoteKey(Vk::Down));
    EXPECT_STREQ("zhongguo", engine.m_keys.GetString());
    EXPECT_STREQ("ren", engine.m_pendingKeys.GetString());
    EXPECT_EQ(0, engine.HandleQuoteKey(Vk::Left));
}

// The chosen character covers the first five keys, so the engine opens a mode-2 segment for
// "zhong"; the rest waits with its apostrophe but without the tone digit, and the caret stays at
// 5.
TEST_F(SegmentEditing, APartialChoiceOpensASegmentForItsKeys) {
    Open();
    SetKeys("zhong'guo3", 10);
    engine.m_lastChoice = MakeCharCandidate("\xD6\xD0");
    engine.ReopenSegment(5, 1, 0);
    EXPECT_EQ(2, engine.m_segmentMode);
    ASSERT_EQ(1, engine.m_segments.GetSize());
    EXPECT_STREQ("zhong", engine.m_segments[0].keys.GetString());
    EXPECT_STREQ("zhong", engine.m_keys.GetString());
    EXPECT_STREQ("'guo", engine.m_pendingKeys.GetString());  // the tone digit is cut
    EXPECT_EQ(5, engine.m_caret);
}

// The OEM key passed here moves back one word, from 7 to 5, and also cuts the window there, so
// "ma" waits.
TEST_F(SegmentEditing, BackslashMovesBackAWordAndCutsTheWindow) {
    Open();
    SetKeys("nihaoma", 7);
    engine.ReopenSegment(0, 1, 1);
    engine.m_caret = 7;
    EXPECT_EQ(1, engine.ShowCaretHint(OemKeyVk(10)));
    EXPECT_EQ(5, engine.m_caret);
    EXPECT_STREQ("nihao", engine.m_keys.GetString());
    EXPECT_STREQ("ma", engine.m_pendingKeys.GetString());
}

// want is the prefix length that MatchLongestPrefix returns and wantFound is what it writes
// through its last pointer; whole=1 lets the whole key string count, so "hua" gives 2 (hu) without
// it and 3 with it.
struct PrefixCase {
    const char* keys;
    int length;
    int phrases;
    int whole;
    int want;
    int wantFound;
};

const PrefixCase kPrefixCases[] = {
    {"hua", 0, 0, 0, 2, 1},  // hu, not the whole
    {"hua", 0, 0, 1, 3, 1},
    {"xiu", 0, 0, 0, 1, 0},  // xi before u is no syllable end; x none at all
    {"zhongguo", 0, 0, 1, 5, 1},
    {"", 0, 0, 1, 0, 0},
    {"a", 0, 0, 0, 1, 0},  // nothing shorter than one key
};

TEST_F(SegmentEditing, LongestSyllablePrefix) {
    Open();
    for (const PrefixCase& c : kPrefixCases) {
        SCOPED_TRACE(testing::Message() << c.keys << " whole=" << c.whole);
        int found = -1;
        EXPECT_EQ(c.want, engine.MatchLongestPrefix(c.keys, c.length, c.phrases, c.whole, &found));
        EXPECT_EQ(c.wantFound, found);
    }
    // Only "xq" fails to split into syllables; an empty key string counts as splittable.
    EXPECT_EQ(1, engine.CanSplitKeys("nihao", 5, 0));
    EXPECT_EQ(0, engine.CanSplitKeys("xq", 2, 0));
    EXPECT_EQ(1, engine.CanSplitKeys("", 0, 0));
    // Only the call with the phrase flag set accepts "zhongguo", because it is a phrase key and
    // not a single syllable.
    EXPECT_EQ(1, engine.IsKeyConvertible("zhongguo", 0, 1, nullptr));  // a phrase key
    EXPECT_EQ(0, engine.IsKeyConvertible("zhongguo", 0, 0, nullptr));
}

// With 0, a single trailing '?' goes and the caret follows it (3→2); with 1, all three go, leaving
// empty keys and the caret at 0.
TEST_F(SegmentEditing, WildcardBeforeTheInsertPointIsStripped) {
    Open();
    SetKeys("ab?", 3);
    engine.StripTrailingWildcard(0);
    EXPECT_STREQ("ab", engine.m_keys.GetString());
    EXPECT_EQ(2, engine.m_caret);
    SetKeys("???", 3);
    engine.StripTrailingWildcard(1);
    EXPECT_TRUE(engine.m_keys.IsEmpty());
    EXPECT_EQ(0, engine.m_caret);
}

// The count is of letters only: 3 letters of "xi'an" carry the apostrophe along ("xi'a"), and a
// count past the end gives the whole string; the cut stops at whichever comes first, a tone digit
// or a separator.
TEST(SegmentKeys, PrefixCountsLettersNotApostrophes) {
    EXPECT_STREQ("xi", CopyPrefixIgnoringQuotes("xi'an", 2).GetString());
    EXPECT_STREQ("xi'a", CopyPrefixIgnoringQuotes("xi'an", 3).GetString());
    EXPECT_STREQ("xi'an", CopyPrefixIgnoringQuotes("xi'an", 9).GetString());
    EXPECT_TRUE(CopyPrefixIgnoringQuotes("xi'an", 0).IsEmpty());
    EXPECT_STREQ("ma", CutAtToneAndSeparators("ma3-[").GetString());
    EXPECT_STREQ("ma", CutAtToneAndSeparators("ma-3").GetString());
}

}  // namespace
