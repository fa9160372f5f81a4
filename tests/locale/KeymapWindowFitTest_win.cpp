// The keymap window in every interface language under this run's system code page: its
// caption reads as the table of interface texts gives it and fits the caption bar beside the
// close button, the shipped picture fits its client area, and the window stands inside the
// work area.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "../dialogs/DialogTestSupport_win.h"
#include "../dialogs/EveryDialog_win.h"
#include "../paint/Big5TableFixture.h"
#include "ExpectedTexts_win.h"
#include "KeymapLayout.h"
#include "ShowKeymap_win.h"
#include "UiUtilities_win.h"

namespace {

// Room the caption bar needs beside its text: the close button, the system menu's icon and
// the gaps around them.
int CaptionRoomBesidesText() {
    return 2 * GetSystemMetrics(SM_CXSIZE) + 3 * GetSystemMetrics(SM_CXDLGFRAME) + 8;
}

int CaptionTextWidth(const std::wstring& caption) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return size.cx;
}

class KeymapWindowFitTest : public DialogTest {};

TEST_F(KeymapWindowFitTest, CaptionAndPictureFitInEveryInterfaceLanguage) {
    const ExpectedTexts expected(ZLT_TEST_EXPECTED_TEXTS);
    ASSERT_GT(expected.Count(), 0u);
    const std::string picture = std::string(ZLT_TEST_LANGUAGES) + "keymapPY.bmp";
    ASSERT_TRUE(CopyFileA(picture.c_str(), m_dir.File("keymapPY.bmp").c_str(), FALSE));
    const LoadedBig5Fixture big5(m_dir);
    ASSERT_TRUE(big5.IsWritten()) << big5.Error();
    const TraditionalUiConverterInUse converter;
    SCOPED_TRACE(testing::Message() << "system code page " << GetACP());
    RECT work = {};
    GetWorkArea(work, false);
    const AString englishCaption = KeymapCaption(false);
    const std::wstring english(englishCaption.GetString(),
                               englishCaption.GetString() + englishCaption.GetByteLength());
    for (const ShippedLanguage& language : ShippedLanguages()) {
        SCOPED_TRACE(language.name);
        ASSERT_TRUE(UseShippedLanguage(m_dir, ZLT_TEST_LANGUAGES, language));
        std::wstring caption;
        ASSERT_TRUE(expected.Find(language.column, language.language == kUiChineseTraditional,
                                  english, caption));
        auto keymap = std::make_unique<CShowKeymap>(nullptr);
        HWND window = keymap->Create();
        ASSERT_NE(nullptr, window);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        EXPECT_EQ(caption, std::wstring(reinterpret_cast<const wchar_t*>(Text(window).c_str())));
        RECT rect = {};
        GetWindowRect(window, &rect);
        EXPECT_LE(CaptionTextWidth(caption) + CaptionRoomBesidesText(), rect.right - rect.left)
            << Utf8(caption);
        RECT client = {};
        GetClientRect(window, &client);
        EXPECT_GE(client.right, 825) << "the picture's width";
        EXPECT_GE(client.bottom, 336) << "the picture's height";
        EXPECT_TRUE(rect.left >= work.left && rect.top >= work.top && rect.right <= work.right &&
                    rect.bottom <= work.bottom);
    }
}

}  // namespace
