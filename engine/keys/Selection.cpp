// The stored selection and the end of an input: the list a choice was made from, kept for
// the Alt pick and the item change; learning the phrase of a multi-segment input and
// promoting what was chosen once the input is finished; page turns.
#include <algorithm>

#include "ChnChars.h"
#include "GbkChars.h"
#include "ImeSettings.h"
#include "ItemChange.h"

namespace {

// The automatic candidate order, the only one that promotes chosen characters.
constexpr int kAutomaticOrder = 0;
// Chosen phrases are promoted only in an index whose entries have room for a frequency.
constexpr int kPromotingIndexWidth = 4;
// The two indexes a chosen phrase is promoted in: by its full key and by its initials.
constexpr int kPhraseKeyIndex = 0;
constexpr int kInitialsIndex = 1;

bool CarriesKey(const CandidateRecord& record) {
    return record.pinyinKey[0] != '\0';
}

}  // namespace

int CChnChars::SetCandidateList(int index, FocusWindow focus, const CandidateArray& list) {
    m_selIndex = index;
    m_selState = kSelectionStored;
    m_selFocus = focus;
    m_selList.Copy(list);
    if (index >= 0 && index < list.GetSize()) {
        m_selRecord = list[index];
    }
    return 1;
}

int CChnChars::IsSelectionFor(FocusWindow focus) const {
    return m_selState >= 0 && m_selFocus == focus ? 1 : 0;
}

void CChnChars::FinishInput() {
    if (m_learnedPhrase.IsEmpty()) {
        PromoteSingleChoice(m_selRecord);
    } else {
        m_learnedPhrase += m_phraseTail;
        m_phraseTail.Empty();
        AddPhrase(m_learnedPhrase, m_learnedPhrase.GetByteLength(), kNewPhraseOffset);
        m_learnedPhrase.Empty();
        for (int i = 0; i < m_segments.GetSize(); ++i) {
            PromoteSegmentChoice(m_segments[i].record);
        }
        m_segments.RemoveAll();
    }
    m_selList.RemoveAll();
    m_selState = kSelectionNone;
    m_selIndex = -1;
    m_selFocus = 0;
}

void CChnChars::PromoteSingleChoice(CandidateRecord& record) {
    if (m_pyIndexWidth == kPromotingIndexWidth && record.kind == CAND_PHRASE &&
        CarriesKey(record)) {
        PromotePhrase(record, kPhraseKeyIndex);
        PromotePhrase(record, kInitialsIndex);
        record.pinyinKey[0] = '\0';
    } else if (m_settings[ImeIndex::candidateOrderChoice] == kAutomaticOrder &&
               record.kind == CAND_CHAR && CarriesKey(record) && !record.fromForecast) {
        PromoteChar(record);
        record.pinyinKey[0] = '\0';
        m_charOrderDirty = 1;
    } else {
        // Tried once: a choice the order in use does not learn from stays unlearned, also
        // when the setting names the automatic order by the time the next input ends.
        record.pinyinKey[0] = '\0';
    }
}

void CChnChars::PromoteSegmentChoice(const CandidateRecord& record) {
    if (record.kind == CAND_PHRASE && CarriesKey(record)) {
        PromotePhrase(record, kPhraseKeyIndex);
        PromotePhrase(record, kInitialsIndex);
    } else if (m_settings[ImeIndex::candidateOrderChoice] == kAutomaticOrder &&
               record.kind == CAND_CHAR && CarriesKey(record) && !record.fromForecast) {
        PromoteChar(record);
        m_charOrderDirty = 1;
    }
}

// After a forecast choice the items are offered in turn, wrapping after the last.
int CChnChars::ChangeForecastItem(AString& text) {
    const int count = m_lastForecastItems.GetSize();
    if (m_selIndex < 0 || m_selIndex >= count) {
        return 0;
    }
    const int replaced = CountGbkChars(m_lastForecastItems[m_selIndex]);
    m_selIndex = (m_selIndex + 1) % count;
    text = m_lastForecastItems[m_selIndex];
    m_phraseTail = text;
    return replaced;
}

int CChnChars::TurnPage(int back) {
    m_page += back ? -1 : 1;
    if (m_page < 0) {
        m_page = std::max(m_pageCount - 1, 0);
    } else if (m_page > m_pageCount - 1) {
        m_page = 0;
    }
    return 1;
}

void CChnChars::EndComposition() {
    if (m_settings[ImeIndex::WesternMode] == 0) {
        FinishInput();
    }
}

int CChnChars::ChangeSelectedItem(AString& text, int reverse) {
    if (m_selState < 0) {
        return 0;
    }
    if (m_selState == kSelectionForecast) {
        return ChangeForecastItem(text);
    }
    AString chosen;
    int count = 0;
    int replaced = 0;
    if (m_selState < kSelectionCharStart) {
        count = m_selList.GetSize();
        if (count < 2 || m_selIndex < 0 || m_selIndex >= count) {
            return 0;
        }
        BuildCandidateText(m_selList[m_selIndex], chosen);
        replaced = CountGbkChars(chosen);
    } else {
        BuildCandidateText(m_selRecord, chosen);
        count = CountGbkChars(chosen);
        if (count < 2 || m_selIndex < 0 || m_selIndex >= count) {
            return 0;
        }
        replaced = m_selState == kSelectionCharStart ? count : 1;
    }
    AdvanceItemChange(m_selState, m_selIndex, count, reverse != 0, m_itemChangeMemory);
    if (m_selState < kSelectionCharStart) {
        BuildCandidateText(m_selList[m_selIndex], text);
    } else {
        text = GbkCharAt(chosen, m_selIndex);
    }
    m_phraseTail = text;
    return replaced;
}
