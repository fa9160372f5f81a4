// The mixed-script walk against a recording device: what is measured, where each piece is
// drawn, how lines wrap or stop at the edge, and the choices made before the walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/TempFolder.h"
#include "GbkBig5Converter.h"
#include "MixedTextLayout.h"

namespace {

// Single bytes are 8 x 14 in the context's font; a two-byte character is 16 x 17 with the
// two-byte font and 12 x 14 without it.
constexpr TextExtent kLatin = {8, 14};
// In the device, every measured piece of more than one byte gets one of these two-byte extents,
// chosen by the font flag.
constexpr TextExtent kChinese = {16, 17};
constexpr TextExtent kChineseInLatinFont = {12, 14};

// One recorded draw call: the position, the one or two bytes, and the call's colour or Big5 flag.
struct Drawn {
    int x;
    int y;
    std::string bytes;
    bool special;  // label colour for single bytes, Big5 for two-byte characters
    bool operator==(const Drawn&) const = default;
};

// Used in failure messages: bytes below 0x80 are printed as text, and the others as "\x" followed
// by their decimal value.
std::ostream& operator<<(std::ostream& out, const Drawn& d) {
    out << "(" << d.x << "," << d.y << " ";
    for (unsigned char c : d.bytes)
        out << (c < 0x80 ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(c));
    return out << (d.special ? " *)" : ")");
}

// Measures by byte count alone and draws nothing; it appends each draw call to drawn, so tests can
// check positions and order.
class RecordingDevice : public MixedTextDevice {
  public:
    TextExtent MeasureBytes(const char*, int count, bool withTwoByteFont) override {
        if (count == 1)
            return kLatin;
        return withTwoByteFont ? kChinese : kChineseInLatinFont;
    }
    void DrawSingleByte(int x, int y, char byte, bool inLabelColour) override {
        drawn.push_back({x, y, std::string(1, byte), inLabelColour});
    }
    void DrawTwoByte(int x, int y, const char* bytes, bool asBig5) override {
        drawn.push_back({x, y, std::string(bytes, 2), asBig5});
    }
    std::vector<Drawn> drawn;
};

// 中 and 文 in GBK.
const std::string kZhong = "\xD6\xD0";
const std::string kWen = "\xCE\xC4";

// The walk keeps the text's pointer, so the string passed in must outlive the walk. From y 100,
// single bytes are drawn at 102 and two-byte characters at 101.
MixedTextWalk BaseWalk(const std::string& text) {
    MixedTextWalk walk;
    walk.x = 10;
    walk.y = 100;
    walk.text = text.c_str();
    walk.latinOffset = 2;
    walk.twoByteOffset = 1;
    walk.chineseLineHeight = 20;
    walk.measureWithTwoByteFont = true;
    return walk;
}

// "a" runs from 10 to 18, then 中 from 18 to 34, then "b" from 34 to 42, a width of 32. The height
// is the taller piece, 17.
TEST(MixedTextWalk, PlacesBothScriptsOnTheirOffsetsAndSumsTheLine) {
    const std::string text = "a" + kZhong + "b";
    RecordingDevice device;
    EXPECT_EQ((TextExtent{32, 17}), WalkMixedText(BaseWalk(text), device, nullptr));
    const std::vector<Drawn> want = {
        {10, 102, "a", false}, {18, 101, kZhong, false}, {34, 102, "b", false}};
    EXPECT_EQ(want, device.drawn);
}

struct WalkCase {
    const char* name;
    std::string text;
    uint32_t flags;
    TextExtent want;
    std::vector<Drawn> wantDrawn;
};

// Traces of the cases: a lone or unpaired lead byte is measured as a single byte, 8+8. A tab takes
// 16 and lifts the height to the line height, 20. In pane style, the blank after "1" takes 1
// pixel, so 中 starts at 19 and "<" at 35, for a width of 33.
const WalkCase kWalkCases[] = {
    {"empty text", "", 0, {0, 0}, {}},
    {"a lone lead byte at the end is a single byte", "a\xD6", 0, {16, 14},
     {{10, 102, "a", false}, {18, 102, "\xD6", false}}},
    {"a lead byte before a non-trail byte is a single byte", "\xD6" "1", 0, {16, 14},
     {{10, 102, "\xD6", false}, {18, 102, "1", false}}},
    {"a tab takes a cell and is not drawn", "a\tb", 0, {8 + 16 + 8, 20},
     {{10, 102, "a", false}, {34, 102, "b", false}}},
    {"without pane style a blank after a digit is a blank", "1 " + kZhong, 0, {32, 17},
     {{10, 102, "1", false}, {18, 102, " ", false}, {26, 101, kZhong, false}}},
    {"pane style: a blank after a digit is 1 pixel, digits and arrows in label colour",
     "1 " + kZhong + "<x", kMixedTextPaneStyle, {8 + 1 + 16 + 8 + 8, 20},
     {{10, 102, "1", true}, {19, 101, kZhong, false}, {35, 102, "<", true},
      {43, 102, "x", false}}},
};

TEST(MixedTextWalk, StepsThroughBytesTabsAndDigitBlanks) {
    for (const WalkCase& c : kWalkCases) {
        SCOPED_TRACE(c.name);
        MixedTextWalk walk = BaseWalk(c.text);
        walk.flags = c.flags;
        RecordingDevice device;
        EXPECT_EQ(c.want, WalkMixedText(walk, device, nullptr));
        EXPECT_EQ(c.wantDrawn, device.drawn);
    }
}

// "ab中" measures 8+8+16 = 32 by 17, the same as a drawing walk, while nothing is drawn.
TEST(MixedTextWalk, MeasureOnlyDrawsNothingAndMeasuresTheSame) {
    const std::string text = "ab" + kZhong;
    MixedTextWalk walk = BaseWalk(text);
    walk.measureOnly = true;
    RecordingDevice device;
    EXPECT_EQ((TextExtent{32, 17}), WalkMixedText(walk, device, nullptr));
    EXPECT_TRUE(device.drawn.empty());
}

// With measureWithTwoByteFont false, 中 is measured in the context's font: 12 by 14 instead of 16
// by 17.
TEST(MixedTextWalk, TwoByteCharactersInTheContextFontWhenNotAsked) {
    const std::string text = kZhong;
    MixedTextWalk walk = BaseWalk(text);
    walk.measureWithTwoByteFont = false;
    RecordingDevice device;
    EXPECT_EQ(kChineseInLatinFont, WalkMixedText(walk, device, nullptr));
}

TEST(MixedTextWalk, CellsOnlyScriptTakesCellsWithoutDrawing) {
    const std::string text = kZhong + "a";
    const struct {
        uint32_t flags;
        TextExtent want;
    } cases[] = {{0, {16 + 8, 16}}, {kMixedTextScaledCells, {30 + 8, 20}}};
    for (const auto& c : cases) {
        MixedTextWalk walk = BaseWalk(text);
        walk.script = TextScript::CellsOnly;
        walk.cell = 30;
        walk.flags = c.flags;
        RecordingDevice device;
        EXPECT_EQ(c.want, WalkMixedText(walk, device, nullptr)) << c.flags;
        ASSERT_EQ(1u, device.drawn.size());
        EXPECT_EQ("a", device.drawn[0].bytes);
    }
}

// One drawn piece means the two bytes were read as a single character, and two pieces mean two
// single bytes. The source flag and the interface code page decide which.
TEST(MixedTextWalk, SourceRangesDecideWhatIsATwoByteCharacter) {
    const struct {
        const char* name;
        std::string text;
        bool gbkSource;
        int interfaceCodePage;
        size_t wantPieces;
    } cases[] = {
        // 0x81 leads a GBK character but no Big5 one.
        {"GBK", "\x81\x40", true, 0, 1},
        {"Big5", "\x81\x40", false, 0, 2},
        // Half-width katakana are single bytes in code page 932, one character in GBK.
        {"GBK pair", "\xB1\xB1", true, 0, 1},
        {"932 singles", "\xB1\xB1", true, 932, 2},
        {"932 pair", "\x82\xF0", true, 932, 1},
        {"949 pair", "\xC1\xBE", true, 949, 1},
        // 0x80 is no trail byte of code page 949.
        {"949 no pair", "\xC1\x80", true, 949, 2},
    };
    for (const auto& c : cases) {
        MixedTextWalk walk = BaseWalk(c.text);
        walk.gbkSource = c.gbkSource;
        walk.interfaceCodePage = c.interfaceCodePage;
        RecordingDevice device;
        WalkMixedText(walk, device, nullptr);
        EXPECT_EQ(c.wantPieces, device.drawn.size()) << c.name;
    }
}

// 中 crosses the edge at 30 but is still drawn and counted, and the walk stops there: the width is
// 8+16 = 24, and "bc" is neither drawn nor measured.
TEST(MixedTextWalk, StopAtEdgeCountsTheCharacterThatReachesItAndReturnsThatLine) {
    // Right edge 30: "a" ends at 18, 中 at 34 and reaches it.
    const std::string text = "a" + kZhong + "bc";
    MixedTextWalk walk = BaseWalk(text);
    walk.clipRight = 30;
    walk.stopAtEdge = true;
    RecordingDevice device;
    EXPECT_EQ((TextExtent{24, 17}), WalkMixedText(walk, device, nullptr));
    ASSERT_EQ(2u, device.drawn.size());
    EXPECT_EQ(kZhong, device.drawn[1].bytes);
}

// 文 is the piece that crosses 40, and it still ends the first line at a width of 40. The next line
// starts at 100 + 30, which is 1.5 times the line height of 20, and its single bytes are drawn at
// 132.
TEST(MixedTextWalk, WrapsAtTheEdgeOneAndAHalfChineseLinesDown) {
    // Edge 40 from x 10: "a中" ends at 34, 文 reaches 50 and ends the first line.
    const std::string text = "a" + kZhong + kWen + "bb";
    MixedTextWalk walk = BaseWalk(text);
    walk.clipRight = 40;
    RecordingDevice device;
    // Lines: a中文 (40 wide) then bb (16 wide, 14 high); the first line counts 30 high.
    EXPECT_EQ((TextExtent{40, 30 + 14}), WalkMixedText(walk, device, nullptr));
    const std::vector<Drawn> want = {{10, 102, "a", false},
                                     {18, 101, kZhong, false},
                                     {34, 101, kWen, false},
                                     {10, 132, "b", false},
                                     {18, 132, "b", false}};
    EXPECT_EQ(want, device.drawn);
}

// The table goes into this test's own folder; a failed write stops the test in SetUp with the
// error text.
class Big5Walk : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // 系 CFB5 -> A874, 国 B9FA -> B0EA; 关 B9D8 before 系 makes it 係 AB59.
        ASSERT_TRUE(SaveGbkBig5TableFile(m_folder.File("gbk2b5.bin"),
                                         {{MakeGbkCode(0xCF, 0xB5), MakeBig5Code(0xA8, 0x74)},
                                          {MakeGbkCode(0xB9, 0xFA), MakeBig5Code(0xB0, 0xEA)},
                                          {MakeGbkCode(0xB9, 0xD8), MakeBig5Code(0xC3, 0xF6)}},
                                         error))
            << error;
    }
    TempFolder m_folder;
};

// The converter is built after SetUp has written the table into the folder. Only the last drawn
// piece is checked. A leading 关 changes 系 to AB59 instead of the table's A874, a leading "a" does
// not, and without a converter the bytes stay GBK with the Big5 flag off.
TEST_F(Big5Walk, GbkTextIsConvertedWithItsNeighboursWhenDrawnAsBig5) {
    GbkBig5Converter converter(m_folder.Folder());
    const struct {
        const char* name;
        std::string text;
        bool drawAsBig5;
        GbkBig5Converter* converter;
        std::string wantLast;
        bool wantBig5;
    } cases[] = {
        {"GBK stays GBK", "\xB9\xFA", false, &converter, "\xB9\xFA", false},
        {"table", "\xB9\xFA", true, &converter, "\xB0\xEA", true},
        {"a single byte before is no character of the rule", "a\xCF\xB5", true, &converter,
         "\xA8\x74", true},
        {"the character before picks the form", "\xB9\xD8\xCF\xB5", true, &converter,
         "\xAB\x59", true},
        {"without a converter GBK is drawn as GBK", "\xB9\xFA", true, nullptr, "\xB9\xFA", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MixedTextWalk walk = BaseWalk(c.text);
        walk.drawAsBig5 = c.drawAsBig5;
        RecordingDevice device;
        WalkMixedText(walk, device, c.converter);
        ASSERT_FALSE(device.drawn.empty());
        EXPECT_EQ(c.wantLast, device.drawn.back().bytes);
        EXPECT_EQ(c.wantBig5, device.drawn.back().special);
    }
}

// Automatic resolves to Gbk or Big5 only for an English interface showing two-byte text; Latin
// text and the Chinese interface leave it Automatic. An explicit script is kept. In
// ChooseTwoByteFont, Automatic picks Big5 with 2 and Gbk with 1.
TEST(MixedTextChoices, ScriptFontAndBig5Drawing) {
    const std::string chinese = kZhong;
    const struct {
        const char* name;
        TextScript requested;
        const char* text;
        bool english;
        bool fanTi;
        TextScript want;
    } scriptCases[] = {
        {"English interface, Chinese text", TextScript::Automatic, chinese.c_str(), true, false,
         TextScript::Gbk},
        {"English interface, traditional output", TextScript::Automatic, "\xA4\xA4", true, true,
         TextScript::Big5},
        {"English interface, Latin text", TextScript::Automatic, "abc", true, false,
         TextScript::Automatic},
        {"Chinese interface", TextScript::Automatic, chinese.c_str(), false, false,
         TextScript::Automatic},
        {"explicit script", TextScript::CellsOnly, chinese.c_str(), true, false,
         TextScript::CellsOnly},
    };
    for (const auto& c : scriptCases)
        EXPECT_EQ(c.want, ResolveScript(c.requested, c.text, c.english, c.fanTi)) << c.name;

    EXPECT_EQ(TwoByteFont::None, ChooseTwoByteFont(TextScript::CellsOnly, 2));
    EXPECT_EQ(TwoByteFont::Gbk, ChooseTwoByteFont(TextScript::Gbk, 2));
    EXPECT_EQ(TwoByteFont::Big5, ChooseTwoByteFont(TextScript::Big5, 1));
    EXPECT_EQ(TwoByteFont::Big5, ChooseTwoByteFont(TextScript::Automatic, 2));
    EXPECT_EQ(TwoByteFont::Gbk, ChooseTwoByteFont(TextScript::Automatic, 1));
    EXPECT_TRUE(DrawsAsBig5(TextScript::Automatic, 2));
    EXPECT_FALSE(DrawsAsBig5(TextScript::Gbk, 2));
    EXPECT_FALSE(MeasuresWithTwoByteFont(TextScript::Automatic, 0, false));
    EXPECT_TRUE(MeasuresWithTwoByteFont(TextScript::Automatic, 0, true));
}

// In every case the third value equals the second argument. A line shorter than the Latin font
// gives a negative first offset, -2.
TEST(MixedTextChoices, BaselinesCentreBothScripts) {
    const struct {
        const char* name;
        BaselineOffsets got;
        BaselineOffsets want;
    } cases[] = {
        {"pane, Chinese taller", PaneBaseline(14, 19), {3, 0, 19}},
        {"pane, tall Latin drops a quarter of its excess", PaneBaseline(24, 24), {2, 0, 24}},
        {"pane, Latin taller", PaneBaseline(20, 15), {0, 2, 15}},
        {"line", LineBaseline(14, 20), {3, 2, 20}},
        {"line shorter than the Latin font", LineBaseline(26, 16), {-2, 0, 16}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.want, c.got) << c.name;
}

}  // namespace
