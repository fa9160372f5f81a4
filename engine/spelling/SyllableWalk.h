// Walking a key string syllable by syllable: the longest syllable at its start and the start
// of the word before an insert point, with the split inside a word that the backward word
// moves make (xian -> xi'an when an is a syllable too).
#pragma once

#include <vector>

// The longest prefix of the first `length` keys that is one pinyin syllable and is not
// followed by i, u or v (no syllable starts with those); 1 when there is none. found tells
// whether a syllable was found.
int LongestSyllablePrefix(const char* keys, int length, bool* found);

// The position a backward word move from caret reaches: the start of the word holding the
// insert point, or a split inside it whose two parts are syllables. caret itself when it
// cannot move (0 or less).
// prefixCache (one entry per key, -1 unknown) keeps the syllables found at each start
// (SyllablePrefixMask) and the longest of them between the calls of one walk.
int PreviousWordStart(const char* keys, int length, int caret, std::vector<int>& prefixCache);

// True when keys start with a syllable of 1 to maxLetters letters.
bool BeginsWithSyllable(const char* keys, int length, int maxLetters);
