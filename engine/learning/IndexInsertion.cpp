// The slots are planned by one forward scan over the blocks from the bucket of the
// smallest key; the keys are sorted, so each continues where the one before stopped.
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
    const size_t width = span.layout.entryWidth;
    size_t position = buckets == nullptr ? 0 : (*buckets)[KeyBucketIndex(sortedKeys.front())];
    KeyBlock block;
    for (const std::string& key : sortedKeys) {
        for (;;) {
            const KeyBlockRead read = ReadKeyBlock(span, position, block);
            if (read == KeyBlockRead::Damaged) {
                slots.clear();
                return false;
            }
            if (read == KeyBlockRead::End) {
                slots.push_back(SlotForNewKey(position, key, width));
                break;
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
            break;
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

void BuildEnlargedIndex(const uint8_t* data,
                        size_t size,
                        size_t keyStart,
                        uint8_t entryWidth,
                        const std::vector<IndexSlot>& slots,
                        uint32_t offset,
                        DataFileBuffer& out) {
    DataFileBuffer built;
    built.Resize(size + InsertedBytes(slots));
    uint8_t* write = built.EditData();
    size_t copied = 0;
    for (const IndexSlot& slot : slots) {
        const size_t at = keyStart + slot.position;
        std::memcpy(write, data + copied, at - copied);
        write += at - copied;
        copied = at;
        if (!slot.newKey.empty()) {
            std::memcpy(write, slot.newKey.data(), slot.newKey.size());
            write += slot.newKey.size();
        }
        const IndexEntry entry = MakeIndexEntry(offset, slot.frequency);
        std::memcpy(write, entry.bytes, entryWidth);
        write += entryWidth;
    }
    std::memcpy(write, data + copied, size - copied);
    out = std::move(built);
}
