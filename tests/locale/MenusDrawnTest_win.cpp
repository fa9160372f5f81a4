// The server's menus in every interface language under this run's system code page: the
// symbol pane's two ("More..." and the options), opened from the real pane by a click, and
// every popup of the bar's menu. Each item is measured and drawn by the bar as a menu asks
// (for the pane's, while the menu is open), and the picture must hold, whole, the item's
// label as the table of interface texts gives it for the language, in the language's font,
// with no character drawn as a missing glyph.
#include <memory>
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

// The width of the popup `menu` as a menu makes it: that of its widest item.
int PopupWidth(HMENU menu) {
    int widest = 0;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_DATA | MIIM_ID;
        if (GetMenuItemInfoW(menu, position, TRUE, &item) && item.dwItemData != 0)
            widest = std::max(
                widest,
                static_cast<int>(
                    MeasureOwnerDrawnItem(g_barWindow, item.wID, item.dwItemData).itemWidth));
    }
    return widest;
}

std::string ItemFaults(HMENU menu, int position, int popupWidth) {
    MENUITEMINFOW item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_DATA | MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, position, TRUE, &item))
        return "item " + std::to_string(position) + " cannot be read\n";
    if ((item.fType & MFT_SEPARATOR) != 0)
        return "";
    if (item.dwItemData == 0)
        return "item " + std::to_string(position) + " is not drawn by the server\n";
    std::string faults;
    if (item.hSubMenu != nullptr) {
        for (int inner = 0; inner < GetMenuItemCount(item.hSubMenu); ++inner)
            faults += ItemFaults(item.hSubMenu, inner, PopupWidth(item.hSubMenu));
    }
    // The label: the key text after a tab is drawn apart, at the item's right edge.
    const auto* record = reinterpret_cast<const MenuItemRecord*>(item.dwItemData);
    const std::wstring text(reinterpret_cast<const wchar_t*>(record->text.c_str()));
    std::wstring english = text.substr(0, text.find(L'\t'));
    english.erase(english.find_last_not_of(L' ') + 1);  // as the language file's keys are
    std::wstring expected;
    if (!g_menuCheck.expected->Find(g_menuCheck.language->column,
                                    g_menuCheck.language->language == kUiChineseTraditional,
                                    english, expected))
        return faults + "'" + Utf8(english) + "' is not in the table of interface texts\n";
    const auto drawn = DrawOwnerDrawnItem(g_barWindow, item.wID, item.dwItemData, popupWidth);
    const COLORREF ink = GetSysColor(COLOR_MENUTEXT);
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
    const int width = PopupWidth(menu);
    for (int position = 0; position < g_menuCheck.items; ++position)
        g_menuCheck.faults += ItemFaults(menu, position, width);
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

class MenusDrawnTest : public BarWithEngineTest {
  protected:
    void SetUp() override {
        BarWithEngineTest::SetUp();
        m_frame.Attach(g_barWindow);  // which measures and draws the menus' items
        SymbolKey();
        ASSERT_TRUE(IsSymbolPaneShown());
        RECT client = {};
        GetClientRect(SymbolPane(), &client);
        m_cell = (client.bottom - 8) / 5;
        ASSERT_GT(m_expected.Count(), 0u);
        m_big5 = std::make_unique<LoadedBig5Fixture>(m_dir);
        ASSERT_TRUE(m_big5->IsWritten()) << m_big5->Error();
        g_menuCheck.expected = &m_expected;
    }

    // The interface language in effect, and the font its texts are expected in.
    void Use(const ShippedLanguage& language) {
        ASSERT_TRUE(UseShippedLanguage(m_dir, ZLT_TEST_LANGUAGES, language));
        g_menuCheck.language = &language;
        g_menuCheck.font = LanguageFont(language.language);
        ASSERT_NE(nullptr, g_menuCheck.font);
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
        m_big5.reset();
        m_frame.Detach();
        BarWithEngineTest::TearDown();
    }

    int m_cell = 0;
    CMainFrame m_frame;
    const ExpectedTexts m_expected{ZLT_TEST_EXPECTED_TEXTS};
    std::unique_ptr<LoadedBig5Fixture> m_big5;
    const TraditionalUiConverterInUse m_converter;
};

TEST_F(MenusDrawnTest, TheSymbolPanesMenusDrawTheirItemsInEveryInterfaceLanguage) {
    SCOPED_TRACE(testing::Message() << "system code page " << GetACP());
    for (const ShippedLanguage& language : ShippedLanguages()) {
        SCOPED_TRACE(language.name);
        Use(language);
        const OpenMenuCheck more = Open(SymbolMoreRect(m_cell));
        EXPECT_GE(more.items, 12);
        EXPECT_EQ("", more.faults) << "the More menu";
        const OpenMenuCheck options = Open(SymbolOptionsRect(m_cell));
        EXPECT_EQ(3, options.items);
        EXPECT_EQ("", options.faults) << "the options menu";
    }
}

// Every item of every popup of the bar's menu (input commands, options, guide, bar cells,
// the tray's two), with the items of their submenus.
TEST_F(MenusDrawnTest, TheBarsMenusDrawTheirItemsInEveryInterfaceLanguage) {
    SCOPED_TRACE(testing::Message() << "system code page " << GetACP());
    HMENU bar = m_frame.Menu();
    ASSERT_NE(nullptr, bar);
    for (const ShippedLanguage& language : ShippedLanguages()) {
        SCOPED_TRACE(language.name);
        Use(language);
        int items = 0;
        std::string faults;
        for (int popup = 0; popup < GetMenuItemCount(bar); ++popup) {
            HMENU menu = GetSubMenu(bar, popup);
            items += GetMenuItemCount(menu);
            const int width = PopupWidth(menu);
            for (int position = 0; position < GetMenuItemCount(menu); ++position)
                faults += ItemFaults(menu, position, width);
        }
        EXPECT_GT(items, 40);
        EXPECT_EQ("", faults);
    }
}

}  // namespace
