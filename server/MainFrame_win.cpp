/*
 * One frame at a time is registered in g_mainFrame, from its constructor to its destructor.
 * UpdateMenuChecks and TrackBarMenu reach the menu only through it, and do nothing while it or its
 * menu is absent. Check and enable marks come from DecideMenuItemState over a snapshot of the
 * settings and engine modes, and are applied by position to popups 0 to 2. A command chosen from a
 * popup is posted back to the bar as WM_COMMAND after tracking ends, rather than run inside it.
 */
#include "MainFrame_win.h"

#include "BarPanes_win.h"
#include "ChnChars.h"
#include "CtrlBarState_win.h"
#include "ExchangeLink_win.h"
#include "MenuCheckRules.h"
#include "ServerFonts_win.h"
#include "ServerState_win.h"
#include "resource.h"

namespace {

// The destructor clears this only while it still points at the dying frame, so a newer frame stays
// registered.
CMainFrame* g_mainFrame = nullptr;

// The popups whose items follow the settings.
constexpr int kCheckedPopups[] = {0, 1, 2};
// The popup opens right of the cursor, clear of the arrow.
constexpr int kPopupCursorOffset = 10;

MenuCheckInputs CurrentMenuCheckInputs() {
    MenuCheckInputs inputs;
    inputs.chineseMode = g_imeSettings[ImeIndex::WesternMode] == 0;
    // Without an engine the numeral marks keep the defaults of MenuCheckInputs.
    if (g_engine != nullptr) {
        inputs.numeralMode = g_engine->m_uMode[0] != 0;
        inputs.capitalNumerals = g_engine->m_uMode[1] != 0;
    }
    inputs.chinesePunctuation = g_imeSettings[ImeIndex::UseChnPunctMark] != 0;
    inputs.fullSize = g_imeSettings[ImeIndex::FullSize] != 0;
    inputs.addSpaceInOutput = g_imeSettings[ImeIndex::AddSpaceInOutput] != 0;
    inputs.chnUi = g_imeSettings[ImeIndex::ChnUI];
    return inputs;
}

void ApplyMenuItemStates(HMENU popup, const MenuCheckInputs& inputs) {
    const int count = GetMenuItemCount(popup);
    for (int position = 0; position < count; ++position) {
        const UINT id = GetMenuItemID(popup, position);
        const MenuItemState state = DecideMenuItemState(static_cast<int>(id), inputs);
        // A negative field in the state means that mark is left as it is.
        if (state.checked >= 0) {
            CheckMenuItem(popup, position,
                          MF_BYPOSITION | (state.checked != 0 ? MF_CHECKED : MF_UNCHECKED));
        }
        if (state.enabled >= 0) {
            EnableMenuItem(popup, position,
                           MF_BYPOSITION |
                               (state.enabled != 0 ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
        }
    }
}

}  // namespace

CMainFrame* MainFrame() {
    return g_mainFrame;
}

CMainFrame::CMainFrame() : m_metrics(MenuMetrics::FromSystem()) {
    LoadOwnerDrawMenu();
    g_mainFrame = this;
}

CMainFrame::~CMainFrame() {
    if (g_mainFrame == this) {
        g_mainFrame = nullptr;
    }
    if (m_menu != nullptr) {
        DestroyMenu(m_menu);
    }
}

void CMainFrame::LoadOwnerDrawMenu() {
    m_menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME_MENU));
    if (m_menu != nullptr) {
        BuildOwnerDrawMenu(m_menu, m_items, nullptr);
    }
}

// Checks are applied again because a freshly loaded menu carries only the resource's default
// marks.
void CMainFrame::RebuildMenu() {
    if (m_menu != nullptr) {
        DestroyMenu(m_menu);
        m_menu = nullptr;
    }
    m_items.clear();
    LoadOwnerDrawMenu();
    UpdateMenuChecks();
}

void CMainFrame::DestroyMenus() {
    if (m_menu != nullptr) {
        DestroyMenu(m_menu);
        // Nulling the handle keeps the destructor from destroying the menu a second time.
        m_menu = nullptr;
    }
    m_items.clear();
    DeleteServerUiFonts();
}

void CMainFrame::OnMeasureItem(MEASUREITEMSTRUCT& measure) const {
    MeasureMenuItem(measure, m_metrics);
}

void CMainFrame::OnDrawItem(const DRAWITEMSTRUCT& draw) const {
    DrawMenuItem(draw, m_metrics);
}

void UpdateMenuChecks() {
    if (g_mainFrame == nullptr || g_mainFrame->Menu() == nullptr) {
        return;
    }
    const MenuCheckInputs inputs = CurrentMenuCheckInputs();
    for (int position : kCheckedPopups) {
        if (HMENU popup = GetSubMenu(g_mainFrame->Menu(), position)) {
            ApplyMenuItemStates(popup, inputs);
        }
    }
}

int TrackBarMenu(BarMenu menu) {
    HMENU popup = g_mainFrame != nullptr && g_mainFrame->Menu() != nullptr
                      ? GetSubMenu(g_mainFrame->Menu(), static_cast<int>(menu))
                      : nullptr;
    if (popup == nullptr) {
        return 0;
    }
    POINT cursor = {};
    GetCursorPos(&cursor);
    // The bar goes to the foreground before tracking and gets WM_NULL after it, the usual Windows
    // pairing that lets a popup close when the user clicks elsewhere.
    SetForegroundWindow(g_barWindow);
    WriteImeMenuUp(1);
    HWND owner = g_mainFrame->Handle() != nullptr ? g_mainFrame->Handle() : g_barWindow;
    // With TPM_RETURNCMD the call returns the chosen id, or 0 when dismissed, instead of sending
    // WM_COMMAND itself.
    const int chosen = static_cast<int>(TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                       cursor.x + kPopupCursorOffset, cursor.y,
                                                       0, owner, nullptr));
    g_ctrlBar.lastPopupClose = GetTickCount();
    WriteImeMenuUp(0);
    PostMessageW(g_barWindow, WM_NULL, 0, 0);
    if (g_statusPane != nullptr) {
        ShowWindow(g_statusPane, SW_HIDE);
    }
    // Posting runs the command only after menu-up is written back to 0 and the status pane is
    // hidden.
    if (chosen != 0) {
        PostMessageW(g_barWindow, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
    }
    return 1;
}
