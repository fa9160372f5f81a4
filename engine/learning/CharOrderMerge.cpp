#include "CharOrderMerge.h"

#include <algorithm>

#include "CharOrderList.h"
#include "RankedMerge.h"

namespace {

constexpr size_t kRecordBytes = kAutoRecordWidth;
constexpr size_t kFrequencyByte = 2;

// The group's characters with their frequencies; empty when it lies outside the list.
std::vector<RankedItem> GroupItems(const uint8_t* list, size_t size, CharGroup group) {
    std::vector<RankedItem> items;
    if ((size_t{group.first} + group.count) * kRecordBytes > size) {
        return items;
    }
    for (size_t i = 0; i < group.count; ++i) {
        const uint8_t* record = list + (group.first + i) * kRecordBytes;
        items.push_back(
            {static_cast<uint32_t>(record[0] << 8 | record[1]), record[kFrequencyByte]});
    }
    return items;
}

bool IsLearned(const std::vector<RankedItem>& items) {
    return !items.empty() && items.front().frequency != 0;
}

// A group never learned from counts as numbered down from the top, as its first promotion
// numbers it: otherwise that numbering would count as learned on one side.
void NumberIfFresh(std::vector<RankedItem>& items) {
    if (IsLearned(items)) {
        return;
    }
    const size_t numbered = std::min<size_t>(items.size(), kTopCharFrequency);
    for (size_t i = 0; i < numbered; ++i) {
        items[i].frequency = static_cast<int>(kTopCharFrequency - i);
    }
}

bool SameChars(std::vector<RankedItem> a, std::vector<RankedItem> b) {
    const auto byId = [](const RankedItem& x, const RankedItem& y) { return x.id < y.id; };
    std::sort(a.begin(), a.end(), byId);
    std::sort(b.begin(), b.end(), byId);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const RankedItem& x, const RankedItem& y) { return x.id == y.id; });
}

}  // namespace

int MergeLearnedCharOrder(DataFileBuffer& ours,
                          const std::vector<uint8_t>& base,
                          const std::vector<uint8_t>& theirs,
                          const KeyBlockSpan& keys) {
    int changed = 0;
    KeyBlock block;
    for (size_t at = 0; ReadKeyBlock(keys, at, block) == KeyBlockRead::Block;
         at = block.nextOffset) {
        const CharGroup group = DecodeCharGroup(keys.data + block.entriesOffset);
        std::vector<RankedItem> our = GroupItems(ours.Data(), ours.Size(), group);
        std::vector<RankedItem> their = GroupItems(theirs.data(), theirs.size(), group);
        std::vector<RankedItem> before = GroupItems(base.data(), base.size(), group);
        if (our.empty() || !SameChars(our, their) || SameRankedItems(our, their) ||
            (!IsLearned(our) && !IsLearned(their))) {
            continue;
        }
        if (!before.empty() && !SameChars(our, before)) {
            before.clear();
        }
        const std::vector<RankedItem> untouched = our;
        NumberIfFresh(our);
        NumberIfFresh(their);
        NumberIfFresh(before);
        const std::vector<RankedItem> merged =
            MergeRankedItems(our, before, their, {0, kTopCharFrequency});
        if (SameRankedItems(merged, untouched)) {
            continue;
        }
        uint8_t* records = ours.EditData() + size_t{group.first} * kRecordBytes;
        for (size_t i = 0; i < merged.size(); ++i) {
            records[i * kRecordBytes] = static_cast<uint8_t>(merged[i].id >> 8);
            records[i * kRecordBytes + 1] = static_cast<uint8_t>(merged[i].id);
            records[i * kRecordBytes + kFrequencyByte] = static_cast<uint8_t>(merged[i].frequency);
        }
        ++changed;
    }
    return changed;
}
