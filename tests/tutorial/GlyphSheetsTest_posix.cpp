// The glyph-sheet tool: sheet layout, the files it writes and rendering with the real font.
#include <zlib.h>

#include <gtest/gtest.h>

#include "FontRenderer.h"
#include "GbkToUnicode.h"
#include "GlyphCell.h"
#include "GlyphSheetBuilder.h"
#include "ExamplePictures.h"
#include "IconFile.h"
#include "PictureIds.h"
#include "RgbImage.h"
#include "TutorialPictures.h"
#include "ZlibPack.h"

namespace {

using namespace glyphsheets;

bool SheetPixelIsInk(const std::vector<uint8_t>& sheets, int sheet, int x, int y) {
    const uint8_t byte = sheets[sheet * tutorial::kSheetBytes + y * tutorial::kSheetRowBytes + x / 8];
    return (byte & (0x80 >> (x % 8))) == 0;
}

TEST(GlyphSheets, PutsEachGlyphInItsCellWithInkAsClearBits) {
    // Each glyph inks only its top-left and bottom-right pixels, so a misplaced or flipped
    // cell shows up at once.
    const GlyphSource source = [](uint16_t, GlyphBits* glyph) {
        glyph->rows[0] = 0x8000;
        glyph->rows[15] = 0x0001;
        return true;
    };
    const std::vector<uint8_t> sheets = BuildGlyphSheets(source);
    ASSERT_EQ(static_cast<size_t>(tutorial::kGlyphFontBytes), sheets.size());
    for (uint16_t code : {0xA1A1, 0xB0A1, 0xC9CF, 0xF7FE, 0xE946, 0xA9A4}) {
        SCOPED_TRACE(testing::Message() << std::hex << code);
        int x, y, sheet;
        ASSERT_TRUE(tutorial::GlyphCell(code, &x, &y, &sheet));
        EXPECT_TRUE(SheetPixelIsInk(sheets, sheet, x, y));
        EXPECT_TRUE(SheetPixelIsInk(sheets, sheet, x + 15, y + 15));
        EXPECT_FALSE(SheetPixelIsInk(sheets, sheet, x + 1, y));
        EXPECT_FALSE(SheetPixelIsInk(sheets, sheet, x + 15, y + 14));
    }
}

TEST(GlyphSheets, CellsWithoutACharacterStayBackground) {
    const std::vector<uint8_t> sheets = BuildGlyphSheets([](uint16_t, GlyphBits*) { return false; });
    for (uint8_t byte : sheets) {
        ASSERT_EQ(0xFF, byte);
    }
}

TEST(GlyphSheets, ListsEverySymbolAndCharacterCodeOnce) {
    const std::vector<uint16_t> codes = SheetCodes();
    EXPECT_EQ(7u * 94 + 72u * 94 + 2u, codes.size());
    std::vector<bool> seen(0x10000, false);
    for (uint16_t code : codes) {
        EXPECT_FALSE(seen[code]) << std::hex << code;
        seen[code] = true;
    }
}

TEST(GbkToUnicode, ConvertsTwoByteCodes) {
    GbkToUnicode gbk;
    ASSERT_TRUE(gbk.IsOpen());
    EXPECT_EQ(U'\u554A', gbk.Convert(0xB0A1));  // the first GB2312 character
    EXPECT_EQ(U'\u9F44', gbk.Convert(0xF7FE));  // the last
    EXPECT_EQ(U'\u3000', gbk.Convert(0xA1A1));  // ideographic space
    EXPECT_EQ(U'\u2500', gbk.Convert(0xA9A4));
    EXPECT_EQ(U'\u9555', gbk.Convert(0xE946));
    EXPECT_EQ(0u, gbk.Convert(0xA2AB));  // unassigned
    EXPECT_EQ(0u, gbk.Convert(0xD7FA));  // the unassigned end of row D7
}

TEST(ZlibPack, WritesAStreamTheTutorialCanInflate) {
    const std::vector<uint8_t> data(5000, 0x5A);
    const std::vector<uint8_t> packed = ZlibCompress(data);
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(0x78, packed[0]);  // best compression: the stream starts 78 DA
    EXPECT_EQ(0xDA, packed[1]);
    std::vector<uint8_t> back(data.size());
    uLongf size = static_cast<uLongf>(back.size());
    ASSERT_EQ(Z_OK, uncompress(back.data(), &size, packed.data(), static_cast<uLong>(packed.size())));
    EXPECT_EQ(data, back);
}

TEST(RgbImage, WritesABottomUpPaddedBmp) {
    RgbImage image(3, 2, Rgb{0, 0, 0});
    image.FillRect(0, 0, 1, 1, Rgb{10, 20, 30});  // top-left
    const std::vector<uint8_t> bmp = image.ToBmpFile();
    // 54 header bytes, two rows of 9 pixel bytes padded to 12.
    ASSERT_EQ(54u + 24u, bmp.size());
    EXPECT_EQ('B', bmp[0]);
    EXPECT_EQ('M', bmp[1]);
    EXPECT_EQ(78, bmp[2]);     // file size
    EXPECT_EQ(54, bmp[10]);    // pixel offset
    EXPECT_EQ(24, bmp[28]);    // bits per pixel
    // The top row is stored last: its first pixel in B, G, R order at 54 + 12.
    EXPECT_EQ(30, bmp[66]);
    EXPECT_EQ(20, bmp[67]);
    EXPECT_EQ(10, bmp[68]);
}

TEST(RgbImage, WritesAPaletteBmpOfItsColoursAndRefusesTooMany) {
    RgbImage image(5, 2, Rgb{0, 0, 0});
    image.FillRect(0, 0, 1, 1, Rgb{10, 20, 30});  // top-left: the second colour met
    const std::vector<uint8_t> bmp = image.ToPaletteBmpFile();
    // 54 header bytes, two palette entries, two rows of 5 index bytes padded to 8.
    ASSERT_EQ(54u + 8u + 16u, bmp.size());
    EXPECT_EQ(62, bmp[10]);  // pixel offset after the palette
    EXPECT_EQ(8, bmp[28]);   // bits per pixel
    EXPECT_EQ(2, bmp[46]);   // colours used
    EXPECT_EQ(30, bmp[54]);  // palette entry 0 in B, G, R, 0 order: the first pixel's colour
    EXPECT_EQ(20, bmp[55]);
    EXPECT_EQ(10, bmp[56]);
    EXPECT_EQ(0, bmp[58]);   // entry 1: black
    // The top row is stored last: its first pixel indexes entry 0, the rest entry 1.
    EXPECT_EQ(1, bmp[62]);
    EXPECT_EQ(0, bmp[70]);
    EXPECT_EQ(1, bmp[71]);

    RgbImage colourful(257, 1, Rgb{0, 0, 0});
    for (int x = 0; x < 257; ++x) {
        colourful.FillRect(x, 0, 1, 1, Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(x / 256), 0});
    }
    EXPECT_TRUE(colourful.ToPaletteBmpFile().empty());
}

TEST(ExamplePictures, KeysBecomeTheCapsALearnerPresses) {
    const struct {
        const char* keys;
        std::vector<std::string> caps;
    } cases[] = {
        {"n i Space", {"ni", "Space"}},
        {"x i ' a n", {"xi'an"}},
        {"m a Caps", {"ma", "Caps Lock"}},
        {"z h o n g ` F8", {"zhong", "`", "F8"}},
        {"u 1 0 2", {"u", "1", "0", "2"}},
        {"l i a n x i Space A+i C+; S+a", {"lianxi", "Space", "Alt+I", "Ctrl+;", "Shift+A"}},
        {"s h i LShift -", {"shi", "Shift (left)", "-"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.caps, ExampleKeyCaps(c.keys)) << c.keys;
    }
}

TEST(ExamplePictures, GbkTextBecomesUtf8) {
    EXPECT_EQ("a\u4E2D\u6587b", GbkTextToUtf8("a\xD6\xD0\xCE\xC4" "b"));
    EXPECT_EQ("zh\u014Dng", GbkTextToUtf8("zh\xA8\xADng"));
    EXPECT_EQ("x", GbkTextToUtf8("x\xD6"));  // a lead byte without its trail byte is dropped
}

TEST(IconFile, CursorCarriesItsHotSpotAndMasksBlack) {
    RgbImage image(32, 32, Rgb{0, 0, 0});
    image.FillRect(5, 0, 1, 1, Rgb{255, 255, 255});
    IconOptions options;
    options.isCursor = true;
    options.hotX = 5;
    options.hotY = 0;
    options.blackIsTransparent = true;
    const std::vector<uint8_t> cur = MakeIconFile(image, options);
    ASSERT_EQ(22u + 40u + 32u * 32u * 4u + 32u * 4u, cur.size());
    EXPECT_EQ(2, cur[2]);   // type: cursor
    EXPECT_EQ(5, cur[10]);  // hot spot x
    EXPECT_EQ(0, cur[12]);  // hot spot y
    EXPECT_EQ(64, cur[22 + 8]);  // height doubled for the mask
    const size_t mask = 22 + 40 + 32 * 32 * 4;
    const size_t topRow = mask + 31 * 4;  // rows bottom-up
    EXPECT_EQ(0xFB, cur[topRow]);  // all transparent but pixel 5
}

class RealFont : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!m_font.Open(ZLT_GLYPH_FONT, &error)) {
            GTEST_SKIP() << error;
        }
    }
    FontRenderer m_font;
};

int InkCount(const GlyphBits& glyph) {
    int count = 0;
    for (uint16_t row : glyph.rows) {
        count += __builtin_popcount(row);
    }
    return count;
}

TEST_F(RealFont, RendersCharactersIntoTheCellAndLeavesSpaceBlank) {
    GlyphBits hanzi, space;
    ASSERT_TRUE(m_font.RenderCell(U'\u554A', &hanzi));
    EXPECT_GT(InkCount(hanzi), 40);
    ASSERT_TRUE(m_font.RenderCell(U'\u3000', &space));
    EXPECT_EQ(0, InkCount(space));
}

TEST_F(RealFont, PaintsEveryPictureTheTablesCanReference) {
    for (int id : tutorial::kPictureIds) {
        SCOPED_TRACE(id);
        const auto image = PaintTutorialPicture(id, &m_font);
        ASSERT_NE(nullptr, image);
        // A picture must fit the 640 x 430 window and its BMP the program's inflate buffer.
        EXPECT_LE(image->Width(), 640);
        EXPECT_LE(image->Height(), 430);
        EXPECT_LE(image->ToBmpFile().size(), 523350u);
    }
    EXPECT_EQ(nullptr, PaintTutorialPicture(1, &m_font));
    EXPECT_TRUE(TutorialPictureFile(1, &m_font).empty());
    // One picture is stored with 8 bits per pixel, the others with 24.
    int palettePictures = 0;
    for (int id : tutorial::kPictureIds) {
        const std::vector<uint8_t> file = TutorialPictureFile(id, &m_font);
        ASSERT_GT(file.size(), 54u) << id;
        palettePictures += file[28] == 8 ? 1 : 0;
        EXPECT_TRUE(file[28] == 8 || file[28] == 24) << id;
    }
    EXPECT_EQ(1, palettePictures);
    const auto bullet = PaintTutorialPicture(tutorial::kPictureBullet, &m_font);
    EXPECT_EQ(11, bullet->Width());
    EXPECT_EQ(11, bullet->Height());
}

}  // namespace
