/*
 * Tests LayOutTextRun against a RecordingPainter that gives every single byte the same 8 x 18
 * extent and logs each draw call with its position. Each test then checks the returned extent, the
 * logged positions, or the lines rebuilt from the log. Wrapped builds the options for wrapping at
 * a right edge, and kWrapCases feeds the table-driven wrap test.
 */
#include "TextRunLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tutorial::LayOutTextRun;
using tutorial::TextExtent;
using tutorial::TextRunOptions;

constexpr int kByteWidth = 8;
constexpr int kByteHeight = 18;

// Every single byte is 8 x 18; records what is drawn where.
struct Draw {
    std::string what;  // the byte, or the two GBK bytes of a glyph
    int x, y;
};

class RecordingPainter : public tutorial::TextRunPainter {
public:
    TextExtent MeasureByte(char) override { return {kByteWidth, kByteHeight}; }
    void DrawByte(char c, int x, int y) override { draws.push_back({std::string(1, c), x, y}); }
    // The glyph's width and height arguments are ignored; only its code and position are logged.
    void DrawGlyph(uint16_t code, int x, int y, int, int) override {
        // Splits the code into its high byte and then its low byte, so a glyph's record matches
        // the two GBK bytes as they appear in the source text.
        draws.push_back({std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}, x, y});
    }
    // The text of each line, split where y changes.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        int lastY = -100000;
        for (const Draw& d : draws) {
            // A new entry starts whenever y differs from the previous draw, so returning to an
            // earlier y starts another entry rather than joining the first.
            if (lines.empty() || d.y != lastY) {
                lines.emplace_back();
                lastY = d.y;
            }
            lines.back() += d.what;
        }
        return lines;
    }
    std::vector<Draw> draws;
};

const char kZhongWen[] = "\xD6\xD0\xCE\xC4";  // two GB2312 characters

TextRunOptions Wrapped(int right) {
    TextRunOptions options;
    options.wrap = true;
    options.wrapRight = right;
    return options;
}

TEST(TextRunLayout, MeasuresTwoByteCharactersAsCellPlusGap) {
    RecordingPainter painter;
    TextRunOptions options;
    options.measureOnly = true;
    // With measureOnly the painter records nothing, yet the extent is still computed; 40 for two
    // characters is 20 pixels each.
    const TextExtent size = LayOutTextRun(kZhongWen, 0, 0, options, &painter);
    EXPECT_EQ(40, size.width);
    EXPECT_EQ(16, size.height);
    EXPECT_TRUE(painter.draws.empty());
}

TEST(TextRunLayout, EmptyTextHasNoSize) {
    RecordingPainter painter;
    const TextExtent size = LayOutTextRun("", 10, 10, TextRunOptions{}, &painter);
    EXPECT_EQ(0, size.width);
    EXPECT_EQ(0, size.height);
}

TEST(TextRunLayout, UnscaledRunsUseSixteenPixelCells) {
    RecordingPainter painter;
    TextRunOptions options;
    options.scaled = false;
    options.cellWidth = 32;
    options.cellHeight = 32;
    // The 32 x 32 cell is ignored when unscaled; the width matches the scaled default of 40.
    EXPECT_EQ(40, LayOutTextRun(kZhongWen, 0, 0, options, &painter).width);
}

TEST(TextRunLayout, TabAdvancesFourCellsWithoutDrawing) {
    RecordingPainter painter;
    LayOutTextRun("a\tb", 0, 0, TextRunOptions{}, &painter);
    ASSERT_EQ(2u, painter.draws.size());
    // The second draw is 'b' at 8 + 4 * 16 = 72; the tab itself never reaches the painter.
    EXPECT_EQ(kByteWidth + 4 * 16, painter.draws[1].x);
}

TEST(TextRunLayout, LineSpacingFollowsTheLanguage) {
    struct Case {
        bool chinese;
        int spacing;
    };
    for (const Case c : {Case{false, 20}, Case{true, 32}}) {
        SCOPED_TRACE(c.chinese);
        RecordingPainter painter;
        // Each character advances 20 pixels, so two characters fill 40 and the third draw starts
        // the next line at x 0.
        TextRunOptions options = Wrapped(40);  // the second character reaches the edge
        options.chineseSpacing = c.chinese;
        LayOutTextRun("\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4", 0, 100, options, &painter);
        ASSERT_EQ(4u, painter.draws.size());
        EXPECT_EQ(100, painter.draws[0].y);
        EXPECT_EQ(100 + c.spacing, painter.draws[2].y);
        EXPECT_EQ(0, painter.draws[2].x);
    }
}

TEST(TextRunLayout, SingleByteTextSitsCentredOnTheCell) {
    struct Case {
        int fontHeight, wantY;
    };
    // Centred by (cell - font height) / 2, but never more than 2 pixels above the run's y.
    for (const Case c : {Case{12, 102}, Case{16, 100}, Case{19, 99}, Case{30, 98}}) {
        RecordingPainter painter;
        TextRunOptions options;
        options.fontHeight = c.fontHeight;
        LayOutTextRun("a", 0, 100, options, &painter);
        EXPECT_EQ(c.wantY, painter.draws[0].y) << c.fontHeight;
    }
}

struct WrapCase {
    const char* name;
    const char* text;
    int right;
    std::vector<std::string> lines;
};

const WrapCase kWrapCases[] = {
    // 8 px a byte, wrap at 80: up to 10 bytes a line.
    {"word moves whole", "aa bbbbbbbbb", 80, {"aa ", "bbbbbbbbb"}},
    {"space after a break is dropped", "aaaaaaaaa   b", 80, {"aaaaaaaaa ", " b"}},
    {"full stop never starts a line", "aaaaaaaaaa.b", 80, {"aaaaaaaaaa.", "b"}},
    {"comma never starts a line", "aaaaaaaaaa,b", 80, {"aaaaaaaaaa,", "b"}},
    {"letters break where the edge is reached", "aaaaaaaaaaaa", 80, {"aaaaaaaaaa", "aa"}},
    {"bracket moves with its word", "aa (bbbbbb)", 80, {"aa ", "(bbbbbb)"}},
    {"quote after a space moves when short of room", "aaaaa 'b'", 80, {"aaaaa ", "'b'"}},
    {"English word after a character moves whole", "\xD6\xD0" "abcdefgh", 80,
     {"\xD6\xD0", "abcdefgh"}},
};

TEST(TextRunLayout, WrapsAtTheRightEdge) {
    for (const WrapCase& c : kWrapCases) {
        SCOPED_TRACE(c.name);
        RecordingPainter painter;
        LayOutTextRun(c.text, 0, 0, Wrapped(c.right), &painter);
        EXPECT_EQ(c.lines, painter.Lines());
    }
}

TEST(TextRunLayout, SizeCountsEveryLine) {
    RecordingPainter painter;
    // The first line "aaaa " is 5 bytes (40 px) and the second is 9 bytes (72 px).
    const TextExtent size = LayOutTextRun("aaaa bbbbbbbbb", 0, 0, Wrapped(80), &painter);
    EXPECT_EQ(9 * kByteWidth, size.width);              // the widest line
    EXPECT_EQ(20 + kByteHeight, size.height);           // one line spacing plus the last line
}

TEST(TextRunLayout, SingleLineStopsAtTheFirstBreak) {
    RecordingPainter painter;
    TextRunOptions options = Wrapped(80);
    options.singleLine = true;
    const TextExtent size = LayOutTextRun("aaaaaaaaaaaaaaaa", 0, 0, options, &painter);
    // Only the 10 bytes that fit in 80 pixels are drawn; the other 6 add nothing to the extent.
    EXPECT_EQ(10u, painter.draws.size());
    EXPECT_EQ(10 * kByteWidth, size.width);
    EXPECT_EQ(kByteHeight, size.height);
}

TEST(TextRunLayout, LoneLeadByteAtTheEndIsASingleByte) {
    RecordingPainter painter;
    // 0xD6 has no trail byte after it, so it goes through DrawByte and counts one byte width.
    const TextExtent size = LayOutTextRun("a\xD6", 0, 0, TextRunOptions{}, &painter);
    EXPECT_EQ(2 * kByteWidth, size.width);
    ASSERT_EQ(2u, painter.draws.size());
    EXPECT_EQ("\xD6", painter.draws[1].what);
}

}  // namespace
