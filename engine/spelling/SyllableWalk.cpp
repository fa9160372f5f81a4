// Syllable-wise walking through typed keys, without phrases: what the backward walk of the
// candidate search steps by.
#include "SyllableWalk.h"

#include <algorithm>

#include "DictTop.h"

namespace {

// Every syllable, typed in full or shortened, has at most this many letters.
constexpr int kMaxSyllableLetters = 6;

// A prefix cache entry: the SyllablePrefixMask at a start in the low bits, the longest
// syllable there (LongestSyllablePrefix of the rest of the keys) above them.
constexpr int kCachedWordShift = 8;
constexpr unsigned kCachedMaskBits = (1u << kCachedWordShift) - 1;

// No syllable starts with i, u or v; the end of the text counts as one of them.
bool IsIuvOrEnd(char c) {
    return c == 'i' || c == 'u' || c == 'v' || c == '\0';
}

// LongestSyllablePrefix from the syllables at the start of the keys (SyllablePrefixMask of at
// least `length` keys).
int LongestInMask(unsigned mask, const char* keys, int length, bool* found) {
    if (found != nullptr) {
        *found = false;
    }
    if (length <= 0) {
        return 0;
    }
    for (int i = std::min(length, kMaxSyllableLetters); i >= 1; --i) {
        const bool followedByIuv = i < length && IsIuvOrEnd(keys[i]);
        if (!followedByIuv && (mask >> i & 1u) != 0) {
            if (found != nullptr) {
                *found = true;
            }
            return i;
        }
    }
    return 1;
}

}  // namespace

int LongestSyllablePrefix(const char* keys, int length, bool* found) {
    return LongestInMask(length > 0 ? SyllablePrefixMask(keys, length) : 0, keys, length, found);
}

bool BeginsWithSyllable(const char* keys, int length, int maxLetters) {
    return SyllablePrefixMask(keys, std::min(length, maxLetters)) != 0;
}

int PreviousWordStart(const char* keys, int length, int caret, std::vector<int>& prefixCache) {
    caret = std::min(caret, length);
    if (caret <= 1) {
        return 0;
    }
    if (static_cast<int>(prefixCache.size()) < length) {
        prefixCache.assign(length, -1);
    }
    const auto cachedAt = [&](int at) {
        if (prefixCache[at] < 0) {
            const unsigned mask = SyllablePrefixMask(keys + at, length - at);
            const int word = LongestInMask(mask, keys + at, length - at, nullptr);
            prefixCache[at] =
                static_cast<int>(mask | static_cast<unsigned>(word) << kCachedWordShift);
        }
        return static_cast<unsigned>(prefixCache[at]);
    };
    const auto syllablesAt = [&](int at) { return cachedAt(at) & kCachedMaskBits; };
    int start = 0;
    int word = 1;
    while (start < length) {
        word = static_cast<int>(cachedAt(start) >> kCachedWordShift);
        if (start + word >= caret) {
            break;
        }
        start += word;
    }
    if (word == 1) {
        return start;
    }
    // Try a split inside the word: a syllable before it and one after it.
    const char* text = keys + start;
    const int textLength = length - start;
    for (int i = word; i > 1;) {
        const int d = std::max(std::min(caret - start, i) - 1, 0);
        bool headFound = false;
        const int e = LongestInMask(syllablesAt(start), text, d, &headFound);
        if (!(e > 0 && headFound && e < i)) {
            break;
        }
        bool tailFound = false;
        const int g = LongestInMask(syllablesAt(start + e), text + e, textLength - e, &tailFound);
        if (!(g > 0 && tailFound)) {
            i = e;
            continue;
        }
        if (start + e < caret) {
            return start + e;
        }
        --i;
    }
    return start;
}
