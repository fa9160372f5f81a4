// "clrprefs.dat": known bytes, a round trip, and damaged or short files that fall back to the
// defaults without touching what was not read in full.
#include <gtest/gtest.h>

#include "../common/TempFolder.h"
#include "ByteOrder.h"
#include "ColorPrefsFile.h"

namespace {

// Every field is set away from its default, and the width is half the height, so a field lost in a
// write or a read shows up in the comparison.
LogFontData Font(int32_t height, std::u16string_view face, uint8_t charset) {
    LogFontData font;
    font.lfHeight = height;
    font.lfWidth = height / 2;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = charset;
    font.lfPitchAndFamily = 0x31;
    SetFaceName(font, face);
    return font;
}

// What the fonts become when the file holds none: fixed font twice, interface fonts.
const LogFontData kFallbackFonts[kPaneFontCount] = {
    Font(18, u"Courier New", 0), Font(18, u"Courier New", 0),
    Font(16, u"SimSun", kGb2312Charset), Font(18, u"MingLiu", kChineseBig5Charset)};

// Colour i is (10*i, 200, i), so colour 1 is (10, 200, 1) and colour 0 has green 200. The negative
// variation checks that the sign survives the file.
ColorPrefs SamplePrefs() {
    ColorPrefs prefs;
    for (int i = 0; i < kCustomColorCount; ++i)
        prefs.colors[i] = MakeRgb(static_cast<uint8_t>(10 * i), 200, static_cast<uint8_t>(i));
    prefs.fonts[kKeysFont] = Font(-20, u"Lucida Console", 0);
    prefs.fonts[kCandidateFont] = Font(22, u"Consolas", 0);
    prefs.fonts[kGbkPaneFont] = Font(-17, u"\u5B8B\u4F53", kGb2312Charset);
    prefs.fonts[kBig5PaneFont] = Font(19, u"PMingLiU", kChineseBig5Charset);
    prefs.colorVariation = -7;
    return prefs;
}

// Compares only the fields the Font helper sets, with the face name compared as text.
bool SameFont(const LogFontData& a, const LogFontData& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfCharSet == b.lfCharSet &&
           a.lfPitchAndFamily == b.lfPitchAndFamily && FaceNameOf(a) == FaceNameOf(b);
}

// The layout is 24 bytes of 4-byte colours from offset 0, then four 92-byte font records (28 bytes
// of fields plus a 64-byte face of 32 units), then the variation at 24 + 4*92 = 392, for 396 bytes
// in all. Byte 1 is the green of colour 0, and byte 24+27 holds the pitch and family 0x31.
TEST(ColorPrefsFile, FieldsLieAtTheirOffsetsLittleEndian) {
    const std::vector<uint8_t> bytes = WriteColorPrefs(SamplePrefs());
    ASSERT_EQ(396u, bytes.size());
    EXPECT_EQ(MakeRgb(10, 200, 1), ReadLE32(&bytes[4]));
    EXPECT_EQ(0x00C8, bytes[1]) << "C0 green";
    // Font 0: lfHeight at 24, lfItalic at 24 + 20, lfCharSet at 24 + 23, face at 24 + 28.
    EXPECT_EQ(static_cast<uint32_t>(-20), ReadLE32(&bytes[24]));
    EXPECT_EQ(1, bytes[24 + 20]);
    EXPECT_EQ(0x31, bytes[24 + 27]);
    EXPECT_EQ(u'L', ReadLE16(&bytes[24 + 28]));
    // Font 2 starts at 24 + 2 * 92: its charset and the second unit of its face 宋体.
    EXPECT_EQ(kGb2312Charset, bytes[24 + 184 + 23]);
    EXPECT_EQ(0x4F53, ReadLE16(&bytes[24 + 184 + 30]));
    EXPECT_EQ(static_cast<uint32_t>(-7), ReadLE32(&bytes[392]));
}

// Reading a whole file reports 2 parts, and every colour, every font and the variation come back
// equal.
TEST(ColorPrefsFile, RoundTripGivesEveryFieldBack) {
    const ColorPrefs written = SamplePrefs();
    ColorPrefs read;
    ASSERT_EQ(2, ReadColorPrefs(WriteColorPrefs(written), read));
    for (int i = 0; i < kCustomColorCount; ++i)
        EXPECT_EQ(written.colors[i], read.colors[i]) << "C" << i;
    for (int i = 0; i < kPaneFontCount; ++i)
        EXPECT_TRUE(SameFont(written.fonts[i], read.fonts[i])) << "font " << i;
    EXPECT_EQ(-7, read.colorVariation);
}

// Each case keeps a prefix of a whole written file. SIZE_MAX means nothing is written, so the load
// finds no file at all.
struct ShortFileCase {
    const char* name;
    size_t size;  // bytes of a whole file kept; SIZE_MAX: no file at all
    int wantParts;
    bool wantColors;
    bool wantFonts;
    bool wantVariation;
};
// A part counts only when it is read in full: 24 bytes give the colours (1 part), 392 bytes
// complete the fonts (2 parts). The variation is applied at 396 bytes but raises no count, and 394
// bytes leave it unread.
const ShortFileCase kShortFileCases[] = {
    {"no file", SIZE_MAX, 0, false, false, false},
    {"empty", 0, 0, false, false, false},
    {"colours cut short", 23, 0, false, false, false},
    {"colours only", 24, 1, true, false, false},
    {"fonts cut short", 200, 1, true, false, false},
    {"no variation", 392, 2, true, true, false},
    {"variation cut short", 394, 2, true, true, false},
    {"whole", 396, 2, true, true, true},
};

// The variation starts at 55 so the test can see whether it was left alone. Colours not read must
// equal kDefaultCustomColors and fonts not read must equal the fallbacks. The test checks colours
// 0 and 5 only.
TEST(ColorPrefsFile, ShortFilesKeepWhatWasNotReadInFull) {
    const std::vector<uint8_t> whole = WriteColorPrefs(SamplePrefs());
    for (const ShortFileCase& c : kShortFileCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File(kColorPrefsFileName);
        if (c.size != SIZE_MAX)
            folder.Write(kColorPrefsFileName, std::string(whole.begin(), whole.begin() + c.size));
        ColorPrefs prefs;
        prefs.colorVariation = 55;
        EXPECT_EQ(c.wantParts, LoadColorPrefsFile(path, prefs, kFallbackFonts));
        const ColorPrefs sample = SamplePrefs();
        EXPECT_EQ(c.wantColors ? sample.colors[0] : kDefaultCustomColors[0], prefs.colors[0]);
        EXPECT_EQ(c.wantColors ? sample.colors[5] : kDefaultCustomColors[5], prefs.colors[5]);
        for (int i = 0; i < kPaneFontCount; ++i)
            EXPECT_TRUE(SameFont(c.wantFonts ? sample.fonts[i] : kFallbackFonts[i], prefs.fonts[i]))
                << "font " << i;
        EXPECT_EQ(c.wantVariation ? -7 : 55, prefs.colorVariation);
    }
}

// A face filling all 32 units with no terminator is read back as 31 units. A height of 0x80000000
// is clamped to -kMaxStoredFontPixels and a width of 0x7FFFFFFF to kMaxStoredFontPixels, while the
// read still reports 2 parts.
TEST(ColorPrefsFile, DamagedFontRecordsAreMadeSafe) {
    std::vector<uint8_t> bytes = WriteColorPrefs(SamplePrefs());
    // Font 1 with a face name that fills all 32 units and a height far beyond any screen.
    const size_t font1 = 24 + 92;
    for (int i = 0; i < kFaceNameUnits; ++i)
        WriteLE16(&bytes[font1 + 28 + 2 * i], u'X');
    WriteLE32(&bytes[font1], 0x80000000u);
    WriteLE32(&bytes[font1 + 4], 0x7FFFFFFFu);
    ColorPrefs prefs;
    ASSERT_EQ(2, ReadColorPrefs(bytes, prefs));
    EXPECT_EQ(std::u16string(31, u'X'), FaceNameOf(prefs.fonts[kCandidateFont]));
    EXPECT_EQ(-kMaxStoredFontPixels, prefs.fonts[kCandidateFont].lfHeight);
    EXPECT_EQ(kMaxStoredFontPixels, prefs.fonts[kCandidateFont].lfWidth);
}

// A successful save reports 3 and the following load 2. Saving into a missing subfolder reports 0.
TEST(ColorPrefsFile, SaveThenLoadAndFailedSave) {
    TempFolder folder;
    const std::string path = folder.File(kColorPrefsFileName);
    EXPECT_EQ(3, SaveColorPrefsFile(path, SamplePrefs()));
    ColorPrefs read;
    EXPECT_EQ(2, LoadColorPrefsFile(path, read, kFallbackFonts));
    EXPECT_EQ(-7, read.colorVariation);
    EXPECT_EQ(0, SaveColorPrefsFile(folder.File("missing/clrprefs.dat"), SamplePrefs()));
}

}  // namespace
