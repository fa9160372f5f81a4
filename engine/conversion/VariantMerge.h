// Merging the candidates of one fuzzy variant into the list built from the variants before
// it: the new records are spread evenly through the list instead of trailing behind it,
// so the first page shows results of every variant.
#pragma once


#include "AArray.h"

// Merges found (what is left of one variant's candidates after the repeats were dropped)
// into target, with T records in target and L in found; found is used up:
// - L = 0: nothing changes. Every record of a variant may repeat an earlier variant's.
// - T = 0: target becomes found.
// - T < L: after each target record come L / T records of found, in order; what is left of
//   found is appended.
// - T >= L: found's records go, in order, to positions 1, 1 + s, 1 + 2s, ... of the
//   growing target, s = T / L + 1, or to its end once a position lies past it.
template <typename T>
void MergeVariantCandidates(AArray<T>& target, AArray<T>&& found) {
    const int targetCount = target.GetSize();
    const int foundCount = found.GetSize();
    if (foundCount == 0) {
        return;
    }
    if (targetCount == 0) {
        target.Swap(found);
        return;
    }
    // Built in one pass into a new list: inserting into a long target would move its tail
    // once per record.
    AArray<T> merged;
    merged.SetGrowBy(targetCount + foundCount);
    int next = 0;
    if (targetCount < foundCount) {
        const int perTarget = foundCount / targetCount;
        for (int t = 0; t < targetCount; ++t) {
            merged.Add(target[t]);
            for (int k = 0; k < perTarget; ++k) {
                merged.Add(found[next++]);
            }
        }
    } else {
        // Between two records of found stand step - 1 records of target.
        const int step = targetCount / foundCount + 1;
        int t = 0;
        merged.Add(target[t++]);
        while (next < foundCount) {
            merged.Add(found[next++]);
            for (int k = 0; k < step - 1 && t < targetCount; ++k) {
                merged.Add(target[t++]);
            }
        }
        while (t < targetCount) {
            merged.Add(target[t++]);
        }
    }
    while (next < foundCount) {
        merged.Add(found[next++]);
    }
    target.Swap(merged);
}
