/*
 * Merges another process's saved learned character order into ours and replays the choices this
 * process made since its list was last in step. NoteCharRaise must be called on each promotion
 * between saves, so the replay knows which characters were chosen in which group.
 * MergeLearnedCharOrder walks the key blocks, takes their records for every group holding the same
 * characters in both lists, replays the noted choices only in those groups, and writes back just
 * the groups that end up different from ours.
 */
#include "CharOrderMerge.h"

#include <cstring>
#include <map>
#include <set>

#include "CharOrderList.h"
#include "RankedMerge.h"

namespace {

constexpr size_t kRecordBytes = kAutoRecordWidth;

// A group fits when its last record ends within size bytes: first 10 and count 4 need 42 bytes.
bool GroupFits(size_t size, CharGroup group) {
    return (size_t{group.first} + group.count) * kRecordBytes <= size;
}

// The group's characters, in any order.
std::multiset<uint16_t> CharsOf(const uint8_t* list, CharGroup group) {
    std::multiset<uint16_t> chars;
    for (size_t i = 0; i < group.count; ++i) {
        const uint8_t* record = list + (group.first + i) * kRecordBytes;
        // The character is the first two bytes of a record, high byte first.
        chars.insert(static_cast<uint16_t>(record[0] << 8 | record[1]));
    }
    return chars;
}

}  // namespace

void NoteCharRaise(CharGroupRaises& raises, CharGroup group, GbkCode ch) {
    CharGroupChoices& choices = raises[group.first];
    choices.count = group.count;
    choices.first = group.first;
    // A full list drops its oldest quarter at once, so the newest choices stay without trimming on
    // every push.
    if (choices.chars.size() >= kMaxRankedEdits) {
        choices.chars.erase(choices.chars.begin(), choices.chars.begin() + kMaxRankedEdits / 4);
    }
    choices.chars.push_back(ch);
}

int MergeLearnedCharOrder(DataFileBuffer& ours,
                          const std::vector<uint8_t>& theirs,
                          const KeyBlockSpan& keys,
                          const CharGroupRaises& raises) {
    DataFileBuffer merged;
    // The merge is built in a copy, so ours is untouched until the final comparison.
    merged.Assign(ours.Data(), ours.Size());
    std::map<uint32_t, CharGroup> taken;  // the groups that take their order
    KeyBlock block;
    for (size_t at = 0; ReadKeyBlock(keys, at, block) == KeyBlockRead::Block;
         at = block.nextOffset) {
        const CharGroup group = DecodeCharGroup(keys.data + block.entriesOffset);
        if (group.count == 0 || !GroupFits(ours.Size(), group) ||
            !GroupFits(theirs.size(), group) ||
            CharsOf(ours.Data(), group) != CharsOf(theirs.data(), group)) {
            continue;
        }
        const size_t from = size_t{group.first} * kRecordBytes;
        std::memcpy(merged.EditData() + from, theirs.data() + from, group.count * kRecordBytes);
        taken.emplace(group.first, group);
    }
    for (const auto& [first, choices] : raises) {
        if (taken.count(first) == 0) {
            continue;  // ours kept: its choices are in it already
        }
        for (const GbkCode ch : choices.chars) {
            PromoteCharInList(merged, kAutoRecordWidth, CharGroup{choices.count, choices.first},
                              ch);
        }
    }
    // Only taken groups are compared, and one whose replayed result equals ours is not counted.
    int changed = 0;
    for (const auto& [first, group] : taken) {
        const size_t from = size_t{first} * kRecordBytes;
        const size_t bytes = group.count * kRecordBytes;
        if (std::memcmp(ours.Data() + from, merged.Data() + from, bytes) != 0) {
            std::memcpy(ours.EditData() + from, merged.Data() + from, bytes);
            ++changed;
        }
    }
    return changed;
}
