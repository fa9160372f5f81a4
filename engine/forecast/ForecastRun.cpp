// A fresh forecast attempt: the rules the first-character index offers for a stretch, and how
// a cyclic saying (one part and its closing mark) or a sequence (its trigger parts) matches.
#include "ForecastRun.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kSectionCount = kForecastSectionCount;

// A part flagged never-starts cannot begin a match, and the first part always can. In a turnable
// rule every part may start except the last, and that exception applies only when there are three
// or more parts. Otherwise a part needs the may-start flag. For example, in a turnable three-part
// rule parts 0 and 1 start, while part 2 needs kRuleMayStart.
bool MayStartMatch(const ForecastRule& rule, const ForecastRule& part, int k, int count) {
    if (part.flags & kRuleNeverStarts) {
        return false;
    }
    const bool laterPartsStart = (rule.flags & kRuleTurnable) && (k != count - 1 || count < 3);
    return k == 0 || laterPartsStart || (part.flags & kRuleMayStart);
}

bool HasOutputChar(const ForecastRule& rule) {
    return rule.endChars[0] != 0;
}

}  // namespace

ForecastRun::ForecastRun(const ForecastData& data,
                         CaptureSlots& slots,
                         ForecastRunState state,
                         bool useChnPunct,
                         FullWidthOf fullWidth,
                         TraceSink trace)
    : m_data(data),
      m_slots(slots),
      m_state(state),
      m_producer(data, slots, useChnPunct, fullWidth, trace),
      m_fullWidth(std::move(fullWidth)),
      m_trace(std::move(trace)) {}

// Null text, a negative position, or less than one full character offers nothing. Items are
// cleared before each rule is tried and again on total failure, so a rule that fails leaves
// nothing behind.
bool ForecastRun::FromBuffer(const char* text, int position, int end, AStringArray& items) {
    if (text == nullptr || position < 0 || end - position < kForecastCharBytes) {
        return false;
    }
    // Sections are tried in order. Within each section, rules indexed under the first character
    // come before those under the any-character key and then the numeral key. The first rule that
    // applies and yields items wins.
    const uint16_t keys[] = {ValueOf(ForecastKeyAt(text, position)), kIndexKeyAnyChar,
                             kIndexKeyNumeral};
    for (int section = 0; section < kSectionCount; ++section) {
        for (uint16_t key : keys) {
            ForecastNumberList numbers;
            if (!m_data.index[section].Lookup(key, numbers)) {
                continue;
            }
            for (int i = 0; i < numbers.GetSize(); ++i) {
                const ForecastRule* rule = m_data.RuleAt(section, numbers[i]);
                if (rule == nullptr || !IsOfferedByIndex(*rule, text, position, end)) {
                    continue;
                }
                items.RemoveAll();
                if (Apply(text, position, end, items, section, static_cast<int>(numbers[i]),
                          false) &&
                    items.GetSize() > 0) {
                    return true;
                }
            }
        }
    }
    items.RemoveAll();
    return false;
}

// A sequence leaves at least one character of its bound for the forecast.
bool ForecastRun::IsOfferedByIndex(const ForecastRule& rule,
                                   const char* text,
                                   int position,
                                   int end) const {
    if (rule.type == kRuleSequence) {
        const int chars = (end - position) / kForecastCharBytes;
        // Lengths are counted in characters, and a maxLength of 0 means no upper bound. For
        // example, a maxLength of 5 offers the rule for stretches of up to 4 characters.
        if (chars < rule.minLength || (rule.maxLength != 0 && chars > rule.maxLength - 1)) {
            return false;
        }
    }
    if ((rule.flags & kRuleStartsAtBoundary) && !IsAtForecastBoundary(text, position)) {
        return false;
    }
    // A never-starts rule is offered only when it is also flagged as indexed anyway.
    return !((rule.flags & kRuleNeverStarts) && !(rule.flags & kRuleIndexedAnyway));
}

bool ForecastRun::Apply(const char* text,
                        int start,
                        int end,
                        AStringArray& items,
                        int section,
                        int ruleNumber,
                        bool continuation) {
    // A negative rule number resolves to no rule, and the attempt fails.
    const ForecastRule* rule =
        ruleNumber >= 0 ? m_data.RuleAt(section, static_cast<uint32_t>(ruleNumber)) : nullptr;
    if (rule == nullptr || text == nullptr || start < 0 || end < start) {
        return false;
    }
    // Each attempt gets a new matcher, so it starts with no shortened branch and zero depth.
    Attempt at{text, section, ruleNumber, *rule,
               ForecastMatcher(m_data, m_slots, m_producer, section, m_trace)};
    // A continuation keeps the slots and state of the previous match. A cyclic rule continues over
    // start to end, a sequence only up to end, and any other type fails.
    if (continuation) {
        if (rule->type == kRuleCyclic) {
            return ContinueCyclic(at, start, end, items);
        }
        return rule->type == kRuleSequence && ContinueSequence(at, end, items);
    }
    // A fresh attempt clears the slots and the keep request so captures from an earlier rule
    // cannot leak into this one.
    m_slots.Clear();
    m_state.keepRequest = 0;
    switch (rule->type) {
        case kRuleCyclic:
            return ApplyCyclic(at, start, end, items);
        case kRuleSequence:
            return ApplySequence(at, start, end, items, false);
        default:
            if (m_trace) {
                m_trace("Invalid rule!");
            }
            return false;
    }
}

bool ForecastRun::ApplyCyclic(Attempt& at, int start, int end, AStringArray& items) {
    const ForecastParts parts = at.matcher.PartsOf(at.rule);
    const int count = static_cast<int>(parts.size());
    if (count == 0) {
        return false;
    }
    const bool inProgress = m_state.progress.Is(at.section, at.ruleNumber);
    // If this rule is in progress and has more than two parts, trying starts at the part after the
    // last one matched. For 4 parts with part 1 matched last, the order is 2, 3, 0, 1. With two
    // parts or fewer, trying always starts at 0.
    const int first = inProgress && count > 2 ? (m_state.progress.part + 1) % count : 0;
    for (int tried = 0; tried < count; ++tried) {
        const int k = (first + tried) % count;
        if (!CyclicPartMatches(at, parts, k, start, end)) {
            continue;
        }
        // The items are the next part in cyclic order. Progress is recorded only when there is
        // more than one part, so a one-part saying never stays in progress.
        ProduceNextPart(at, parts, (k + 1) % count, items);
        if (count > 1) {
            m_state.progress = {at.section, at.ruleNumber, k};
        }
        // The recorded match end is where the closing mark begins. FinishCyclicByHand treats the
        // byte one character later as the start of hand typing.
        m_state.matchEnd = end - kForecastCharBytes;
        m_state.ruleFlags = parts[static_cast<size_t>(k)]->flags;
        // A part flagged to keep progress records the match but offers no items.
        if (parts[static_cast<size_t>(k)]->flags & kRuleKeepsProgress) {
            items.RemoveAll();
        }
        return true;
    }
    // No part matched. For a rule in progress, the text after the last match may be the next part
    // typed by hand.
    return inProgress && FinishCyclicByHand(at, parts, end, items);
}

// Part k followed by one of its closing marks is the whole stretch.
bool ForecastRun::CyclicPartMatches(Attempt& at,
                                    const ForecastParts& parts,
                                    int k,
                                    int start,
                                    int end) {
    const ForecastRule& part = *parts[static_cast<size_t>(k)];
    const int count = static_cast<int>(parts.size());
    // The stretch needs at least two characters, one for the part and one for its closing mark.
    if (end - start < 2 * kForecastCharBytes || !MayStartMatch(at.rule, part, k, count) ||
        ((part.flags & kRuleStartsAtBoundary) && !IsAtForecastBoundary(at.text, start))) {
        return false;
    }
    // The last character must be a separator of the part, and the part must match everything
    // before it exactly.
    return IsSeparatorOfPart(parts, k, at.text + end - kForecastCharBytes, at) &&
           at.matcher.MatchForecastRules(at.text, start, end - kForecastCharBytes, &part);
}

// The last part closes with the marks of the part before it; a childless sequence part with
// those of the rule it refers to.
bool ForecastRun::IsSeparatorOfPart(const ForecastParts& parts,
                                    int k,
                                    const char* character,
                                    Attempt& at) const {
    const int count = static_cast<int>(parts.size());
    // For example, with 3 parts and k equal to 2, part 1 supplies the marks. A single part uses
    // its own marks.
    const int owner = k == count - 1 && count > 1 ? k - 1 : k;
    const ForecastRule* part = at.matcher.ResolveRuleRef(parts[static_cast<size_t>(owner)]);
    return part != nullptr && IsPartSeparator(character, part->endChars, count > 2, m_fullWidth);
}

// The user types the expected part by hand after the last match: offer the rest of it.
bool ForecastRun::FinishCyclicByHand(Attempt& at,
                                     const ForecastParts& parts,
                                     int end,
                                     AStringArray& items) {
    // Hand typing starts just after the previous closing mark. It needs a recorded match and at
    // least one character typed past that mark.
    const int typed = m_state.matchEnd + kForecastCharBytes;
    if (m_state.matchEnd < 0 || typed >= end) {
        return false;
    }
    const int next = (m_state.progress.part + 1) % static_cast<int>(parts.size());
    const ForecastRule& part = *parts[static_cast<size_t>(next)];
    AString rest;
    // The typed text must begin the expected part and leave something of it unwritten. A part
    // typed in full offers nothing.
    if (!at.matcher.CheckSwitchable(at.text, typed, end, &part, rest) || rest.IsEmpty()) {
        return false;
    }
    items.RemoveAll();
    items.Add(rest);
    if (part.flags & kRuleAppendsOutputChar) {
        m_producer.AppendRuleCharToItems(items, at.rule);
    }
    return true;
}

// The items of a cyclic saying: the part after the matched one, closed by the rule's output
// character for a two-part saying or before the last part.
void ForecastRun::ProduceNextPart(Attempt& at,
                                  const ForecastParts& parts,
                                  int next,
                                  AStringArray& items) {
    const int count = static_cast<int>(parts.size());
    items.RemoveAll();
    m_producer.GetForecastResult(parts[static_cast<size_t>(next)], 0, items, at.section);
    // A two-part saying always closes. A longer saying closes only before its last part, and only
    // when the rule is not turnable. For example, with three parts, matching part 1 closes, but
    // matching part 2 (so next is 0) does not.
    const bool closes = count == 2 || (next == count - 1 && !(at.rule.flags & kRuleTurnable));
    if (HasOutputChar(at.rule) && closes) {
        m_producer.AppendRuleCharToItems(items, at.rule);
    }
}

bool ForecastRun::ApplySequence(Attempt& at, int start, int end, AStringArray& items, bool turned) {
    const ForecastParts own = at.matcher.PartsOf(at.rule);
    // The split may not exceed the number of parts.
    int split = std::min<int>(at.rule.split, static_cast<int>(own.size()));
    if (at.matcher.ShortenedBranch() == &at.rule && split > 0) {
        --split;  // the trigger lost its first part
    }
    // RotateRuleParts moves the parts from split on to the front. The new split is count minus
    // split, so those parts become the trigger. For 5 parts split at 2, the order becomes 2, 3, 4,
    // 0, 1 with split 3, and parts 0 and 1 are forecast.
    const ForecastParts parts = turned ? RotateRuleParts(own, split) : own;
    if (turned) {
        split = static_cast<int>(parts.size()) - split;
    }
    if (at.matcher.MatchForecastRuleCore(at.text, parts, 0, split, start, end)) {
        // A rule flagged to forecast after a gap skips the part right after the trigger.
        const int first = split + ((at.rule.flags & kRuleForecastAfterGap) ? 1 : 0);
        items.RemoveAll();
        ProduceFromPart(at, parts, first, turned, items);
        if (items.GetSize() > 0) {
            m_state.matchEnd = end;
            if (at.rule.flags & kRuleAppendsOutputChar) {
                m_producer.AppendRuleCharToItems(items, at.rule);
            }
            // The progress part records 1 for a turned match and 0 otherwise.
            m_state.progress = {at.section, at.ruleNumber, turned ? 1 : 0};
            m_state.ruleFlags = at.rule.flags;
            return true;
        }
    }
    // Only the trigger matched so far: a later part may be under way.
    if (OfferRestOfTypedPart(at, parts, 0, start, start + kForecastCharBytes, end, items)) {
        return true;
    }
    // The turned order is tried once. The recursive call passes turned as true, so it does not
    // turn again.
    if ((at.rule.flags & kRuleTurnable) && !turned) {
        return ApplySequence(at, start, end, items, true);
    }
    // The last resort drops the first child of the first shortenable branch. This happens at most
    // once, only at a boundary, and never while turned. The branch is cleared after the recursive
    // call, so later uses of this matcher see none.
    const ForecastRule* branch = FindFirstBranch(at.rule, kRuleShortenable);
    if (turned || branch == nullptr || at.matcher.ShortenedBranch() != nullptr ||
        !IsAtForecastBoundary(at.text, start)) {
        return false;
    }
    at.matcher.SetShortenedBranch(branch);
    const bool matched = ApplySequence(at, start, end, items, false);
    at.matcher.SetShortenedBranch(nullptr);
    return matched;
}

// Parts firstPart to k-1 were typed from byte from on and part k is being typed by hand
// (starting no earlier than firstTyped): offer the rest of part k and the parts after it.
bool ForecastRun::OfferRestOfTypedPart(Attempt& at,
                                       const ForecastParts& parts,
                                       int firstPart,
                                       int from,
                                       int firstTyped,
                                       int end,
                                       AStringArray& items) {
    const int count = static_cast<int>(parts.size());
    for (int k = firstPart; k < count; ++k) {
        // Hand typing of part k may begin at any character from firstTyped up to end. Parts
        // firstPart to k-1 must exactly fill from..typed, the text after typed must begin part k,
        // and the parts after k must produce text.
        for (int typed = firstTyped; typed <= end; typed += kForecastCharBytes) {
            const CaptureSlots saved = m_slots;
            AString rest;
            AString after;
            if (at.matcher.MatchForecastRuleCore(at.text, parts, firstPart, k, from, typed) &&
                at.matcher.CheckSwitchable(at.text, typed, end, parts[static_cast<size_t>(k)],
                                           rest) &&
                at.matcher.ProduceParts(parts, k + 1, after) && !(rest + after).IsEmpty()) {
                items.RemoveAll();
                items.Add(rest + after);
                return true;
            }
            // The slots are restored after each failed split, so captures from one try do not
            // affect the next. A success keeps its captures.
            m_slots = saved;
        }
    }
    return false;
}

// The forecast texts of a sequence from part first on: the rule's own production, or for the
// turned parts the joined texts (the alternatives of a single choice left each an item).
void ForecastRun::ProduceFromPart(Attempt& at,
                                  const ForecastParts& parts,
                                  int first,
                                  bool turned,
                                  AStringArray& items) {
    const int count = static_cast<int>(parts.size());
    // Unturned and unshortened, the rule's own production handles everything, references included.
    // Otherwise the reordered or shortened parts exist only here, so they are joined here.
    if (!turned && at.matcher.ShortenedBranch() == nullptr) {
        m_producer.GetForecastResult(&at.rule, first, items, at.section);
        return;
    }
    if (first >= count) {
        return;
    }
    // A single remaining alternatives part goes through GetForecastResult, which gives one item
    // per alternative.
    if (first == count - 1 && parts[static_cast<size_t>(first)]->type == kRuleAlternatives) {
        m_producer.GetForecastResult(parts[static_cast<size_t>(first)], 0, items, at.section);
        return;
    }
    AString joined;
    // A failed or empty join adds no item.
    if (at.matcher.ProduceParts(parts, first, joined) && !joined.IsEmpty()) {
        items.Add(joined);
    }
}
