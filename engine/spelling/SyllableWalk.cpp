// Syllable-wise walking through typed keys, without phrases: what the backward walk of the
// candidate search steps by.
#include "SyllableWalk.h"

#include <algorithm>
#include <cstring>

#include "DictTop.h"

namespace {

// Every syllable, typed in full or shortened, has at most this many letters.
constexpr int kMaxSyllableLetters = 6;

}  // namespace

int LongestSyllablePrefix(const char* keys, int length, bool* found) {
    if (found != nullptr) {
        *found = false;
    }
    if (length <= 0) {
        return 0;
    }
    for (int i = std::min(length, kMaxSyllableLetters); i >= 1; --i) {
        const bool followedByIuv = i < length && std::strchr("iuv", keys[i]) != nullptr;
        if (!followedByIuv && IsPinyinSyllable(keys, i)) {
            if (found != nullptr) {
                *found = true;
            }
            return i;
        }
    }
    return 1;
}

bool BeginsWithSyllable(const char* keys, int length, int maxLetters) {
    for (int i = 1; i <= std::min(length, maxLetters); ++i) {
        if (IsPinyinSyllable(keys, i)) {
            return true;
        }
    }
    return false;
}

int PreviousWordStart(const char* keys, int length, int caret, std::vector<int>& wordCache) {
    caret = std::min(caret, length);
    if (caret <= 1) {
        return 0;
    }
    int start = 0;
    int word = 1;
    while (start < length) {
        if (static_cast<int>(wordCache.size()) < length) {
            wordCache.assign(length, -1);
        }
        if (wordCache[start] < 0) {
            wordCache[start] = LongestSyllablePrefix(keys + start, length - start, nullptr);
        }
        word = wordCache[start];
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
        const int e = LongestSyllablePrefix(text, d, &headFound);
        if (!(e > 0 && headFound && e < i)) {
            break;
        }
        bool tailFound = false;
        const int g = LongestSyllablePrefix(text + e, textLength - e, &tailFound);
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
