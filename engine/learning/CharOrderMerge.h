// Merging the learned character order ("flatAuto.dic") that another process saved into ours,
// group by group: what each side learned since the order both grew from is kept.
#pragma once

#include <cstdint>
#include <vector>

#include "DataFileBuffer.h"
#include "KeyBlocks.h"

// ours, base and theirs are learned lists (3-byte records) of the groups the syllable key
// table `keys` lays out. base is the list both grew from; empty when it is not known, and
// then each character keeps the higher of its two frequencies. A group whose characters
// differ in theirs, or that lies outside a list, is left as ours. Returns how many groups of
// ours changed.
int MergeLearnedCharOrder(DataFileBuffer& ours,
                          const std::vector<uint8_t>& base,
                          const std::vector<uint8_t>& theirs,
                          const KeyBlockSpan& keys);
