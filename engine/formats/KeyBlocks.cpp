// Reading, checking, bucketing and searching key blocks in place.
#include "KeyBlocks.h"

#include <algorithm>

namespace {

constexpr char kOneCharSecond = '!';  // stands for the NUL after a one-character key

bool IsEntryByte(uint8_t byte) {
    return (byte & kEntryMark) != 0;
}

// Steps over the entries after a key; false when the last one is cut off.
bool StepOverEntries(const KeyBlockSpan& span, size_t& offset, size_t& count) {
    const size_t width = span.layout.entryWidth;
    count = 0;
    do {
        if (width > span.size - offset) {
            return false;
        }
        offset += width;
        ++count;
    } while (!span.layout.oneEntryPerKey && offset < span.size && IsEntryByte(span.data[offset]));
    return true;
}

}  // namespace

KeyBlockRead ReadKeyBlock(const KeyBlockSpan& span, size_t offset, KeyBlock& block) {
    if (offset >= span.size || span.data[offset] == 0) {
        return KeyBlockRead::End;
    }
    size_t end = offset;
    while (end < span.size && span.data[end] != 0 && !IsEntryByte(span.data[end])) {
        ++end;
    }
    if (end - offset > kMaxKeyLength || end >= span.size || !IsEntryByte(span.data[end])) {
        return KeyBlockRead::Damaged;
    }
    block.keyOffset = offset;
    block.key = std::string_view(reinterpret_cast<const char*>(span.data + offset), end - offset);
    block.entriesOffset = end;
    size_t next = end;
    if (!StepOverEntries(span, next, block.entryCount)) {
        return KeyBlockRead::Damaged;
    }
    block.nextOffset = next;
    return KeyBlockRead::Block;
}

bool CheckKeyBlocks(const KeyBlockSpan& span, std::string& error) {
    std::string_view previous;
    size_t offset = 0;
    KeyBlock block;
    for (;;) {
        const KeyBlockRead read = ReadKeyBlock(span, offset, block);
        if (read == KeyBlockRead::End) {
            return true;
        }
        if (read == KeyBlockRead::Damaged) {
            error = "damaged key block at offset " + std::to_string(offset);
            return false;
        }
        if (!previous.empty() && block.key <= previous) {
            error = "key \"" + std::string(block.key) + "\" at offset " + std::to_string(offset) +
                    " is not after \"" + std::string(previous) + "\"";
            return false;
        }
        previous = block.key;
        offset = block.nextOffset;
    }
}

int LetterToBucket(char c) {
    int bucket = 0;
    if (c >= '`') {
        bucket = c - 73;
    } else if (c == ']') {
        bucket = 22;
    } else if (c == '[') {
        bucket = 21;
    } else if (c == '@') {
        bucket = 20;
    } else if (c == '=') {
        bucket = 19;
    } else if (c == ';') {
        bucket = 18;
    } else if (c >= ',') {
        bucket = c - 40;
    } else if (c == '\'') {
        bucket = 3;
    } else if (c >= '#') {
        bucket = c - 34;
    }
    return std::min(bucket, kBucketsPerLetter - 1);
}

uint16_t KeyBucketIndex(const char* key) {
    const char second = key[0] == 0 ? 0 : key[1];
    return static_cast<uint16_t>(LetterToBucket(key[0]) * kBucketsPerLetter +
                                 LetterToBucket(second));
}

uint16_t KeyBucketIndex(std::string_view key) {
    const char first = key.empty() ? 0 : key[0];
    const char second = key.size() < 2 ? 0 : key[1];
    return static_cast<uint16_t>(LetterToBucket(first) * kBucketsPerLetter +
                                 LetterToBucket(second));
}

void BuildBucketTable(const KeyBlockSpan& span, BucketTable& table) {
    table.fill(0);
    char p0 = 0;
    char p1 = 0;
    size_t offset = 0;
    KeyBlock block;
    while (ReadKeyBlock(span, offset, block) == KeyBlockRead::Block) {
        const std::string_view key = block.key;
        const uint32_t start = static_cast<uint32_t>(offset);
        if (key.size() == 1) {
            table[KeyBucketIndex(key)] = start;
            p0 = key[0];
            p1 = kOneCharSecond;
        } else if (key[0] > p0 || key[1] > p1) {
            table[KeyBucketIndex(key)] = start;
            p0 = key[0];
            p1 = key[1];
        }
        offset = block.nextOffset;
    }
    for (size_t i = 1; i < table.size(); ++i) {
        table[i] = std::max(table[i], table[i - 1]);
    }
}

bool FindKeyBlock(const KeyBlockSpan& span, const BucketTable* buckets, std::string_view key,
                  KeyBlock& block) {
    if (key.empty()) {
        return false;
    }
    size_t offset = buckets == nullptr ? 0 : (*buckets)[KeyBucketIndex(key)];
    while (ReadKeyBlock(span, offset, block) == KeyBlockRead::Block) {
        const int order = block.key.compare(key);
        if (order == 0) {
            return true;
        }
        if (order > 0) {
            return false;
        }
        offset = block.nextOffset;
    }
    return false;
}
