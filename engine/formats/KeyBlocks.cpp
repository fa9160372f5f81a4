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

void KeyStarts::Build(const KeyBlockSpan& span) {
    m_offsets.clear();
    m_lengths.clear();
    size_t offset = 0;
    KeyBlock block;
    while (ReadKeyBlock(span, offset, block) == KeyBlockRead::Block) {
        m_offsets.push_back(static_cast<uint32_t>(offset));
        m_lengths.push_back(static_cast<uint16_t>(block.key.size()));
        offset = block.nextOffset;
    }
    m_offsets.shrink_to_fit();
    m_lengths.shrink_to_fit();
    m_byLength.resize(m_offsets.size());
    for (size_t i = 0; i < m_byLength.size(); ++i) {
        m_byLength[i] = static_cast<uint32_t>(i);
    }
    auto byLength = [this](uint32_t x, uint32_t y) { return m_lengths[x] < m_lengths[y]; };
    for (size_t runBegin = 0; runBegin < m_offsets.size();) {
        const std::string_view runPrefix = KeyAt(span, runBegin).substr(0, kLengthRunPrefix);
        size_t runEnd = runBegin + 1;
        while (runEnd < m_offsets.size() &&
               KeyAt(span, runEnd).substr(0, kLengthRunPrefix) == runPrefix) {
            ++runEnd;
        }
        std::stable_sort(m_byLength.begin() + runBegin, m_byLength.begin() + runEnd, byLength);
        runBegin = runEnd;
    }
}

std::span<const uint32_t> KeyStarts::LengthSlice(size_t runBegin, size_t runEnd, size_t minLength,
                                                 size_t maxLength) const {
    const auto first = m_byLength.begin() + runBegin;
    const auto last = m_byLength.begin() + runEnd;
    const auto from = std::partition_point(
        first, last, [&](uint32_t position) { return m_lengths[position] < minLength; });
    const auto to = std::partition_point(
        from, last, [&](uint32_t position) { return m_lengths[position] <= maxLength; });
    return std::span<const uint32_t>(from, to);
}

void KeyStarts::KeysOfLengths(size_t runBegin, size_t runEnd, size_t minLength, size_t maxLength,
                              std::vector<uint32_t>& out) const {
    const std::span<const uint32_t> slice = LengthSlice(runBegin, runEnd, minLength, maxLength);
    const size_t kept = out.size();
    out.insert(out.end(), slice.begin(), slice.end());
    std::sort(out.begin() + kept, out.end());
}

size_t KeyStarts::LowerBound(const KeyBlockSpan& span, std::string_view text) const {
    size_t low = 0;
    size_t high = m_offsets.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (KeyAt(span, middle) < text) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

size_t KeyStarts::PrefixEnd(const KeyBlockSpan& span, std::string_view text) const {
    size_t low = 0;
    size_t high = m_offsets.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (KeyAt(span, middle).substr(0, text.size()) <= text) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

bool FindKeyBlock(const KeyBlockSpan& span, const KeyStarts& starts, std::string_view key,
                  KeyBlock& block) {
    const size_t position = starts.LowerBound(span, key);
    return position < starts.Count() && starts.KeyAt(span, position) == key &&
           ReadKeyBlock(span, starts.Offset(position), block) == KeyBlockRead::Block;
}
