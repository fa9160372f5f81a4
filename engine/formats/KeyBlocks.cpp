// Reading, checking, bucketing and searching key blocks in place.
#include "KeyBlocks.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr char kOneCharSecond = '!';  // stands for the NUL after a one-character key

bool IsEntryByte(uint8_t byte) {
    return (byte & kEntryMark) != 0;
}

// How many bytes from `bytes` on, at most `limit`, are key bytes (neither NUL nor marked as
// an entry). Loading walks every key of a large index, so eight bytes are tested at once.
size_t KeyByteRun(const uint8_t* bytes, size_t limit) {
    size_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kLowBits = 0x0101010101010101u;
        constexpr uint64_t kHighBits = 0x8080808080808080u;
        for (; limit - n >= sizeof(uint64_t); n += sizeof(uint64_t)) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + n, sizeof word);
            // Bit 7 of a byte set, or a zero byte (exact for the lowest one; the borrow may
            // also flag bytes above it, which are never looked at).
            const uint64_t stops = (word | ((word - kLowBits) & ~word)) & kHighBits;
            if (stops != 0) {
                return n + static_cast<size_t>(std::countr_zero(stops)) / 8;
            }
        }
    }
    while (n < limit && bytes[n] != 0 && !IsEntryByte(bytes[n])) {
        ++n;
    }
    return n;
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
    const size_t end =
        offset + KeyByteRun(span.data + offset, std::min(span.size - offset, kMaxKeyLength + 1));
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
    m_byLength.reset();
    m_runOrdered.clear();
}

// Nothing is ordered yet: each run is ordered by length on its first length search, since
// only the typo search asks, and for a few runs of the index. The room for the positions is
// taken untouched, so that it costs memory only for the runs ordered.
void KeyStarts::Finish(const KeyBlockSpan&) {
    m_byLength.reset(new uint32_t[m_offsets.size() + 1]);
    m_runOrdered.assign(m_offsets.size() / kBitsPerWord + 1, 0);
}

// Orders the run's positions by key length, ties in key order: a counting sort by length,
// whose two passes over a run cost far less than a comparison sort of it.
void KeyStarts::OrderRunByLength(size_t runBegin, size_t runEnd) const {
    uint64_t& orderedWord = m_runOrdered[runBegin / kBitsPerWord];
    const uint64_t orderedBit = uint64_t{1} << (runBegin % kBitsPerWord);
    if ((orderedWord & orderedBit) != 0) {
        return;
    }
    size_t longest = 0;
    for (size_t i = runBegin; i < runEnd; ++i) {
        longest = std::max<size_t>(longest, m_lengths[i]);
    }
    std::vector<uint32_t> firstOfLength(longest + 2, 0);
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
    orderedWord |= orderedBit;
}

std::span<const uint32_t> KeyStarts::LengthSlice(size_t runBegin, size_t runEnd, size_t minLength,
                                                 size_t maxLength) const {
    if (m_byLength == nullptr || runBegin >= runEnd || runEnd > m_offsets.size()) {
        return {};
    }
    OrderRunByLength(runBegin, runEnd);
    const uint32_t* first = m_byLength.get() + runBegin;
    const uint32_t* last = m_byLength.get() + runEnd;
    const uint32_t* from = std::partition_point(
        first, last, [&](uint32_t position) { return m_lengths[position] < minLength; });
    const uint32_t* to = std::partition_point(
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
