// The server's menu: loaded, owner-drawn, kept in step with the settings and tracked at the
// cursor with the exchange file's "menuUp" set meanwhile.
#include <string>

#include "../paint/OffscreenBitmap.h"
#include "../paint/WindowShot.h"
#include "BarWindowFixture_win.h"
#include "CommandIds.h"
#include "MainFrame_win.h"
#include "OwnerDrawMenu_win.h"
#include "ServerFonts_win.h"
#include "UiUtilities_win.h"

namespace {

// Adds a CMainFrame bound to the bar window that BarWindowTest creates, so the tests can reach the
// popups of the bar's menu.
class BarMenuTest : public BarWindowTest {
  protected:
    void SetUp() override {
        BarWindowTest::SetUp();
        // Attach needs the bar window, so it must follow the base SetUp. SetUp asserts that a menu
        // was loaded.
        m_frame.Attach(g_barWindow);
        ASSERT_NE(nullptr, m_frame.Menu());
    }
    void TearDown() override {
        // The frame is detached before the base TearDown destroys the window that the frame is
        // bound to.
        m_frame.Detach();
        BarWindowTest::TearDown();
    }

    // A BarMenu value is the popup's position in the top-level menu. GetSubMenu returns null for a
    // position that holds no popup.
    HMENU Popup(BarMenu menu) const { return GetSubMenu(m_frame.Menu(), static_cast<int>(menu)); }

    UINT ItemState(BarMenu menu, UINT id) const {
        return GetMenuState(Popup(menu), id, MF_BYCOMMAND);
    }

    CMainFrame m_frame;
};

// Set by the timer procedures below, which run inside the menu's own message loop.
std::string g_menuUpWhileOpen;
// Path of the exchange file that CloseMenuSoon reads while the menu is open.
std::string g_exchangePath;
// Key that CloseMenuSoon sends to the open menu. Zero means dismiss the menu instead.
UINT g_keyToPress = 0;

// A thread timer callback, run from inside the modal loop that TrackBarMenu enters. KillTimer
// comes first so it fires only once. "#32768" is the system's popup menu window class. VK_DOWN
// highlights the first item before the chosen key acts on it.
void CALLBACK CloseMenuSoon(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    char value[8] = {};
    GetPrivateProfileStringA(kExchangeSection, kImeKeyMenuUp, "", value, sizeof value,
                             g_exchangePath.c_str());
    g_menuUpWhileOpen = value;
    if (g_keyToPress != 0) {
        HWND menuWindow = FindWindowW(L"#32768", nullptr);
        PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menuWindow, WM_KEYDOWN, g_keyToPress, 0);
    } else {
        EndMenu();
    }
}

// Each checked item is owner-drawn and has a MenuItemRecord in dwItemData, holding its resource
// text with any key text after a tab, plus a parent. Position 2 of the input menu is a plain
// separator with no record.
TEST_F(BarMenuTest, EveryItemIsOwnerDrawnWithItsResourceText) {
    struct Case {
        BarMenu menu;
        int position;
        const char16_t* text;
    };
    const Case cases[] = {
        {BarMenu::Input, 0, u"Clear Chinese Input Buffer\tEsc"},
        {BarMenu::Input, 16, u"Toggle Chinese/Western Input Mode\tAlt+O,F12"},
        {BarMenu::Options, 14, u"Interface Preferences..."},
        {BarMenu::TrayBarShown, 2, u"Shutdown Zelta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_DATA;
        ASSERT_TRUE(GetMenuItemInfoW(Popup(c.menu), c.position, TRUE, &item));
        EXPECT_NE(0u, item.fType & MFT_OWNERDRAW);
        // dwItemData holds a pointer to the item's record. A null value means the item got no
        // record.
        const auto* record = reinterpret_cast<const MenuItemRecord*>(item.dwItemData);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(std::u16string(c.text), record->text);
        EXPECT_NE(nullptr, record->parent);
    }
    MENUITEMINFOW separator = {};
    separator.cbSize = sizeof separator;
    separator.fMask = MIIM_FTYPE | MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoW(Popup(BarMenu::Input), 2, TRUE, &separator));
    EXPECT_EQ(0u, separator.fType & MFT_OWNERDRAW);
    EXPECT_EQ(0u, separator.dwItemData);
}

// The first item of the input menu as it is drawn in each interface language, its file in the
// language's own code page: the picture holds the translation in the language's font, so a
// menu that decodes its texts through the wrong code page, or draws them in a font without
// their script, is caught whatever the system's code page.
TEST_F(BarMenuTest, ItemsAreDrawnInTheInterfaceLanguageAndItsFont) {
    struct Case {
        const char* name;
        int language;
        const char* file;
        std::string translation;  // in the file's code page
        const wchar_t* shown;
        HFONT font;
    };
    const UiFonts& fonts = ServerUiFonts();
    const Case cases[] = {
        {"Simplified", kUiChineseSimplified, "vendrasi.ini",
         "\xC7\xE5\xB3\xFD\xD6\xD0\xCE\xC4\xCA\xE4\xC8\xEB", L"清除中文输入", fonts.GbkFont()},
        {"Japanese", kUiJapanese, "vendrasi_Japanese.ini",
         "\x93\xFC\x97\xCD\x92\x86\x82\xCC\x95\xB6\x8E\x9A\x82\xF0\x8F\xC1\x8B\x8E",
         L"入力中の文字を消去", fonts.InterfaceScriptFont(932)},
        {"Korean", kUiKorean, "vendrasi_Korean.ini",
         "\xC0\xD4\xB7\xC2 \xC1\xDF\xC0\xCE \xB1\xDB\xC0\xDA \xC1\xF6\xBF\xEC\xB1\xE2",
         L"입력 중인 글자 지우기", fonts.InterfaceScriptFont(949)},
        {"English", kUiEnglish, "vendrasi_en.ini", "", L"Clear Chinese Input Buffer",
         static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))},
    };
    const std::string folder = m_dir.Folder();
    g_uiSettings.language.dataFolder = folder.c_str();
    MENUITEMINFOW item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_DATA;
    // One record is fetched once and redrawn under each language in turn, so the same item must
    // pick up each new language.
    ASSERT_TRUE(GetMenuItemInfoW(Popup(BarMenu::Input), 0, TRUE, &item));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.font);
        // The English case writes no file, so the item is expected to show its resource text.
        if (!c.translation.empty()) {
            m_dir.Write(c.file, "[UI_STR]\r\nClear Chinese Input Buffer=" + c.translation + "\r\n");
        }
        g_imeSettings[ImeIndex::ChnUI] = c.language;
        SetUiLanguage(g_uiSettings.language, c.language);

        // ShowsRendering compares only the pixels in the menu-text colour, so the background and
        // the highlight do not matter.
        const auto shot = DrawOwnerDrawnItem(g_barWindow, ID_CLEAR_INPUT, item.dwItemData);
        const COLORREF ink = GetSysColor(COLOR_MENUTEXT);
        EXPECT_TRUE(ShowsRendering(*shot, *RenderText(c.font, c.shown, ink), ink))
            << "the item does not show " << c.shown;
    }
}

TEST_F(BarMenuTest, MeasuringLeavesRoomForTheKeyTextAndTheCheckColumn) {
    MENUITEMINFOW item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_DATA;
    GetMenuItemInfoW(Popup(BarMenu::Input), 0, TRUE, &item);
    auto* record = reinterpret_cast<MenuItemRecord*>(item.dwItemData);
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    measure.itemID = ID_CLEAR_INPUT;
    measure.itemData = item.dwItemData;
    // The bar window's WM_MEASUREITEM handler fills itemWidth and itemHeight for the owner-drawn
    // item and stores the width in the record.
    SendMessageW(g_barWindow, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));

    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE label = {};
    GetTextExtentPoint32W(dc, L"Clear Chinese Input Buffer", 26, &label);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    const int keyWidth = record->parent->widestKeyText;
    EXPECT_GT(keyWidth, 0);
    // The width is label + 2.5 check widths + widest key text + 32, with integer division. For
    // example, label 150, check 15 (15*5/2=37) and key 40 give 259.
    EXPECT_EQ(
        static_cast<UINT>(label.cx + GetSystemMetrics(SM_CXMENUCHECK) * 5 / 2 + keyWidth + 32),
        measure.itemWidth);
    EXPECT_GT(measure.itemHeight, static_cast<UINT>(GetSystemMetrics(SM_CYMENUCHECK)));
    // The record keeps the measured width, so a later draw can use it without measuring again.
    EXPECT_EQ(static_cast<int>(measure.itemWidth), record->width);
}

TEST_F(BarMenuTest, ChecksAndEnablingFollowTheSettings) {
    // In Western mode, FullSize is checked but greyed and Clear Input is greyed, while the mode
    // toggle stays enabled. Clearing the settings lifts both the checks and the greying.
    g_imeSettings[ImeIndex::WesternMode] = 1;
    g_imeSettings[ImeIndex::FullSize] = 1;
    g_imeSettings[ImeIndex::AddSpaceInOutput] = 1;
    UpdateMenuChecks();
    EXPECT_EQ(UINT(MF_CHECKED | MF_GRAYED | MF_DISABLED),
              ItemState(BarMenu::Input, ID_FULL_SIZE) & (MF_CHECKED | MF_GRAYED | MF_DISABLED));
    EXPECT_NE(0u, ItemState(BarMenu::Input, ID_CLEAR_INPUT) & MF_GRAYED);
    EXPECT_NE(0u, ItemState(BarMenu::Options, ID_ADD_SPACE) & MF_CHECKED);
    EXPECT_EQ(0u, ItemState(BarMenu::Input, ID_TOGGLE_INPUT_MODE) & MF_GRAYED);

    g_imeSettings[ImeIndex::WesternMode] = 0;
    g_imeSettings[ImeIndex::FullSize] = 0;
    g_imeSettings[ImeIndex::AddSpaceInOutput] = 0;
    UpdateMenuChecks();
    EXPECT_EQ(0u, ItemState(BarMenu::Input, ID_FULL_SIZE) & (MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(0u, ItemState(BarMenu::Input, ID_CLEAR_INPUT) & MF_GRAYED);
    EXPECT_EQ(0u, ItemState(BarMenu::Options, ID_ADD_SPACE) & MF_CHECKED);
}

TEST_F(BarMenuTest, PopupsCarryTheirCommands) {
    // MenuHasCommand looks only in the menu it is given: the top-level menu alone returns 0 even
    // for a command that one of its popups holds.
    EXPECT_EQ(1, MenuHasCommand(Popup(BarMenu::Input), ID_TOGGLE_INPUT_MODE));
    EXPECT_EQ(1, MenuHasCommand(Popup(BarMenu::TrayBarHidden), ID_SHOW_TOOLBAR));
    EXPECT_EQ(0, MenuHasCommand(Popup(BarMenu::TrayBarHidden), ID_HIDE_TOOLBAR));
    EXPECT_EQ(0, MenuHasCommand(m_frame.Menu(), ID_TOGGLE_INPUT_MODE)) << "top level only";
}

TEST_F(BarMenuTest, TrackingSetsMenuUpMeanwhileAndPostsOnlyAChosenCommand) {
    // Showing the bar may post commands of its own, so the queue is drained before the cases.
    ShowControlBar();
    TakePostedCommands();
    g_exchangePath = m_dir.File(kExchangeFileName);
    struct Case {
        const char* name;
        UINT key;
        std::string posted;
    };
    const Case cases[] = {
        {"dismissed", 0, ""},
        {"first item chosen", VK_RETURN, std::to_string(ID_SHOW_TOOLBAR) + ";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_menuUpWhileOpen.clear();
        g_keyToPress = c.key;
        // With a null window the timer is a thread timer. The 200 ms delay lets TrackBarMenu open
        // the menu before CloseMenuSoon runs.
        SetTimer(nullptr, 0, 200, CloseMenuSoon);
        // TrackBarMenu returns 1 whether the menu was dismissed or an item was chosen. Only a
        // choice posts a WM_COMMAND, here the first item, ID_SHOW_TOOLBAR.
        EXPECT_EQ(1, TrackBarMenu(BarMenu::TrayBarHidden));
        EXPECT_EQ("1", g_menuUpWhileOpen);
        EXPECT_EQ("0", Exchange(kImeKeyMenuUp));
        EXPECT_EQ(c.posted, TakePostedCommands());
        // Closing the menu records lastPopupClose, which CellClickCommand uses to ignore the click
        // that closed a popup.
        EXPECT_NE(0u, g_ctrlBar.lastPopupClose);
    }
}

TEST_F(BarMenuTest, AMissingPopupIsNotTracked) {
    // For a BarMenu value with no popup, TrackBarMenu returns 0 and never writes menuUp, so the
    // key is still absent.
    EXPECT_EQ(0, TrackBarMenu(static_cast<BarMenu>(7)));
    EXPECT_EQ("<missing>", Exchange(kImeKeyMenuUp));
}

}  // namespace
