// The main rules of the key processing: the reset keys, direct characters, Space and the
// selection keys, and every other key classified into a character that either turns the
// candidate page or is typed into the keys.
#include "DictTop.h"
#include "ImeSettings.h"
#include "KeyChars.h"
#include "KeyPress.h"
#include "SegmentKeys.h"
#include "SeparatorKeys.h"
#include "ToneSuffix.h"

namespace {

// The multi-row layout turns three pages at a time: one shown and two extra rows.
constexpr int kRowPages = 3;
// A forecast is cleared once the keys grow longer than this.
constexpr int kForecastKeysLimit = 9;
// Characters that a full key string drops without a beep.
constexpr const char* kSilentlyDropped = "@#$?";
constexpr char kPageBackChar = '<';
constexpr char kPageForwardChar = '>';
constexpr char kWildcard = '?';

bool IsLetterChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

int CChnChars::ApplyMainRules(KeyPress& key) {
    if (key.ctrl) {
        return kKeyPassed;
    }
    const bool resetKey = key.vk == Vk::Back || key.vk == Vk::Escape;
    if (key.vk == Vk::Return || key.vk == Vk::Delete ||
        (resetKey && m_keys.IsEmpty())) {
        return FollowResetPath(key);
    }
    if (key.vk == Vk::MiddleButton || key.vk == Vk::Control ||
        key.vk == Vk::Pause || key.vk == Vk::NumLock ||
        key.vk == Vk::ScrollLock) {
        return kKeyPassed;
    }
    const bool typesItself = key.vk == Vk::Capital || key.vk == Vk::Shift ||
                             key.vk == Vk::Space;
    const bool leftAltChord = key.alt && m_leftAltState && key.nav == kNavNone;
    if (!typesItself && (leftAltChord || key.shift || (m_keys.IsEmpty() && !key.IsLetter()))) {
        return CommitDirectCharacter(key);
    }
    if (key.vk == Vk::Escape) {
        ResetInput(0, 0, 1);
        return kKeyUsed;
    }
    if (key.alt && key.vk == Vk::Capital) {
        return RepeatLastChoiceWithAlt(key);
    }
    const int pageSize = CandidatePageSize(m_keys);
    if (key.vk == Vk::Space) {
        return HandleSpaceKey(key, pageSize);
    }
    if (IsSelectionVk(key.vk)) {
        return SelectCandidate(key, pageSize);
    }
    if (key.vk == Vk::Back) {
        return DeleteKeyBeforeCaret();
    }
    return TypeOrTurnPage(key, pageSize);
}

int CChnChars::HandleSpaceKey(const KeyPress& key, int pageSize) {
    if (!m_keys.IsEmpty() || key.shift) {
        if (key.alt) {
            ResetInput(0, 0, 1);
        }
        return SelectCandidate(key, pageSize);
    }
    if (m_segmentMode) {
        CommitAsTyped();
        return kKeyUsed;
    }
    return CommitDirectCharacter(key);
}

int CChnChars::TypeOrTurnPage(const KeyPress& key, int pageSize) {
    if (key.vk == Vk::Shift && m_keys.IsEmpty() && !m_segmentMode) {
        // Alone, the Shift key's tone marks nothing, and a rebuild would end the last choice
        // before the I of Shift+Alt+I could change it: nothing changes.
        return kKeyUsed;
    }
    const char c = ClassifyTypedChar(key);
    if (c == '\0') {
        return kKeyPassed;  // a key without a character is of no use to the input
    }
    if (m_keys.GetByteLength() >= kMaxTypedKeys) {
        if (!IsKeyInSet(c, kSilentlyDropped)) {
            m_keysCutAtLimit = true;
            // The key is kept from the application, so the person must learn why it vanished:
            // a beep may be muted, the tip on the status pane is not.
            m_host.Beep();
            m_host.Beep();
            AString tip;
            if (PromptInputError(m_keys, tip)) {
                m_host.ShowStatusText(tip);
            }
        }
        return kKeyUsed;
    }
    int paging = 0;
    if (IsPagingChar(key, c)) {
        if (c == kPageBackChar || c == kPageForwardChar) {
            TurnPageByKey(c, pageSize);
            paging = 1;
        }
    } else {
        InsertTypedChar(key, c);
    }
    const bool showsForecast = m_forecastShown && m_forecastItems.GetSize() > 0;
    if (m_settings[ImeIndex::useZiCiForecast] && showsForecast &&
        m_keys.GetByteLength() > kForecastKeysLimit) {
        ClearForecast(0);
    }
    RebuildCandidates(paging, 0);
    return kKeyUsed;
}

char CChnChars::ClassifyTypedChar(const KeyPress& key) {
    if (IsOemKey(key.vk, OemKeyIndex::Comma) || key.pageStep < 0) {
        return kPageBackChar;
    }
    if (IsOemKey(key.vk, OemKeyIndex::Period) || key.pageStep > 0) {
        return kPageForwardChar;
    }
    // Keys that type tone digits: 1 to 5 from the left of the keyboard to the right.
    if (IsOemKey(key.vk, OemKeyIndex::Grave)) {
        return '1';
    }
    if (key.vk == Vk::Tab) {
        return '2';
    }
    if (key.vk == Vk::Capital) {
        return '3';
    }
    if (key.vk == Vk::Shift) {
        return (key.keyFlags & kKeyFlagScanMask) == kLeftShiftScan ? '4' : '5';
    }
    return static_cast<char>(VirtualKeyToChar(key.vk, 1, key.keyFlags));
}

bool CChnChars::IsPagingChar(const KeyPress& key, char c) const {
    const uint8_t byte = static_cast<uint8_t>(c);
    if (byte >= 0x7F || IsLetterChar(c) || c == kWildcard || IsKeyInSet(c, kToneDigits)) {
        return false;
    }
    OemKeyMatchRecord match;
    if (FindOemKeyAndTestChar(key.vk, c, g_separatorKeys, match)) {
        return false;
    }
    const bool semicolonIsLetter =
        IsShuangPinOn() && m_settings[ImeIndex::ShuangPinScheme] == 0;
    return !IsOemKey(key.vk, OemKeyIndex::Quote) &&
           !(semicolonIsLetter && IsOemKey(key.vk, OemKeyIndex::Semicolon));
}

void CChnChars::TurnPageByKey(char c, int pageSize) {
    const int count = m_candidates.GetSize();
    m_pageCount = PageCountOf(count, pageSize);
    const AString typed = CutAtToneAndSeparators(m_keys);
    const bool rows = IsPinyinSyllable(typed, typed.GetByteLength()) &&
                      m_settings[ImeIndex::PYSingleCharShowMultiRow];
    if (!rows) {
        TurnPage(c == kPageBackChar ? 1 : 0);
        return;
    }
    if (m_pageCount <= kRowPages) {
        return;
    }
    m_page += c == kPageBackChar ? -kRowPages : kRowPages;
    if (m_page < 0) {
        m_page = (m_pageCount - 1) / kRowPages * kRowPages;
    } else if (m_page > m_pageCount - 1) {
        m_page = 0;
    }
}

int CChnChars::FollowResetPath(const KeyPress& key) {
    ResetInput(0, 0, key.vk == Vk::Escape ? 0 : 1);
    m_lastChoice = MakeCandidateRecord(CAND_NONE);
    if (key.alt && key.vk == Vk::Back) {
        m_host.PostCharToWindow(key.focus, '\b', key.keyFlags);
        return kKeyUsed;
    }
    if (m_settings[ImeIndex::useZiCiForecast]) {
        if (key.vk == Vk::Back) {
            AddForecastContext("\b", 1);
        } else if (key.vk == Vk::Return) {
            AddForecastContext(" ", 0);
        }
        ShowForecastTip(nullptr);
    }
    return kKeyPassed;
}
