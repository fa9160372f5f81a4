// The filters over the looked-up candidates and the candidate line of the page on display:
// its labels and texts go both into the line and into the pane texts, and with the
// multi-row layout the texts of up to two following pages go into the extra rows.
#include <algorithm>

#include "CandidateRebuild.h"
#include "ImeSettings.h"

namespace {

// "可选字词中无此声调": no candidate has this tone.
constexpr const char* kNoSuchToneTip =
    "\xBF\xC9\xD1\xA1\xD7\xD6\xB4\xCA\xD6\xD0\xCE\xDE\xB4\xCB\xC9\xF9\xB5\xF7";
// "可选字词中无此笔划结构": no candidate has these strokes.
constexpr const char* kNoSuchStrokesTip =
    "\xBF\xC9\xD1\xA1\xD7\xD6\xB4\xCA\xD6\xD0\xCE\xDE\xB4\xCB\xB1\xCA\xBB\xAE\xBD\xE1\xB9\xB9";
// Orders of the candidate order setting that keep a single syllable's list as it is.
constexpr int kFixedOrder = 1;
constexpr int kAdjustedOrder = 2;
// Labels show the digit that selects the item; the tenth is selected by 0.
constexpr int kDigitLabels = 10;

// The label of item i of a page: none for the first (Space selects it), " 2 " to " 9 "
// and " 0 " for the others.
AString PageItemLabel(int item) {
    AString label;
    if (item > 0) {
        label.Format(" %d ", (item + 1) % kDigitLabels);
    }
    return label;
}

}  // namespace

void CChnChars::FilterAndFillCandidateLine(const RebuildForm& form,
                                           CandidatePaneTexts& panes,
                                           AString& filterTip) {
    const AString keys = form.isVMode ? m_keys.Mid(1) : m_keys;
    const char toneDigit = static_cast<char>('0' + form.tone);
    if (form.tone != 0 &&
        (!FilterCandidates(m_candidates, keys, toneDigit) || m_candidates.GetSize() == 0)) {
        filterTip = kNoSuchToneTip;
    }
    if (form.strokeCount > 0 && (!FilterCandidatesByStrokes(m_candidates, keys, form.strokes) ||
                                 m_candidates.GetSize() == 0)) {
        filterTip = kNoSuchStrokesTip;
    }
    if (m_settings[ImeIndex::FanTi]) {
        AdjustForTraditional(m_candidates, keys);
    }
    if (form.isOneSyllable && m_settings[ImeIndex::PYSingleCharShowMultiRow]) {
        panes.multiRow = 1;
    }
    const int order = m_settings[ImeIndex::candidateOrderChoice];
    const bool keepsOrder = (order == kFixedOrder || order == kAdjustedOrder) && form.isOneSyllable;
    if (m_keys.GetByteLength() >= 2 && !keepsOrder) {
        ForecastFromCandidates(m_candidates);
    }
    FillCandidateLine(form.pageSize, panes);
    if (panes.multiRow) {
        FillExtraRows(form.pageSize, panes);
    }
}

void CChnChars::FillCandidateLine(int pageSize, CandidatePaneTexts& panes) {
    const int count = m_candidates.GetSize();
    AString text;
    if (count == 1) {
        BuildCandidateText(m_candidates[0], text);
        m_candidateLine = text;
        panes.labels.Add(AString());
        panes.texts.Add(text);
        m_itemsOnPage = 1;
        return;
    }
    if (count == 0) {
        return;  // one empty page; the panes hide
    }
    m_pageCount = (count + pageSize - 1) / pageSize;
    if (m_page >= m_pageCount || m_page < 0) {
        m_page = 0;
    }
    const int first = m_page * pageSize;
    m_itemsOnPage = std::min(pageSize, count - first);
    for (int i = 0; i < m_itemsOnPage; ++i) {
        const AString label = PageItemLabel(i);
        BuildCandidateText(m_candidates[first + i], text);
        m_candidateLine += label;
        m_candidateLine += text;
        panes.labels.Add(label);
        panes.texts.Add(text);
    }
}

void CChnChars::FillExtraRows(int pageSize, CandidatePaneTexts& panes) {
    const int laterPages = m_pageCount - 1 - m_page;
    panes.rowCount = std::clamp(laterPages, 0, kCandidatePaneExtraRows);
    const int count = m_candidates.GetSize();
    AString text;
    for (int row = 0; row < panes.rowCount; ++row) {
        const int first = (m_page + row + 1) * pageSize;
        const int end = std::min(first + pageSize, count);
        for (int i = first; i < end; ++i) {
            BuildCandidateText(m_candidates[i], text);
            panes.extraRowTexts[row].Add(text);
        }
    }
}
