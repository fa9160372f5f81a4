// The slots are planned by one forward scan over the blocks from the bucket of the smallest
// key (the keys are sorted, so each continues where the one before stopped), or by a binary
// search per key over the blocks' starts.
#include "IndexInsertion.h"

#include <algorithm>
#include <cstring>

#include "PhraseIndex.h"

namespace {

bool ListsOffset(const KeyBlockSpan& span, const KeyBlock& block, uint32_t offset) {
    const size_t width = span.layout.entryWidth;
    for (size_t i = 0; i < block.entryCount; ++i) {
        if (IndexEntryOffset(span.data + block.entriesOffset + i * width) == offset) {
            return true;
        }
    }
    return false;
}

IndexSlot SlotInKnownBlock(const KeyBlockSpan& span, const KeyBlock& block) {
    const size_t width = span.layout.entryWidth;
    const size_t place = std::min(block.entryCount, kLearnedEntryPlace);
    const uint8_t* before = span.data + block.entriesOffset + (place - 1) * width;
    const uint8_t frequency = width == kWideEntryWidth ? before[3] : kMinPhraseFrequency;
    return IndexSlot{block.entriesOffset + place * width, width, frequency, {}};
}

IndexSlot SlotForNewKey(size_t position, std::string_view key, size_t width) {
    return IndexSlot{position, key.size() + width, kMinPhraseFrequency, key};
}

// Plans the slot of one key from `position` on, where no block before holds a greater key;
// leaves `position` after the key's block, or at the greater block. False on damage.
bool PlanKey(const KeyBlockSpan& span,
             const std::string& key,
             uint32_t offset,
             size_t& position,
             std::vector<IndexSlot>& slots) {
    const size_t width = span.layout.entryWidth;
    KeyBlock block;
    for (;;) {
        const KeyBlockRead read = ReadKeyBlock(span, position, block);
        if (read == KeyBlockRead::Damaged) {
            return false;
        }
        if (read == KeyBlockRead::End) {
            slots.push_back(SlotForNewKey(position, key, width));
            return true;
        }
        const int order = block.key.compare(key);
        if (order < 0) {
            position = block.nextOffset;
            continue;
        }
        if (order > 0) {
            slots.push_back(SlotForNewKey(position, key, width));
        } else {
            if (!ListsOffset(span, block, offset)) {
                slots.push_back(SlotInKnownBlock(span, block));
            }
            position = block.nextOffset;
        }
        return true;
    }
}

// Where the blocks listed in the starts end: at the end of the last one.
size_t EndOfListedBlocks(const KeyBlockSpan& span, const KeyStarts& starts) {
    KeyBlock block;
    if (starts.Count() == 0 ||
        ReadKeyBlock(span, starts.Offset(starts.Count() - 1), block) != KeyBlockRead::Block) {
        return 0;
    }
    return block.nextOffset;
}

}  // namespace

bool PlanIndexInsertions(const KeyBlockSpan& span,
                         const BucketTable* buckets,
                         const std::vector<std::string>& sortedKeys,
                         uint32_t offset,
                         std::vector<IndexSlot>& slots) {
    slots.clear();
    if (sortedKeys.empty()) {
        return true;
    }
    size_t position = buckets == nullptr ? 0 : (*buckets)[KeyBucketIndex(sortedKeys.front())];
    for (const std::string& key : sortedKeys) {
        if (!PlanKey(span, key, offset, position, slots)) {
            slots.clear();
            return false;
        }
    }
    return true;
}

bool PlanIndexInsertions(const KeyBlockSpan& span,
                         const KeyStarts& starts,
                         const std::vector<std::string>& sortedKeys,
                         uint32_t offset,
                         std::vector<IndexSlot>& slots) {
    slots.clear();
    // Where the last key's plan ended: the next key's slot never lies before it, so the
    // slots stay in index order even when the starts were taken from a record whose keys
    // are not the blocks' own (the insertion moves the bytes from each slot on).
    size_t planned = 0;
    for (const std::string& key : sortedKeys) {
        const size_t at = starts.LowerBound(span, key);
        size_t position = at < starts.Count() ? starts.Offset(at) : EndOfListedBlocks(span, starts);
        position = std::max(position, planned);
        const bool planOk = PlanKey(span, key, offset, position, slots);
        planned = position;
        if (!planOk) {
            slots.clear();
            return false;
        }
    }
    return true;
}

size_t InsertedBytes(const std::vector<IndexSlot>& slots) {
    size_t bytes = 0;
    for (const IndexSlot& slot : slots) {
        bytes += slot.length;
    }
    return bytes;
}

void InsertIntoIndex(uint8_t* data,
                     size_t size,
                     size_t keyStart,
                     uint8_t entryWidth,
                     const std::vector<IndexSlot>& slots,
                     uint32_t offset) {
    size_t end = size;
    size_t shift = InsertedBytes(slots);
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        const size_t at = keyStart + slot->position;
        std::memmove(data + at + shift, data + at, end - at);
        shift -= slot->length;
        uint8_t* write = data + at + shift;
        if (!slot->newKey.empty()) {
            std::memcpy(write, slot->newKey.data(), slot->newKey.size());
            write += slot->newKey.size();
        }
        const IndexEntry entry = MakeIndexEntry(offset, slot->frequency);
        std::memcpy(write, entry.bytes, entryWidth);
        end = at;
    }
}

std::vector<BlockInsertion> BlockInsertionsOf(const std::vector<IndexSlot>& slots,
                                              uint8_t entryWidth) {
    std::vector<BlockInsertion> batch;
    batch.reserve(slots.size());
    for (const IndexSlot& slot : slots) {
        batch.push_back(BlockInsertion{slot.position, slot.length,
                                       slot.newKey.empty() ? 0 : slot.length - entryWidth});
    }
    return batch;
}
