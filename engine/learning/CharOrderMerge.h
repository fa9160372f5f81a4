// Merging the learned character order ("flatAuto.dic") that another process saved into ours,
// group by group: their order is taken and the choices this process made since its order was
// last in step with the folder are made again on it (RankedMerge.h).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "DataFileBuffer.h"
#include "GbkCharForms.h"
#include "KeyBlocks.h"

struct CharGroup;

// The characters chosen in one group (its place in the list as CharGroup gives it), oldest
// first, at most kMaxRankedEdits.
struct CharGroupChoices {
    uint16_t count = 0;
    uint16_t first = 0;
    std::vector<GbkCode> chars;
};

// Keyed by the group's first character number.
using CharGroupRaises = std::map<uint32_t, CharGroupChoices>;

void NoteCharRaise(CharGroupRaises& raises, CharGroup group, GbkCode ch);

// ours and theirs are learned lists (3-byte records) of the groups the syllable key table
// `keys` lays out; `raises` are the choices made in ours since it was last in step with the
// folder. Each group takes their order, and then the choices made in it are made again; a
// group whose characters differ in theirs, or that lies outside a list, is left as ours.
// Returns how many groups of ours changed.
int MergeLearnedCharOrder(DataFileBuffer& ours,
                          const std::vector<uint8_t>& theirs,
                          const KeyBlockSpan& keys,
                          const CharGroupRaises& raises);
