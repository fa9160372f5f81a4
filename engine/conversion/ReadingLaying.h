// Laying a phrase's readings, one per character, over typed letters, and checking the typed
// separators against the syllable ends that laying gives. The phrase searches use the pair to
// drop a phrase whose syllables cut the letters elsewhere than the user's apostrophes did.
#pragma once

#include <cstdint>

#include "AString.h"
#include "PinyinBuffer.h"

class CDictTop;

// The longest phrase whose readings are laid; a longer one cannot be laid.
constexpr int kMaxLaidPhraseChars = 128;
// Readings compared in one laying before it gives up. The layings multiply with the readings
// per character, so a long phrase of characters with many readings that prefix each other
// would otherwise run for ages; real phrases need a few dozen comparisons.
constexpr int kMaxLayingComparisons = 65536;

// True when the readings of the phrase's characters (GBK, two bytes each), one per character,
// spell the start of target; the first laying in reading order is taken. ends holds clearLen
// flags: all are cleared, and on success ends[i] is 1 where a syllable ends at letter i. A
// laying must fit in those clearLen flags, so nothing is written past them.
bool EnumerateCharCombinations(CDictTop& layer,
                               AString phrase,
                               const char* target,
                               int clearLen,
                               uint8_t* ends);

// 1 when a separator the user typed between letters has no syllable end of text near it
// (the same place, or one or two letters either way) with the same two letters around it,
// else 0. ends holds textLen flags, as EnumerateCharCombinations left them for text.
int SeparatorConflict(PinyinBuffer buffer, const char* text, int textLen, const uint8_t* ends);
