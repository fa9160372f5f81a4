// The built program carries every picture and the glyph font its pages and contents name, and
// each loads the way the program loads it: found as a "TEXT" resource, inflated, written to a
// file and read back by LoadImage as a bitmap of the size its header gives.
#include <windows.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "GlyphCell.h"
#include "LessonPages.h"
#include "PictureIds.h"
#include "TextRunLayout.h"

namespace {

using namespace tutorial;

// Capacity given to uncompress; a picture inflating to more than this is an error and yields an
// empty vector.
constexpr size_t kPictureBufferBytes = 1024000;
// Largest picture file size accepted after inflation.
constexpr size_t kMaxPictureFileBytes = 523350;
// Offsets in a BMP file of the info header's width, height and bit-count fields, which follow the
// 14-byte file header.
constexpr int kBmpWidthAt = 18;
constexpr int kBmpHeightAt = 22;
constexpr int kBmpBitsAt = 28;

// Path of a file in this test program's folder; when the module path has no separator, npos + 1
// wraps to 0 and the bare name is returned.
std::string BesideThisProgram(const char* name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of("\\/") + 1) + name;
}

class TavorinResources : public testing::Test {
  public:
    static void SetUpTestSuite() {
        // Loaded as a data and image-resource file, so its resources can be read without running
        // the program; a failure leaves s_program null and every test's SetUp fails.
        s_program = LoadLibraryExA(BesideThisProgram("Tavorin.exe").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    static void TearDownTestSuite() {
        if (s_program != nullptr) {
            FreeLibrary(s_program);
            s_program = nullptr;
        }
    }
    void SetUp() override { ASSERT_NE(nullptr, s_program) << "Tavorin.exe beside the test"; }

    // The resource inflated as the program inflates it; empty when it is missing or no zlib
    // stream.
    static std::vector<unsigned char> Inflated(int id, size_t limit) {
        HRSRC found = FindResourceA(s_program, MAKEINTRESOURCEA(id), "TEXT");
        HGLOBAL handle = found ? LoadResource(s_program, found) : nullptr;
        const auto* data =
            static_cast<const unsigned char*>(handle ? LockResource(handle) : nullptr);
        const DWORD size = found ? SizeofResource(s_program, found) : 0;
        // The first two bytes must be the zlib header the program's data carries; anything shorter
        // or different counts as missing.
        if (data == nullptr || size < 2 || data[0] != 0x78 || data[1] != 0xDA) {
            return {};
        }
        std::vector<unsigned char> out(limit);
        // uncompress reads the capacity from length and writes back the number of bytes produced,
        // which the resize keeps; output larger than limit fails instead of being cut short.
        uLongf length = static_cast<uLongf>(out.size());
        if (uncompress(out.data(), &length, data, size) != Z_OK) {
            return {};
        }
        out.resize(length);
        return out;
    }

    // Shared by every test of the suite, from SetUpTestSuite to TearDownTestSuite.
    static HMODULE s_program;
};
HMODULE TavorinResources::s_program = nullptr;

// Little-endian 32-bit read. The top byte is shifted as unsigned to avoid signed overflow, and the
// cast back keeps negative values, so bytes 80 02 00 00 give 640 and a top-down height stays
// negative. The caller must ensure at + 3 is in range.
int32_t ReadLE32(const std::vector<unsigned char>& bytes, size_t at) {
    return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// Every picture id a page of either language or the contents page names.
std::set<int> NamedPictures() {
    // The bullet and the contents mark are drawn by the contents page rather than listed on a
    // page, so they are added by hand; zero terminators are skipped.
    std::set<int> ids = {kPictureBullet, kPictureContentsMark};
    for (auto pages : {EnglishPages(), ChinesePages()}) {
        for (const TutorialPage& page : pages) {
            for (const PagePicture& picture : page.pictures) {
                if (picture.id != 0) {
                    ids.insert(picture.id);
                }
            }
        }
    }
    return ids;
}

// Enumeration callback: only integer resource ids are collected, string-named resources are
// ignored, and returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectId(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids) {
    if (IS_INTRESOURCE(name)) {
        reinterpret_cast<std::set<int>*>(ids)->insert(
            static_cast<int>(reinterpret_cast<uintptr_t>(name)));
    }
    return TRUE;
}

TEST_F(TavorinResources, EveryNamedPictureLoadsAsTheBitmapItsFileDescribes) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    // One temporary file is rewritten for each picture and deleted at the end, because LoadImage
    // with LR_LOADFROMFILE reads only from a file.
    const std::string file = std::string(folder) + "zlt_tavorin_picture.bmp";
    for (int id : NamedPictures()) {
        SCOPED_TRACE(id);
        const std::vector<unsigned char> bmp = Inflated(id, kPictureBufferBytes);
        // More than 54 bytes means at least the 14-byte file header and the 40-byte info header
        // are present.
        ASSERT_GT(bmp.size(), 54u) << "missing, or not a zlib stream";
        EXPECT_LE(bmp.size(), kMaxPictureFileBytes);
        EXPECT_EQ(0, std::memcmp(bmp.data(), "BM", 2));
        FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(nullptr, out);
        EXPECT_EQ(bmp.size(), std::fwrite(bmp.data(), 1, bmp.size(), out));
        std::fclose(out);
        HBITMAP bitmap = static_cast<HBITMAP>(
            LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        ASSERT_NE(nullptr, bitmap);
        BITMAP info = {};
        GetObjectA(bitmap, sizeof(info), &info);
        // The loaded bitmap must agree with the dimensions in its own header, and no picture may
        // be wider than the 640-pixel page.
        EXPECT_EQ(ReadLE32(bmp, kBmpWidthAt), info.bmWidth);
        EXPECT_EQ(ReadLE32(bmp, kBmpHeightAt), info.bmHeight);
        EXPECT_LE(info.bmWidth, 640);
        DeleteObject(bitmap);
    }
    DeleteFileA(file.c_str());
}

TEST_F(TavorinResources, CarriesTheGlyphFontAndNothingUnnamed) {
    // The inflated font must be exactly kGlyphFontBytes long; 307200 bounds the inflation.
    EXPECT_EQ(static_cast<size_t>(kGlyphFontBytes), Inflated(kGlyphFontId, 307200).size());
    std::set<int> carried;
    EnumResourceNamesA(s_program, "TEXT", CollectId, reinterpret_cast<LONG_PTR>(&carried));
    std::set<int> named = NamedPictures();
    named.insert(kGlyphFontId);
    // The TEXT resources must be exactly the named pictures plus the font, with none missing and
    // none extra: 71 ids in all.
    EXPECT_EQ(named, carried);
    EXPECT_EQ(71u, carried.size());
}

// One picture is stored with 8 bits per pixel and a palette, the others with 24.
TEST_F(TavorinResources, PicturesAreTrueColourButOneWithAPalette) {
    int palette = 0;
    for (int id : NamedPictures()) {
        const std::vector<unsigned char> bmp = Inflated(id, kPictureBufferBytes);
        ASSERT_GT(bmp.size(), static_cast<size_t>(kBmpBitsAt)) << id;
        // Only the low byte of the two-byte bit-count field is read, which is enough to tell 24
        // from 8.
        EXPECT_TRUE(bmp[kBmpBitsAt] == 24 || bmp[kBmpBitsAt] == 8) << id;
        palette += bmp[kBmpBitsAt] == 8 ? 1 : 0;
    }
    EXPECT_EQ(1, palette);
}

// The pages as they are drawn: every picture at its place (x 0 centres it in the 640-pixel
// page), none over another, and none in the footer's band at the bottom of the lesson pages.
struct PlacedPicture {
    int id;
    RECT rect;
};

constexpr int kPageWidth = 640;
// Top of the footer band on lesson pages; the title page, id 100, is exempt.
constexpr int kFooterTop = 404;
constexpr int kTitlePageId = 100;

// Where the page's pictures stand, as DrawPage puts them.
std::vector<PlacedPicture> PlacePictures(const TutorialPage& page) {
    std::vector<PlacedPicture> placed;
    for (const PagePicture& picture : page.pictures) {
        if (picture.id == 0) {
            break;
        }
        const std::vector<unsigned char> bmp =
            TavorinResources::Inflated(picture.id, kPictureBufferBytes);
        EXPECT_GT(bmp.size(), 54u) << picture.id;
        if (bmp.size() <= 54u) {
            continue;
        }
        const int width = ReadLE32(bmp, kBmpWidthAt);
        const int height = std::abs(ReadLE32(bmp, kBmpHeightAt));
        const int x = picture.x == 0 ? (kPageWidth - width) / 2 : picture.x;
        placed.push_back({picture.id, {x, picture.y, x + width, picture.y + height}});
    }
    return placed;
}

// Width and height of an intersection, for failure messages.
std::string OverlapText(const RECT& overlap) {
    return std::to_string(overlap.right - overlap.left) + " x " +
           std::to_string(overlap.bottom - overlap.top);
}

TEST_F(TavorinResources, NoPictureCoversAnotherOrTheFooter) {
    for (const bool chinese : {false, true}) {
        for (const TutorialPage& page : chinese ? ChinesePages() : EnglishPages()) {
            SCOPED_TRACE(testing::Message()
                         << (chinese ? "Chinese" : "English") << " page " << page.pageId);
            const std::vector<PlacedPicture> placed = PlacePictures(page);
            for (size_t i = 0; i < placed.size(); ++i) {
                const RECT& a = placed[i].rect;
                if (page.pageId != kTitlePageId) {
                    EXPECT_LE(a.bottom, kFooterTop)
                        << "picture " << placed[i].id << " reaches into the footer";
                }
                // Each pair is checked once; IntersectRect treats right and bottom as exclusive,
                // so pictures that merely touch do not overlap.
                for (size_t j = i + 1; j < placed.size(); ++j) {
                    RECT overlap = {};
                    EXPECT_FALSE(IntersectRect(&overlap, &a, &placed[j].rect))
                        << "picture " << placed[i].id << " and picture " << placed[j].id
                        << " overlap by " << OverlapText(overlap);
                }
            }
        }
    }
}

// Measures a text run as the program draws it: single-byte characters in its Arial, two-byte
// ones in cells of the block's size; nothing is drawn.
class MeasuringPainter : public TextRunPainter {
  public:
    explicit MeasuringPainter(HDC dc) : m_dc(dc) {}
    // Widths of single-byte characters come from the Arial selected into the DC; the drawing calls
    // do nothing because layout runs in measure-only mode.
    TextExtent MeasureByte(char c) override {
        SIZE size = {};
        GetTextExtentPoint32A(m_dc, &c, 1, &size);
        return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
    }
    void DrawByte(char, int, int) override {}
    void DrawGlyph(uint16_t, int, int, int, int) override {}

  private:
    HDC m_dc;
};

// The title page may use the full 430-pixel height, while lesson pages stop at kFooterTop.
constexpr int kPageHeight = 430;
// Centred blocks are moved this far left of true centre.
constexpr int kCentredShift = 30;

// The box a text block fills on the page, laid out in the program's font for its size.
RECT PlaceText(const PageText& block, bool chinese) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The font height is the block's size plus 3, in semibold Arial, and is used for measuring
    // single-byte characters.
    HFONT font = CreateFontA(block.fontSize + 3, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE,
                             ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             VARIABLE_PITCH, "Arial");
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE probe = {};
    // The probe string's height, covering ascenders and descenders, gives the line height the
    // layout uses.
    GetTextExtentPoint32A(dc, "MjgL", 4, &probe);
    TextRunOptions options;
    // Two-byte characters fill square cells of the block's font size.
    options.cellWidth = block.fontSize;
    options.cellHeight = block.fontSize;
    options.chineseSpacing = chinese;
    // A nonzero right margin wraps lines at 640 minus the margin; without one the block is laid
    // out on a single line.
    options.wrap = block.rightMargin != 0;
    options.wrapRight = kPageWidth - block.rightMargin;
    options.singleLine = block.rightMargin == 0;
    options.measureOnly = true;
    options.fontHeight = probe.cy;
    MeasuringPainter painter(dc);
    const TextExtent extent = LayOutTextRun(block.text, block.x, block.y, options, &painter);
    // The old font is selected back before the font and the DC are freed.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    // A single-line block at x 0 is centred and then shifted: a 200-pixel run starts at (640 -
    // 200) / 2 - 30 = 190.
    const int x = block.rightMargin == 0 && block.x == 0
                      ? (kPageWidth - extent.width) / 2 - kCentredShift
                      : block.x;
    return {x, block.y, x + extent.width, block.y + extent.height};
}

// Every text block of every page in both languages: inside the page (above the footer on the
// lesson pages), on no picture and on no other block.
TEST_F(TavorinResources, EveryTextFitsItsPageBesideThePictures) {
    for (const bool chinese : {false, true}) {
        for (const TutorialPage& page : chinese ? ChinesePages() : EnglishPages()) {
            SCOPED_TRACE(testing::Message()
                         << (chinese ? "Chinese" : "English") << " page " << page.pageId);
            const std::vector<PlacedPicture> pictures = PlacePictures(page);
            std::vector<RECT> texts;
            for (const PageText& block : page.texts) {
                // Null and empty blocks are skipped and take no space.
                if (block.text == nullptr || block.text[0] == '\0') {
                    continue;
                }
                const RECT box = PlaceText(block, chinese);
                const std::string start = std::string(block.text).substr(0, 24);
                // The title page may reach 430, lesson pages only the footer top at 404.
                const int bottom = page.pageId == kTitlePageId ? kPageHeight : kFooterTop;
                EXPECT_TRUE(box.left >= 0 && box.right <= kPageWidth && box.bottom <= bottom)
                    << "text '" << start << "' runs off the page: " << box.left << "," << box.top
                    << " to " << box.right << "," << box.bottom;
                for (const PlacedPicture& picture : pictures) {
                    RECT overlap = {};
                    EXPECT_FALSE(IntersectRect(&overlap, &box, &picture.rect))
                        << "text '" << start << "' and picture " << picture.id << " overlap by "
                        << OverlapText(overlap);
                }
                for (const RECT& other : texts) {
                    RECT overlap = {};
                    EXPECT_FALSE(IntersectRect(&overlap, &box, &other))
                        << "text '" << start << "' covers another by " << OverlapText(overlap);
                }
                // Added only after its own checks, so each pair of blocks is compared once.
                texts.push_back(box);
            }
        }
    }
}

}  // namespace
