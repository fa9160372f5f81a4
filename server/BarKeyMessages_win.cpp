// The text service's key and caret messages to the bar. KeyMessagePath carries a key message
// out; here it is given the bar's windows, the exchange file and the system.
#include <utility>

#include "BarMessages_win.h"
#include "ChnChars.h"
#include "CtrlBarState_win.h"
#include "ExchangeLink_win.h"
#include "KeyMessagePath.h"
#include "Panes_win.h"
#include "ServerEngineHost_win.h"
#include "ServerProtocol.h"
#include "ServerState_win.h"
#include "UiTextRules.h"

KeyPathState g_keyPath;

namespace {

KeyHeldProbe& HeldProbe() {
    static KeyHeldProbe probe;
    return probe;
}

bool IsKeyHeld(int vk) {
    if (HeldProbe()) {
        return HeldProbe()(vk);
    }
    return IsKeyHeldNow(vk);
}

// The panes follow the caret. Both placements start from the caret anchor, as the layout
// places them: the candidate panes stand under the keys pane when it shows and under the
// caret when it does not (never at the screen's corner).
void ReplacePanes(POINT anchor) {
    if (IsKeysPaneShown()) {
        POINT keys = anchor;
        PlaceKeysPane(&keys);
        MoveKeysPaneTo(keys);
    }
    if (AreChoicePanesShown()) {
        POINT choices = anchor;
        PlaceChoicePanes(&choices);
        MoveChoicePanesTo(choices);
    }
}

// The bar's side of the key path: its windows, the exchange file and the system.
class BarKeyPathHost : public KeyPathHost {
  public:
    explicit BarKeyPathHost(HWND bar) : m_bar(bar) {}

    bool IsKeyHeld(int vk) override { return ::IsKeyHeld(vk); }
    bool IsForecastPaneVisible() override { return ::IsForecastPaneVisible(); }
    bool IsBarVisible() override { return IsWindowVisible(m_bar) != FALSE; }
    int HandleSymbolPaneKey(int vk, int symbolKey, int shifted, int test) override {
        return ::HandleSymbolPaneKey(vk, symbolKey, shifted, test);
    }
    void PostCommand(int command) override {
        PostMessageW(m_bar, WM_COMMAND, static_cast<WPARAM>(command), 0);
    }
    void WriteImeRetVal(int value) override { ::WriteImeRetVal(value); }
    void WriteImeEmit(int value) override { ::WriteImeEmit(value); }
    void WriteImeEnlen(int value) override { ::WriteImeEnlen(value); }
    KeyPathPoint TakeAnchor() override {
        SetPaneNoCaret(0);
        POINT anchor = g_ctrlBar.lastCaret;
        if (anchor.x <= 0 && anchor.y <= 0) {
            SetPaneNoCaret(1);
            GetCaretAnchor(0, &anchor);
        }
        return {anchor.x, anchor.y};
    }
    void ReplacePanes(KeyPathPoint anchor) override { ::ReplacePanes({anchor.x, anchor.y}); }
    void RaisePriority() override {
        // Only the server sets its class, so once it is high it stays high: it is raised
        // once, not at every key.
        static bool s_isHighPriority = false;
        if (!s_isHighPriority) {
            s_isHighPriority = SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS) != FALSE;
        }
    }
    FocusWindow ClientFocusWindow() override { return CurrentClientFocus(); }

  private:
    HWND m_bar;
};

KeyMessageKind KindOf(UINT message) {
    switch (message) {
        case WM_SRV_KEYUP:
            return KeyMessageKind::KeyUp;
        case WM_SRV_TESTKEY:
            return KeyMessageKind::Test;
        case WM_SRV_SINKKEY:
            return KeyMessageKind::Sink;
        default:
            return KeyMessageKind::KeyDown;
    }
}

}  // namespace

FocusWindow CurrentClientFocus() {
    // The text service sends its keys from the application's thread, which waits meanwhile:
    // the foreground thread's focus window is the window the key was typed in, or its active
    // window (the foreground window) when nothing in it has the focus. Asked of the
    // foreground thread at once (thread 0): one question to the system at every key, not
    // three.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(0, &info)) {
        return 0;
    }
    return reinterpret_cast<FocusWindow>(info.hwndFocus != nullptr ? info.hwndFocus
                                                                   : info.hwndActive);
}

void SetKeyHeldProbe(KeyHeldProbe probe) {
    HeldProbe() = std::move(probe);
}

LRESULT OnBarKeyMessage(HWND bar, UINT message, WPARAM vk, LPARAM data) {
    BarKeyPathHost host(bar);
    return HandleKeyMessage(KindOf(message), static_cast<int>(vk), static_cast<uint32_t>(data),
                            g_keyPath, host, g_engine.get(), g_imeSettings, g_uiSettings);
}

void OnBarCaretPos(WPARAM wParam, LPARAM lParam) {
    if (g_imeSettings[ImeIndex::useFloatPromptPane] == 0) {
        return;
    }
    // Signed: a screen left of or above the main one has negative coordinates.
    const POINT point = {static_cast<short>(LOWORD(wParam)), static_cast<short>(HIWORD(lParam))};
    SetPaneNoCaret(point.x == 0 && point.y == 0 ? 1 : 0);
    g_ctrlBar.lastCaret = point;
    ReplacePanes(point);
}
