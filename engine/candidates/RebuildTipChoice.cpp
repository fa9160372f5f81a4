// Which tip the candidate rebuild shows: a filter that removed everything first, then the
// hints that the lookup itself asks for, then the rotating hints about keys the user may not
// know. Texts in English are translated into the interface language.
#include "CandidateRebuild.h"
#include "ImeSettings.h"
#include "RebuildTips.h"

namespace {

constexpr const char* kWordPageTip = "If inputting word, use '<' to move to last page.";
constexpr const char* kSpellAsTip = "Spell as:";
constexpr const char* kSpellAsGap = "  ";
// Key strings this short need no general tip.
constexpr int kShortKeysForTips = 2;

}  // namespace

AString CChnChars::ChooseRebuildTip(const RebuildForm& form,
                                    const CandidatePaneTexts& panes,
                                    const AString& filterTip) {
    if (!filterTip.IsEmpty()) {
        return filterTip;
    }
    if (m_wordPageHint) {
        m_wordPageHint = 0;
        return m_host.FormatUIString(kWordPageTip, 0);
    }
    const bool offersTypoSpelling =
        m_moreResults > 0 && m_searchState != 0 && m_isTypoOnly && !form.isOneSyllable;
    if (offersTypoSpelling && m_page == 0 && m_candidates.GetSize() > 0 &&
        m_candidates[0].pinyinKey[0] != '\0') {
        AString tip = m_host.FormatUIString(kSpellAsTip, 0);
        tip += kSpellAsGap;
        tip += m_candidates[0].pinyinKey;
        return tip;
    }
    const bool isTonedSyllable = form.tone != 0 && form.strokeCount == 0 && form.isOneSyllable;
    if (const char* toneTip = NextToneTip(m_tipCounters, isTonedSyllable)) {
        return m_host.FormatUIString(toneTip, 0);
    }
    if (m_segments.GetSize() > 0) {
        return SegmentHint();
    }
    if (form.isVMode) {
        return VModeTipText(IsShuangPinOn(), m_settings[ImeIndex::ShuangPinScheme],
                            m_settings[ImeIndex::ChnUI] != 0, m_keys.GetByteLength() == 1);
    }
    if (panes.rowCount > 0 || m_keys.GetByteLength() <= kShortKeysForTips) {
        return AString();
    }
    const char* rotatingTip = NextRotatingTip(m_tipCounters);
    return rotatingTip == nullptr ? AString() : m_host.FormatUIString(rotatingTip, 0);
}

AString CChnChars::SegmentHint() {
    switch (NextSegmentHint(m_tipCounters)) {
        case kAltIHint:
            return m_host.GetAltIHint();
        case kRepeatHint:
            return m_host.GetRepeatHint();
        default:
            return m_host.GetRevertHint();
    }
}
