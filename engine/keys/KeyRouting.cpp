// The preliminary rules of the key processing: which keys the engine leaves to the
// application, the rows and segment keys, the insert-point moves, the numerals of u-mode,
// the deletions, and which keys go on to the main rules.
#include <algorithm>

#include "GbkChars.h"
#include "GbkTextHelpers.h"
#include "ImeSettings.h"
#include "KeyPress.h"
#include "SegmentKeys.h"

namespace {

// An Insert converts the part left of the insert point only for more keys than this.
constexpr int kMinKeysForInsert = 2;
// A caret answer at or below this reopens every converted segment (Home), not just one.
constexpr int kReopenAllAnswer = -10;
// The u-mode numeral tables: index 10 is the letter O.
constexpr int kLetterONumeral = 10;

}  // namespace

int CChnChars::ApplyPreliminaryRules(KeyPress& key) {
    CandidatePaneTexts& panes = m_host.PaneTexts();
    const bool showsRows = panes.rowCount > 0 && m_settings[ImeIndex::PYSingleCharShowMultiRow];
    if (showsRows && IsOemKey(key.vk, OemKeyIndex::Slash)) {
        return StepChoiceRows();
    }
    if (m_segmentMode && IsOemKey(key.vk, OemKeyIndex::Slash)) {
        key.vk = Vk::Next;  // between segments the slash pages forward
        key.nav = kNavForward;
    }
    if (key.ctrl && !(m_segmentMode && key.nav != kNavNone)) {
        const bool movesCaret = key.vk == Vk::Left || key.vk == Vk::Right;
        if (!movesCaret || m_keys.IsEmpty()) {
            return kKeyPassed;
        }
    }
    if (key.shift && (key.vk == Vk::Insert || key.vk == Vk::Delete)) {
        return kKeyPassed;
    }
    if (key.vk == Vk::Insert && !m_segmentMode) {
        return HandleInsertKey(key);
    }
    if (key.nav != kNavNone || key.vk == Vk::Delete) {
        const int decided = HandleNavigationKey(key);
        if (decided != kKeyToMainRules) {
            return decided;
        }
    }
    m_tipLifetime = 0;
    if (IsWesternMode()) {
        return kKeyToMainRules;
    }
    return RouteEditingKey(key);
}

int CChnChars::StepChoiceRows() {
    CandidatePaneTexts& panes = m_host.PaneTexts();
    if (m_settings[ImeIndex::PromptParallelSel] == 1) {
        panes.rowOffset = panes.rowOffset + 1 > panes.rowCount ? 0 : panes.rowOffset + 1;
    } else {
        panes.rowOffset = panes.rowOffset - 1 < 0 ? panes.rowCount : panes.rowOffset - 1;
    }
    m_host.RepaintChoicePanes();
    return kKeyUsed;
}

int CChnChars::HandleInsertKey(const KeyPress& key) {
    const bool modified = key.ctrl || key.shift || key.alt;
    const bool isVMode = !m_keys.IsEmpty() && m_keys[0] == VModeLetter();
    if (modified || m_keys.GetByteLength() <= kMinKeysForInsert || isVMode) {
        return kKeyPassed;
    }
    ReopenSegment(0, 1, 1);
    CommitLeftOfCaret();
    return kKeyUsed;
}

int CChnChars::HandleNavigationKey(KeyPress& key) {
    if (m_keys.IsEmpty() || key.shift || key.alt) {
        return PassNavigationKey(key);
    }
    const int answer = ShowCaretHint(key.vk);
    if (answer > 0) {
        m_host.LayoutInputPane(0);
        return kKeyUsed;
    }
    if (answer < 0) {
        if (!ReopenConvertedSegments(answer) && key.nav == kNavBack) {
            key.pageStep = -1;
            return kKeyToMainRules;
        }
        m_host.LayoutInputPane(0);
        return kKeyUsed;
    }
    const bool forwardAtEnd = m_segmentMode && key.nav == kNavForward && m_pendingKeys.IsEmpty();
    if (key.vk == Vk::Delete || forwardAtEnd) {
        return PassNavigationKey(key);
    }
    key.pageStep = key.nav == kNavBack ? -1 : 1;
    return kKeyToMainRules;
}

// A navigation key or Delete with nothing to edit in the typed keys: without segments the
// application gets it; between segments it widens the match window or lays the pane out.
int CChnChars::PassNavigationKey(const KeyPress& key) {
    if (!m_segmentMode) {
        if (key.shift) {
            ResetInput(0, 0, 1);
        }
        return kKeyPassed;
    }
    if (key.vk == Vk::Delete) {
        m_host.LayoutInputPane(0);
    } else {
        HandleQuoteKey(key.vk);
    }
    return kKeyUsed;
}

// A backward key at the start of the keys takes the segment before back into the keys
// (Home: every segment before); true when one was taken.
bool CChnChars::ReopenConvertedSegments(int caretAnswer) {
    bool reopened = false;
    do {
        if (m_segments.GetSize() < 2 || m_curSegment < 1 || m_curSegment >= m_segments.GetSize()) {
            break;
        }
        m_curSegment -= 1;
        const AString before = m_segments[m_curSegment].keys;
        AString keys = before;
        keys += m_keys;
        m_keys = keys;
        m_caret = static_cast<int16_t>(before.GetByteLength());
        m_segments.RemoveAt(m_curSegment);
        reopened = true;
        RebuildCandidates(0, 0);
    } while (caretAnswer <= kReopenAllAnswer);
    return reopened;
}

int CChnChars::RouteEditingKey(KeyPress& key) {
    if (m_uMode[0] || m_uMode[1]) {
        return CommitNumeral(key);
    }
    if (key.vk == Vk::Back && m_segmentMode) {
        m_caret = static_cast<int16_t>(std::min<int>(m_caret, m_keys.GetByteLength()));
        if (m_caret == 0) {
            return DeleteBeforeSegment();
        }
    }
    if (!IsShuangPinOn() && m_keys.IsEmpty() && key.vk == 'U') {
        if (key.alt) {
            return PickCharWithAlt(key);
        }
        if (key.shift || !m_settings[ImeIndex::Allow_uMode]) {
            return kKeyToMainRules;
        }
        return ToggleDigitMode();
    }
    if (key.vk == Vk::Escape) {
        ResetInput(0, 0, m_keys.IsEmpty() ? 0 : 1);
        m_lastChoice = MakeCandidateRecord(CAND_NONE);
        return kKeyPassed;
    }
    if (key.vk == Vk::Space && (key.alt || key.shift)) {
        if (!m_keys.IsEmpty()) {
            return CommitKeysAsTheyStand(key);
        }
        return key.alt ? PickCharWithAlt(key) : kKeyToMainRules;
    }
    if (key.alt) {
        return PickCharWithAlt(key);
    }
    return RouteOtherKey(key);
}

int CChnChars::CommitNumeral(const KeyPress& key) {
    const bool capital = m_uMode[0] == 0;
    const bool isNumeralKey = IsDigitVk(key.vk) || key.vk == 'O';
    if (isNumeralKey && !key.shift && !key.ctrl) {
        const int index = key.vk == 'O' ? kLetterONumeral : key.vk - '0';
        const GbkCode numeral = ChineseNumeralAt(index, capital);
        return CommitCharAndReset(key.focus, ValueOf(ToPairKey(numeral)));
    }
    m_uMode[capital ? 1 : 0] = 0;
    return kKeyToMainRules;
}

int CChnChars::DeleteBeforeSegment() {
    if (m_curSegment >= 1 && m_curSegment <= m_segments.GetSize()) {
        SegmentItem& before = m_segments[m_curSegment - 1];
        if (CountGbkChars(before.text) > 1) {
            const int lastChar = CountGbkChars(before.text) - 1;
            before.text = before.text.Left(before.text.GetByteLength() -
                                           GbkCharAt(before.text, lastChar).GetByteLength());
        } else {
            m_curSegment -= 1;
            m_segments.RemoveAt(m_curSegment);
        }
        m_host.LayoutInputPane(0);
    }
    RebuildCandidates(0, 0);
    return kKeyUsed;
}

int CChnChars::CommitKeysAsTheyStand(const KeyPress& key) {
    AString keys = m_keys;
    const int length = keys.GetByteLength();
    if (key.alt && length > 1 && keys[length - 1] == '?') {
        keys = keys.Left(length - 1);
    }
    AString text = CutAtToneAndSeparators(keys);
    if (key.shift) {
        text += ' ';
    }
    EmitText(key.focus, text, text.GetByteLength(), m_settings[ImeIndex::FanTi]);
    ResetInput(0, 0, 1);
    return kKeyUsed;
}

int CChnChars::DeleteKeyBeforeCaret() {
    m_caret = static_cast<int16_t>(std::min<int>(m_caret, m_keys.GetByteLength()));
    if (m_caret <= 0) {
        return kKeyPassed;
    }
    m_keys.Delete(m_caret - 1, 1);
    m_caret -= 1;
    SnapshotKeyString();
    m_page = 0;
    RebuildCandidates(0, 0);
    return kKeyUsed;
}

// The rest of the routing: letters and the typing keys go on, digits select while keys are
// typed, and the keys the engine has no use for go to the application.
int CChnChars::RouteOtherKey(KeyPress& key) {
    if (key.IsLetter() || (m_keys.IsEmpty() && !m_segmentMode)) {
        return kKeyToMainRules;
    }
    if (key.vk == Vk::Back) {
        return DeleteKeyBeforeCaret();
    }
    const bool typesTone = key.vk == Vk::Capital || key.vk == Vk::Shift ||
                           IsOemKey(key.vk, OemKeyIndex::Grave);
    if (typesTone || IsOemKey(key.vk, OemKeyIndex::Minus) || IsOemKey(key.vk, OemKeyIndex::Equals)) {
        return kKeyToMainRules;
    }
    if (IsDigitVk(key.vk) && !m_keys.IsEmpty() && !key.shift) {
        key.vk = key.vk == '0' ? Vk::F10 : Vk::F1 + key.vk - '1';
        return kKeyToMainRules;
    }
    if (IsDigitVk(key.vk) && m_keys.IsEmpty() && m_segmentMode) {
        CommitAsTyped();
        return kKeyUsed;
    }
    const bool typingKey =
        key.vk == Vk::Space || (key.vk == Vk::Tab && !m_keys.IsEmpty()) ||
        IsOemKey(key.vk, OemKeyIndex::OpenBracket) || IsOemKey(key.vk, OemKeyIndex::CloseBracket) ||
        IsOemKey(key.vk, OemKeyIndex::Semicolon) || IsOemKey(key.vk, OemKeyIndex::Comma) ||
        IsOemKey(key.vk, OemKeyIndex::Period) || (IsShuangPinOn() && IsOemKey(key.vk, OemKeyIndex::Slash));
    if (typingKey) {
        return kKeyToMainRules;
    }
    if (IsOemKey(key.vk, OemKeyIndex::Quote)) {
        const int length = m_keys.GetByteLength();
        const int at = m_caret;
        const bool quoteAround = (at > 0 && at <= length && m_keys[at - 1] == '\'') ||
                                 (at >= 0 && at < length && m_keys[at] == '\'');
        if (length > 0 && at > 0 && !quoteAround) {
            return kKeyToMainRules;
        }
    }
    return key.shift || key.pageStep != 0 ? kKeyToMainRules : kKeyPassed;
}
