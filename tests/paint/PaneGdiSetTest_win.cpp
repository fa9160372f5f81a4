// The pane GDI set for each style, from the colour preferences file, and its save and
// restore around a preview.
#include <gtest/gtest.h>

#include "../common/TempFolder.h"
#include "ByteOrder.h"
#include "PaneGdiSet.h"
#include "UiFonts.h"

namespace {

// Reads back the colour a solid brush was made with.
COLORREF BrushColour(HBRUSH brush) {
    LOGBRUSH info{};
    GetObjectW(brush, sizeof info, &info);
    return info.lbColor;
}

// Reads back the LOGFONTW a font was created from, so its height can be checked.
LOGFONTW FontOf(HFONT font) {
    LOGFONTW info{};
    GetObjectW(font, sizeof info, &info);
    return info;
}

// True only when all eleven brushes, pens and fonts of the set exist.
bool AllMade(const PaneGdiObjects& o) {
    return o.keysBrush && o.candidateBrush && o.highlightBrush && o.forecastBrush &&
           o.frameBrush && o.pen && o.keysFont && o.forecastFont && o.candidateFont &&
           o.gbkFont && o.big5Font;
}

class PaneGdiSetTest : public testing::Test {
  protected:
    // Each test makes its own interface fonts for the sets it builds.
    PaneGdiSetTest() { m_fonts.CreateUiFonts(true); }

    // A whole preferences file with C2 = RGB(200, 100, 50), C5 = RGB(1, 2, 3), its keys font
    // changed by `damage`, cut to `size` bytes.
    std::string WritePrefs(size_t size, void (*damage)(std::vector<uint8_t>&) = nullptr) {
        ColorPrefs prefs;
        prefs.colors[2] = RGB(200, 100, 50);
        prefs.colors[5] = RGB(1, 2, 3);
        for (LogFontData& font : prefs.fonts) {
            font.lfHeight = -30;
            SetFaceName(font, u"Tahoma");
        }
        // The damage is applied to the full byte image before it is cut, so a short size can also
        // drop the damaged part.
        std::vector<uint8_t> bytes = WriteColorPrefs(prefs);
        if (damage)
            damage(bytes);
        // resize truncates, or pads with zero bytes when size is longer than the written image.
        bytes.resize(size);
        // The file is written into the fixture's folder under the fixed name, and the returned
        // string is what the sets are given as their file.
        return m_folder.Write(kColorPrefsFileName, std::string(bytes.begin(), bytes.end()));
    }

    UiFonts m_fonts;
    TempFolder m_folder;
};

TEST_F(PaneGdiSetTest, EachStyleMakesTheWholeSetInItsColours) {
    const struct {
        PaneStyle style;
        COLORREF keys;
        COLORREF highlight;
        COLORREF candidate;
    } cases[] = {
        {PaneStyle::Modern, RGB(245, 255, 245), RGB(215, 255, 145), RGB(245, 255, 245)},
        {PaneStyle::Classic, RGB(255, 255, 145), RGB(215, 255, 145), RGB(255, 255, 145)},
        {PaneStyle::Custom, RGB(200, 100, 50), RGB(227, 50, 25), RGB(1, 2, 3)},
    };
    // The built-in styles ignore the file's colours; Custom takes the keys from slot 2, the
    // candidates from slot 5 and derives the highlight from the keys colour.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        PaneGdiSet set(m_fonts, WritePrefs(kColorPrefsFileSize));
        EXPECT_EQ(1, set.CreatePaneGdiObjects(c.style, false));
        const PaneGdiObjects& o = set.Objects();
        ASSERT_TRUE(AllMade(o));
        EXPECT_EQ(c.keys, BrushColour(o.keysBrush));
        EXPECT_EQ(c.highlight, BrushColour(o.highlightBrush));
        EXPECT_EQ(c.candidate, BrushColour(o.candidateBrush));
        EXPECT_EQ(RGB(255, 240, 240), BrushColour(o.forecastBrush));
        // For Custom: 65% of -30 is -19.5, kept as -19.
        const int keysHeight = FontOf(o.keysFont).lfHeight;
        // 65% of the keys font, but never below the readable 16 pixels.
        EXPECT_EQ(c.style == PaneStyle::Custom ? -19 : 16, FontOf(o.forecastFont).lfHeight);
        EXPECT_EQ(c.style == PaneStyle::Custom ? -30 : 18, keysHeight);
        set.DeletePaneGdiObjects();
        EXPECT_EQ(nullptr, set.Objects().keysBrush);
        EXPECT_EQ(nullptr, set.Objects().big5Font);
    }
}

TEST_F(PaneGdiSetTest, CustomStyleFromAShortOrDamagedFile) {
    // Twenty-four bytes keep just the six colours, so the keys keep the file colour but fall back
    // to the height 18.
    const struct {
        const char* name;
        size_t size;
        void (*damage)(std::vector<uint8_t>&);
        COLORREF wantKeys;
        int wantKeysHeight;
    } cases[] = {
        {"no file", 0, nullptr, RGB(0, 255, 128), 18},
        {"colours only", 24, nullptr, RGB(200, 100, 50), 18},
        {"unterminated face and a giant height",
         kColorPrefsFileSize,
         [](std::vector<uint8_t>& bytes) {
             // Offset 24 is the first font record, just after the six 4-byte colours; in LOGFONT
             // layout the face name starts 28 bytes in, after five 32-bit fields and eight bytes,
             // and every unit is overwritten so none terminates it.
             for (int i = 0; i < kFaceNameUnits; ++i)
                 WriteLE16(&bytes[24 + 28 + 2 * i], u'Q');
             // The record's height, its first field, becomes the largest int; the expected keys
             // height is capped at kMaxStoredFontPixels.
             WriteLE32(&bytes[24], 0x7FFFFFFF);
         },
         RGB(200, 100, 50), kMaxStoredFontPixels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The path names a file in a fresh, empty folder, so nothing is read and the keys take the
        // fallback colour and height.
        const std::string path =
            c.size == 0 ? folder.File(kColorPrefsFileName) : WritePrefs(c.size, c.damage);
        PaneGdiSet set(m_fonts, path);
        set.CreatePaneGdiObjects(PaneStyle::Custom, false);
        ASSERT_TRUE(AllMade(set.Objects()));
        EXPECT_EQ(c.wantKeys, BrushColour(set.Objects().keysBrush));
        EXPECT_EQ(c.wantKeysHeight, FontOf(set.Objects().keysFont).lfHeight);
    }
}

TEST_F(PaneGdiSetTest, RestoreBringsBackTheSavedSetAndDropsThePreview) {
    PaneGdiSet set(m_fonts, WritePrefs(kColorPrefsFileSize));
    set.CreatePaneGdiObjects(PaneStyle::Classic, false);
    const HBRUSH classicBrush = set.Objects().keysBrush;
    set.SavePaneGdiSet(1);
    EXPECT_EQ(nullptr, set.Objects().keysBrush) << "the saved set is no longer live";
    EXPECT_EQ(OBJ_BRUSH, GetObjectType(classicBrush)) << "and still exists";

    set.CreatePaneGdiObjects(PaneStyle::Custom, false);
    const HBRUSH previewBrush = set.Objects().keysBrush;
    // While the custom preview is live, the gradient step comes from the file's colour variation.
    EXPECT_EQ(set.CustomPrefs().colorVariation, set.GradientStep());
    // Returns 1 when a saved set comes back; with nothing saved the later call returns 2.
    EXPECT_EQ(1, set.RestorePaneGdiSet(2));

    EXPECT_EQ(classicBrush, set.Objects().keysBrush);
    EXPECT_EQ(PaneStyle::Classic, set.Style());
    EXPECT_EQ(RGB(100, 0, 90), set.Colors().labelText) << "the text colours come back too";
    EXPECT_EQ(kBuiltInColorVariation, set.GradientStep());
    // GetObjectType gives 0 for a handle that no longer names an object.
    EXPECT_EQ(0u, GetObjectType(previewBrush)) << "the preview's set is deleted";
    EXPECT_EQ(2, set.RestorePaneGdiSet(2)) << "nothing saved any more";
}

TEST_F(PaneGdiSetTest, UiFontsAreDeletedOnce) {
    UiFonts fonts;
    fonts.CreateUiFonts(true);
    const HFONT gbk = fonts.GbkFont();
    // Taking the Unicode font passes it to the caller, so DeleteUiFonts leaves it alive and the
    // test deletes it at the end.
    const HFONT panes = fonts.TakeUnicodeFont();
    ASSERT_NE(nullptr, gbk);
    ASSERT_NE(nullptr, panes);
    // A partial delete drops the ANSI font but keeps the GBK font; only the full delete removes
    // it.
    fonts.DeleteUiFonts(false);
    EXPECT_EQ(gbk, fonts.GbkFont()) << "kept until everything goes";
    EXPECT_EQ(nullptr, fonts.AnsiFont());
    fonts.DeleteUiFonts(true);
    EXPECT_EQ(nullptr, fonts.GbkFont());
    EXPECT_EQ(0u, GetObjectType(gbk));
    EXPECT_EQ(OBJ_FONT, GetObjectType(panes)) << "the panes' font is theirs to delete";
    DeleteObject(panes);
}

}  // namespace
