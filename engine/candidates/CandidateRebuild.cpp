// The candidate rebuild: after every edit of the typed keys, and after a page turn without
// a lookup, the keys are looked up, filtered and laid out as the candidate line and the
// pane texts. The typed keys are put back as they were, whatever the lookup worked on.
#include "CandidateRebuild.h"

#include "DictTop.h"
#include "ImeSettings.h"
#include "SeparatorKeys.h"
#include "ToneSuffix.h"

namespace {

constexpr char kVModeLetter = 'v';
constexpr char kShuangPinVModeLetter = 'V';
constexpr char kWildcard = '?';
// The v-mode and wildcard lists always show ten to a page.
constexpr int kFullPageSize = 10;

}  // namespace

// Under ShuangPin the v-mode letter is the uppercase V, the one letter that PrepareLookupKeys
// leaves unexpanded when it leads the keys.
char CChnChars::VModeLetter() const {
    return IsShuangPinOn() ? kShuangPinVModeLetter : kVModeLetter;
}

// For example, "vabc" and "ni?" are shown ten to a page, while "nihao" is shown m_perPage to a
// page.
int CChnChars::CandidatePageSize(const AString& keys) const {
    const bool isVMode = !keys.IsEmpty() && keys[0] == VModeLetter();
    return isVMode || keys.Find(kWildcard) >= 0 ? kFullPageSize : m_perPage;
}

// A nonzero paging keeps the candidates, page count and items of the last lookup and only lays
// them out again. FinishInput runs only on a new lookup that is not continuing. The layout calls
// run even when the keys are empty, so the panes are emptied.
void CChnChars::RebuildCandidates(int paging, int continuing) {
    CandidatePaneTexts& panes = m_host.PaneTexts();
    // This is taken from the keys as typed, before RebuildFromKeys rewrites m_keys into its lookup
    // form.
    const bool hasWildcard = m_keys.Find(kWildcard) >= 0;
    m_candidateLine.Empty();
    panes.Clear();
    m_host.ClearPaneColumnWidths();
    m_separatorCount = 0;
    if (!paging) {
        ClearSearchResults();
        if (!continuing) {
            FinishInput();
        }
        m_itemsOnPage = 0;
    }
    AString tip;
    if (!m_keys.IsEmpty()) {
        tip = RebuildFromKeys(paging != 0, hasWildcard, panes);
    }
    m_host.LayoutInputPane(0);
    m_host.LayoutCandidatePanes(m_candidateLine, 0, kCandidateLineColour, 0, 0);
    if (m_settings[ImeIndex::ShowTip] && m_settings[ImeIndex::ShowTipOnStatusbar]) {
        m_host.ShowStatusText(tip);
    }
}

void CChnChars::ClearSearchResults() {
    m_candidates.RemoveAll();
    // The page count is one, not zero, so that an empty list still counts as one page.
    m_pageCount = 1;
    m_lookupFound = 0;
    m_specialCount = 0;
    m_isTypoOnly = 0;
    m_searchState = 0;
    m_moreResults = 0;
    m_useSecondList = 0;
    m_secondList.RemoveAll();
}

AString CChnChars::RebuildFromKeys(bool paging, bool hasWildcard, CandidatePaneTexts& panes) {
    // TakeLookupForm and the apostrophe removal below rewrite m_keys in place, and the snapshot
    // lets the typed keys be put back at the end.
    m_keysSnapshot = m_keys;
    m_snapshotTime = m_host.NowSeconds();
    RebuildForm form = TakeLookupForm();
    form.hasWildcard = hasWildcard;
    if (!paging) {
        m_lookupFound = LookupPreparedKeys(m_keys, m_candidates) ? 1 : 0;
    }
    // After PrepareLookupKeys has trimmed the outer apostrophes, this counts the separators
    // between syllables: "xi'an" leaves "xian" and a count of 1.
    m_separatorCount = m_keys.Remove('\'');
    form.isOneSyllable = IsPinyinSyllable(m_keys, m_keys.GetByteLength());
    form.isVMode = !m_keys.IsEmpty() && m_keys[0] == VModeLetter();
    form.pageSize = CandidatePageSize(m_keys);
    // The second list is used only in its search state and only when no special entries were
    // found.
    m_useSecondList = m_searchState == kSearchStateSecondList && m_specialCount == 0 ? 1 : 0;

    AString filterTip;
    const bool hasResults = m_lookupFound != 0 || m_moreResults > 0;
    if (hasResults && !(m_useSecondList && m_specialText.IsEmpty())) {
        FilterAndFillCandidateLine(form, panes, filterTip);
    }
    AString tip;
    if (m_settings[ImeIndex::ShowTip]) {
        tip = ChooseRebuildTip(form, panes, filterTip);
    }
    // This runs on every path that reaches the lookup, so m_keys never stays in its cut and
    // expanded form.
    m_keys = m_keysSnapshot;
    return tip;
}

CChnChars::RebuildForm CChnChars::TakeLookupForm() {
    RebuildForm form;
    const int length = m_keys.GetByteLength();
    form.tone = EndsWithToneDigit(m_keys, length);
    form.strokeCount = SplitToneSuffix(m_keys, length, g_separatorKeys, nullptr, &form.strokes);
    int cut = -1;
    if (form.tone != 0) {
        // The cut falls at the first tone digit anywhere in the keys, and everything from there on
        // is dropped from the lookup form.
        cut = m_keys.FindOneOf(kToneDigits);
    } else if (form.strokeCount > 0) {
        cut = m_keys.FindOneOf(g_separatorKeys);
    }
    if (cut >= 0) {
        m_keys = m_keys.Left(cut);
    }
    // The keys are prepared after the cut, so that the ShuangPin expansion never sees the tone or
    // stroke suffix.
    PrepareLookupKeys(m_keys);
    return form;
}
