// The rule in progress goes on with the next commit: a cyclic saying moves to its following
// part when the commit closes the expected one, and either kind offers the rest of a part the
// user is typing by hand.
#include <algorithm>

#include "ForecastRun.h"

bool ForecastRun::ContinueCyclic(Attempt& at, int start, int end, AStringArray& items) {
    const ForecastParts parts = at.matcher.PartsOf(at.rule);
    const int count = static_cast<int>(parts.size());
    if (count == 0 || m_state.progress.part < 0) {
        return false;
    }
    const int expected = (m_state.progress.part + 1) % count;
    if (end - start == kForecastCharBytes &&
        IsSeparatorOfPart(parts, expected, at.text + start, at)) {
        ProduceNextPart(at, parts, (expected + 1) % count, items);
        m_state.progress.part = expected;
        m_state.matchEnd = end - kForecastCharBytes;
        return items.GetSize() > 0;
    }
    if (m_state.matchEnd >= 0 && end - m_state.matchEnd < kCyclicContinuationBytes) {
        if (end <= m_state.matchEnd + kForecastCharBytes) {
            // Back at the mark that closed the last part: the part before is expected again.
            if (--m_state.progress.part < 0) {
                m_state.progress.End();
            }
            return false;
        }
        if (FinishCyclicByHand(at, parts, end, items)) {
            return true;
        }
    }
    m_state.keepRequest = 1;
    return false;
}

bool ForecastRun::ContinueSequence(Attempt& at, int end, AStringArray& items) {
    const int from = m_state.matchEnd;
    if (from >= 0 && from < end && end - from < kSequenceContinuationBytes) {
        const ForecastParts own = at.matcher.PartsOf(at.rule);
        const int split = std::min<int>(at.rule.split, static_cast<int>(own.size()));
        const bool turned = m_state.progress.part > 0;
        const ForecastParts parts = turned ? RotateRuleParts(own, split) : own;
        const int trigger = turned ? static_cast<int>(parts.size()) - split : split;
        if (OfferRestOfTypedPart(at, parts, trigger, from, from, end, items)) {
            return true;
        }
    }
    m_state.progress.End();
    return false;
}
