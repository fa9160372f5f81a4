// The symbol pane's two menus ("More..." and the options), opened from the real pane by a
// click, in every interface language under this run's system code page: while a menu is open
// each of its items is measured and drawn by the bar as the menu asks, and the picture must
// hold, whole, the item's text as the table of interface texts gives it for the language, in
// the language's font, with no character drawn as a missing glyph.
#include <string>
#include <vector>

#include "../dialogs/EveryDialog_win.h"
#include "../paint/Big5TableFixture.h"
#include "../paint/WindowShot.h"
#include "../server/BarWithEngineFixture_win.h"
#include "CodePage.h"
#include "ExpectedTexts_win.h"
#include "MainFrame_win.h"
#include "OwnerDrawMenu_win.h"
#include "ServerFonts_win.h"
#include "SymbolPaneLayout.h"

namespace {

// What the timer inside the menu's loop needs and what it finds.
struct OpenMenuCheck {
    const ExpectedTexts* expected = nullptr;
    const ShippedLanguage* language = nullptr;
    HFONT font = nullptr;
    int items = 0;
    std::string faults;
};
OpenMenuCheck g_menuCheck;

std::string ItemFaults(HMENU menu, int position) {
    MENUITEMINFOW item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_DATA | MIIM_ID;
    if (!GetMenuItemInfoW(menu, position, TRUE, &item) || item.dwItemData == 0)
        return "item " + std::to_string(position) + " is not drawn by the server\n";
    const auto* record = reinterpret_cast<const MenuItemRecord*>(item.dwItemData);
    const std::wstring english(reinterpret_cast<const wchar_t*>(record->text.c_str()));
    std::wstring expected;
    if (!g_menuCheck.expected->Find(g_menuCheck.language->column,
                                    g_menuCheck.language->language == kUiChineseTraditional,
                                    english, expected))
        return "'" + Utf8(english) + "' is not in the table of interface texts\n";
    const auto drawn = DrawOwnerDrawnItem(g_barWindow, item.wID, item.dwItemData);
    const COLORREF ink = GetSysColor(COLOR_MENUTEXT);
    std::string faults;
    const auto expectedDrawing = RenderText(g_menuCheck.font, expected, ink, drawn->Pixel(0, 0));
    if (!ShowsExactly(*drawn, *expectedDrawing))
        faults += "'" + Utf8(english) + "' does not show '" + Utf8(expected) + "' whole\n";
    const std::wstring missing = MissingGlyphs(g_menuCheck.font, expected);
    if (!missing.empty())
        faults += "'" + Utf8(english) + "': no glyph for '" + Utf8(missing) + "'\n";
    return faults;
}

void CALLBACK CheckOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    if (menuWindow == nullptr || !IsWindowVisible(menuWindow))
        return;
    KillTimer(nullptr, timer);
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    g_menuCheck.items = GetMenuItemCount(menu);
    for (int position = 0; position < g_menuCheck.items; ++position)
        g_menuCheck.faults += ItemFaults(menu, position);
    // A choice rather than a dismissal: the pane would take its next click as the one that
    // closed the menu.
    PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
}

// The font the menus draw a language's texts in.
HFONT LanguageFont(int language) {
    const UiFonts& fonts = ServerUiFonts();
    switch (language) {
        case kUiChineseSimplified:
            return fonts.GbkFont();
        case kUiChineseTraditional:
            return fonts.Big5Font();
        case kUiJapanese:
            return fonts.InterfaceScriptFont(kCodePageShiftJis);
        case kUiKorean:
            return fonts.InterfaceScriptFont(kCodePageKorean);
        default:
            return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
}

class SymbolMenusDrawnTest : public BarWithEngineTest {
  protected:
    void SetUp() override {
        BarWithEngineTest::SetUp();
        m_frame.Attach(g_barWindow);  // which measures and draws the menus' items
        SymbolKey();
        ASSERT_TRUE(IsSymbolPaneShown());
        RECT client = {};
        GetClientRect(SymbolPane(), &client);
        m_cell = (client.bottom - 8) / 5;
    }

    // Opens the menu of the button at `button` with a click, as the user does, and returns
    // what the timer found while it was open.
    OpenMenuCheck Open(const UiRect& button) {
        g_menuCheck.items = 0;
        g_menuCheck.faults.clear();
        SetTimer(nullptr, 0, 20, CheckOpenMenu);
        const LPARAM at =
            MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        SendMessageW(SymbolPane(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(SymbolPane(), WM_LBUTTONUP, 0, at);
        return g_menuCheck;
    }

    void TearDown() override {
        m_frame.Detach();
        BarWithEngineTest::TearDown();
    }

    int m_cell = 0;
    CMainFrame m_frame;
};

TEST_F(SymbolMenusDrawnTest, BothMenusDrawTheirItemsInEveryInterfaceLanguage) {
    const ExpectedTexts expected(ZLT_TEST_EXPECTED_TEXTS);
    ASSERT_GT(expected.Count(), 0u);
    const LoadedBig5Fixture big5(m_dir);
    ASSERT_TRUE(big5.IsWritten()) << big5.Error();
    const TraditionalUiConverterInUse converter;
    SCOPED_TRACE(testing::Message() << "system code page " << GetACP());
    g_menuCheck.expected = &expected;
    for (const ShippedLanguage& language : ShippedLanguages()) {
        SCOPED_TRACE(language.name);
        ASSERT_TRUE(UseShippedLanguage(m_dir, ZLT_TEST_LANGUAGES, language));
        g_menuCheck.language = &language;
        g_menuCheck.font = LanguageFont(language.language);
        ASSERT_NE(nullptr, g_menuCheck.font);
        const OpenMenuCheck more = Open(SymbolMoreRect(m_cell));
        EXPECT_GE(more.items, 12);
        EXPECT_EQ("", more.faults) << "the More menu";
        const OpenMenuCheck options = Open(SymbolOptionsRect(m_cell));
        EXPECT_EQ(3, options.items);
        EXPECT_EQ("", options.faults) << "the options menu";
    }
}

}  // namespace
