// Merging the candidates of one fuzzy variant into the list built from the variants before
// it: the new records are spread evenly through the list instead of trailing behind it,
// so the first page shows results of every variant.
#pragma once

#include <algorithm>

#include "AArray.h"

// Merges found (what is left of one variant's candidates after the repeats were dropped)
// into target, with T records in target and L in found:
// - L = 0: nothing changes. Every record of a variant may repeat an earlier variant's.
// - T = 0: target becomes found.
// - T < L: after each target record come L / T records of found, in order; what is left of
//   found is appended.
// - T >= L: found's records go, in order, to positions 1, 1 + s, 1 + 2s, ... of the
//   growing target, s = T / L + 1, or to its end once a position lies past it.
template <typename T>
void MergeVariantCandidates(AArray<T>& target, const AArray<T>& found) {
    const int targetCount = target.GetSize();
    const int foundCount = found.GetSize();
    if (foundCount == 0) {
        return;
    }
    if (targetCount == 0) {
        target.Copy(found);
        return;
    }
    int next = 0;
    if (targetCount < foundCount) {
        const int perTarget = foundCount / targetCount;
        int position = 1;
        for (int t = 0; t < targetCount; ++t) {
            for (int k = 0; k < perTarget; ++k) {
                target.InsertAt(position++, found[next++]);
            }
            ++position;
        }
    } else {
        const int step = targetCount / foundCount + 1;
        for (int position = 1; next < foundCount; position += step) {
            target.InsertAt(std::min(position, target.GetSize()), found[next++]);
        }
    }
    while (next < foundCount) {
        target.Add(found[next++]);
    }
}
