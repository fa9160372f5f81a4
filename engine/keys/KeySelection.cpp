// Choosing a candidate with F1-F10, a digit or Space: the list it comes from, the index on
// the page on display, and a choice that converts only the first keys and so starts or
// splits a segment.
#include <algorithm>
#include <cstring>

#include "ImeSettings.h"
#include "KeyPress.h"
#include "SegmentKeys.h"

namespace {

constexpr const char* kSecondItemTipEnglish =
    "Use Space to choose first item. To be more fault-tolerant, numerical key '1' and '2' "
    "both select the second item. This is configurable.";
// "如想选第一项请用<空格>. 为加强容错性, 数字1,2都选第二项. 您可改变此设置."
constexpr const char* kSecondItemTipChinese =
    "\xC8\xE7\xCF\xEB\xD1\xA1\xB5\xDA\xD2\xBB\xCF\xEE\xC7\xEB\xD3\xC3<\xBF\xD5\xB8\xF1>. "
    "\xCE\xAA\xBC\xD3\xC7\xBF\xC8\xDD\xB4\xED\xD0\xD4, \xCA\xFD\xD7\xD6"
    "1,2\xB6\xBC\xD1\xA1\xB5\xDA\xB6\xFE\xCF\xEE. \xC4\xFA\xBF\xC9\xB8\xC4\xB1\xE4\xB4\xCB"
    "\xC9\xE8\xD6\xC3.";
// The labels of a page run from 1 to 0: ten keys at most.
constexpr int kLabelledKeys = 10;
// The tip that explains the second-item rule never expires by itself.
constexpr int kTipNeverExpires = -1;

bool IsSpace(int vk) {
    return vk == Vk::Space;
}

}  // namespace

// The second list of the search when the rebuild uses it and it offers a choice, or when
// there are no candidates of the first.
const CandidateArray& CChnChars::SelectionSource() const {
    const bool useSecond =
        (m_useSecondList && m_secondList.GetSize() > 1) || m_candidates.GetSize() == 0;
    return useSecond ? m_secondList : m_candidates;
}

int CChnChars::SelectCandidate(const KeyPress& key, int pageSize) {
    if (m_keys.IsEmpty()) {
        return kKeyPassed;
    }
    CandidateArray list;
    list.Copy(SelectionSource());
    if (!m_tip.IsEmpty() && m_segments.GetSize() == 0) {
        if (!m_settings[ImeIndex::fuzziPY]) {
            m_host.Beep();
        }
        m_host.ShowStatusText(m_tip);
    }
    const bool ownCandidates = m_lookupFound || m_candidates.GetSize() > 0;
    if (m_segmentMode && IsSpace(key.vk) && (!ownCandidates || list.GetSize() == 0)) {
        return CommitSegmentsAndUnconvertedKeys();
    }
    if (!ownCandidates) {
        return SelectWithoutOwnCandidates(key);
    }
    const int count = list.GetSize();
    if (count == 0) {
        return kKeyUsed;
    }
    const int index = SelectionIndexOfKey(key, count);
    return CommitSelected(key, list, AbsoluteChoiceIndex(key, index, count, pageSize));
}

// Space ends a segmented input whose rest converts to nothing: the converted segments and
// the keys that found nothing go out as they stand, so no typed text is lost. The result is
// no phrase a person chose, so nothing is learned from it.
int CChnChars::CommitSegmentsAndUnconvertedKeys() {
    AString text;
    for (int i = 0; i < m_curSegment && i < m_segments.GetSize(); ++i) {
        text += m_segments[i].text;
    }
    text += m_keys;
    text += m_pendingKeys;
    EmitText(0, text, text.GetByteLength(), m_settings[ImeIndex::FanTi], 0, 0);
    m_segments.RemoveAll();
    m_learnedPhrase.Empty();
    m_phraseTail.Empty();
    ResetInput(0, 0, 1);
    return kKeyUsed;
}

// Nothing of the lookup itself: only F1 to F8 may take a record of the second list.
int CChnChars::SelectWithoutOwnCandidates(const KeyPress& key) {
    const int count = m_secondList.GetSize();
    if (count <= 1 || key.vk < Vk::F1 || key.vk > Vk::F8) {
        m_host.Beep();
        return kKeyUsed;
    }
    CandidateArray list;
    list.Copy(m_secondList);
    return CommitSelected(key, list, std::min(key.vk - Vk::F1, count - 1));
}

int CChnChars::SelectionIndexOfKey(const KeyPress& key, int count) {
    if (IsSpace(key.vk) || count == 1) {
        return 0;
    }
    int index = key.vk - Vk::F1;
    if (key.vk == Vk::F1 && m_settings[ImeIndex::PinYinSelectionNum1SameAsNum2]) {
        index = 1;
        m_tip = m_settings[ImeIndex::ChnUI] ? kSecondItemTipChinese : kSecondItemTipEnglish;
        m_tipLifetime = kTipNeverExpires;
        m_host.ShowStatusText(m_tip);
    }
    return std::min(index, count - 1);
}

// The index in the whole list of the index on the page on display (or on the row of single
// characters on display); a key beyond the last item of a short page takes its last item.
int CChnChars::AbsoluteChoiceIndex(const KeyPress& key, int index, int count, int pageSize) {
    const bool space = IsSpace(key.vk);
    const int size = std::max(pageSize, 1);
    m_pageCount = PageCountOf(count, size);
    const CandidatePaneTexts& panes = m_host.PaneTexts();
    int absolute = 0;
    if (panes.rowCount > 0 && m_settings[ImeIndex::PYSingleCharShowMultiRow]) {
        const int page = std::clamp(panes.rowOffset + m_page, 0, m_pageCount - 1);
        const int onPage = std::min(size, count - page * size);
        if (index > onPage - 1) {
            index = space || index >= kLabelledKeys ? 0 : onPage - 1;
        }
        absolute = page * size + index;
    } else if (m_page > 0) {
        const bool wrapped = m_page >= m_pageCount;
        if (wrapped) {
            m_page = 0;
        }
        const int onPage = std::min(size, count - m_page * size);
        if (index > onPage - 1) {
            index = wrapped || space ? 0 : onPage - 1;
        }
        absolute = m_page * size + index;
    } else {
        absolute = std::min(index, std::min(size, count) - 1);
    }
    return std::clamp(absolute, 0, count - 1);
}

int CChnChars::CommitSelected(const KeyPress& key, const CandidateArray& list, int index) {
    m_digitGuard = 1;
    const CandidateRecord record = list[index];
    m_lastChoice = record;
    int partialStarted = 0;
    const int keyCount = PartialKeyCount(record);
    if (keyCount > 0 && !m_segmentMode) {
        ReopenSegment(keyCount, 1, 0);
        partialStarted = 1;
    } else if (keyCount > 0) {
        SplitSegmentForChoice(record, keyCount);
    }
    if (m_segmentMode) {
        const int remember = m_prevKey == Vk::Control ? 0 : 1;
        CommitChoice(&record, partialStarted, key.focus, 0, nullptr, remember);
        SetCandidateList(index, key.focus, list);
        return kKeyUsed;
    }
    FinalChoice choice;
    choice.record = &record;
    choice.list = &list;
    choice.index = index;
    return CommitWholeInput(key, choice);
}

// The keys the record converts when that is fewer than the typed pinyin holds (not in
// v-mode), else 0.
int CChnChars::PartialKeyCount(const CandidateRecord& record) const {
    int keyCount = record.consumedKeys;
    if (keyCount == 0) {
        keyCount = record.priority == 0
                       ? static_cast<int>(strnlen(record.pinyinKey, sizeof(record.pinyinKey)))
                       : record.matchedKeys;
    }
    AString typed = CutAtToneAndSeparators(m_keys);
    typed.Remove('\'');
    const bool isVMode = !m_keys.IsEmpty() && m_keys[0] == VModeLetter();
    return !isVMode && keyCount > 0 && keyCount < typed.GetByteLength() ? keyCount : 0;
}

// Within segment mode the current segment keeps the first keys for the record; the rest
// waits in front of the pending keys.
void CChnChars::SplitSegmentForChoice(const CandidateRecord& record, int keyCount) {
    const AString typed = CutAtToneAndSeparators(m_keys);
    const AString head = CopyPrefixIgnoringQuotes(typed, keyCount);
    AString rest = typed.Mid(head.GetByteLength());
    rest += m_pendingKeys;
    m_pendingKeys = rest;
    m_keys = head;
    m_caret = static_cast<int16_t>(std::min<int>(m_caret, m_keys.GetByteLength()));
    if (m_curSegment >= 0 && m_curSegment < m_segments.GetSize()) {
        m_segments[m_curSegment].keys = head;
        m_segments[m_curSegment].record = record;
    }
}
