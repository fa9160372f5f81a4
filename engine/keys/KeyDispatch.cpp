// The entry of every key message: sorts it by kind, keeps the key history, handles the keys
// that are not typing keys (Enter, Esc, the forecast's function keys, the Ctrl tap, the lone
// right Alt) and hands the rest to the key processing.
#include <cstdlib>
#include <new>

#include "ChnChars.h"
#include "EngineCommands.h"
#include "ImeSettings.h"
#include "KeyMessage.h"
#include "VirtualKeys.h"

namespace {

constexpr int kKindAltReleased = 1;
constexpr int kKindAltKeyDown = 2;
constexpr int kKindKeyDown = 3;
constexpr int kKindKeyUp = 4;

constexpr int kGoOn = -1;

// Keys typed beyond which a discard of the input is worth a tip.
constexpr int kDiscardableKeys = 2;
// The forecast's items sit on F9, F8, F7, F6: the item is this key minus the pressed one.
constexpr int kForecastFirstItemKey = Vk::F9;
// ChnEnglshSwitchKey: 1 a Ctrl tap switches the input mode, 2 Ctrl+Shift does.
constexpr int kSwitchByCtrlTap = 1;
constexpr int kSwitchByCtrlShift = 2;

constexpr const char* kEnterAsIsTip = "Use RETURN to enter as is";
constexpr const char* kCtrlForgetsTipEnglish =
    "If you don't want new Ci be remembered, touch Ctrl key once.";
// 按<Ctrl>键后, 此词将不被放入词库.
constexpr const char* kCtrlForgetsTipChinese =
    "\xB0\xB4<Ctrl>\xBC\xFC\xBA\xF3, \xB4\xCB\xB4\xCA\xBD\xAB\xB2\xBB\xB1\xBB\xB7\xC5\xC8\xEB"
    "\xB4\xCA\xBF\xE2.";

bool IsDigitKey(int vk) {
    return vk >= '0' && vk <= '9';
}

}  // namespace

int CChnChars::ProcessKeyEvent(int kind, int vk, intptr_t data, int test) {
    try {
        return DispatchKeyEvent(kind, vk, data, test);
    } catch (const std::bad_alloc&) {
        return DropInputWithoutMemory();
    }
}

// Memory ran out in the middle of a key: the typed keys are dropped and the key goes to the
// application, so the server keeps running; what was learned stays in memory and is saved.
int CChnChars::DropInputWithoutMemory() {
    m_host.Trace("out of memory: the typed keys were dropped");
    m_host.Beep();
    try {
        ResetInput(0, 0, 0);
    } catch (const std::bad_alloc&) {
        m_keys.Empty();
    }
    return kKeyPassed;
}

int CChnChars::DispatchKeyEvent(int kind, int vk, intptr_t data, int test) {
    switch (kind) {
        case kKindAltReleased:
            return DispatchAltRelease(data);
        case kKindAltKeyDown:
            return DispatchAltKeyDown(vk, data);
        case kKindKeyDown:
            return DispatchKeyDown(vk, data, test);
        case kKindKeyUp:
            return DispatchKeyUp(vk);
        default:
            return kKeyPassed;
    }
}

int CChnChars::TrackPaneVisibility(int) {
    m_escRecord.keysEmpty = m_keys.IsEmpty() ? 1 : 0;
    m_escRecord.statusVisible = m_host.IsStatusPaneVisible() ? 1 : 0;
    return 1;
}

bool CChnChars::IsForecastWithItemsShown() const {
    return m_forecastShown != 0 && m_forecastItems.GetSize() > 0;
}

int CChnChars::DiscardKeysWithTip(intptr_t data) {
    if (m_keys.GetByteLength() > kDiscardableKeys) {
        ProcessKey(Vk::Return, m_clientFocus, KeyMessageFlags(data));
    }
    m_host.ShowStatusText(m_host.TranslateUiText(kEnterAsIsTip));
    return kKeyUsed;
}

int CChnChars::DispatchKeyDown(int vk, intptr_t data, int test) {
    const int first = DispatchKeyDownFirst(vk, data, test);
    if (first != kGoOn) {
        return first;
    }
    m_prevKey = m_lastKey;
    m_lastKey = vk;
    m_loneAlt = 0;
    if (m_digitGuard != 0) {
        if (IsRolledDigit(vk)) {
            return kKeyUsed;
        }
        m_digitGuard = 0;
    }
    if (IsPassedUntouched(vk)) {
        return kKeyPassed;
    }
    return DispatchKeyDownRest(vk, data);
}

int CChnChars::DispatchKeyDownFirst(int vk, intptr_t data, int test) {
    const bool ctrl = m_host.IsKeyHeld(Vk::Control);
    const bool shift = m_host.IsKeyHeld(Vk::Shift);
    if (m_host.HandleSymbolPaneKey(vk, ctrl ? 1 : 0, shift ? 1 : 0, test) != 0) {
        return kKeyUsed;
    }
    const int nav = m_host.ClassifyNavKey(vk);
    if (ctrl && shift && (vk == Vk::Shift || vk == Vk::Control) &&
        m_settings[ImeIndex::ChnEnglshSwitchKey] == kSwitchByCtrlShift) {
        m_host.PostCommand(EngineCommand::ToggleInputMode);
        return kKeyUsed;
    }
    if (vk == Vk::Return && !ctrl && !m_host.IsKeyHeld(Vk::Menu) && !m_keys.IsEmpty()) {
        return HandleEnterKey(data);
    }
    if (nav != 0) {
        ClearForecast(0);
    } else if (vk == Vk::F8 && !m_keys.IsEmpty() && m_forecastShown == 0) {
        // Only a toned syllable goes out; anything else falls through to the key processing.
        if (CommitTypedKeys(m_clientFocus, m_keys, 1) != 0) {
            return kKeyUsed;
        }
    }
    return kGoOn;
}

int CChnChars::HandleEnterKey(intptr_t data) {
    if (m_enterAsIs != 0) {
        return DiscardKeysWithTip(data);
    }
    const AString keys = m_keys;
    if (m_segmentMode != 0) {
        // What the panes show goes in: the segments converted so far, then every key not yet
        // converted as typed, also the keys waiting behind the match window (an Insert puts
        // them there before anything is chosen).
        AString rest = keys;
        rest += m_pendingKeys;
        CommitChoice(nullptr, 0, m_clientFocus, 1, &rest, 0);
    } else {
        CommitTypedKeys(m_clientFocus, keys, 0);
    }
    return kKeyUsed;
}

// A digit that selected a candidate is often still down when the finger rolls onto its
// neighbour; that second digit is not meant as a choice.
bool CChnChars::IsRolledDigit(int vk) {
    return IsDigitKey(vk) && IsDigitKey(m_prevKey) && std::abs(vk - m_prevKey) == 1 &&
           m_host.IsKeyHeld(m_prevKey);
}

// A selection that ends the input resets it, and the reset clears the key history; the
// rolled-digit guard it turned on would then never see the digit that selected. Keep that
// digit as the last key, as the history had it before the selection.
void CChnChars::KeepSelectingDigit(int vk) {
    if (m_digitGuard != 0 && IsDigitKey(vk) && m_lastKey == 0) {
        m_lastKey = vk;
    }
}

bool CChnChars::IsPassedUntouched(int vk) {
    switch (vk) {
        case Vk::Tab:
            return m_host.IsKeyHeld(Vk::Control) ||
                   (m_host.IsDialogOpen() && m_keys.IsEmpty());
        case Vk::LeftWin:
        case Vk::RightWin:
        case Vk::Apps:
            return true;
        case Vk::F11:
        case Vk::F12:
            return IsWesternMode() || !IsForecastWithItemsShown();
        default:
            return false;
    }
}

int CChnChars::DispatchKeyDownRest(int vk, intptr_t data) {
    m_keyFlags = KeyMessageFlags(data);
    if (IsWesternMode()) {
        return kKeyPassed;
    }
    if (vk == Vk::Escape) {
        TrackPaneVisibility(0);
    }
    if (vk >= Vk::F6 && vk <= Vk::F9 && IsForecastWithItemsShown()) {
        ChooseForecast(m_clientFocus, kForecastFirstItemKey - vk);
        return kKeyUsed;
    }
    const int processed = ProcessKey(vk, m_clientFocus, m_keyFlags);
    KeepSelectingDigit(vk);
    if (processed != 0) {
        return kKeyUsed;
    }
    if (vk != Vk::Escape) {
        return kKeyPassed;
    }
    if (m_escRecord.statusVisible != 0) {
        m_host.WriteImeEmit(0);
        m_host.HideStatusPane();
        return kKeyUsed;
    }
    return m_escRecord.keysEmpty != 0 ? kKeyPassed : kKeyUsed;
}

// The right Alt pressed and released alone: the rows were stepped at its key-down already;
// otherwise it pages back through the segments or discards more than two typed keys.
int CChnChars::DispatchAltRelease(intptr_t data) {
    if (m_loneAlt != 1 || m_leftAltState != 0) {
        return kKeyPassed;
    }
    if (!IsWesternMode() && ShowsCharacterRows()) {
        return kKeyUsed;
    }
    int vk = 0;
    if (m_segmentMode != 0) {
        vk = Vk::Prior;
    } else if (m_keys.GetByteLength() > kDiscardableKeys) {
        vk = Vk::Return;
    } else {
        return kKeyPassed;
    }
    m_enterAsIs = 1;
    ProcessKeyEvent(kKindKeyDown, vk, data, 0);
    m_enterAsIs = 0;
    return kKeyUsed;
}

// A Ctrl tap: a key-up of Ctrl with no other key pressed since its key-down.
int CChnChars::DispatchKeyUp(int vk) {
    if (vk != Vk::Control || m_lastKey != Vk::Control) {
        return kKeyPassed;
    }
    if (m_segmentMode == 0) {
        if (m_settings[ImeIndex::ChnEnglshSwitchKey] == kSwitchByCtrlTap) {
            m_host.PostCommand(EngineCommand::ToggleInputMode);
        }
    } else {
        m_tip = m_settings[ImeIndex::ChnUI] == 0 ? kCtrlForgetsTipEnglish : kCtrlForgetsTipChinese;
        m_host.ShowStatusText(m_tip);
    }
    return kKeyPassed;
}
