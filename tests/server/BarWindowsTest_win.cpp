// The control bar, its tip and status panes and the tray icon, driven in this process.
#include <string>

#include "../paint/Big5TableFixture.h"
#include "../paint/OffscreenBitmap.h"
#include "../paint/WindowShot.h"
#include "BarCells.h"
#include "BarWindowFixture_win.h"
#include "MixedText.h"
#include "Panes_win.h"
#include "ServerEngineHost_win.h"
#include "ServerFonts_win.h"
#include "TrayIcon_win.h"
#include "UiUtilities_win.h"

namespace {

const std::string kToggle = std::to_string(ID_TOGGLE_INPUT_MODE) + ";";

TEST_F(BarWindowTest, ShowingAndHidingTheBarSwitchesModeOnlyWhenVisibilityChanges) {
    enum class Action { Show, Hide };
    struct Case {
        const char* name;
        bool visibleBefore;
        bool western;
        Action action;
        std::string posted;
        bool visibleAfter;
        const char* barUp;
    };
    const Case cases[] = {
        {"show hidden, western", false, true, Action::Show, kToggle, true, "1"},
        {"show hidden, chinese", false, false, Action::Show, "", true, "1"},
        {"show visible", true, true, Action::Show, "", true, "1"},
        {"hide visible, chinese", true, false, Action::Hide, kToggle, false, "0"},
        {"hide visible, western", true, true, Action::Hide, "", false, "0"},
        {"hide hidden", false, false, Action::Hide, "", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowWindow(g_barWindow, c.visibleBefore ? SW_SHOWNOACTIVATE : SW_HIDE);
        WriteImeCtrlBarUp(c.action == Action::Show ? 0 : 1);
        TakePostedCommands();
        g_imeSettings[ImeIndex::WesternMode] = c.western ? 1 : 0;
        EXPECT_TRUE(c.action == Action::Show ? ShowControlBar() : HideControlBar());
        EXPECT_EQ(c.posted, TakePostedCommands());
        EXPECT_EQ(c.visibleAfter, IsWindowVisible(g_barWindow) != FALSE);
        EXPECT_EQ(c.barUp, Exchange(kImeKeyCtrlBarUp));
    }
}

// A click on the tray icon shows or hides the bar, and leaves the input mode alone.
TEST_F(BarWindowTest, TrayClickTogglesTheBarWithoutSwitchingTheMode) {
    struct Case {
        bool visibleBefore;
        bool western;
    };
    const Case cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visibleBefore << " western " << c.western);
        ShowWindow(g_barWindow, c.visibleBefore ? SW_SHOWNOACTIVATE : SW_HIDE);
        g_imeSettings[ImeIndex::WesternMode] = c.western ? 1 : 0;
        g_ctrlBar.trayClicks[0] = g_ctrlBar.trayClicks[1] = 0;  // no click just before
        TakePostedCommands();
        SendMessageW(g_barWindow, WM_SRV_TRAYNOTIFY, 1, WM_LBUTTONDOWN);
        EXPECT_EQ("", TakePostedCommands());
        EXPECT_EQ(!c.visibleBefore, IsWindowVisible(g_barWindow) != FALSE);
        EXPECT_EQ(c.western ? 1 : 0, g_imeSettings[ImeIndex::WesternMode]);
    }
}

TEST_F(BarWindowTest, ShowingTheBarWritesTheFirstExchangeValuesOnce) {
    g_imeSettings[ImeIndex::WesternMode] = 0;
    ShowControlBar();
    EXPECT_EQ(std::to_string(reinterpret_cast<intptr_t>(g_barWindow)), Exchange(kImeKeyHwndMain));
    EXPECT_EQ("0", Exchange(kImeKeyMenuUp));
    WriteImeMenuUp(1);
    ShowWindow(g_barWindow, SW_HIDE);
    ShowControlBar();
    EXPECT_EQ("1", Exchange(kImeKeyMenuUp));
}

TEST_F(BarWindowTest, HitTestNamesTheCellUnderAScreenPoint) {
    struct Case {
        int x;
        int y;
        UINT want;
    };
    const Case cases[] = {
        {5, 5, BarCellFlag::Menu},
        {30, 10, BarCellFlag::InputMode},
        {110, 2, BarCellFlag::Preferences},
        {125, 10, BarCellFlag::Grip},
        {5, -3, 0},   // above the client area
        {-2, 5, 0},   // left of it
        {300, 5, 0},  // right of the bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        POINT point = {c.x, c.y};
        ClientToScreen(g_barWindow, &point);
        EXPECT_EQ(c.want, HitTestBarButton(g_barWindow, point));
    }
}

TEST_F(BarWindowTest, CellsShowTheirOffImageAndThePressedShift) {
    OffscreenBitmap bitmap(kBarWidth, kBarCellHeight);
    // A corner of the input-mode cell's square, beside its glyph: red for Chinese (中), blue
    // for Western (英).
    const POINT square = {22, 17};
    const COLORREF chineseMode = RGB(200, 40, 40);
    g_imeSettings[ImeIndex::WesternMode] = 0;
    PaintBarButtons(g_barWindow, bitmap.Dc(), 0);
    EXPECT_EQ(chineseMode, bitmap.Pixel(square.x, square.y));
    const COLORREF menuInside = bitmap.Pixel(1, 1);

    bitmap.Fill(RGB(255, 255, 255));
    g_imeSettings[ImeIndex::WesternMode] = 1;
    PaintBarButtons(g_barWindow, bitmap.Dc(), BarCellFlag::InputMode);
    EXPECT_EQ(RGB(30, 80, 190), bitmap.Pixel(square.x, square.y));
    EXPECT_EQ(RGB(255, 255, 255), bitmap.Pixel(10, 10)) << "only the asked cell is painted";

    // Pressed: the cell's frame shifted one pixel right and down.
    PaintBarButtons(g_barWindow, bitmap.Dc(), BarCellFlag::Menu | BarCellFlag::Pressed);
    EXPECT_EQ(bitmap.Pixel(0, 0), bitmap.Pixel(1, 1));
    EXPECT_NE(menuInside, bitmap.Pixel(1, 1));
}

TEST_F(BarWindowTest, StatusTextSizesThePaneAndAnEmptyTextHidesIt) {
    ShowStatusText(" \r\n\tno match");
    EXPECT_EQ("no match", g_ctrlBar.statusText);
    ASSERT_TRUE(IsWindowVisible(g_statusPane));
    RECT pane = {};
    GetWindowRect(g_statusPane, &pane);
    EXPECT_EQ(g_ctrlBar.statusSize.cx, pane.right - pane.left);
    EXPECT_EQ(g_ctrlBar.statusSize.cy, pane.bottom - pane.top);
    EXPECT_GE(g_ctrlBar.statusSize.cy, 17);
    EXPECT_GT(g_ctrlBar.statusSize.cx, 6);

    ShowStatusText("   ");
    EXPECT_FALSE(IsWindowVisible(g_statusPane));

    g_imeSettings[ImeIndex::ShowTip] = 0;
    ShowStatusTextW(L"tips are off");
    EXPECT_EQ("tips are off", g_ctrlBar.statusText);
    EXPECT_FALSE(IsWindowVisible(g_statusPane));
}

// The pane takes the size its text has where it is painted, in the pane's own device
// context: plain, mixed Chinese and Latin, and in the Western interface's GBK script.
TEST_F(BarWindowTest, StatusPaneTakesTheSizeOfItsTextAsPaintedThere) {
    constexpr uint32_t kStatusTextFlags = 1;
    constexpr int kStatusTextCell = 16;
    const struct {
        const char* text;
        int chineseUi;
    } cases[] = {
        {"no match", 1},
        {"\xBC\xF2\xC6\xB4: ng->g, iao->io, uang->ug", 1},
        {"\xB0\xB4\xBB\xD8\xB3\xB5\xBC\xFC.", 0},
        {"Wide WWW and narrow iii", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        g_imeSettings[ImeIndex::ChnUI] = c.chineseUi;
        ShowStatusText(c.text);
        ASSERT_TRUE(IsWindowVisible(g_statusPane));
        HDC dc = GetDC(g_statusPane);
        const SIZE text = DrawMixedTextSimple(
            dc, ServerTextContext(), c.text, kStatusTextFlags, kStatusTextCell, kStatusTextCell,
            c.chineseUi != 0 ? TextScript::Automatic : TextScript::Gbk);
        ReleaseDC(g_statusPane, dc);
        const UiSize want = StatusPaneSize({text.cx, text.cy});
        EXPECT_EQ(want.cx, g_ctrlBar.statusSize.cx);
        EXPECT_EQ(want.cy, g_ctrlBar.statusSize.cy);
    }
}

// The panes draw their own border: every pixel of the outer ring in the frame colour.
TEST_F(BarWindowTest, TheTipAndStatusPanesDrawTheirOneLineFrame) {
    ShowWindow(g_barWindow, SW_SHOWNOACTIVATE);
    RECT bar = {};
    GetWindowRect(g_barWindow, &bar);
    ShowStatusText("no match");
    ShowButtonTip(BarCellFlag::Grip, {bar.left + 125, bar.top + 5});
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    for (HWND pane : {g_statusPane, g_tipPane}) {
        SCOPED_TRACE(pane == g_statusPane ? "status pane" : "tip pane");
        ASSERT_TRUE(IsWindowVisible(pane));
        RedrawWindow(pane, nullptr, nullptr,
                     RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RECT outer = {};
        GetWindowRect(pane, &outer);
        const int right = outer.right - outer.left - 1;
        const int bottom = outer.bottom - outer.top - 1;
        HDC dc = GetWindowDC(pane);
        for (const POINT& at :
             {POINT{0, 0}, POINT{right, 0}, POINT{0, bottom}, POINT{right, bottom},
              POINT{right / 2, 0}, POINT{right / 2, bottom}, POINT{0, bottom / 2}}) {
            EXPECT_EQ(frame, GetPixel(dc, at.x, at.y)) << at.x << "," << at.y;
        }
        ReleaseDC(pane, dc);
    }
    ShowWindow(g_tipPane, SW_HIDE);
}

TEST_F(BarWindowTest, EngineHostTellsAndHidesTheStatusPane) {
    ServerEngineHost host;
    ShowStatusText("a tip");
    EXPECT_TRUE(host.IsStatusPaneVisible());
    host.HideStatusPane();
    EXPECT_FALSE(IsWindowVisible(g_statusPane));
    EXPECT_FALSE(host.IsStatusPaneVisible());
    EXPECT_EQ("a tip", g_ctrlBar.statusText);  // kept for the next showing
}

TEST_F(BarWindowTest, AClickOnTheStatusPaneHidesIt) {
    ShowStatusText("click me");
    ASSERT_TRUE(IsWindowVisible(g_statusPane));
    SendMessageW(g_statusPane, WM_SETCURSOR, reinterpret_cast<WPARAM>(g_statusPane),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_TRUE(IsWindowVisible(g_statusPane));
    SendMessageW(g_statusPane, WM_SETCURSOR, reinterpret_cast<WPARAM>(g_statusPane),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_FALSE(IsWindowVisible(g_statusPane));
}

// The engine sets the same tip at key after key; the pane takes it as shown only while it
// shows. Hidden in between, the same tip comes back at its size.
TEST_F(BarWindowTest, TheSameTipShowsAgainAfterThePaneWasHidden) {
    const struct {
        const char* how;
        void (*hide)();
    } cases[] = {
        {"by a click",
         [] {
             SendMessageW(g_statusPane, WM_SETCURSOR, reinterpret_cast<WPARAM>(g_statusPane),
                          MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
         }},
        {"by the engine", [] { ServerEngineHost().HideStatusPane(); }},
        {"by an empty tip", [] { ShowStatusText(""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ShowStatusText("the same tip");
        ASSERT_TRUE(IsWindowVisible(g_statusPane));
        c.hide();
        ASSERT_FALSE(IsWindowVisible(g_statusPane));
        ShowStatusText("the same tip");
        EXPECT_TRUE(IsWindowVisible(g_statusPane));
        RECT pane = {};
        GetWindowRect(g_statusPane, &pane);
        EXPECT_EQ(g_ctrlBar.statusSize.cx, pane.right - pane.left);
    }
}

// The work area is remembered between keys; a change the system announces to the bar is
// seen at once, not up to two seconds later.
TEST_F(BarWindowTest, AnAnnouncedWorkAreaChangeIsSeenAtOnce) {
    RECT before = {};
    GetWorkArea(before, false);
    RECT system = {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &system, 0));
    RECT smaller = system;
    smaller.bottom -= 40;
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &smaller, 0));
    SendMessageW(g_barWindow, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    RECT after = {};
    GetWorkArea(after, false);
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &system, 0);
    SendMessageW(g_barWindow, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_LE(after.bottom, smaller.bottom);
    EXPECT_LT(after.bottom, before.bottom);
    RECT restored = {};
    GetWorkArea(restored, false);
    EXPECT_EQ(before.bottom, restored.bottom);
}

TEST_F(BarWindowTest, TipNamesTheCellBelowTheBarAndIsTranslatedInAChineseInterface) {
    ShowWindow(g_barWindow, SW_SHOWNOACTIVATE);
    RECT bar = {};
    GetWindowRect(g_barWindow, &bar);
    ShowButtonTip(BarCellFlag::Grip, {bar.left + 125, bar.top + 5});
    EXPECT_EQ("Move Panel Position", g_ctrlBar.tipText);
    ASSERT_TRUE(IsWindowVisible(g_tipPane));
    RECT tip = {};
    GetWindowRect(g_tipPane, &tip);
    EXPECT_EQ(bar.bottom, tip.top);
    EXPECT_EQ(g_ctrlBar.tipSize.cx + kTipExtraWidth, tip.right - tip.left);

    // "Move Panel Position" in the interface-language file, in GBK.
    const std::string translated = "\xd2\xc6\xb6\xaf";
    g_uiSettings.language.iniPath =
        m_dir.Write("ui.ini", "[UI_STR]\r\nMove Panel Position=" + translated + "\r\n").c_str();
    g_imeSettings[ImeIndex::ChnUI] = 1;
    ShowButtonTip(BarCellFlag::Grip | BarCellFlag::Pressed, {bar.left + 125, bar.top + 5});
    EXPECT_EQ(translated, g_ctrlBar.tipText);

    ShowWindow(g_tipPane, SW_HIDE);
    ShowButtonTip(0, {bar.left, bar.top});
    EXPECT_FALSE(IsWindowVisible(g_tipPane)) << "no cell, no tip";
}

// The tip as the screen shows it: in the Chinese interfaces the translation drawn with the
// interface font of the language, for the Traditional one converted by the converter that the
// character data loads; in the English interface the cell's own text in the pane's font.
TEST_F(BarWindowTest, TheTipShowsTheTranslationInTheFontOfTheInterfaceLanguage) {
    // "Move Panel Position" = 移动工具栏, in GBK.
    g_uiSettings.language.iniPath =
        m_dir
            .Write("ui.ini",
                   "[UI_STR]\r\nMove Panel Position=\xD2\xC6\xB6\xAF\xB9\xA4\xBE\xDF\xC0\xB8\r\n")
            .c_str();
    const LoadedBig5Fixture big5(m_dir);
    ASSERT_TRUE(big5.IsWritten()) << big5.Error();

    constexpr COLORREF kTipInk = RGB(154, 0, 155);
    struct Case {
        const char* name;
        int language;
        HFONT font;
        const wchar_t* shown;
    } const cases[] = {
        {"Simplified", kUiChineseSimplified, ServerUiFonts().GbkFont(), L"移动工具栏"},
        {"Traditional", kUiChineseTraditional, ServerUiFonts().Big5Font(), L"移動工具欄"},
        {"English", kUiEnglish, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)),
         L"Move Panel Position"},
    };
    ShowWindow(g_barWindow, SW_SHOWNOACTIVATE);
    RECT bar = {};
    GetWindowRect(g_barWindow, &bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_imeSettings[ImeIndex::ChnUI] = c.language;
        g_uiSettings.language.effectiveLanguage = static_cast<int16_t>(c.language);
        ShowButtonTip(BarCellFlag::Grip, {bar.left + 125, bar.top + 5});
        ASSERT_TRUE(IsWindowVisible(g_tipPane));
        const auto shot = ShootClient(g_tipPane);
        const auto expected = RenderText(c.font, c.shown, kTipInk);
        EXPECT_TRUE(ShowsRendering(*shot, *expected, kTipInk))
            << "the tip does not show " << c.shown;
        ShowWindow(g_tipPane, SW_HIDE);
    }
}

// Traditional output switched on from the Simplified interface turns the interface
// Traditional: the status pane names the new output in full, in the Traditional font.
TEST_F(BarWindowTest, SwitchingToTraditionalOutputShowsItsWholeNameInTraditional) {
    // "Traditional Chinese Input" = 繁体中文输入, in GBK, in the file of both Chinese interfaces.
    m_dir.Write("vendrasi.ini",
                "[UI_STR]\r\nTraditional Chinese Input="
                "\xB7\xB1\xCC\xE5\xD6\xD0\xCE\xC4\xCA\xE4\xC8\xEB\r\n");
    const std::string folder = m_dir.Folder();
    g_uiSettings.language.dataFolder = folder.c_str();
    const LoadedBig5Fixture big5(m_dir);
    ASSERT_TRUE(big5.IsWritten()) << big5.Error();
    g_imeSettings[ImeIndex::ChnUI] = kUiChineseSimplified;
    SetUiLanguage(g_uiSettings.language, kUiChineseSimplified);
    ShowWindow(g_barWindow, SW_SHOWNOACTIVATE);

    SendMessageW(g_barWindow, WM_COMMAND, ID_TOGGLE_TRADITIONAL, 0);
    ASSERT_EQ(1, g_imeSettings[ImeIndex::FanTi]);
    ASSERT_EQ(kUiChineseTraditional, g_imeSettings[ImeIndex::ChnUI]);
    ASSERT_TRUE(IsWindowVisible(g_statusPane));
    const auto shot = ShootClient(g_statusPane);
    constexpr COLORREF kStatusInk = RGB(0, 0, 255);
    const auto expected = RenderText(ServerUiFonts().Big5Font(), L"繁體中文輸入", kStatusInk);
    EXPECT_TRUE(ShowsRendering(*shot, *expected, kStatusInk))
        << "the status pane does not show 繁體中文輸入 whole";
    SendMessageW(g_barWindow, WM_COMMAND, ID_TOGGLE_TRADITIONAL, 0);
}

TEST_F(BarWindowTest, RemovingTheTrayIconForgetsTheFirstExchangeValues) {
    InitImeDat(0);
    ASSERT_TRUE(g_exchangeFile.IsInitialised());
    SetTrayIcon(1);
    SetTrayIcon(0);
    EXPECT_FALSE(g_exchangeFile.IsInitialised());
}

}  // namespace
