// The key-block layout shared by the phrase indexes and the syllable key table: each block
// is a key of ASCII letters (bytes below 0x80, no terminator) followed at once by entries
// whose first byte has bit 7 set; the blocks are sorted by plain byte comparison of their
// keys and end with a NUL byte or the end of the data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Longest key a block may carry.
constexpr size_t kMaxKeyLength = 511;
// Bit 7 of an entry's first byte ends the key before it and marks each entry.
constexpr uint8_t kEntryMark = 0x80;

struct KeyBlockLayout {
    uint8_t entryWidth;   // bytes per entry: 3 or 4
    bool oneEntryPerKey;  // the syllable key table: exactly one entry after every key
};

// A run of key blocks in memory: `data` points at the first key byte.
struct KeyBlockSpan {
    const uint8_t* data = nullptr;
    size_t size = 0;
    KeyBlockLayout layout{4, false};
};

struct KeyBlock {
    size_t keyOffset = 0;
    std::string_view key;
    size_t entriesOffset = 0;
    size_t entryCount = 0;
    size_t nextOffset = 0;
};

enum class KeyBlockRead { Block, End, Damaged };

// Reads the block that starts at `offset`, never looking past span.size. End at a NUL byte
// or the end of the data; Damaged for a key without entries, an over-long key or an entry
// cut off by the end of the data.
KeyBlockRead ReadKeyBlock(const KeyBlockSpan& span, size_t offset, KeyBlock& block);

// Checks that every block reads whole and that the keys are strictly increasing; false
// with the offset and the fault otherwise.
bool CheckKeyBlocks(const KeyBlockSpan& span, std::string& error);

// Bucket numbers: one per pair of leading key characters.
constexpr int kBucketsPerLetter = 50;
constexpr int kBucketCount = kBucketsPerLetter * kBucketsPerLetter;

// 2500 byte offsets, counted from the first key byte, of the first key of each pair of
// leading characters; an empty bucket holds the offset of the nearest earlier filled one.
using BucketTable = std::array<uint32_t, kBucketCount>;

int LetterToBucket(char c);
// A one-character key pairs its character with the terminating NUL.
uint16_t KeyBucketIndex(const char* key);
uint16_t KeyBucketIndex(std::string_view key);

// Fills the table from the blocks; a damaged block ends the walk (the blocks before it
// stay reachable).
void BuildBucketTable(const KeyBlockSpan& span, BucketTable& table);

// Finds the block of `key` by a forward scan from its bucket (from the start when there is
// no table); false when a greater key, the end or damage comes first.
bool FindKeyBlock(const KeyBlockSpan& span, const BucketTable* buckets, std::string_view key,
                  KeyBlock& block);
