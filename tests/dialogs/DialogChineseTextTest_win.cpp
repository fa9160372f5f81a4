// The Chinese that dialogs draw themselves (list items, grids) comes out as the same glyphs on
// any system code page: it is drawn in the interface's GBK font, whose character set reads the
// bytes, and never in the dialog's own font, which would read them in the system's code page.
// The wine tests run this once under a Chinese and once under an English system.
#include <gtest/gtest.h>
#include <windows.h>

#include "../paint/OffscreenBitmap.h"
#include "ChnDlg_win.h"
#include "MixedText.h"
#include "ServerFonts_win.h"

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 24;
constexpr char kZhongGuoGbk[] = "\xD6\xD0\xB9\xFA";  // 中国
constexpr wchar_t kZhongGuo[] = L"\u4E2D\u56FD";

TEST(DialogChineseText, GbkTextDrawsTheGlyphsOfTheInterfaceFont) {
    OffscreenBitmap drawn(kWidth, kHeight);
    // The dialog's own font: a Western one, as on a system whose code page is not 936.
    HGDIOBJ old = SelectObject(drawn.Dc(), GetStockObject(DEFAULT_GUI_FONT));
    MixedTextArgs args;
    args.text = kZhongGuoGbk;
    args.transparent = true;
    args.script = TextScript::Gbk;
    DrawMixedText(drawn.Dc(), DialogPaintContext(), args);
    SelectObject(drawn.Dc(), old);

    OffscreenBitmap expected(kWidth, kHeight);
    HFONT gbkFont = ServerUiFonts().GbkFont();
    ASSERT_NE(nullptr, gbkFont);
    old = SelectObject(expected.Dc(), gbkFont);
    SetBkMode(expected.Dc(), TRANSPARENT);
    TextOutW(expected.Dc(), 0, 0, kZhongGuo, 2);
    SelectObject(expected.Dc(), old);

    ASSERT_GT(expected.CountInked(), 0) << "the interface font has no glyphs for 中国";
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differing += drawn.Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(0, differing) << "中国 is not drawn as 中国 in the interface font";
}

}  // namespace
