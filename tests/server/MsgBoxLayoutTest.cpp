#include "MsgBoxLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "DataLoadReport.h"

namespace {

TEST(MsgBoxLayout, MessageSplitsIntoAtMostEightLines) {
    using Lines = std::vector<std::string>;
    struct Case { const char* text; Lines want; };
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", {"1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.want, SplitMessageLines(c.text));
    }
}

TEST(MsgBoxLayout, ALongMessageGoesOnInFurtherBoxesWithNoLineLost) {
    using Boxes = std::vector<std::string>;
    struct Case {
        const char* text;
        Boxes want;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {}},
        {"one", {"one"}},
        {"a\nb\n", {"a\nb"}},
        {"1\n2\n3\n4\n5\n6\n7\n8", {"1\n2\n3\n4\n5\n6\n7\n8"}},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", {"1\n2\n3\n4\n5\n6\n7\n8", "9\n10"}},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n",
         {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8", "9"}},
        {"a\n\nb", {"a\n\nb"}},  // an empty line inside is a line of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.want, SplitMessageIntoBoxes(c.text));
    }
}

// The start-up notice of a data folder that lacks a dozen files: one line per file, shown in
// boxes that each hold all their lines.
TEST(MsgBoxLayout, EveryRefusedDataFileIsShownAtStartUp) {
    DataLoadReport report;
    const char* const required[] = {"CiZuFlat.igb", "pycizudic.idx", "py2_3ZiCi1stZuMu.idx",
                                    "gbkflat.dic", "ch2pypz1.bin"};
    const char* const optional[] = {"ZiDef.dic",    "ZiPartsStd.dat", "ZiPartsBaseStd.dat",
                                    "cedict_ts.u8", "fccdic.bin",     "bihuaku.bin",
                                    "gbk2b5.bin",   "vmodewords.dic"};
    for (const char* name : required)
        report.Add(name, "cannot be read", DataFileNeed::Required);
    for (const char* name : optional)
        report.Add(name, "cannot be read", DataFileNeed::Optional);
    std::string shown;
    for (const std::string& box : SplitMessageIntoBoxes(report.MessageText())) {
        const auto lines = static_cast<size_t>(std::count(box.begin(), box.end(), '\n') + 1);
        EXPECT_EQ(lines, SplitMessageLines(box).size()) << "the box cuts lines of\n" << box;
        shown += box + "\n";
    }
    for (const char* name : required)
        EXPECT_NE(std::string::npos, shown.find(name)) << name;
    for (const char* name : optional)
        EXPECT_NE(std::string::npos, shown.find(name)) << name;
}

TEST(MsgBoxLayout, LinesAndButtonsFollowTheTextAndButtonSizes) {
    const MsgBoxLayout box = LayOutMessageBox({{200, 16}, {120, 20}, {50, 16}}, {80, 24}, true);
    EXPECT_EQ((std::vector<int>{20, 50, 74}), box.lineY);
    // Width: longest line + 3 button heights; height: 2.5 h + 1.5 x each line + 2 x tallest.
    EXPECT_EQ(272, box.client.cx);
    EXPECT_EQ(60 + (24 + 30 + 24) + 40, box.client.cy);
    // Yes and No side by side, centred, above the bottom edge.
    EXPECT_EQ(box.buttons[0].y, box.buttons[1].y);
    EXPECT_EQ(box.buttons[0].x + 80 + 20, box.buttons[1].x);
    EXPECT_EQ(box.client.cx - (box.buttons[1].x + 80), box.buttons[0].x);
    EXPECT_LT(box.buttons[0].y + 24, box.client.cy);
    EXPECT_GT(box.buttons[0].y, box.lineY.back() + 16);
}

TEST(MsgBoxLayout, ShortTextsKeepRoomForTheButtons) {
    struct Case { bool yesNo; int wantWidth; };
    for (const Case& c : {Case{true, 240}, Case{false, 160}}) {
        const MsgBoxLayout box = LayOutMessageBox({{10, 16}}, {80, 24}, c.yesNo);
        EXPECT_EQ(c.wantWidth, box.client.cx);
        EXPECT_GE(box.buttons[0].x, 0);
    }
    const MsgBoxLayout ok = LayOutMessageBox({{10, 16}}, {80, 24}, false);
    EXPECT_EQ((160 - 80) / 2, ok.buttons[0].x);
}

TEST(MsgBoxLayout, HintPaneWidthGrowsWithTheTextWithinBounds) {
    struct Case { int bytes; int letter; int workWidth; int want; };
    const Case cases[] = {
        {10, 6, 1024, 6 * 28 + 20 + 28},    // short text: 28 letters
        {400, 6, 1024, 216 + 20 + 28},      // 20 x 1.8 = 36 letters
        {10, 2, 1024, 200},                  // never below 200
        {10000, 8, 1024, 682},               // never above two thirds of the work area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(c.want, InfoPaneWidth(c.bytes, c.letter, 20, c.workWidth));
    }
}

TEST(MsgBoxLayout, HintPaneStaysInsideTheWorkArea) {
    const UiRect work{0, 0, 1024, 728};
    const UiSize pane{300, 100};
    struct Case { const char* name; UiPoint at; UiPoint want; };
    const Case cases[] = {
        {"room below and right", {100, 100}, {100, 100}},
        {"near the bottom: above", {100, 650}, {100, 552}},
        {"near the right: left and lower", {900, 100}, {688, 136}},
        {"bottom-right corner: above and left", {1000, 700}, {688, 602}},
        {"off the left edge", {-50, 100}, {4, 100}},
        {"above would leave the screen", {100, 50}, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.want, PlaceInfoPane(c.at, pane, work));
    }
    EXPECT_EQ(0, PlaceInfoPane({100, 700}, {300, 800}, work).y);
}

}  // namespace
