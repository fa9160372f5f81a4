/*
 * Plans, per typed beginning, the runs of index keys to search: the beginning's own run first,
 * then one run for each single-key slip to a keyboard neighbour. Each run is split into length
 * slices, and each slice is indexed by key length. Plans are cached under the beginning, weighted
 * by how many runs they hold.
 */
#include "TypoKeyPlans.h"

#include <algorithm>

#include "TypoDistance.h"

namespace {

// The first slot in [from, to) whose key is `length` letters long or longer (the slots are
// ordered by length).
size_t FirstSlotOfLength(const KeyStarts& starts, const KeyStarts::LengthSlice& whole, size_t from,
                         size_t length) {
    // Lower-bound binary search up to the slice's end; it relies on the slots from `from` onward
    // being ordered by key length.
    size_t low = from;
    size_t high = whole.endSlot;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (starts.KeyLength(starts.PositionAt(whole, middle)) < length) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

TypoKeyRun::Part PartOf(const KeyStarts& starts, const KeyStarts::LengthSlice& whole) {
    TypoKeyRun::Part part;
    part.base = whole.base;
    // The last slot holds the slice's longest key, so the slice must not be empty.
    const size_t longest = starts.KeyLength(starts.PositionAt(whole, whole.endSlot - 1));
    part.lengthStarts.reserve(longest + 2);
    size_t from = whole.firstSlot;
    // Entry L is the first slot of length L or more, and the end slot follows the last. Keys of
    // lengths 2, 2, 3, 5 in slots 10 to 13 give 10, 10, 10, 12, 13, 13, 14; length L spans entries
    // L to L + 1.
    for (size_t length = 0; length <= longest; ++length) {
        from = FirstSlotOfLength(starts, whole, from, length);
        part.lengthStarts.push_back(static_cast<uint32_t>(from));
    }
    part.lengthStarts.push_back(static_cast<uint32_t>(whole.endSlot));
    part.signaturesKnown.assign(part.lengthStarts.size(), false);
    return part;
}

TypoKeyRun RunOf(const KeyBlockSpan& span, const KeyStarts& starts, std::string_view beginning) {
    TypoKeyRun run;
    run.begin = starts.LowerBound(span, beginning);
    run.end = starts.PrefixEnd(span, beginning);
    if (run.begin == run.end) {
        return run;  // no keys: no parts, nothing to list
    }
    // A beginning longer than kLengthRunPrefix is sliced over the wider run that shares only its
    // first kLengthRunPrefix letters; wholeRun records whether both runs are the same.
    const std::string_view runPrefix = beginning.substr(0, KeyStarts::kLengthRunPrefix);
    size_t runBegin = run.begin;
    size_t runEnd = run.end;
    if (runPrefix.size() < beginning.size()) {
        runBegin = starts.LowerBound(span, runPrefix);
        runEnd = starts.PrefixEnd(span, runPrefix);
    }
    run.wholeRun = runBegin == run.begin && runEnd == run.end;
    std::vector<KeyStarts::LengthSlice> wholeParts;
    starts.LengthSlices(runBegin, runEnd, 0, kMaxKeyLength, wholeParts);
    for (const KeyStarts::LengthSlice& whole : wholeParts) {
        run.parts.push_back(PartOf(starts, whole));
    }
    return run;
}

}  // namespace

TypoKeyPlan& TypoKeyPlans::For(const KeyBlockSpan& span,
                               const KeyStarts& starts,
                               std::string_view beginning) {
    const std::string key(beginning);
    if (TypoKeyPlan* kept = m_plans.Find(key)) {
        return *kept;
    }
    TypoKeyPlan plan;
    plan.runs.push_back(RunOf(span, starts, beginning));
    // Only one key slips at a time: each position is restored before the next is tried.
    std::string slipped = key;
    for (size_t i = 0; i < slipped.size(); ++i) {
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            if (!AreKeyNeighbours(key[i], letter)) {
                continue;
            }
            slipped[i] = letter;
            plan.runs.push_back(RunOf(span, starts, slipped));
        }
        slipped[i] = key[i];
    }
    // A plan weighs one per run, and at least one.
    const size_t weight = plan.runs.size();
    return m_plans.Store(key, std::move(plan), weight);
}
