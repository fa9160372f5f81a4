// The input pane windows in this process, on the process-wide records that start-up would
// fill: an engine without dictionaries whose typed keys the tests set, and a host that
// records the keys a click injects instead of sending them to the desktop.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../common/TempFolder.h"
#include "../paint/Big5TableFixture.h"
#include "../paint/OffscreenBitmap.h"
#include "../paint/WindowShot.h"
#include "BarMessages_win.h"
#include "ChnChars.h"
#include "CommandIds.h"
#include "CtrlBarState_win.h"
#include "PaneChanges_win.h"
#include "PaneGdiSet.h"
#include "PanePaint_win.h"
#include "PaneState_win.h"
#include "Panes_win.h"
#include "RecordingEngineHost_win.h"
#include "ServerEngineHost_win.h"
#include "ServerFonts_win.h"
#include "ServerProtocol.h"
#include "ServerState_win.h"
#include "SymbolPaneLayout.h"
#include "SymbolPane_win.h"
#include "UiUtilities_win.h"

namespace {

// Pixels of exactly `colour` in `area`.
int CountColour(const OffscreenBitmap& shot, const RECT& area, COLORREF colour) {
    int count = 0;
    for (int y = std::max(0L, area.top); y < std::min<LONG>(area.bottom, shot.Height()); ++y)
        for (int x = std::max(0L, area.left); x < std::min<LONG>(area.right, shot.Width()); ++x)
            count += shot.Pixel(x, y) == colour;
    return count;
}

RECT WindowRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

class InputPanesTest : public testing::Test {
  protected:
    void SetUp() override {
        g_folders.server = m_dir.Folder();
        g_folders.data = m_dir.Folder();
        g_folders.user = m_dir.Folder();
        g_imeSettings = ImeSettings{};
        g_imeSettings[ImeIndex::useFloatPromptPane] = 1;
        g_uiSettings = UiSettings{};
        g_ctrlBar = CtrlBarState{};
        auto host = std::make_unique<RecordingEngineHost>();
        m_host = host.get();
        g_engineHost = std::move(host);
        g_engine = std::make_unique<CChnChars>(*g_engineHost, g_imeSettings);
        ASSERT_EQ(1, CreateInputPanes(GetModuleHandleW(nullptr), nullptr));
        GetWorkArea(m_work, false);
    }

    void TearDown() override {
        DestroyInputPanes();
        g_engine.reset();
        g_engineHost.reset();
        if (g_barWindow != nullptr) {
            DestroyWindow(g_barWindow);
            g_barWindow = nullptr;
        }
    }

    void TypeKeys(const char* keys) {
        g_engine->m_keys = keys;
        g_engine->m_caret = static_cast<int16_t>(g_engine->m_keys.GetByteLength());
        LayoutInputPane(0);
    }

    // Three candidates "ab", "cd" and "ef" on one page, painted at once unless not `paint`.
    void ShowThreeCandidates(bool paint = true) {
        CandidatePaneTexts& texts = g_engineHost->PaneTexts();
        texts.Clear();
        const char* const labels[] = {"", " 2 ", " 3 "};
        const char* const words[] = {"ab", "cd", "ef"};
        for (int i = 0; i < 3; ++i) {
            texts.labels.Add(labels[i]);
            texts.texts.Add(words[i]);
        }
        LayoutCandidatePanes("ab 2 cd 3 ef", 0, 0, 0, 0);
        if (paint)
            UpdateWindow(g_paneState.choices[0]);
    }

    TempFolder m_dir;
    RecordingEngineHost* m_host = nullptr;
    RECT m_work = {};
};

TEST_F(InputPanesTest, CreatesHiddenDisabledPanesWithTheirIds) {
    struct Pane {
        HWND window;
        const wchar_t* name;
        const wchar_t* className;
        int id;
    };
    const PaneState& s = g_paneState;
    const Pane panes[] = {
        {s.keys, L"Keys", L"InputPane", 153},
        {s.arrow, L"Arrow_Indicator", L"InputPane", 51},
        {s.choices[0], L"Choice0", L"InputPane", 0},
        {s.choices[9], L"Choice9", L"InputPane", 9},
        {s.forecast, L"ZiCi_Forecast", L"InputPane4", 102},
    };
    for (const Pane& pane : panes) {
        SCOPED_TRACE(testing::Message() << pane.id);
        ASSERT_NE(nullptr, pane.window);
        wchar_t text[32] = {};
        GetWindowTextW(pane.window, text, 32);
        EXPECT_EQ(std::wstring(pane.name), text);
        GetClassNameW(pane.window, text, 32);
        EXPECT_EQ(std::wstring(pane.className), text);
        EXPECT_EQ(pane.id, GetWindowLongPtrW(pane.window, GWLP_USERDATA));
        const LONG_PTR style = GetWindowLongPtrW(pane.window, GWL_STYLE);
        EXPECT_TRUE(style & WS_DISABLED);
        EXPECT_FALSE(style & WS_VISIBLE);
        EXPECT_TRUE(GetWindowLongPtrW(pane.window, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    }
}

TEST_F(InputPanesTest, PanesStandUnderTheCaretOrAboveItNearTheBottom) {
    struct Case {
        const char* what;
        POINT caret;
        bool flipped;
    } const cases[] = {
        {"middle", {200, 200}, false},
        {"near the bottom", {200, m_work.bottom - 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_ctrlBar.lastCaret = c.caret;
        TypeKeys("ni");
        ShowThreeCandidates();
        const RECT keys = WindowRect(g_paneState.keys);
        const RECT bar = WindowRect(g_paneState.choices[0]);
        EXPECT_TRUE(IsWindowVisible(g_paneState.keys));
        EXPECT_TRUE(IsWindowVisible(g_paneState.choices[0]));
        EXPECT_EQ(c.caret.x - 12, keys.left);
        EXPECT_EQ(c.caret.x - 12, bar.left);
        if (c.flipped) {
            EXPECT_EQ(c.caret.y - 24, keys.top);
            EXPECT_EQ(keys.top, bar.bottom);
        } else {
            EXPECT_EQ(c.caret.y + 24, keys.top);
            EXPECT_EQ(keys.bottom, bar.top);
        }
    }
}

// A caret message moves the panes as the layout placed them: the candidate pane lines up with
// the keys pane under the caret, and stands under the caret when no keys pane shows (it stood
// at the screen's top-left corner).
TEST_F(InputPanesTest, ACaretMessageMovesTheCandidatePaneUnderTheCaret) {
    const struct {
        const char* what;
        const char* keys;
    } cases[] = {{"keys pane shown", "ni"}, {"keys pane hidden", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_ctrlBar.lastCaret = {200, 200};
        TypeKeys(c.keys);
        ShowThreeCandidates();
        ASSERT_EQ(c.keys[0] != '\0', g_paneState.keysShown);
        ASSERT_TRUE(g_paneState.candidatesShown);
        OnBarCaretPos(MAKELONG(300, 0), MAKELONG(0, 250));
        const RECT bar = WindowRect(g_paneState.choices[0]);
        EXPECT_EQ(300 - 12, bar.left);
        if (g_paneState.keysShown)
            EXPECT_EQ(WindowRect(g_paneState.keys).bottom, bar.top);
        else
            EXPECT_EQ(250 + 24, bar.top);
    }
}

TEST_F(InputPanesTest, WithoutACaretThePanesStandAboveTheBar) {
    g_barWindow = CreateWindowW(L"STATIC", L"", WS_POPUP, 300, 400, 134, 26, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(nullptr, g_barWindow);
    g_paneState.noCaret = true;
    TypeKeys("ni");
    const RECT keys = WindowRect(g_paneState.keys);
    EXPECT_EQ(300 + 4 - 12, keys.left);
    EXPECT_EQ(400 - 58 + 24, keys.top);
}

// A key that leaves the keys pane's place and size as they were does not move it; yet a pane
// that something else hid or covered meanwhile is shown and raised again. A window above that
// covers none of it is left above: the picture is the same either way.
TEST_F(InputPanesTest, AnUnchangedPaneComesBackWhenHiddenOrCoveredMeanwhile) {
    HWND cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC",
                                 L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, cover);
    enum class Other { HidesThePane, Covers, StandsBeside };
    const struct {
        const char* what;
        Other other;
    } cases[] = {{"hidden", Other::HidesThePane},
                 {"covered by another topmost window", Other::Covers},
                 {"another topmost window above, beside it", Other::StandsBeside}};
    const auto isAbove = [&cover](HWND pane) {
        for (HWND above = GetWindow(pane, GW_HWNDPREV); above != nullptr;
             above = GetWindow(above, GW_HWNDPREV)) {
            if (above == cover)
                return true;
        }
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_ctrlBar.lastCaret = {200, 200};
        TypeKeys("ni");
        const HWND keys = g_paneState.keys;
        const RECT placed = WindowRect(keys);
        if (c.other == Other::HidesThePane) {
            ShowWindow(keys, SW_HIDE);
        } else {
            const int left = c.other == Other::Covers ? placed.left : placed.right + 1;
            SetWindowPos(cover, HWND_TOPMOST, left, placed.top, 50, 30,
                         SWP_NOACTIVATE | SWP_SHOWWINDOW);
            ASSERT_EQ(cover, GetWindow(keys, GW_HWNDPREV));
        }
        TypeKeys("ni");
        EXPECT_TRUE(IsWindowVisible(keys));
        EXPECT_EQ(c.other == Other::StandsBeside, isAbove(keys));
        const RECT now = WindowRect(keys);
        EXPECT_TRUE(EqualRect(&placed, &now));
        ShowWindow(cover, SW_HIDE);
    }
    DestroyWindow(cover);
}

// Whatever a key changes about a pane (its size, its place or only its texts), all of it is
// asked to be painted, by the move or by the layout, and one paint leaves nothing asked.
TEST_F(InputPanesTest, AChangedPaneIsPaintedWholeOnce) {
    const auto isWhollyInvalid = [](HWND pane) {
        RECT client = {};
        GetClientRect(pane, &client);
        HRGN asked = CreateRectRgn(0, 0, 0, 0);
        HRGN whole = CreateRectRgnIndirect(&client);
        const bool whollyAsked =
            GetUpdateRgn(pane, asked, FALSE) != NULLREGION && EqualRgn(asked, whole) != FALSE;
        DeleteObject(asked);
        DeleteObject(whole);
        return whollyAsked;
    };
    const struct {
        const char* what;
        const char* keysBefore;
        const char* keysAfter;
        POINT caretAfter;
    } cases[] = {{"grows", "ni", "nihao", {200, 200}},
                 {"keeps its size and place", "ni", "ni", {200, 200}},
                 {"moves", "ni", "ni", {260, 230}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_ctrlBar.lastCaret = {200, 200};
        TypeKeys(c.keysBefore);
        ShowThreeCandidates();
        const HWND panes[] = {g_paneState.keys, g_paneState.choices[0]};
        for (HWND pane : panes)
            UpdateWindow(pane);
        g_ctrlBar.lastCaret = c.caretAfter;
        TypeKeys(c.keysAfter);
        ShowThreeCandidates(false);
        for (HWND pane : panes) {
            EXPECT_TRUE(isWhollyInvalid(pane));
            UpdateWindow(pane);
            EXPECT_FALSE(GetUpdateRect(pane, nullptr, FALSE));
        }
    }
}

// What the panes' windows show: each one's place, size and visibility.
struct PanesOnScreen {
    std::vector<RECT> rects;
    std::vector<bool> shown;

    static PanesOnScreen Now() {
        PanesOnScreen now;
        const PaneState& s = g_paneState;
        for (HWND pane : {s.keys, s.choices[0], s.choices[1], s.arrow, s.forecast}) {
            now.rects.push_back(WindowRect(pane));
            now.shown.push_back(IsWindowVisible(pane) != FALSE);
        }
        return now;
    }
    bool operator==(const PanesOnScreen& other) const {
        for (size_t i = 0; i < rects.size(); ++i) {
            if (!EqualRect(&rects[i], &other.rects[i]))
                return false;
        }
        return shown == other.shown;
    }
};

// Gathered while a key is answered, the panes' changes are made afterwards, in order, to the
// same end as when each is made at once; meanwhile the windows stay, while the questions
// about them answer as if the changes were made. A message box's loop finds them made.
TEST_F(InputPanesTest, ChangesGatheredForAKeyEndAsWhenMadeAtOnce) {
    g_imeSettings[ImeIndex::useZiCiForecast] = 1;
    const auto forecast = [](bool shown) {
        g_engine->m_forecastItems.RemoveAll();
        if (shown)
            g_engine->m_forecastItems.Add("ab");
        g_engine->m_forecastShown = shown ? 1 : 0;
        LayoutForecastPane();
    };
    const struct {
        const char* what;
        std::function<void()> before;
        std::function<void()> key;
        bool choicesShownAfter;
    } cases[] = {
        {"shown and grown", [] {},
         [&] {
             TypeKeys("ni");
             ShowThreeCandidates(false);
             forecast(true);
         },
         true},
        {"hidden",
         [&] {
             TypeKeys("ni");
             ShowThreeCandidates();
             forecast(true);
         },
         [&] {
             TypeKeys("");
             LayoutCandidatePanes("", 0, 0, 0, 0);
             forecast(false);
         },
         false},
        {"shown and hidden again", [&] { TypeKeys("ni"); },
         [&] {
             ShowThreeCandidates(false);
             TypeKeys("nihao");
             LayoutCandidatePanes("", 0, 0, 0, 0);
         },
         false},
        {"hidden and shown again elsewhere",
         [&] {
             TypeKeys("ni");
             ShowThreeCandidates();
         },
         [&] {
             RepositionInputPanes(1);
             g_ctrlBar.lastCaret = {260, 230};
             TypeKeys("nihao");
             ShowThreeCandidates(false);
             RepositionInputPanes(0);
         },
         true},
        {"row mode", [] { g_imeSettings[ImeIndex::PromptParallelSel] = 1; },
         [&] {
             TypeKeys("ni");
             ShowThreeCandidates(false);
             RepaintChoicePanes();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = [&] {
            g_imeSettings[ImeIndex::PromptParallelSel] = 0;
            g_ctrlBar.lastCaret = {200, 200};
            TypeKeys("");
            LayoutCandidatePanes("", 0, 0, 0, 0);
            forecast(false);
            c.before();
        };
        start();
        c.key();
        const PanesOnScreen atOnce = PanesOnScreen::Now();
        start();
        const PanesOnScreen before = PanesOnScreen::Now();
        {
            const PaneChangesAfterAnswer gathered;
            c.key();
            EXPECT_TRUE(PanesOnScreen::Now() == before);
            EXPECT_EQ(c.choicesShownAfter, IsFirstChoicePaneVisible());
            // The key is answered early only while changes wait.
            EXPECT_TRUE(ArePaneChangesPending());
        }
        EXPECT_FALSE(ArePaneChangesPending());
        EXPECT_TRUE(PanesOnScreen::Now() == atOnce);
        EXPECT_EQ(c.choicesShownAfter, IsWindowVisible(g_paneState.choices[0]) != FALSE);
    }
    // Made at once while one holds the gathering off, and gathered again after it.
    g_imeSettings[ImeIndex::PromptParallelSel] = 0;
    TypeKeys("");
    {
        const PaneChangesAfterAnswer gathered;
        TypeKeys("ni");
        EXPECT_FALSE(IsWindowVisible(g_paneState.keys));
        {
            const PaneChangesAtOnce atOnce;
            EXPECT_TRUE(IsWindowVisible(g_paneState.keys));
            TypeKeys("");
            EXPECT_FALSE(IsWindowVisible(g_paneState.keys));
        }
        TypeKeys("ni");
        EXPECT_FALSE(IsWindowVisible(g_paneState.keys));
    }
    EXPECT_TRUE(IsWindowVisible(g_paneState.keys));
    forecast(false);
}

// Counts the window-system moves (a show or a hide is one too) of the keys pane and the first
// candidate pane while it lives: each one's procedure is wrapped for the scope.
class PaneMoveCount {
  public:
    PaneMoveCount() {
        for (size_t i = 0; i < std::size(s_counts); ++i) {
            s_counts[i] = 0;
            s_procs[i] = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(Pane(i), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Counting)));
        }
    }
    ~PaneMoveCount() {
        for (size_t i = 0; i < std::size(s_counts); ++i)
            SetWindowLongPtrW(Pane(i), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_procs[i]));
    }
    PaneMoveCount(const PaneMoveCount&) = delete;
    PaneMoveCount& operator=(const PaneMoveCount&) = delete;
    int Keys() const { return s_counts[0]; }
    int Choices() const { return s_counts[1]; }

  private:
    static HWND Pane(size_t i) { return i == 0 ? g_paneState.keys : g_paneState.choices[0]; }
    static LRESULT CALLBACK Counting(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        const size_t i = window == Pane(0) ? 0 : 1;
        if (message == WM_WINDOWPOSCHANGING)
            ++s_counts[i];
        return CallWindowProcW(s_procs[i], window, message, wParam, lParam);
    }
    static inline int s_counts[2] = {};
    static inline WNDPROC s_procs[2] = {};
};

// Every move costs the window system a round of work: a key moves each pane once at most,
// however many layouts show, size and place it on the way.
TEST_F(InputPanesTest, AKeyMovesEachPaneOnceAtMost) {
    const struct {
        const char* what;
        std::function<void()> before;
        std::function<void()> key;
    } cases[] = {
        {"the first letter after the panes were hidden, at another caret",
         [&] {
             TypeKeys("ni");
             ShowThreeCandidates();
             RepositionInputPanes(1);
             g_ctrlBar.lastCaret = {260, 230};
         },
         [&] {
             TypeKeys("n");
             ShowThreeCandidates(false);
             RepositionInputPanes(0);
         }},
        {"a letter that widens both panes",
         [&] {
             TypeKeys("ni");
             ShowThreeCandidates();
         },
         [&] {
             TypeKeys("nih");
             LayoutCandidatePanes("abc 2 cd 3 ef", 0, 0, 0, 0);
             RepositionInputPanes(0);
         }},
        {"a letter as the caret moves",
         [&] {
             TypeKeys("ni");
             ShowThreeCandidates();
             g_ctrlBar.lastCaret = {300, 260};
         },
         [&] {
             TypeKeys("nih");
             ShowThreeCandidates(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_ctrlBar.lastCaret = {200, 200};
        c.before();
        const PaneMoveCount moves;
        {
            const PaneChangesAfterAnswer gathered;
            c.key();
        }
        EXPECT_TRUE(IsWindowVisible(g_paneState.keys));
        EXPECT_TRUE(IsWindowVisible(g_paneState.choices[0]));
        EXPECT_LE(moves.Keys(), 1);
        EXPECT_LE(moves.Choices(), 1);
        TypeKeys("");
        LayoutCandidatePanes("", 0, 0, 0, 0);
    }
}

TEST_F(InputPanesTest, AToneDigitWidensTheKeysPaneByItsMark) {
    g_ctrlBar.lastCaret = {200, 200};
    TypeKeys("ni");
    const RECT plain = WindowRect(g_paneState.keys);
    TypeKeys("ni3");
    const RECT toned = WindowRect(g_paneState.keys);
    EXPECT_EQ(3, g_paneState.tone);
    EXPECT_EQ(2, g_paneState.visibleLength);
    const int textHeight = g_paneState.keysSize.height - 6;
    EXPECT_EQ(ToneMarkWidth(textHeight), (toned.right - toned.left) - (plain.right - plain.left));
}

TEST_F(InputPanesTest, EmptyKeysAndLineHideThePanes) {
    g_ctrlBar.lastCaret = {200, 200};
    TypeKeys("ni");
    ShowThreeCandidates();
    TypeKeys("");
    LayoutCandidatePanes("", 0, 0, 0, 0);
    EXPECT_FALSE(IsWindowVisible(g_paneState.keys));
    EXPECT_FALSE(IsWindowVisible(g_paneState.choices[0]));
    EXPECT_FALSE(g_paneState.keysShown);
    EXPECT_FALSE(g_paneState.candidatesShown);
}

TEST_F(InputPanesTest, MeasuringOnlyReturnsTheWidthAndMovesNothing) {
    g_ctrlBar.lastCaret = {200, 200};
    const RECT before = WindowRect(g_paneState.choices[0]);
    const int width = LayoutCandidatePanes("ab 2 cd", 0x01000000, 0, 0, 0);
    EXPECT_EQ(SingleBarSize(g_paneState.lineExtent).cx, width);
    EXPECT_GT(width, 35);
    EXPECT_FALSE(IsWindowVisible(g_paneState.choices[0]));
    const RECT after = WindowRect(g_paneState.choices[0]);
    EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(InputPanesTest, ALeftClickInjectsTheKeyOfTheCandidateUnderIt) {
    g_ctrlBar.lastCaret = {200, 200};
    TypeKeys("ab");
    ShowThreeCandidates();
    const PaneState& s = g_paneState;
    ASSERT_GT(s.paintedLine.cx, 0);
    const int end = s.textStart + s.paintedLine.cx;
    struct Case {
        const char* what;
        int x;
        int pages;
        int vk;
    } const cases[] = {
        {"first", s.textStart + 1, 1, VK_SPACE},
        {"last", end - 1, 1, '3'},
        {"right of the text, one page", end + 5, 1, '3'},
        {"right of the text, more pages", end + 5, 2, VK_OEM_PERIOD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_host->injected.clear();
        g_engine->m_pageCount = c.pages;
        SendMessageW(s.choices[0], WM_LBUTTONUP, 0, MAKELPARAM(c.x, 2));
        const std::vector<InjectedKey> want = {
            {c.vk, static_cast<int>(SCAN_CANDIDATE_CLICK), kKeyInputExtended},
            {c.vk, static_cast<int>(SCAN_CANDIDATE_CLICK), kKeyInputExtended | kKeyInputKeyUp}};
        EXPECT_EQ(want, m_host->injected);
    }
}

TEST_F(InputPanesTest, ARightClickOpensTheBarMenuAndChoosesNothing) {
    g_barWindow = CreateWindowW(L"STATIC", L"", WS_POPUP, 300, 400, 134, 26, nullptr, nullptr,
                                nullptr, nullptr);
    ShowThreeCandidates();
    for (HWND pane : {g_paneState.keys, g_paneState.choices[0], g_paneState.forecast}) {
        SendMessageW(pane, WM_SETCURSOR, reinterpret_cast<WPARAM>(pane),
                     MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN));
        MSG message = {};
        ASSERT_TRUE(PeekMessageW(&message, g_barWindow, WM_COMMAND, WM_COMMAND, PM_REMOVE));
        EXPECT_EQ(ID_CUSTOMBAR_MENU, static_cast<int>(LOWORD(message.wParam)));
    }
    EXPECT_TRUE(m_host->injected.empty());
}

TEST_F(InputPanesTest, TheFirstCandidateMarkFollowsTheInterfaceLanguage) {
    g_ctrlBar.lastCaret = {200, 200};
    ShowThreeCandidates();
    RECT client = {};
    GetClientRect(g_paneState.choices[0], &client);
    // The mark's point-left triangle, 6 rows into the 12-row mark, centred in the pane.
    const int markX = 2 + 4;
    const int markY = (client.bottom - 12) / 2 + 6;
    struct Case {
        int chnUi;
        COLORREF want;
    } const cases[] = {{1, RGB(192, 32, 32)}, {0, RGB(0, 64, 192)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chnUi);
        g_imeSettings[ImeIndex::ChnUI] = c.chnUi;
        OffscreenBitmap bitmap(client.right, client.bottom);
        PaintChoicePane(bitmap.Dc(), 0);
        EXPECT_EQ(c.want, bitmap.Pixel(markX, markY));
        // The candidate text is drawn right of the mark.
        EXPECT_GT(bitmap.CountInked(28, 2, client.right - 2, client.bottom - 2,
                                    bitmap.Pixel(client.right - 3, 2)),
                  0);
    }
}

// The candidate pane as the screen shows it, the candidate 中国 given in GBK as the engine
// gives it: the Traditional interface draws it as 中國 in the pane's Big5 font, converted by the
// converter that the engine's start-up loads (without it the GBK bytes read as Big5 show
// 笢弊); the Simplified and the English interface draw 中国 in the pane's GBK font.
TEST_F(InputPanesTest, TheCandidatePaneShowsTheCandidateInTheFontOfTheInterfaceLanguage) {
    std::string error;
    ASSERT_TRUE(WriteBig5TableFixture(m_dir, error)) << error;
    g_engine->CDictTop::Release();  // another test may have left the character data loaded
    g_engine->Init();
    const PaneGdiSet& set = InputPaneGdiSet();
    const COLORREF ink = set.Colors().candidateText;
    struct Case {
        const char* name;
        int chnUi;
        int fanTi;
        HFONT font;
        const wchar_t* shown;
    } const cases[] = {
        {"Simplified", kUiChineseSimplified, 0, set.Objects().gbkFont, L"中国"},
        {"Traditional", kUiChineseTraditional, 1, set.Objects().big5Font, L"中國"},
        {"English", kUiEnglish, 0, set.Objects().gbkFont, L"中国"},
    };
    g_ctrlBar.lastCaret = {200, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_imeSettings[ImeIndex::ChnUI] = c.chnUi;
        g_imeSettings[ImeIndex::FanTi] = c.fanTi;
        g_uiSettings.language.effectiveLanguage = static_cast<int16_t>(c.chnUi);
        CandidatePaneTexts& texts = g_engineHost->PaneTexts();
        texts.Clear();
        texts.labels.Add("");
        texts.texts.Add("\xD6\xD0\xB9\xFA");  // 中国
        LayoutCandidatePanes("\xD6\xD0\xB9\xFA", 0, 0, 0, 0);
        ASSERT_TRUE(IsWindowVisible(g_paneState.choices[0]));
        const auto shot = ShootClient(g_paneState.choices[0]);
        const auto expected = RenderText(c.font, c.shown, ink);
        EXPECT_TRUE(ShowsRendering(*shot, *expected, ink)) << "the pane does not show " << c.shown;
    }
    g_engine->CDictTop::Release();
}

// Row mode: one pane per candidate, the labels and candidates in columns. The first row's
// candidate follows the first-candidate mark whole, and the column the selection keys choose
// from is highlighted in every row: the page on display, or, with the following pages of
// single characters shown as further columns, the page the row offset names.
TEST_F(InputPanesTest, RowModeShowsTheFirstCandidateWholeAndHighlightsTheCurrentColumn) {
    g_imeSettings[ImeIndex::PromptParallelSel] = 1;
    g_ctrlBar.lastCaret = {200, 200};
    const PaneGdiSet& set = InputPaneGdiSet();
    const COLORREF ink = set.Colors().candidateText;
    const COLORREF highlight = set.Colors().highlightBackground;
    const auto firstCandidate = RenderText(set.Objects().gbkFont, L"中国", ink);
    const struct {
        const char* what;
        bool laterPage;
        int rowOffset;
    } cases[] = {
        {"one page", false, 0},
        {"page on display chosen", true, 0},
        {"following page chosen", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CandidatePaneTexts& texts = g_engineHost->PaneTexts();
        texts.Clear();
        const char* const labels[] = {"", " 2 ", " 3 "};
        const char* const words[] = {"\xD6\xD0\xB9\xFA", "\xD6\xD0\xCE\xC4", "\xD6\xD0\xD0\xC4"};
        const char* const later[] = {"\xD6\xD6", "\xD6\xDA", "\xD6\xD8"};
        for (int i = 0; i < 3; ++i) {
            texts.labels.Add(labels[i]);
            texts.texts.Add(words[i]);
            if (c.laterPage)
                texts.extraRowTexts[0].Add(later[i]);
        }
        texts.multiRow = c.laterPage ? 1 : 0;
        texts.rowCount = c.laterPage ? 1 : 0;
        texts.rowOffset = c.rowOffset;
        LayoutCandidatePanes("\xD6\xD0\xB9\xFA 2 \xD6\xD0\xCE\xC4 3 \xD6\xD0\xD0\xC4", 0, 0, 0, 0);
        for (int row = 0; row < 4; ++row)
            ASSERT_EQ(row < 3, IsWindowVisible(g_paneState.choices[row]) != FALSE) << row;
        EXPECT_TRUE(ShowsRendering(*ShootClient(g_paneState.choices[0]), *firstCandidate, ink))
            << "the first candidate is not whole in its pane";
        const ColumnLayout& layout = g_paneState.columns;
        const int columns = c.laterPage ? 3 : 2;
        ASSERT_EQ(columns, static_cast<int>(layout.columns.size()));
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            const auto shot = ShootClient(g_paneState.choices[row]);
            for (int column = 1; column < columns; ++column) {
                const int left = RowColumnX(layout, column);
                const int right = std::min(left + layout.columns[column], shot->Width());
                const int lit = CountColour(*shot, {left, 1, right, shot->Height() - 1}, highlight);
                EXPECT_EQ(column == 1 + c.rowOffset, lit > 0) << "column " << column;
            }
        }
    }
}

// The single bar with rows of the following pages of single characters: the page on display
// whole after the first-candidate mark, and the row the selection keys choose from (the row
// offset) backed by the highlight, the others not.
TEST_F(InputPanesTest, TheBarWithRowsOfCharactersHighlightsTheCurrentRow) {
    g_imeSettings[ImeIndex::PYSingleCharShowMultiRow] = 1;
    g_ctrlBar.lastCaret = {200, 200};
    const PaneGdiSet& set = InputPaneGdiSet();
    const COLORREF ink = set.Colors().candidateText;
    const COLORREF highlight = set.Colors().highlightBackground;
    // A glyph with fully inked pixels in the pane font (thin ones like 中 have none).
    const auto first = RenderText(set.Objects().gbkFont, L"种", ink);
    for (int offset = 0; offset <= 2; ++offset) {
        SCOPED_TRACE(offset);
        CandidatePaneTexts& texts = g_engineHost->PaneTexts();
        texts.Clear();
        const char* const labels[] = {"", " 2 ", " 3 "};
        const char* const page[] = {"\xD6\xD6", "\xD6\xD0", "\xD6\xDA"};  // 种 中 众
        for (int i = 0; i < 3; ++i) {
            texts.labels.Add(labels[i]);
            texts.texts.Add(page[i]);
            texts.extraRowTexts[0].Add("\xD6\xD8");  // 重
            texts.extraRowTexts[1].Add("\xD6\xDD");  // 州
        }
        texts.multiRow = 1;
        texts.rowCount = 2;
        texts.rowOffset = offset;
        LayoutCandidatePanes("\xD6\xD6 2 \xD6\xD0 3 \xD6\xDA", 0, 0, 0, 0);
        ASSERT_TRUE(IsWindowVisible(g_paneState.choices[0]));
        const auto shot = ShootClient(g_paneState.choices[0]);
        const POINT at = FindRendering(*shot, *first, ink);
        EXPECT_GE(at.x, 28) << "the first candidate is not whole after the mark";
        EXPECT_LT(at.y, 4 + g_paneState.columns.cellHeight + 5) << "not in the first row";
        // Rows start 4 px down, one cell height and 5 px apart.
        const int rowHeight = g_paneState.columns.cellHeight + 5;
        for (int row = 0; row <= 2; ++row) {
            const RECT band = {2, 4 + row * rowHeight + 1, shot->Width() - 8,
                               4 + (row + 1) * rowHeight - 1};
            EXPECT_EQ(row == offset, CountColour(*shot, band, highlight) > 0) << "row " << row;
        }
    }
}

// The forecast pane in its own font, large enough to read, its first item whole in blue.
TEST_F(InputPanesTest, TheForecastPaneShowsItsFirstItemWholeInAReadableSize) {
    g_imeSettings[ImeIndex::useZiCiForecast] = 1;
    g_ctrlBar.lastCaret = {200, 200};
    g_engine->m_forecastItems.RemoveAll();
    g_engine->m_forecastItems.Add("\xBB\xC6\xBA\xD3\xC8\xEB\xBA\xA3\xC1\xF7");  // 黄河入海流
    g_engine->m_forecastItems.Add("\xB0\xD7\xC8\xD5\xD2\xC0\xC9\xBD\xBE\xA1");  // 白日依山尽
    g_engine->m_forecastShown = 1;
    LayoutForecastPane();
    HWND pane = g_paneState.forecast;
    ASSERT_TRUE(IsWindowVisible(pane));
    HFONT font = InputPaneGdiSet().Objects().forecastFont;
    HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    EXPECT_GE(metrics.tmHeight, 16);
    const auto shot = ShootClient(pane);
    EXPECT_GE(shot->Height(), metrics.tmHeight + 6);
    const COLORREF blue = RGB(0, 0, 255);
    EXPECT_TRUE(ShowsRendering(*shot, *RenderText(font, L"黄河入海流", blue), blue));
    g_engine->m_forecastItems.RemoveAll();
    g_engine->m_forecastShown = 0;
}

// The symbol pane draws each symbol of the page in the cell of its key, under the key's label.
TEST_F(InputPanesTest, TheSymbolPaneShowsEachSymbolInTheCellOfItsKey) {
    g_ctrlBar.lastCaret = {200, 200};
    g_imeSettings[ImeIndex::CurSymbolPage] = 0;
    ASSERT_EQ(1, HandleSymbolPaneKey(VK_OEM_PERIOD, 1, 0, 0));
    HWND pane = g_paneState.symbol;
    const auto shot = ShootClient(pane);
    const int cell = (shot->Height() - 8) / 5;
    const COLORREF black = RGB(0, 0, 0);
    const struct {
        int row;
        int column;
        const wchar_t* symbol;
    } cases[] = {{1, 0, L"★"}, {2, 1, L"＄"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        const UiRect rect = SymbolCellRect(cell, c.row, c.column);
        const auto symbol = RenderText(ServerUiFonts().GbkFont(), c.symbol, black);
        const POINT at = FindRendering(*shot, *symbol, black);
        EXPECT_TRUE(at.x >= rect.left && at.x < rect.right && at.y >= rect.top &&
                    at.y < rect.bottom)
            << "found at " << at.x << "," << at.y;
        // The key's label in the cell's top-left quarter, in its olive colour.
        const RECT corner = {rect.left, rect.top, (rect.left + rect.right) / 2,
                             (rect.top + rect.bottom) / 2};
        EXPECT_GT(CountColour(*shot, corner, RGB(80, 80, 0)), 0) << "no key label";
    }
    HandleSymbolPaneKey(VK_OEM_PERIOD, 1, 0, 0);
}

TEST_F(InputPanesTest, TheSymbolKeyOpensAndClosesTheSymbolPane) {
    g_ctrlBar.lastCaret = {200, 200};
    EXPECT_EQ(1, HandleSymbolPaneKey(VK_OEM_PERIOD, 1, 0, 1));
    EXPECT_EQ(nullptr, g_paneState.symbol);  // a test only answers
    EXPECT_EQ(1, HandleSymbolPaneKey(VK_OEM_PERIOD, 1, 0, 0));
    ASSERT_NE(nullptr, g_paneState.symbol);
    EXPECT_TRUE(IsWindowVisible(g_paneState.symbol));
    EXPECT_EQ(kSymbolPaneId, GetWindowLongPtrW(g_paneState.symbol, GWLP_USERDATA));
    EXPECT_EQ(0, HandleSymbolPaneKey('A', 1, 0, 0));
    EXPECT_EQ(1, HandleSymbolPaneKey(VK_OEM_PERIOD, 1, 0, 0));
    EXPECT_FALSE(IsWindowVisible(g_paneState.symbol));
    EXPECT_EQ(0, HandleSymbolPaneKey('1', 0, 0, 0));  // a hidden pane takes no key
}

TEST_F(InputPanesTest, KeysPickSymbolsUnlessOnlyTheMouseMay) {
    g_ctrlBar.lastCaret = {200, 200};
    g_imeSettings[ImeIndex::CurSymbolPage] = 4;  // becomes the fourth button's page
    g_imeSettings[ImeIndex::FourthRdoBtnPageNumber] = 7;
    ASSERT_EQ(1, HandleSymbolPaneKey(VK_OEM_PERIOD, 1, 0, 0));
    EXPECT_EQ(7, g_imeSettings[ImeIndex::CurSymbolPage]);
    struct Case {
        const char* what;
        int vk;
        int shifted;
        int mouseOnly;
        int used;
        const char* emitted;
    } const cases[] = {
        {"Russian a on Q", 'Q', 0, 0, 1, "\xA7\xD1"},
        {"capital with shift", 'Q', 1, 0, 1, "\xA7\xA1"},
        {"empty cell", '1', 0, 0, 0, nullptr},
        {"mouse only", 'Q', 0, 1, 0, nullptr},
        {"off the grid", VK_F5, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_imeSettings[ImeIndex::InputSymbolOnlyUseMouse] = c.mouseOnly;
        m_host->emitted.clear();
        m_host->injected.clear();
        EXPECT_EQ(c.used, HandleSymbolPaneKey(c.vk, 0, c.shifted, 0));
        if (c.emitted == nullptr) {
            EXPECT_TRUE(m_host->emitted.empty());
            continue;
        }
        EXPECT_EQ((std::vector<std::string>{c.emitted}), m_host->emitted);
        const std::vector<InjectedKey> fetch = {
            {0x1E, static_cast<int>(SCAN_FETCH_RESULT), kKeyInputExtended}};
        EXPECT_EQ(fetch, m_host->injected);
    }
}

TEST_F(InputPanesTest, AnOpeningSymbolComesWithItsPartnerWhenPairsAreOn) {
    g_ctrlBar.lastCaret = {200, 200};
    ASSERT_EQ(1, HandleSymbolPaneKey(VK_OEM_PERIOD, 1, 0, 0));
    const struct {
        uint16_t symbol;
        int pairs;
        const char* want;
    } cases[] = {
        {0xA1B6, 1, "\xA1\xB6\xA1\xB7"},  // opening book-title mark and its partner
        {0xA1B7, 1, "\xA1\xB7"},          // a closing mark alone
        {0xA1B6, 0, "\xA1\xB6"},
    };
    for (const auto& c : cases) {
        m_host->emitted.clear();
        g_imeSettings[ImeIndex::InputSymbolPairwise] = c.pairs;
        InputSymbolChar(c.symbol);
        EXPECT_EQ((std::vector<std::string>{c.want}), m_host->emitted) << c.symbol;
    }
}

TEST_F(InputPanesTest, EscClosesTheSymbolPaneOnlyWithoutPendingInput) {
    g_ctrlBar.lastCaret = {200, 200};
    g_imeSettings[ImeIndex::InputSymbolOnlyUseMouse] = 1;
    ASSERT_EQ(1, HandleSymbolPaneKey(VK_OEM_PERIOD, 1, 0, 0));
    g_engine->m_keys = "ni";
    EXPECT_EQ(0, HandleSymbolPaneKey(VK_ESCAPE, 0, 0, 0));
    EXPECT_TRUE(IsWindowVisible(g_paneState.symbol));
    g_engine->m_keys = "";
    // The test phase answers as the handling will act, and only answers.
    EXPECT_EQ(1, HandleSymbolPaneKey(VK_ESCAPE, 0, 0, 1));
    EXPECT_TRUE(IsWindowVisible(g_paneState.symbol));
    EXPECT_EQ(1, HandleSymbolPaneKey(VK_ESCAPE, 0, 0, 0));
    EXPECT_FALSE(IsWindowVisible(g_paneState.symbol));
}

// The lone right Alt makes the engine handle an Enter or a Page Up of its own; the keys pane
// stays where it stood meanwhile, though the caret moved, and follows the caret again after.
TEST_F(InputPanesTest, TheKeysPaneKeepsItsPlaceWhileTheEngineFeedsAKeyOfItsOwn) {
    g_ctrlBar.lastCaret = {200, 200};
    TypeKeys("nihao");
    const RECT before = WindowRect(g_paneState.keys);
    g_ctrlBar.lastCaret = {400, 300};
    g_engine->m_enterAsIs = 1;
    TypeKeys("niha");
    const RECT during = WindowRect(g_paneState.keys);
    EXPECT_EQ(before.left, during.left);
    EXPECT_EQ(before.top, during.top);
    g_engine->m_enterAsIs = 0;
    TypeKeys("nih");
    EXPECT_EQ(400 - 12, WindowRect(g_paneState.keys).left);
}

TEST_F(InputPanesTest, AClickOnASymbolCellEmitsItAndCloseHidesThePane) {
    g_ctrlBar.lastCaret = {200, 200};
    g_imeSettings[ImeIndex::CurSymbolPage] = 0;
    ASSERT_EQ(1, HandleSymbolPaneKey(VK_OEM_PERIOD, 1, 0, 0));
    HWND pane = g_paneState.symbol;
    RECT client = {};
    GetClientRect(pane, &client);
    const int cell = (client.bottom - 8) / 5;
    auto clickAt = [&](UiRect target) {
        const LPARAM at =
            MAKELPARAM((target.left + target.right) / 2, (target.top + target.bottom) / 2);
        SendMessageW(pane, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(pane, WM_LBUTTONUP, 0, at);
    };
    clickAt(SymbolCellRect(cell, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"\xA1\xAA"}), m_host->emitted);
    // Page button 1 shows the mathematical symbols at once.
    clickAt(SymbolPageButtonRect(cell, 1));
    EXPECT_EQ(1, g_imeSettings[ImeIndex::CurSymbolPage]);
    clickAt(SymbolCloseRect(cell));
    EXPECT_FALSE(IsWindowVisible(pane));
}

TEST_F(InputPanesTest, TheKeysPaneDrawsTheToneMarkAndTheInsertPoint) {
    g_ctrlBar.lastCaret = {200, 200};
    const struct {
        const char* keys;
        bool toneMark;
    } cases[] = {{"ni", false}, {"ni3", true}, {"ni4", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TypeKeys(c.keys);
        RECT client = {};
        GetClientRect(g_paneState.keys, &client);
        OffscreenBitmap bitmap(client.right, client.bottom);
        PaintKeysPane(bitmap.Dc());
        int blue = 0;
        int red = 0;
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                blue += bitmap.Pixel(x, y) == RGB(0, 0, 255);
                red += bitmap.Pixel(x, y) == RGB(255, 0, 0);
            }
        }
        EXPECT_EQ(c.toneMark, blue > 0);
        EXPECT_GT(red, 0);
    }
}

}  // namespace
