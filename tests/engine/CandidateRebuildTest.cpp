// The candidate rebuild: typed keys through the lookup into the candidate line and the pane
// texts, pages and their labels, the extra rows of the multi-row layout, the typed keys left
// as they were, and the tips it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharRun.h"
#include "RebuildTips.h"
#include "SearchFixture.h"

namespace {

// Uses the byte length so that no text is cut short at an embedded zero byte.
std::vector<std::string> Texts(const AStringArray& array) {
    std::vector<std::string> texts;
    for (int i = 0; i < array.GetSize(); ++i) {
        texts.emplace_back(array[i].GetString(), array[i].GetByteLength());
    }
    return texts;
}

class CandidateRebuild : public SearchFixture {
  protected:
    // Shows a ready candidate list again from a page, as a page turn does.
    void ShowPage(int count, int perPage, int page, const char* keys = "zhong") {
        // Sets the engine state that a finished lookup would leave. RebuildCandidates(1, 0) then
        // takes the page-turn path, which reuses m_candidates without looking up the keys.
        engine.m_perPage = perPage;
        engine.m_candidates.Copy(CharRun(count));
        engine.m_lookupFound = 1;
        // Left at 1 so the rebuild must recompute it from count and perPage, for example 23 per 10
        // giving 3.
        engine.m_pageCount = 1;  // as the lookup left it
        engine.m_keys = keys;
        engine.m_page = page;
        engine.RebuildCandidates(1, 0);
    }

    std::string Line() const {
        return std::string(engine.m_candidateLine.GetString(),
                           engine.m_candidateLine.GetByteLength());
    }

    // RebuildCandidates(0, 0) looks the keys up afresh from page 0. The pane texts are returned as
    // UTF-8 for comparison with literals.
    std::vector<std::string> Typed(const char* keys) {
        engine.m_keys = keys;
        engine.m_page = 0;
        engine.RebuildCandidates(0, 0);
        std::vector<std::string> texts;
        for (const std::string& text : Texts(host.paneTexts.texts)) {
            texts.push_back(Utf8Of(AString(text.c_str())));
        }
        return texts;
    }
};

struct PageCase {
    int count;
    int perPage;
    int page;
    int wantPage;  // the page shown (a page past the last shows page 0)
    int wantPageCount;
    std::vector<std::string> wantLabels;
};

// The first item is unlabelled, and the following items are labelled " 2 " through " 0 ", ten per
// page. Page 2 of 23 holds the last 3 items. Page 3 is past the last, so page 0 is shown with a
// full 10.
const PageCase kPageCases[] = {
    {23, 10, 2, 2, 3, {"", " 2 ", " 3 "}},
    {23, 10, 3, 0, 3, {"", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 ", " 9 ", " 0 "}},
    {23, 10, 1, 1, 3, {"", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 ", " 9 ", " 0 "}},
    {9, 5, 1, 1, 2, {"", " 2 ", " 3 ", " 4 "}},
    {10, 5, 1, 1, 2, {"", " 2 ", " 3 ", " 4 ", " 5 "}},
    {1, 10, 0, 0, 1, {""}},
};

// The expected line is each label followed by its item's text, all concatenated. The last host
// call must lay that line out.
TEST_F(CandidateRebuild, PagesShowTheirItemsWithDigitLabels) {
    Open();
    for (const PageCase& c : kPageCases) {
        SCOPED_TRACE(testing::Message() << c.count << " per " << c.perPage << " page " << c.page);
        ShowPage(c.count, c.perPage, c.page);
        EXPECT_EQ(c.wantPage, engine.m_page);
        EXPECT_EQ(c.wantPageCount, engine.m_pageCount);
        EXPECT_EQ(c.wantLabels, Texts(host.paneTexts.labels));
        std::string wantLine;
        std::vector<std::string> wantTexts;
        for (size_t i = 0; i < c.wantLabels.size(); ++i) {
            // Item i of the shown page is element wantPage * perPage + i of the run.
            wantTexts.push_back(CharOfRun(c.wantPage * c.perPage + static_cast<int>(i)));
            wantLine += c.wantLabels[i] + wantTexts.back();
        }
        EXPECT_EQ(wantTexts, Texts(host.paneTexts.texts));
        EXPECT_EQ(wantLine, Line());
        EXPECT_EQ(static_cast<int>(c.wantLabels.size()), engine.m_itemsOnPage);
        EXPECT_EQ("LayoutCandidatePanes(" + wantLine + ",0)", host.calls.back());
    }
}

struct RowCase {
    int count;
    int page;
    int wantRows;
    std::vector<int> wantRowSizes;
};

// Extra rows come from the pages after the shown one, at most two of them. From page 0 of 23 they
// are 10 and 3 items, from page 1 just 3, and from page 2 there are none.
const RowCase kRowCases[] = {
    {23, 0, 2, {10, 3}},
    {23, 1, 1, {3}},
    {23, 2, 0, {}},
    {45, 1, 2, {10, 10}},
};

TEST_F(CandidateRebuild, OneSyllableFillsTheFollowingPagesAsExtraRows) {
    settings[ImeIndex::PYSingleCharShowMultiRow] = 1;
    Open();
    for (const RowCase& c : kRowCases) {
        SCOPED_TRACE(testing::Message() << c.count << " page " << c.page);
        ShowPage(c.count, 10, c.page);
        EXPECT_EQ(1, host.paneTexts.multiRow);
        ASSERT_EQ(c.wantRows, host.paneTexts.rowCount);
        for (int row = 0; row < c.wantRows; ++row) {
            const std::vector<std::string> texts = Texts(host.paneTexts.extraRowTexts[row]);
            ASSERT_EQ(static_cast<size_t>(c.wantRowSizes[row]), texts.size());
            // Each extra row starts with the first item of page page + row + 1.
            EXPECT_EQ(CharOfRun((c.page + row + 1) * 10), texts[0]);
        }
    }
    ShowPage(23, 10, 0, "zhongguo");  // not one syllable: one row only
    EXPECT_EQ(0, host.paneTexts.multiRow);
    EXPECT_EQ(0, host.paneTexts.rowCount);
}

struct TypedCase {
    const char* keys;
    std::vector<std::string> top;  // first pane texts, UTF-8
    int separators;
};

// A tone digit and any stroke keys after it are left out of the lookup, yet m_keys keeps them as
// typed. Outer apostrophes are trimmed and not counted, while an inner one counts as a separator.
const TypedCase kTypedCases[] = {
    {"zhongguo", {"中国", "中国人", "中国人民"}, 0},
    {"zhong", {"中", "种", "重"}, 0},
    {"zhong1", {"中", "种", "重"}, 0},    // the tone digit is not looked up
    {"zhong1-[", {"中", "种", "重"}, 0},  // nor are the stroke keys after it
    {"zhong-", {"中", "种", "重"}, 0},
    {"'nihao'", {"你好"}, 0},  // outer apostrophes only trimmed
    {"ni'hao", {"你好"}, 1},
};

TEST_F(CandidateRebuild, TypedKeysLookUpWithoutToneAndStrokeKeysAndStayAsTyped) {
    Open();
    for (const TypedCase& c : kTypedCases) {
        SCOPED_TRACE(c.keys);
        const std::vector<std::string> got = Typed(c.keys);
        ASSERT_GE(got.size(), c.top.size());
        EXPECT_EQ(c.top, std::vector<std::string>(got.begin(), got.begin() + c.top.size()));
        EXPECT_STREQ(c.keys, engine.m_keys.GetString());
        EXPECT_EQ(c.separators, engine.m_separatorCount);
        EXPECT_EQ(1, engine.m_lookupFound);
        // rfind(x, 0) == 0 is a starts-with check: the line opens with the first text, with no
        // label before it.
        EXPECT_EQ(Line().rfind(Texts(host.paneTexts.texts)[0], 0), 0u) << "line starts unlabelled";
    }
}

// First, empty keys find nothing and lay out an empty line. Then stale candidates with emptied
// keys are cleared, the page count is reset to 1, and exactly these three host calls are made, in
// this order.
TEST_F(CandidateRebuild, KeysThatFindNothingLayOutAnEmptyLine) {
    Open();
    EXPECT_TRUE(Typed("").empty());
    EXPECT_EQ("LayoutCandidatePanes(,0)", host.calls.back());
    host.calls.clear();
    engine.m_keys = "zhong";
    engine.m_candidates.Copy(CharRun(3));
    engine.m_keys.Empty();
    engine.RebuildCandidates(0, 0);
    EXPECT_EQ(0, engine.m_candidates.GetSize());
    EXPECT_EQ(1, engine.m_pageCount);
    EXPECT_EQ((std::vector<std::string>{"ClearPaneColumnWidths()", "LayoutInputPane(0)",
                                        "LayoutCandidatePanes(,0)"}),
              host.calls);
}

// Keys that would match nothing prove the page turn did not repeat the lookup.
TEST_F(CandidateRebuild, APageTurnShowsTheSameListWithoutALookup) {
    Open();
    Typed("zhong");
    const int found = engine.m_candidates.GetSize();
    engine.m_keys = "zzzz";  // would find nothing if it were looked up
    engine.RebuildCandidates(1, 0);
    EXPECT_EQ(found, engine.m_candidates.GetSize());
    EXPECT_FALSE(host.paneTexts.texts.GetSize() == 0);
}

struct VTipCase {
    int shuangPin;
    int scheme;
    int chineseUi;
    const char* keys;
    const char* wantStart;  // the tip begins with this
};

const VTipCase kVTipCases[] = {
    {0, 0, 1, "v", "v\xB7\xFB\xBA\xC5"},  // v符号模式
    {0, 0, 0, "v", "v-Symbol-Mode."},
    {0, 0, 0, "vsj", "\xB7\xFB\xBA\xC5\xBB\xF2"},  // 符号或单位词
    {1, 1, 0, "V", " v-\xB7\xFB"},
    {1, 2, 0, "Vyt", " v-\xC4\xA3"},
};

// The tip is the text between "ShowStatusText(" (15 characters) and the closing parenthesis. It
// must equal VModeTipText, whose last flag is true only when a single key was typed.
TEST_F(CandidateRebuild, VModeTipFollowsShuangPinSchemeAndInterface) {
    settings[ImeIndex::ShowTip] = 1;
    settings[ImeIndex::ShowTipOnStatusbar] = 1;
    Open();
    for (const VTipCase& c : kVTipCases) {
        SCOPED_TRACE(c.keys);
        settings[ImeIndex::ShuangPin] = c.shuangPin;
        settings[ImeIndex::ShuangPinScheme] = c.scheme;
        settings[ImeIndex::ChnUI] = c.chineseUi;
        host.calls.clear();
        Typed(c.keys);
        const std::string shown = host.calls.back();
        const std::string want = std::string("ShowStatusText(") + c.wantStart;
        EXPECT_EQ(want, shown.substr(0, want.size()));
        EXPECT_EQ(std::string(VModeTipText(c.shuangPin != 0, c.scheme, c.chineseUi != 0,
                                           std::string(c.keys).size() == 1)),
                  shown.substr(15, shown.size() - 16));
    }
}

// ShowTip alone keeps the hint off the status bar, yet the hint is still used up. Once both
// settings are on, the hint is shown.
TEST_F(CandidateRebuild, WordPageHintIsShownOnceAndTipsNeedBothSettings) {
    settings[ImeIndex::ShowTip] = 1;
    Open();
    engine.m_wordPageHint = 1;
    Typed("zhongguo");
    EXPECT_EQ(0, host.CountCalls("ShowStatusText"));  // not on the status bar
    EXPECT_EQ(0, engine.m_wordPageHint);
    settings[ImeIndex::ShowTipOnStatusbar] = 1;
    engine.m_wordPageHint = 1;
    Typed("zhongguo");
    EXPECT_EQ("ShowStatusText(If inputting word, use '<' to move to last page.)",
              host.calls.back());
}

// With no candidate of the typed tone, the tone tip is shown, and the typed keys still keep the
// digit.
TEST_F(CandidateRebuild, AToneNoCandidateHasIsSaid) {
    settings[ImeIndex::ShowTip] = 1;
    settings[ImeIndex::ShowTipOnStatusbar] = 1;
    Open();
    Typed("zhong1");  // the fixture's readings are all of tone 1
    EXPECT_EQ(std::string::npos, host.calls.back().find("\xC9\xF9\xB5\xF7"));
    Typed("zhong4");
    // "可选字词中无此声调"
    EXPECT_EQ(
        "ShowStatusText(\xBF\xC9\xD1\xA1\xD7\xD6\xB4\xCA\xD6\xD0\xCE\xDE\xB4\xCB"
        "\xC9\xF9\xB5\xF7)",
        host.calls.back());
    EXPECT_STREQ("zhong4", engine.m_keys.GetString());
}

// The rotation repeats every 12 keys, which the two equal halves of the 24 keys show. Tips are
// compared by their first 12 characters, and a null tip is recorded as empty.
TEST(RebuildTips, RotationOffersEachTipInItsTurn) {
    RebuildTipCounters counters;
    std::vector<std::string> seen;
    for (int key = 0; key < 2 * kRotatingTipCount; ++key) {
        const char* tip = NextRotatingTip(counters);
        seen.push_back(tip == nullptr ? "" : std::string(tip).substr(0, 12));
    }
    const std::vector<std::string> round = {"",
                                            "",
                                            "",
                                            "Use Enter ke",
                                            "simplify: ng",
                                            "Use Enter ke",
                                            "simplify: la",
                                            "Use Shift+Sp",
                                            "All arrow ke",
                                            "simplify: ng",
                                            "simplify: la",
                                            ""};
    EXPECT_EQ(round, std::vector<std::string>(seen.begin(), seen.begin() + 12));
    EXPECT_EQ(round, std::vector<std::string>(seen.begin() + 12, seen.end()));
}

// The tip comes on every second toned call. The final untoned call returns nullptr but still
// advances the counter, so four toned calls and one untoned leave it at 5.
TEST(RebuildTips, ToneTipOnEverySecondTonedSyllable) {
    RebuildTipCounters counters;
    std::vector<std::string> seen;
    for (int key = 0; key < 4; ++key) {
        const char* tip = NextToneTip(counters, true);
        seen.push_back(tip == nullptr ? "" : tip);
    }
    EXPECT_EQ((std::vector<std::string>{"", "Use F8 to enter Toned PinYin.", "",
                                        "Use F8 to enter Toned PinYin."}),
              seen);
    EXPECT_EQ(nullptr, NextToneTip(counters, false));
    EXPECT_EQ(5, counters.tone);
}

}  // namespace
