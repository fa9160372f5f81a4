// TextOutCodePage draws two-byte text into an off-screen bitmap.
#include <gtest/gtest.h>

#include "TextOutCodePage.h"

namespace {

// Size of the test bitmap; CountInkedPixels scans all 64 x 32 pixels.
constexpr int kWidth = 64;
constexpr int kHeight = 32;

// A white 32-bit bitmap in a memory DC with a Chinese font selected.
class OffscreenDc {
public:
    OffscreenDc() {
        m_dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kWidth;
        // A negative height makes the DIB top-down.
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        // The DIB section hands back its pixel memory, so pixels are counted directly.
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_pixels = static_cast<uint32_t*>(bits);
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        // Negative height asks for a 16-pixel character height; GB2312_CHARSET asks for Chinese
        // glyphs.
        m_font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0,
                             L"Microsoft YaHei");
        m_oldFont = SelectObject(m_dc, m_font);
        PatBlt(m_dc, 0, 0, kWidth, kHeight, WHITENESS);
        // Flushes batched GDI work so the memory holds the white fill before drawing.
        GdiFlush();
    }
    ~OffscreenDc() {
        // Restores the original objects before deleting the font and bitmap, since selected
        // objects should not be deleted.
        SelectObject(m_dc, m_oldFont);
        SelectObject(m_dc, m_oldBitmap);
        DeleteObject(m_font);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    OffscreenDc(const OffscreenDc&) = delete;
    OffscreenDc& operator=(const OffscreenDc&) = delete;

    HDC Dc() const { return m_dc; }
    int CountInkedPixels() const {
        GdiFlush();
        int inked = 0;
        for (int i = 0; i < kWidth * kHeight; ++i)
            inked += (m_pixels[i] & 0xFFFFFF) != 0xFFFFFF;
        return inked;
    }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_oldBitmap;
    HFONT m_font;
    HGDIOBJ m_oldFont;
    uint32_t* m_pixels;
};

// 中文 in GBK and in Big5.
const char kGbkText[] = "\xD6\xD0\xCE\xC4";
const char kBig5Text[] = "\xA4\xA4\xA4\xE5";

TEST(TextOutCodePage, DrawsTwoByteText) {
    OffscreenDc target;
    EXPECT_NE(0, TextOutCodePage(target.Dc(), 2, 2, kGbkText, 4, 0));
    EXPECT_GT(target.CountInkedPixels(), 0);
}

TEST(TextOutCodePage, ConvertedPathReadsGbkOrBig5) {
    const struct {
        const char* bytes;
        int big5;
    } cases[] = {{kGbkText, 0}, {kBig5Text, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.big5 ? "Big5" : "GBK");
        OffscreenDc target;
        // The last argument picks the source encoding: 0 for GBK, 1 for Big5, matching each byte
        // string.
        EXPECT_NE(0, TextOutConverted(target.Dc(), 2, 2, c.bytes, 4, c.big5));
        EXPECT_GT(target.CountInkedPixels(), 0);
    }
}

TEST(TextOutCodePage, NothingToConvertDrawsNothing) {
    OffscreenDc target;
    // A zero byte count must return 0 and leave the bitmap white.
    EXPECT_EQ(0, TextOutConverted(target.Dc(), 2, 2, kGbkText, 0, 0));
    EXPECT_EQ(0, target.CountInkedPixels());
}

}  // namespace
