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

namespace {

std::string OrderFault(const KeyBlock& block, std::string_view previous, size_t offset) {
    return "key \"" + std::string(block.key) + "\" at offset " + std::to_string(offset) +
           " is not after \"" + std::string(previous) + "\"";
}

std::string DamageFault(size_t offset) {
    return "damaged key block at offset " + std::to_string(offset);
}

}  // namespace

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

namespace {

// Marks the bucket of a key when it is the first of its pair of leading characters.
class BucketFiller {
  public:
    explicit BucketFiller(BucketTable& table) : m_table(table) { m_table.fill(0); }

    void Add(std::string_view key, uint32_t start) {
        if (key.size() == 1) {
            m_table[KeyBucketIndex(key)] = start;
            m_p0 = key[0];
            m_p1 = kOneCharSecond;
        } else if (key[0] > m_p0 || key[1] > m_p1) {
            m_table[KeyBucketIndex(key)] = start;
            m_p0 = key[0];
            m_p1 = key[1];
        }
    }

    // An empty bucket takes the offset of the nearest earlier filled one.
    void Finish() {
        for (size_t i = 1; i < m_table.size(); ++i) {
            m_table[i] = std::max(m_table[i], m_table[i - 1]);
        }
    }

  private:
    BucketTable& m_table;
    char m_p0 = 0;
    char m_p1 = 0;
};

}  // namespace

void BuildBucketTable(const KeyBlockSpan& span, BucketTable& table) {
    BucketFiller filler(table);
    size_t offset = 0;
    KeyBlock block;
    while (ReadKeyBlock(span, offset, block) == KeyBlockRead::Block) {
        filler.Add(block.key, static_cast<uint32_t>(offset));
        offset = block.nextOffset;
    }
    filler.Finish();
}

bool CheckAndIndexKeyBlocks(const KeyBlockSpan& span, BucketTable& table, KeyStarts* starts,
                            std::string& error) {
    BucketFiller filler(table);
    if (starts != nullptr) {
        starts->Clear();
        starts->Reserve(span.size);
    }
    std::string_view previous;
    size_t offset = 0;
    KeyBlock block;
    for (;;) {
        const KeyBlockRead read = ReadKeyBlock(span, offset, block);
        if (read == KeyBlockRead::End) {
            break;
        }
        if (read == KeyBlockRead::Damaged) {
            error = DamageFault(offset);
            return false;
        }
        if (!previous.empty() && block.key <= previous) {
            error = OrderFault(block, previous, offset);
            return false;
        }
        filler.Add(block.key, static_cast<uint32_t>(offset));
        if (starts != nullptr) {
            starts->Append(static_cast<uint32_t>(offset), block.key.size());
        }
        previous = block.key;
        offset = block.nextOffset;
    }
    filler.Finish();
    if (starts != nullptr) {
        starts->Finish(span);
    }
    return true;
}

bool CheckKeyBlocks(const KeyBlockSpan& span, std::string& error) {
    BucketTable unused;
    return CheckAndIndexKeyBlocks(span, unused, nullptr, error);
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
    Clear();
    size_t offset = 0;
    KeyBlock block;
    while (ReadKeyBlock(span, offset, block) == KeyBlockRead::Block) {
        Append(static_cast<uint32_t>(offset), block.key.size());
        offset = block.nextOffset;
    }
    Finish(span);
}

// A key block holds one key byte and one entry at least; real indexes average some fifteen
// bytes a block. Room for one block in eight bytes is seldom outgrown, and the part never
// written costs no memory: a large allocation takes its pages only when they are touched.
void KeyStarts::Reserve(size_t spanBytes) {
    constexpr size_t kBytesPerBlockGuess = 8;
    m_offsets.reserve(spanBytes / kBytesPerBlockGuess + 1);
    m_lengths.reserve(spanBytes / kBytesPerBlockGuess + 1);
}

void KeyStarts::Clear() {
    m_offsets.clear();
    m_lengths.clear();
    m_byLength.clear();
}

// Orders each run's positions by key length, ties in key order: a counting sort by length,
// whose two passes over a run cost far less than a comparison sort of it.
void KeyStarts::Finish(const KeyBlockSpan& span) {
    m_byLength.resize(m_offsets.size());
    std::vector<uint32_t> firstOfLength(kMaxKeyLength + 2);
    for (size_t runBegin = 0; runBegin < m_offsets.size();) {
        const std::string_view runPrefix = KeyAt(span, runBegin).substr(0, kLengthRunPrefix);
        size_t runEnd = runBegin + 1;
        size_t longest = m_lengths[runBegin];
        while (runEnd < m_offsets.size() &&
               KeyAt(span, runEnd).substr(0, kLengthRunPrefix) == runPrefix) {
            longest = std::max<size_t>(longest, m_lengths[runEnd]);
            ++runEnd;
        }
        std::fill(firstOfLength.begin(), firstOfLength.begin() + longest + 2, 0);
        for (size_t i = runBegin; i < runEnd; ++i) {
            ++firstOfLength[m_lengths[i] + 1];
        }
        uint32_t next = static_cast<uint32_t>(runBegin);
        for (size_t length = 0; length <= longest; ++length) {
            next += firstOfLength[length];
            firstOfLength[length] = next;
        }
        for (size_t i = runBegin; i < runEnd; ++i) {
            m_byLength[firstOfLength[m_lengths[i]]++] = static_cast<uint32_t>(i);
        }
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
