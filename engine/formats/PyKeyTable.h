// "pykeys.dic", the syllable key table: key blocks (KeyBlocks.h) with exactly one 4-byte
// entry after every key: 0x80 | bits 8-14 of the group's character count, bits 0-7 of the
// count, then the number of the group's first character as a 16-bit little-endian value.
// Character numbers count records, so one table serves lists of either record width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "DataFileIo.h"
#include "KeyBlocks.h"

constexpr const char* kPyKeysFileName = "pykeys.dic";
constexpr KeyBlockLayout kPyKeyLayout{4, true};
// A shorter key table file is taken as damaged and not loaded.
constexpr size_t kMinPyKeysSize = 100;
// The count has 15 bits, the first character number 16.
constexpr uint32_t kMaxGroupCount = 0x7FFF;
constexpr uint32_t kMaxFirstChar = 0xFFFF;

// The characters of one syllable in the character order list.
struct CharGroup {
    uint16_t count = 0;
    uint16_t first = 0;
};

// `tail` points at the 4 bytes after the key.
CharGroup DecodeCharGroup(const uint8_t* tail);
void EncodeCharGroup(CharGroup group, uint8_t* tail);

KeyBlockSpan PyKeyBlocks(const uint8_t* data, size_t size);

// The group of a syllable spelled exactly as given; false when the table lacks it.
bool FindSyllableGroup(const KeyBlockSpan& span, const BucketTable* buckets,
                       std::string_view syllable, CharGroup& group);

// Loads the table and rebuilds its bucket table; a missing, short or damaged file leaves
// both as they were.
bool LoadPyKeyTable(const std::string& path, DataFileBuffer& table, BucketTable& buckets,
                    std::string& error);
