// The text service's key and caret messages to the bar. KeyMessageRules decides what a key
// message is; here the decision is carried out on the engine, the panes and the exchange file,
// which the text service reads as soon as the message returns.
#include <utility>

#include "BarMessages_win.h"
#include "ChnChars.h"
#include "CtrlBarState_win.h"
#include "ExchangeLink_win.h"
#include "KeyMessageRules.h"
#include "Panes_win.h"
#include "ServerEngineHost_win.h"
#include "ServerProtocol.h"
#include "ServerState_win.h"
#include "UiTextRules.h"

bool g_ctrlSpaceLatch = false;
ChordAnswerMemo g_chordAnswer;

namespace {

// Engine events of the key path.
constexpr int kEngineAltReleased = 1;
constexpr int kEngineAltChord = 2;
constexpr int kEngineKeyDown = 3;
constexpr int kEngineKeyUp = 4;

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

int PendingKeyBytes() {
    return g_engine != nullptr ? g_engine->m_keys.GetLength() : 0;
}

int EngineEvent(int kind, WPARAM vk, LPARAM data, int test) {
    if (g_engine == nullptr) {
        return 0;
    }
    // Keys must not wait behind other programs' work while the user types. Only the server
    // sets its class, so once it is high it stays high: it is raised once, not at every key.
    static bool s_isHighPriority = false;
    if (!s_isHighPriority) {
        s_isHighPriority = SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS) != FALSE;
    }
    return g_engine->ProcessKeyEvent(kind, static_cast<int>(vk), data, test);
}

KeyMessageInput GatherKeyInput(HWND bar, UINT message, WPARAM vk, LPARAM data) {
    KeyMessageInput in;
    in.isDown = message != WM_SRV_KEYUP;
    in.vk = static_cast<int>(vk);
    in.data = static_cast<uint32_t>(data);
    in.ctrlHeld = IsKeyHeld(VK_CONTROL);
    in.shiftHeld = IsKeyHeld(VK_SHIFT);
    in.altHeld = IsKeyHeld(VK_MENU);
    in.latchSet = g_ctrlSpaceLatch;
    in.forecastPaneVisible = IsForecastPaneVisible();
    in.barVisible = IsWindowVisible(bar) != FALSE;
    in.defHotkey = g_uiSettings.DefHotkey;
    in.defHotkeyUseLeftAlt = g_uiSettings.DefHotkeyUseLeftAlt;
    in.defHotkeyLastKeyGrp = g_uiSettings.DefHotkeyLastKeyGrp;
    in.chnEnglshSwitchKey = g_imeSettings[ImeIndex::ChnEnglshSwitchKey];
    in.chnEngSwitchKeyCtrlSpace = g_imeSettings[ImeIndex::ChnEngSwitchKeyCtrlSpace];
    if (g_engine != nullptr) {
        in.chordState = g_engine->m_leftAltState != 0;
        in.lastKey = g_engine->m_lastKey;
    }
    in.keysEmpty = PendingKeyBytes() == 0;
    in.isNavKey = ClassifyNavKey(in.vk) != 0;
    return in;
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

POINT TakeAnchor() {
    SetPaneNoCaret(0);
    POINT anchor = g_ctrlBar.lastCaret;
    if (anchor.x <= 0 && anchor.y <= 0) {
        SetPaneNoCaret(1);
        GetCaretAnchor(0, &anchor);
    }
    return anchor;
}

LRESULT Finish(int result) {
    WriteImeEnlen(PendingKeyBytes());
    WriteImeRetVal(result);
    return result;
}

LRESULT End(int result, POINT anchor) {
    Finish(result);
    ReplacePanes(anchor);
    return result;
}

void PostToBar(HWND bar, int command) {
    PostMessageW(bar, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

// The engine's answer: a used key finishes, any other goes through the end step.
LRESULT FinishOrEnd(int result, POINT anchor) {
    return result > 0 ? Finish(result) : End(result, anchor);
}

LRESULT RunKeyStep(HWND bar, const KeyDecision& decision, const KeyMessageInput& in,
                   WPARAM vk, LPARAM data, int test, POINT anchor) {
    switch (decision.step) {
        case KeyStep::ReturnAtOnce:
            return 0;
        case KeyStep::PostAndFinish:
            PostToBar(bar, decision.command);
            return Finish(1);
        case KeyStep::PostAndAnswer:
        case KeyStep::PunctuationToggle:
            PostToBar(bar, decision.command);
            WriteImeRetVal(1);
            return 1;
        case KeyStep::ToggleModeByF12:
            PostToBar(bar, decision.command);
            WriteImeRetVal(1);
            WriteImeEnlen(0);
            return 1;
        case KeyStep::SwallowCtrlSpace:
            return 1;
        case KeyStep::EngineKeyDown:
            return FinishOrEnd(EngineEvent(kEngineKeyDown, vk, data, test), anchor);
        case KeyStep::EngineAltChord:
            return FinishOrEnd(EngineEvent(kEngineAltChord, vk, data, test), anchor);
        case KeyStep::EngineKeyUp:
            return FinishOrEnd(EngineEvent(kEngineKeyUp, vk, data, test), anchor);
        case KeyStep::AltReleased:
            if (!in.altHeld) {
                EngineEvent(kEngineAltReleased, vk, data, test);
            }
            return End(0, anchor);
        case KeyStep::FullWidthLetterV: {
            int used = 0;
            if (g_engine != nullptr) {
                g_engine->ResetInput(1, 0, 0);
                used = g_engine->ProcessKey('V', 0, 0);
            }
            WriteImeRetVal(used != 0 ? 1 : 0);
            return 1;
        }
        case KeyStep::RepeatLastChoice:
            if (g_engine != nullptr) {
                g_engine->RepeatLastChoice(0);
            }
            return Finish(1);
        case KeyStep::EndCompositionUp:
            if (g_engine != nullptr) {
                g_engine->EndComposition();
            }
            WriteImeRetVal(0);
            return 0;
        case KeyStep::EndWithZero:
            return End(0, anchor);
    }
    return 0;
}

}  // namespace

void SetKeyHeldProbe(KeyHeldProbe probe) {
    HeldProbe() = std::move(probe);
}

LRESULT OnBarKeyMessage(HWND bar, UINT message, WPARAM vk, LPARAM data) {
    const bool isTest = message == WM_SRV_TESTKEY;
    const int key = static_cast<int>(vk);
    const uint32_t keyData = static_cast<uint32_t>(data);
    int answer = 0;
    if (!isTest && message != WM_SRV_SINKKEY) {
        g_chordAnswer.Forget();
    } else if (g_chordAnswer.Replay(!isTest, key, keyData, answer)) {
        return Finish(answer);
    }
    WriteImeRetVal(0);
    WriteImeEmit(0);
    const KeyMessageInput in = GatherKeyInput(bar, message, vk, data);
    const KeyDecision decision = DecideKeyMessage(in);
    if (decision.setsLatch) {
        g_ctrlSpaceLatch = true;
    }
    if (!decision.takesAnchor) {
        return 0;
    }
    // The symbol pane only answers a test and takes its key when it is handled.
    const bool actsWhenHandled = isTest && decision.step == KeyStep::EngineKeyDown &&
                                 HandleSymbolPaneKey(key, in.ctrlHeld, in.shiftHeld, 1) != 0;
    const POINT anchor = TakeAnchor();
    const LRESULT result = RunKeyStep(bar, decision, in, vk, data, isTest ? 1 : 0, anchor);
    if (isTest && !actsWhenHandled) {
        g_chordAnswer.Remember(key, keyData, static_cast<int>(result));
    }
    return result;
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
