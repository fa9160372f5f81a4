// Keys pressed with Alt: the Alt key itself (which also steps the rows of single characters
// when it is the right Alt), the forecast's Alt+P and F10, and the engine's own Alt chords.
// After a left-Alt press nearly every chord belongs to the application.
#include <new>

#include "ChnChars.h"
#include "EngineCommands.h"
#include "ImeSettings.h"
#include "KeyMessage.h"
#include "OemKeys.h"
#include "ServerProtocol.h"
#include "VirtualKeys.h"

namespace {

// Indexes of the punctuation keys in the OEM key table.
constexpr int kOemMinus = 1;
constexpr int kOemEquals = 2;
constexpr int kOemOpenBracket = 3;
constexpr int kOemCloseBracket = 4;
constexpr int kOemComma = 7;

// Alt with a digit picks one character of the chosen word (the window procedure keeps 9 and
// 0 for the number inputs); Alt with Caps Lock enters the last choice again.
bool IsAltRuleChord(int vk) {
    return (vk >= '1' && vk <= '8') || vk == Vk::Capital;
}

// PromptParallelSel 1: the right Alt walks the rows upwards.
constexpr int kRowsWalkUp = 1;

// 双拼提示: 如想进入 i-英数模式,请按 Alt+[
constexpr const char* kShuangPinAltITip =
    "\xCB\xAB\xC6\xB4\xCC\xE1\xCA\xBE: \xC8\xE7\xCF\xEB\xBD\xF8\xC8\xEB i-\xD3\xA2\xCA\xFD"
    "\xC4\xA3\xCA\xBD,\xC7\xEB\xB0\xB4 Alt+[";

}  // namespace

int CChnChars::DispatchAltKeyDown(int vk, intptr_t data) {
    m_loneAlt = 0;
    if (vk == Vk::Menu) {
        m_loneAlt = 1;
        m_leftAltState = IsExtendedKeyData(data) ? 0 : 1;
        if (!IsWesternMode()) {
            m_keyFlags = KeyMessageFlags(data);
        }
        return StepCharacterRows();
    }
    const bool ctrl = m_host.IsKeyHeld(Vk::Control);
    const bool leftAlt = m_leftAltState == 1;
    if (!IsWesternMode() && !ctrl && IsForecastWithItemsShown() &&
        ((vk == 'P' && !leftAlt) || vk == Vk::F10)) {
        ChooseForecast(m_clientFocus, vk == 'P' ? 0 : 1);
        return kKeyUsed;
    }
    if (leftAlt) {
        if (vk == OemKeyVk(kOemEquals) && IsWesternMode()) {
            m_host.PostCommand(EngineCommand::ToggleInputMode);
            return kKeyUsed;
        }
        if (!IsWesternMode()) {
            m_keyFlags = KeyMessageFlags(data);
        }
        return kKeyPassed;
    }
    if (!ctrl) {
        if (vk == 'E' || (vk == OemKeyVk(kOemOpenBracket) && !IsShuangPinOn())) {
            return DiscardKeysWithTip(data);
        }
        if (vk == OemKeyVk(kOemComma)) {
            m_host.PostCommand(EngineCommand::ChnPunctMark);
            return kKeyUsed;
        }
        if (vk == OemKeyVk(kOemCloseBracket)) {
            m_host.PostCommand(EngineCommand::ClearInput);
            return kKeyUsed;
        }
        if (vk == OemKeyVk(kOemEquals)) {
            m_host.PostCommand(EngineCommand::ToggleInputMode);
            return kKeyUsed;
        }
    }
    return DispatchAltChord(vk, data);
}

int CChnChars::ChangeItemOnRequest(bool reverse) {
    try {
        m_loneAlt = 0;
        return ItemChangeChord(0, reverse);
    } catch (const std::bad_alloc&) {
        return DropInputWithoutMemory();
    }
}

// The chords that act with or without Ctrl (the right Alt, or no Alt key-down seen yet).
int CChnChars::DispatchAltChord(int vk, intptr_t data) {
    if (vk == 'O') {
        m_host.PostCommand(EngineCommand::ToggleInputMode);
        return kKeyUsed;
    }
    if (vk == 'I' && !IsWesternMode() && IsShuangPinOn()) {
        // In ShuangPin, i is a letter of the scheme: say where the i-mode went.
        m_tip = kShuangPinAltITip;
        m_host.ShowStatusText(m_tip);
    }
    if (vk == 'I' || vk == OemKeyVk(kOemMinus)) {
        // A typed chord goes backwards while Shift is held.
        return ItemChangeChord(data, m_host.IsKeyHeld(Vk::Shift));
    }
    if (!IsWesternMode() && IsAltRuleChord(vk)) {
        m_keyFlags = KeyMessageFlags(data);
        // With Ctrl this is AltGr on many layouts, which types the application's characters.
        const bool ruleApplies = !m_host.IsKeyHeld(Vk::Control) && HasAltRuleInput(vk);
        return ruleApplies ? RunAltChordRule(vk) : kKeyPassed;
    }
    return kKeyPassed;
}

int CChnChars::ItemChangeChord(intptr_t data, bool reverse) {
    if (IsWesternMode()) {
        return kKeyPassed;
    }
    m_keyFlags = KeyMessageFlags(data);
    if (m_selState >= 0 && m_segmentMode == 0 && IsSelectionFor(m_clientFocus) == 0) {
        return kKeyPassed;  // the text to replace went into another window
    }
    if (m_selState >= 0) {
        return ChangeItemByKey(reverse);
    }
    // Nothing chosen to change: the chord is the application's, unless keys are being typed,
    // whose chords stay with the input.
    return m_keys.IsEmpty() && m_segmentMode == 0 ? kKeyPassed : kKeyUsed;
}

// Without typed keys, a word to pick from or a choice to repeat, the chord is the
// application's.
bool CChnChars::HasAltRuleInput(int vk) const {
    if (!m_keys.IsEmpty() || m_segmentMode) {
        return true;
    }
    return vk == Vk::Capital ? m_lastChoice.kind != CAND_NONE : m_selState != kSelectionNone;
}

// The text service answers a chord without reading the exchange file back, so text the rule
// emitted is fetched by the marker key injected behind it.
int CChnChars::RunAltChordRule(int vk) {
    const uint32_t emittedBefore = m_emitCount;
    const int answer = ProcessKey(vk, m_clientFocus, m_keyFlags);
    if (m_emitCount != emittedBefore) {
        m_host.SendKeyInput(static_cast<int>(kMarkerVirtualKey), static_cast<int>(SCAN_FETCH_RESULT),
                            kKeyInputExtended);
    }
    return answer;
}

bool CChnChars::ShowsCharacterRows() {
    return m_host.PaneTexts().rowCount > 0 && m_settings[ImeIndex::PYSingleCharShowMultiRow] != 0;
}

// The row offset takes the values 0 to the row count, wrapping at either end.
int CChnChars::StepCharacterRows() {
    if (m_loneAlt != 1 || m_leftAltState != 0 || !ShowsCharacterRows()) {
        return kKeyPassed;
    }
    CandidatePaneTexts& panes = m_host.PaneTexts();
    if (m_settings[ImeIndex::PromptParallelSel] == kRowsWalkUp) {
        panes.rowOffset = panes.rowOffset <= 0 ? panes.rowCount : panes.rowOffset - 1;
    } else {
        panes.rowOffset = panes.rowOffset >= panes.rowCount ? 0 : panes.rowOffset + 1;
    }
    m_host.RepaintChoicePanes();
    return kKeyUsed;
}
