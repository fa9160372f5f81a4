// Keys pressed while Alt is held: a digit picks one character of the last chosen text, and
// Caps Lock commits the last choice again.
#include <algorithm>

#include "GbkChars.h"
#include "ImeSettings.h"
#include "ItemChange.h"
#include "KeyPress.h"

int CChnChars::PickCharWithAlt(KeyPress& key) {
    const bool grave = IsOemKey(key.vk, OemKeyIndex::Grave);
    if ((!IsDigitVk(key.vk) && !grave) || m_leftAltState) {
        return kKeyToMainRules;
    }
    CandidateArray list;
    list.Copy(SelectionSource());
    CandidateRecord record = m_selRecord;
    const bool fromList = m_selState == kSelectionNone;
    if (fromList && list.GetSize() > 1) {
        // Nothing chosen yet: the key chooses from the list like F1 to F10.
        key.vk = grave ? Vk::F1 : key.vk == '0' ? Vk::F10 : Vk::F1 + key.vk - '1';
        return kKeyToMainRules;
    }
    if (fromList && list.GetSize() == 1) {
        record = list[0];
    } else if (fromList || record.kind == CAND_NONE || m_selFocus != key.focus) {
        return kKeyPassed;
    }
    AString text;
    BuildCandidateText(record, text);
    const int count = CountGbkChars(text);
    if (count < 2) {
        return kKeyPassed;
    }
    const int digit = grave ? 1 : key.vk - '0';
    const int index = std::clamp(digit - 1, 0, count - 1);
    const AString picked = GbkCharAt(text, index);
    if (fromList) {
        SetCandidateList(0, key.focus, list);  // the item change walks this record's characters
    }
    m_selState = kSelectionCharPick;
    m_selIndex = index;
    if (!m_segmentMode) {
        EmitText(key.focus, picked, picked.GetByteLength(), m_settings[ImeIndex::FanTi]);
    } else {
        if (m_curSegment >= 1 && m_curSegment <= m_segments.GetSize()) {
            m_segments[m_curSegment - 1].text = picked;
        }
        m_host.LayoutInputPane(0);
    }
    m_lastChoice = MakeCharCandidate(picked);
    if (fromList) {
        ResetInput(0, 0, 1);
    }
    return kKeyUsed;
}

int CChnChars::RepeatLastChoiceWithAlt(const KeyPress& key) {
    if (m_lastChoice.kind != CAND_NONE && !m_segmentMode) {
        // The key came with Alt held, so the text service fetches this key's text from the
        // exchange file anyway: written there once, it is not reinserted as well.
        CommitRecord(key.focus, m_lastChoice);
        FinishInput();
    } else {
        RepeatLastChoice(key.focus);
    }
    StripTrailingWildcard(0);
    return kKeyUsed;
}
