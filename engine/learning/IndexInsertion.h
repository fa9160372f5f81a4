// Filing a learned phrase in a loaded phrase index: planning where its entry goes under
// each key, then putting the keys and entries in place in one pass from the back, every old
// byte moved once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DataFileBuffer.h"
#include "KeyBlockInsertions.h"
#include "KeyBlocks.h"

// A known key takes the new entry after its fourth entry, or at its end when it has fewer.
constexpr size_t kLearnedEntryPlace = 4;

struct IndexSlot {
    size_t position;          // in the key blocks, where the bytes go in
    size_t length;            // the key text for a new key, and one entry
    uint8_t frequency;        // of the new entry (4-byte entries)
    std::string_view newKey;  // the key text written before the entry; empty: a known key
};

// Plans the entry of the phrase at `offset` under every key of sortedKeys (strictly
// increasing): a known key gets one more entry, taking the frequency of the entry before
// it; a new key is put in its sorted place with one entry of the lowest frequency. A key
// whose block already lists the phrase is passed over, so filing a phrase again adds
// nothing. False when the blocks turn out damaged (nothing to insert then).
bool PlanIndexInsertions(const KeyBlockSpan& span,
                         const BucketTable* buckets,
                         const std::vector<std::string>& sortedKeys,
                         uint32_t offset,
                         std::vector<IndexSlot>& slots);
// The same plan, each key found by binary search over the starts of the span's blocks.
bool PlanIndexInsertions(const KeyBlockSpan& span,
                         const KeyStarts& starts,
                         const std::vector<std::string>& sortedKeys,
                         uint32_t offset,
                         std::vector<IndexSlot>& slots);

// The bytes the slots add.
size_t InsertedBytes(const std::vector<IndexSlot>& slots);

// Puts the slots' keys and entries for `offset` into the index of `size` bytes at `data` (its
// key blocks starting at keyStart), which has room for InsertedBytes(slots) more bytes after
// them.
void InsertIntoIndex(uint8_t* data,
                     size_t size,
                     size_t keyStart,
                     uint8_t entryWidth,
                     const std::vector<IndexSlot>& slots,
                     uint32_t offset);

// The slots as insertions into the key blocks.
std::vector<BlockInsertion> BlockInsertionsOf(const std::vector<IndexSlot>& slots,
                                              uint8_t entryWidth);
