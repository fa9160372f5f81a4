// The mixed-script painter drawing into an off-screen bitmap with the system's fonts: sizes
// that match the ink, both scripts on one baseline, colours and modes, Big5 conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "../common/TempFolder.h"
#include "GbkBig5Converter.h"
#include "ImeSettings.h"
#include "MixedText.h"
#include "OffscreenBitmap.h"
#include "PaneGdiSet.h"
#include "UiFonts.h"

namespace {

const char kZhongWen[] = "\xD6\xD0\xCE\xC4";  // 中文

// Fixture drawing into a 240 by 80 bitmap; the interface fonts are made once and shared by every
// test through s_fonts, while each test gets its own IME settings, bitmap and optional Latin font.
class MixedTextTest : public testing::Test {
  protected:
    // Runs once before the suite's first test, so every test reads the same UiFonts object;
    // TearDownTestSuite deletes it after the last.
    static void SetUpTestSuite() {
        s_fonts = new UiFonts;
        s_fonts->CreateUiFonts(true);
    }
    static void TearDownTestSuite() {
        delete s_fonts;
        s_fonts = nullptr;
    }

    MixedTextTest() : m_target(240, 80) {}
    // The destructor body runs before m_target is destroyed, so the Latin font can still be
    // deselected from a live context before it is deleted.
    ~MixedTextTest() override { DropLatinFont(); }

    // A Latin font of the given pixel height in the context.
    void UseLatinFont(int height) {
        // Dropping first keeps m_oldFont pointing at the context's own font; otherwise a second
        // call would save the previous Latin font as the one to restore, and that font would never
        // be deleted.
        DropLatinFont();
        // A negative height asks GDI for that character height rather than cell height; unsmoothed
        // glyphs keep the ink in text-colour pixels without blended edges.
        m_latinFont = CreateFontW(-height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                  NONANTIALIASED_QUALITY, 0, L"Tahoma");
        m_oldFont = SelectObject(m_target.Dc(), m_latinFont);
    }

    void DropLatinFont() {
        if (m_latinFont == nullptr)
            return;
        // A font still selected into a context cannot be deleted, so the saved font goes back in
        // first.
        SelectObject(m_target.Dc(), m_oldFont);
        DeleteObject(m_latinFont);
        m_latinFont = nullptr;
    }

    // Only fonts and IME settings are filled in; the pane and converter are set by the tests that
    // need them.
    TextPaintContext Context() const {
        TextPaintContext context;
        context.uiFonts = s_fonts;
        context.ime = &m_ime;
        return context;
    }

    // First and last row holding ink in the columns [left, right); nothing when empty.
    std::optional<std::pair<int, int>> InkRows(int left, int right) const {
        // Example: ink in rows 12 to 25 of the columns gives {12, 25}; the first inked row sets
        // both ends and each later inked row moves the second end.
        std::optional<std::pair<int, int>> rows;
        for (int y = 0; y < m_target.Height(); ++y) {
            if (m_target.CountInked(left, y, right, y + 1) == 0)
                continue;
            if (!rows)
                rows = {y, y};
            rows->second = y;
        }
        return rows;
    }
    // Scans from the right edge leftward and returns the first column with any non-white pixel, or
    // -1 for a blank bitmap.
    int LastInkColumn() const {
        for (int x = m_target.Width() - 1; x >= 0; --x)
            if (m_target.CountInked(x, 0, x + 1, m_target.Height()) > 0)
                return x;
        return -1;
    }

    static UiFonts* s_fonts;
    ImeSettings m_ime;
    OffscreenBitmap m_target;
    HFONT m_latinFont = nullptr;
    HGDIOBJ m_oldFont = nullptr;
};

// Out-of-class definition of the shared static; it is set only during the suite's set-up.
UiFonts* MixedTextTest::s_fonts = nullptr;

TEST_F(MixedTextTest, InterfaceFontsExistAndFollowTheHeightRules) {
    ASSERT_NE(nullptr, s_fonts->GbkFont());
    ASSERT_NE(nullptr, s_fonts->Big5Font());
    EXPECT_NE(nullptr, s_fonts->AnsiFont());
    EXPECT_GE(s_fonts->GbkFontHeight(), 15);
    EXPECT_GE(s_fonts->Big5FontHeight(), 16);
    EXPECT_GE(s_fonts->GbkLogFont().lfHeight, 16);
    EXPECT_GE(s_fonts->Big5LogFont().lfHeight, 18);
    EXPECT_GT(s_fonts->ScreenLogPixelsY(), 0);
}

TEST_F(MixedTextTest, BothScriptsShareOneLine) {
    // Built from the shared fonts with an empty preferences path, in the Modern style; the context
    // points at it so the pane-style cases have pane fonts.
    PaneGdiSet pane(*s_fonts, "");
    pane.CreatePaneGdiObjects(PaneStyle::Modern, true);
    TextPaintContext context = Context();
    context.pane = &pane;
    const struct {
        const char* name;
        int latinHeight;
        uint32_t flags;
    } cases[] = {
        // Outside pane style the line centres a 16-pixel cell: dialog and list fonts.
        {"dialog-sized Latin font", 14, 0},
        {"small Latin font", 11, 0},
        {"pane style, Latin font taller", 30, kMixedTextPaneStyle},
        {"pane style, Latin font shorter", 11, kMixedTextPaneStyle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so ink left by the previous case cannot stretch the measured rows.
        m_target.Fill(RGB(255, 255, 255));
        UseLatinFont(c.latinHeight);
        MixedTextArgs args;
        args.x = 4;
        args.y = 10;
        args.text = "HH\xD6\xD0";  // HH中
        args.script = TextScript::Gbk;
        // Leaves 4 pixels over the taller font: for example, with a Latin height of 30 and a GBK
        // font height of 16 the line is 34 pixels.
        args.lineHeight = std::max(c.latinHeight, s_fonts->GbkFontHeight()) + 4;
        args.flags = c.flags;
        const SIZE size = DrawMixedText(m_target.Dc(), context, args);
        SIZE latin{};
        // Measured in the selected Latin font, so column 4 + latin.cx splits the two H glyphs from
        // the GBK glyph; the second range ends at the returned width.
        GetTextExtentPoint32A(m_target.Dc(), "HH", 2, &latin);
        const auto hRows = InkRows(4, 4 + latin.cx);
        const auto zhongRows = InkRows(4 + latin.cx, 4 + size.cx);
        ASSERT_TRUE(hRows && zhongRows);
        // Capital H and 中 are both centred on the line: their middles meet within a few pixels.
        const int hMiddle = (hRows->first + hRows->second) / 2;
        const int zhongMiddle = (zhongRows->first + zhongRows->second) / 2;
        EXPECT_LE(std::abs(hMiddle - zhongMiddle), 4) << hMiddle << " vs " << zhongMiddle;
        // The GBK glyph must stay inside the line box, from y = 10 down to 10 plus the returned
        // height.
        EXPECT_GE(zhongRows->first, 10);
        EXPECT_LE(zhongRows->second, 10 + size.cy);
    }
}

TEST_F(MixedTextTest, ReturnedWidthEndsWhereTheInkEnds) {
    UseLatinFont(16);
    MixedTextArgs args;
    args.x = 4;
    args.y = 4;
    args.text = "Ab\xD6\xD0\xCE\xC4" "W";
    args.script = TextScript::Gbk;
    const SIZE size = DrawMixedText(m_target.Dc(), Context(), args);
    // The text ends in W, so the last ink is a Latin glyph's; the returned width may run at most 5
    // pixels past it.
    const int lastInk = LastInkColumn();
    EXPECT_LE(lastInk, 4 + size.cx);
    EXPECT_GT(lastInk, 4 + size.cx - 6) << "the width would leave a gap before the next text";

    // Measuring only must give the same size while leaving the freshly cleared bitmap blank.
    args.measureOnly = true;
    m_target.Fill(RGB(255, 255, 255));
    const SIZE measured = DrawMixedText(m_target.Dc(), Context(), args);
    EXPECT_EQ(size.cx, measured.cx);
    EXPECT_EQ(size.cy, measured.cy);
    EXPECT_EQ(0, m_target.CountInked());

    // The same text as UTF-16 through the wide entry point must measure the same as its GBK bytes.
    const SIZE wide = DrawMixedTextSimpleW(m_target.Dc(), Context(), L"Ab\u4E2D\u6587W", 0, 16,
                                           16, TextScript::Gbk);
    EXPECT_EQ(size.cx, wide.cx);
    EXPECT_EQ(size.cy, wide.cy);
}

TEST_F(MixedTextTest, EmptyTextDrawsNothing) {
    UseLatinFont(16);
    MixedTextArgs args;
    args.text = "";
    // With no characters the returned size is 0 by 0 and nothing is drawn.
    const SIZE size = DrawMixedText(m_target.Dc(), Context(), args);
    EXPECT_EQ(0, size.cx);
    EXPECT_EQ(0, size.cy);
    EXPECT_EQ(0, m_target.CountInked());
}

TEST_F(MixedTextTest, InverseAndTransparentBackgroundsAndTheColoursComeBack) {
    UseLatinFont(16);
    const struct {
        const char* name;
        bool inverse;
        bool transparent;
        COLORREF wantBackground;  // a blank pixel between the glyphs afterwards
    } cases[] = {
        {"opaque", false, false, RGB(255, 255, 255)},
        {"transparent", false, true, RGB(0, 255, 0)},
        {"inverse paints the text colour behind", true, true, RGB(0, 0, 128)},
    };
    // Each case starts from a green fill and the same text colour, background colour and mode, so
    // a pixel that stays green shows nothing was painted behind the glyphs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_target.Fill(RGB(0, 255, 0));
        HDC dc = m_target.Dc();
        SetTextColor(dc, RGB(0, 0, 128));
        SetBkColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, OPAQUE);
        MixedTextArgs args;
        args.x = 4;
        args.y = 4;
        // Dashes leave the top of each cell blank, so pixel (5, 5), just inside the origin at (4,
        // 4), shows what was painted behind the text.
        args.text = "- -";
        args.inverse = c.inverse;
        args.transparent = c.transparent;
        DrawMixedText(dc, Context(), args);
        EXPECT_EQ(c.wantBackground, m_target.Pixel(5, 5)) << "top-left of the first cell";
        // In every case the context's text colour, background colour and mode must be the ones set
        // before the call.
        EXPECT_EQ(RGB(0, 0, 128), GetTextColor(dc));
        EXPECT_EQ(RGB(255, 255, 255), GetBkColor(dc));
        EXPECT_EQ(OPAQUE, GetBkMode(dc));
    }
}

TEST_F(MixedTextTest, PaneStyleDrawsDigitsInTheLabelColour) {
    UseLatinFont(24);
    PaneGdiSet pane(*s_fonts, "");
    pane.CreatePaneGdiObjects(PaneStyle::Modern, true);
    TextPaintContext context = Context();
    context.pane = &pane;
    const COLORREF label = pane.Colors().labelText;
    const struct {
        const char* text;
        bool wantLabel;
    } cases[] = {{"8", true}, {">", true}, {"x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        m_target.Fill(RGB(255, 255, 255));
        SetTextColor(m_target.Dc(), RGB(0, 0, 0));
        MixedTextArgs args;
        args.x = 4;
        args.y = 4;
        args.text = c.text;
        args.flags = kMixedTextPaneStyle;
        DrawMixedText(m_target.Dc(), context, args);
        // CountInked here counts pixels that differ from the label colour, so subtracting from the
        // total leaves the pixels drawn in the label colour.
        const int labelPixels = m_target.Width() * m_target.Height() -
                                m_target.CountInked(0, 0, m_target.Width(), m_target.Height(), label);
        // In pane style the digit and the sign come out in the label colour and the letter does
        // not.
        EXPECT_EQ(c.wantLabel, labelPixels > 0);
        // The context's black text colour must be back after the call.
        EXPECT_EQ(RGB(0, 0, 0), GetTextColor(m_target.Dc()));
    }
}

TEST_F(MixedTextTest, GbkTextDrawnAsBig5IsConvertedFirst) {
    // The folder holds a conversion table with a single entry, and the converter is built on that
    // folder.
    TempFolder folder;
    std::string error;
    // 国 B9FA -> 國 B0EA.
    ASSERT_TRUE(SaveGbkBig5TableFile(folder.File("gbk2b5.bin"),
                                     {{MakeGbkCode(0xB9, 0xFA), MakeBig5Code(0xB0, 0xEA)}}, error));
    GbkBig5Converter converter(folder.Folder());
    TextPaintContext context = Context();
    context.converter = &converter;
    MixedTextArgs args;
    args.x = 4;
    args.y = 4;
    args.script = TextScript::Big5;

    // The GBK bytes are drawn with the Big5 script and gbkSource left as it is; the reference
    // draws the Big5 bytes directly with gbkSource off, into its own bitmap.
    args.text = "\xB9\xFA";
    DrawMixedText(m_target.Dc(), context, args);
    OffscreenBitmap reference(m_target.Width(), m_target.Height());
    args.text = "\xB0\xEA";
    args.gbkSource = false;
    DrawMixedText(reference.Dc(), context, args);

    // Guards against comparing two blank images, which would match without any glyph drawn.
    ASSERT_GT(reference.CountInked(), 0);
    // Pixel-for-pixel equality shows the GBK input went through the table before it was drawn.
    for (int y = 0; y < m_target.Height(); ++y)
        for (int x = 0; x < m_target.Width(); ++x)
            ASSERT_EQ(reference.Pixel(x, y), m_target.Pixel(x, y)) << x << "," << y;
}

// On a transparent background the painter draws rows of adjoining characters at once; the
// glyphs must land where drawing them one by one puts them, blanks and their underline too.
TEST_F(MixedTextTest, RowsOfCharactersLandWhereSingleCharactersDo) {
    PaneGdiSet pane(*s_fonts, "");
    pane.CreatePaneGdiObjects(PaneStyle::Modern, true);
    TextPaintContext context = Context();
    context.pane = &pane;
    // One reference bitmap serves both rounds; both bitmaps are refilled white at the start of
    // each.
    OffscreenBitmap reference(m_target.Width(), m_target.Height());
    for (const bool underline : {false, true}) {
        SCOPED_TRACE(underline ? "underlined" : "plain");
        // The underline argument is the loop variable, so the second round also checks the
        // underline under blanks.
        HFONT latin = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, underline, 0, ANSI_CHARSET, 0, 0,
                                  NONANTIALIASED_QUALITY, 0, L"Tahoma");
        for (OffscreenBitmap* bitmap : {&m_target, &reference}) {
            bitmap->Fill(RGB(255, 255, 255));
            SelectObject(bitmap->Dc(), latin);
            // Both contexts get a transparent background mode, so the one-by-one reference also
            // draws without painting cell backgrounds.
            SetBkMode(bitmap->Dc(), TRANSPARENT);
            SetTextColor(bitmap->Dc(), RGB(0, 0, 0));
        }
        MixedTextArgs args;
        args.x = 4;
        args.y = 4;
        args.text = "1\xD6\xD0\xCE\xC4 2ab\xD6\xD0 <x y>";
        args.flags = kMixedTextPaneStyle;
        args.transparent = true;  // drawn in rows
        DrawMixedText(m_target.Dc(), context, args);
        args.transparent = false;  // one by one, on the context's transparent background
        DrawMixedText(reference.Dc(), context, args);
        // The stock font goes back in before the Latin font is deleted, since a selected font
        // cannot be deleted.
        for (OffscreenBitmap* bitmap : {&m_target, &reference})
            SelectObject(bitmap->Dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(latin);

        ASSERT_GT(reference.CountInked(), 0);
        for (int y = 0; y < m_target.Height(); ++y)
            for (int x = 0; x < m_target.Width(); ++x)
                ASSERT_EQ(reference.Pixel(x, y), m_target.Pixel(x, y)) << x << "," << y;
    }
}

}  // namespace
