// Gathering the keys of a prefix search into its two slots, by a scan from the bucket or
// by runs found through binary search (the same keys, far fewer read).
#include "PrefixSlots.h"

#include <algorithm>

int CommonPrefix(std::string_view key, const char* keys, int n) {
    const int limit = std::min(static_cast<int>(key.size()), n);
    int i = 0;
    while (i < limit && key[i] == keys[i]) {
        ++i;
    }
    return i;
}

void ScanIntoSlots(const KeyBlockSpan& span, const BucketTable* buckets, const char* keys, int n,
                   int minPrefix, PrefixSlotFill& fill) {
    size_t offset = buckets ? (*buckets)[KeyBucketIndex(keys)] : 0;
    KeyBlock block;
    while (ReadKeyBlock(span, offset, block) == KeyBlockRead::Block) {
        const size_t keyOffset = offset;
        offset = block.nextOffset;
        const int keyLength = static_cast<int>(block.key.size());
        const int i = CommonPrefix(block.key, keys, n);
        if (i < minPrefix) {
            const bool sortsAfter = i < keyLength && i < n && block.key[i] > keys[i];
            if (sortsAfter) {
                break;
            }
            continue;
        }
        if (fill.EndsScan(i)) {
            break;
        }
        if (!fill.PassesOver(i, keyLength)) {
            fill.Add(i, keyOffset);
        }
    }
}

// The same keys in the same order as ScanIntoSlots, met as runs that share the same number
// of letters with the typed keys: before the input's own keys, the keys sharing 2, 3, ...
// letters that sort below it; then the keys that begin with the whole input; then those
// sharing n - 1, n - 2, ... letters that sort above it. Each run is found by binary search,
// and only its first keys are read (a slot takes at most 256), so the scan skips the tens of
// thousands of keys that a busy pair of leading letters holds.
KeyRunBounds::Bounds KeyRunBounds::Of(const KeyBlockSpan& span, const KeyStarts& starts,
                                      std::string_view beginning) {
    std::string key(beginning);
    if (const Bounds* kept = m_bounds.Find(key)) {
        return *kept;
    }
    return m_bounds.Store(
        key, Bounds{starts.LowerBound(span, beginning), starts.PrefixEnd(span, beginning)}, 1);
}

void FillSlotsByRuns(const KeyBlockSpan& span, const KeyStarts& starts, const char* keys, int n,
                     int minPrefix, PrefixSlotFill& fill, KeyRunBounds* bounds) {
    struct Run {
        int common;
        size_t begin;
        size_t end;
    };
    std::vector<Run> runs;
    if (n < minPrefix) {
        return;
    }
    runs.reserve(2 * static_cast<size_t>(n));
    const std::string_view typed(keys, n);
    std::vector<size_t> lower(n + 1);
    std::vector<size_t> upper(n + 1);
    for (int i = minPrefix; i <= n; ++i) {
        const std::string_view beginning = typed.substr(0, i);
        if (bounds != nullptr) {
            const KeyRunBounds::Bounds kept = bounds->Of(span, starts, beginning);
            lower[i] = kept.lower;
            upper[i] = kept.end;
        } else {
            lower[i] = starts.LowerBound(span, beginning);
            upper[i] = starts.PrefixEnd(span, beginning);
        }
        if (lower[i] == upper[i]) {
            // No key begins with these letters, so none begins with more of them: every
            // longer beginning would sort at the same place, with no key to its run.
            std::fill(lower.begin() + i + 1, lower.end(), lower[i]);
            std::fill(upper.begin() + i + 1, upper.end(), lower[i]);
            break;
        }
    }
    for (int i = minPrefix; i < n; ++i) {
        runs.push_back(Run{i, lower[i], lower[i + 1]});
    }
    runs.push_back(Run{n, lower[n], upper[n]});
    for (int i = n - 1; i >= minPrefix; --i) {
        runs.push_back(Run{i, upper[i + 1], upper[i]});
    }
    for (const Run& run : runs) {
        if (run.begin >= run.end) {
            continue;
        }
        if (fill.EndsScan(run.common)) {
            break;
        }
        if (fill.PassesOverAll(run.common)) {
            continue;
        }
        // Only the key that equals the run's beginning can be as short as the common part,
        // and it sorts first in its run.
        size_t first = run.begin;
        while (first < run.end && fill.PassesOver(run.common, static_cast<int>(starts.KeyLength(first)))) {
            ++first;
        }
        if (first < run.end) {
            fill.AddRun(run.common, first, run.end - first);
        }
    }
    fill.FinishRuns(starts);
}
