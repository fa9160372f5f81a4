// Reading, checking, bucketing and searching key blocks in place.
#include "KeyBlocks.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "WideSteps.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#ifdef ZLT_WIDE_STEPS
#include <immintrin.h>
#endif

#include "ByteOrder.h"

namespace {

constexpr char kOneCharSecond = '!';  // stands for the NUL after a one-character key

bool IsEntryByte(uint8_t byte) {
    return (byte & kEntryMark) != 0;
}

constexpr size_t kWordBytes = sizeof(uint64_t);
constexpr uint64_t kLowBits = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;
constexpr size_t kBitsPerByte = 8;

uint64_t LoadWord(const uint8_t* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// How many bytes from `bytes` on, at most `limit`, are key bytes (neither NUL nor marked as
// an entry), reading no more than `available` bytes. Loading walks every key of a large
// index, so eight bytes are tested at once, whole words also past `limit` while they can be
// read.
size_t KeyByteRun(const uint8_t* bytes, size_t limit, size_t available) {
    size_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n < limit && available - n >= kWordBytes; n += kWordBytes) {
            const uint64_t word = LoadWord(bytes + n);
            // Bit 7 of a byte set, or a zero byte (exact for the lowest one; the borrow may
            // also flag bytes above it, which are never looked at).
            const uint64_t stops = (word | ((word - kLowBits) & ~word)) & kHighBits;
            if (stops != 0) {
                return std::min(limit,
                                n + static_cast<size_t>(std::countr_zero(stops)) / kBitsPerByte);
            }
        }
    }
    while (n < limit && n < available && bytes[n] != 0 && !IsEntryByte(bytes[n])) {
        ++n;
    }
    return std::min(n, limit);
}

// How many leading bytes `a` and `b` share, at most `limit`, reading no more than
// `available` bytes of either (`a` lies before `b` in the same data).
size_t SharedPrefixLength(const uint8_t* a, const uint8_t* b, size_t limit, size_t available) {
    size_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n < limit && available - n >= kWordBytes; n += kWordBytes) {
            const uint64_t differing = LoadWord(a + n) ^ LoadWord(b + n);
            if (differing != 0) {
                return std::min(
                    limit, n + static_cast<size_t>(std::countr_zero(differing)) / kBitsPerByte);
            }
        }
    }
    while (n < limit && n < available && a[n] == b[n]) {
        ++n;
    }
    return std::min(n, limit);
}

// Steps `at` from the first entry of a block over its entries to the next block; false when
// the last entry is cut off by the end of the data.
bool StepOverEntries(const uint8_t* data, size_t size, KeyBlockLayout layout, size_t& at) {
    const size_t width = layout.entryWidth;
    size_t next = at;
    do {
        if (width > size - next) {
            return false;
        }
        next += width;
    } while (!layout.oneEntryPerKey && next < size && IsEntryByte(data[next]));
    at = next;
    return true;
}

// StepOverEntries for entries of a width known at compile time.
template <size_t Width>
inline bool StepOverEntries(const uint8_t* data, size_t size, size_t& at) {
    size_t next = at;
    do {
        if (Width > size - next) {
            return false;
        }
        next += Width;
    } while (next < size && IsEntryByte(data[next]));
    at = next;
    return true;
}

// Whether a key ends where an entry starts and is not over-long.
bool KeyEndsAtAnEntry(const uint8_t* key, size_t keyLength, size_t available) {
    return keyLength <= kMaxKeyLength && keyLength < available && IsEntryByte(key[keyLength]);
}

// A block read from its start to the start of the next one.
struct BlockExtent {
    size_t keyLength;
    size_t next;
};

// The block at `offset` once its first `known` bytes are known to be key bytes: the key's
// length and the offset of the next block. False for a key without entries, an over-long key
// or an entry cut off by the end of the data.
bool ReadBlockFrom(const uint8_t* data,
                   size_t size,
                   KeyBlockLayout layout,
                   size_t offset,
                   size_t known,
                   BlockExtent& extent) {
    const size_t available = size - offset;
    const uint8_t* key = data + offset;
    const size_t keyLength =
        known + KeyByteRun(key + known, kMaxKeyLength + 1 - known, available - known);
    size_t next = offset + keyLength;
    if (!KeyEndsAtAnEntry(key, keyLength, available) ||
        !StepOverEntries(data, size, layout, next)) {
        return false;
    }
    extent = BlockExtent{keyLength, next};
    return true;
}

// Whether a key comes after the previous one, from the number of leading bytes they share
// (counted at least up to the end of the shorter one: the byte after a key is an entry byte,
// so a count past the previous key's end means the key ends there too).
inline bool FollowsPrevious(const uint8_t* key,
                            size_t length,
                            const uint8_t* previous,
                            size_t previousLength,
                            size_t shared) {
    // Equal keys, or the key is a prefix of the previous one.
    if (shared >= length) {
        return false;
    }
    // The previous key is a prefix of the key, or the first differing byte decides.
    return shared >= previousLength || key[shared] > previous[shared];
}

// Bytes from a key's start that the word-wise key read may look at: the longest key, the
// byte after it and the rest of the last word read.
constexpr size_t kWordReadMargin = kMaxKeyLength + 1 + kWordBytes;

// The length of the key at `key`, read word by word together with the previous key (which
// lies before it in the same data, at least kWordReadMargin bytes before the end), and how
// many leading bytes the two share, counted at least up to the end of the shorter key. False
// for an over-long key or one that does not end at an entry byte.
inline bool ReadKeyBesidePrevious(const uint8_t* key,
                                  const uint8_t* previous,
                                  size_t& keyLength,
                                  size_t& shared) {
    size_t n = 0;
    uint64_t differing = 0;
    uint64_t stops = 0;
    for (;; n += kWordBytes) {
        if (n > kMaxKeyLength) {
            return false;
        }
        const uint64_t word = LoadWord(key + n);
        differing = LoadWord(previous + n) ^ word;
        stops = (word | ((word - kLowBits) & ~word)) & kHighBits;
        if ((differing | stops) != 0) {
            break;
        }
    }
    // The lowest set bit of each mask marks the first such byte (little-endian words).
    if (differing == 0) {
        shared = n + kWordBytes;
    } else {
        shared = n + static_cast<size_t>(std::countr_zero(differing)) / kBitsPerByte;
    }
    while (stops == 0) {
        n += kWordBytes;
        if (n > kMaxKeyLength) {
            return false;
        }
        const uint64_t word = LoadWord(key + n);
        stops = (word | ((word - kLowBits) & ~word)) & kHighBits;
    }
    keyLength = n + static_cast<size_t>(std::countr_zero(stops)) / kBitsPerByte;
    return KeyEndsAtAnEntry(key, keyLength, kWordReadMargin);
}

}  // namespace

KeyBlockRead ReadKeyBlock(const KeyBlockSpan& span, size_t offset, KeyBlock& block) {
    if (offset >= span.size || span.data[offset] == 0) {
        return KeyBlockRead::End;
    }
    BlockExtent extent{};
    if (!ReadBlockFrom(span.data, span.size, span.layout, offset, 0, extent)) {
        return KeyBlockRead::Damaged;
    }
    block.keyOffset = offset;
    block.key =
        std::string_view(reinterpret_cast<const char*>(span.data + offset), extent.keyLength);
    block.entriesOffset = offset + extent.keyLength;
    block.entryCount = (extent.next - block.entriesOffset) / span.layout.entryWidth;
    block.nextOffset = extent.next;
    return KeyBlockRead::Block;
}

namespace {

std::string OrderFault(std::string_view key, std::string_view previous, size_t offset) {
    return "key \"" + std::string(key) + "\" at offset " + std::to_string(offset) +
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
        // Most keys share their two leading characters with the key before.
        if (key.size() != 1 && key[0] <= m_p0 && key[1] <= m_p1) {
            return;
        }
        Mark(key, start);
    }

    // An empty bucket takes the offset of the nearest earlier filled one.
    void Finish() {
        for (size_t i = 1; i < m_table.size(); ++i) {
            m_table[i] = std::max(m_table[i], m_table[i - 1]);
        }
    }

  private:
    void Mark(std::string_view key, uint32_t start) {
        m_table[KeyBucketIndex(key)] = start;
        m_p0 = key[0];
        m_p1 = key.size() == 1 ? kOneCharSecond : key[1];
    }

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

void BuildBucketTable(const KeyBlockSpan& span, const KeyStarts& starts, BucketTable& table) {
    BucketFiller filler(table);
    for (size_t position = 0; position < starts.Count(); ++position) {
        filler.Add(starts.KeyAt(span, position), starts.Offset(position));
    }
    filler.Finish();
}

namespace {

std::string_view KeyText(const uint8_t* key, size_t length) {
    return std::string_view(reinterpret_cast<const char*>(key), length);
}

enum class BlockFault { None, Damaged, NotAfter };

// The state of the checking walk between blocks.
struct CheckWalk {
    const uint8_t* data;
    size_t size;
    KeyBlockLayout layout;
    BucketFiller& filler;
    KeyStarts* starts;
    PagesBehindPass& behind;
    size_t stopAt = 0;  // the word-wise walk stops here (see CheckAndIndexKeyBlocks)
    size_t previous = 0;
    size_t previousLength = 0;  // 0 before the first block: keys are never empty
    size_t offset = 0;

    void Take(size_t keyLength, size_t next) {
        filler.Add(KeyText(data + offset, keyLength), static_cast<uint32_t>(offset));
        if (starts != nullptr) {
            starts->Append(static_cast<uint32_t>(offset), keyLength);
        }
        previous = offset;
        previousLength = keyLength;
        offset = next;
    }
};

// The starts of the blocks a walk takes, handed to the KeyStarts in batches, so that the walk
// makes no call per block.
class StartsBatch {
  public:
    explicit StartsBatch(KeyStarts* starts) : m_starts(starts) {}
    ~StartsBatch() { Flush(); }
    StartsBatch(const StartsBatch&) = delete;
    StartsBatch& operator=(const StartsBatch&) = delete;

    void Add(size_t offset, size_t keyLength) {
        m_offsets[m_count] = static_cast<uint32_t>(offset);
        m_lengths[m_count] = static_cast<uint16_t>(keyLength);
        if (++m_count == kSize) {
            Flush();
        }
    }

  private:
    static constexpr size_t kSize = 256;
    void Flush() {
        if (m_starts != nullptr) {
            m_starts->AppendRun(m_offsets, m_lengths, m_count);
        }
        m_count = 0;
    }

    KeyStarts* m_starts;
    size_t m_count = 0;
    uint32_t m_offsets[kSize];
    uint16_t m_lengths[kSize];
};

// The blocks after the first that lie far enough from the end of the data to be read word
// by word, with the entry width fixed at compile time; stops at the first fault. (The
// syllable key table, one entry per key, is small: it is read byte-exactly.)
template <size_t Width>
BlockFault CheckBlocksWordWise(CheckWalk& walk) {
    StartsBatch batch(walk.starts);
    const uint8_t* data = walk.data;
    const size_t size = walk.size;
    size_t previous = walk.previous;
    size_t previousLength = walk.previousLength;
    size_t offset = walk.offset;
    BlockFault fault = BlockFault::None;
    while (previousLength != 0 && offset < walk.stopAt && data[offset] != 0) {
        const uint8_t* key = data + offset;
        size_t keyLength = 0;
        size_t shared = 0;
        if (!ReadKeyBesidePrevious(key, data + previous, keyLength, shared)) {
            fault = BlockFault::Damaged;
            break;
        }
        size_t next = offset + keyLength;
        if (!StepOverEntries<Width>(data, size, next)) {
            fault = BlockFault::Damaged;
            break;
        }
        if (!FollowsPrevious(key, keyLength, data + previous, previousLength, shared)) {
            fault = BlockFault::NotAfter;
            break;
        }
        walk.filler.Add(KeyText(key, keyLength), static_cast<uint32_t>(offset));
        batch.Add(offset, keyLength);
        previous = offset;
        previousLength = keyLength;
        offset = next;
    }
    walk.previous = previous;
    walk.previousLength = previousLength;
    walk.offset = offset;
    return fault;
}

// Entries are 3 or 4 bytes wide (KeyBlockLayout).
BlockFault CheckBlocksWordWise(CheckWalk& walk) {
    constexpr size_t kNarrow = 3;
    constexpr size_t kWide = 4;
    if (walk.layout.oneEntryPerKey) {
        return BlockFault::None;
    }
    return walk.layout.entryWidth == kWide ? CheckBlocksWordWise<kWide>(walk)
                                           : CheckBlocksWordWise<kNarrow>(walk);
}

// The block at the walk's offset read byte-exactly (the first block, and those near the end).
BlockFault CheckBlockByBytes(CheckWalk& walk, size_t& keyLength, size_t& next) {
    const uint8_t* key = walk.data + walk.offset;
    size_t shared = 0;
    if (walk.previousLength != 0) {
        shared = SharedPrefixLength(walk.data + walk.previous, key, walk.previousLength + 1,
                                    walk.size - walk.offset);
    }
    BlockExtent extent{};
    if (!ReadBlockFrom(walk.data, walk.size, walk.layout, walk.offset,
                       std::min(shared, walk.previousLength), extent)) {
        return BlockFault::Damaged;
    }
    keyLength = extent.keyLength;
    next = extent.next;
    if (walk.previousLength != 0 &&
        !FollowsPrevious(key, keyLength, walk.data + walk.previous, walk.previousLength, shared)) {
        return BlockFault::NotAfter;
    }
    return BlockFault::None;
}

}  // namespace

// One pass per block: neighbouring keys share long prefixes, so each key is compared with
// the previous one word by word while its end is looked for, and only up to their first
// difference. The first block and those near the end of the data are read byte-exactly.
bool CheckAndIndexKeyBlocks(const KeyBlockSpan& span,
                            BucketTable& table,
                            KeyStarts* starts,
                            std::string& error,
                            PagesBehindPass* behind) {
    BucketFiller filler(table);
    if (starts != nullptr) {
        starts->Clear();
        starts->Reserve(span.size);
    }
    PagesBehindPass keepAll;
    CheckWalk walk{span.data, span.size, span.layout,
                   filler,    starts,    behind != nullptr ? *behind : keepAll};
    // Blocks starting before this are far enough from the end to be read word by word.
    const size_t wordWiseEnd = span.size >= kWordReadMargin ? span.size - kWordReadMargin + 1 : 0;
    while (walk.offset < walk.size && walk.data[walk.offset] != 0) {
        // The word-wise walk also stops where the pages behind it are next given back, so that
        // its loop tests one bound per block, as it would without them.
        walk.stopAt = std::min(wordWiseEnd, walk.behind.NextReleaseOffset());
        BlockFault fault = CheckBlocksWordWise(walk);
        size_t keyLength = 0;
        size_t next = 0;
        if (fault == BlockFault::None) {
            if (walk.offset >= walk.size || walk.data[walk.offset] == 0) {
                break;
            }
            if (walk.stopAt < wordWiseEnd && walk.offset >= walk.stopAt) {
                // At most the page of the previous key, read again beside the next, is
                // given back early: it is only read again.
                walk.behind.ReadUpTo(walk.offset);
                continue;
            }
            fault = CheckBlockByBytes(walk, keyLength, next);
        }
        if (fault == BlockFault::Damaged) {
            error = DamageFault(walk.offset);
            return false;
        }
        if (fault == BlockFault::NotAfter) {
            // Read again whole for the message: only the fault's path does this.
            KeyBlock block;
            ReadKeyBlock(span, walk.offset, block);
            error = OrderFault(block.key, KeyText(walk.data + walk.previous, walk.previousLength),
                               walk.offset);
            return false;
        }
        walk.Take(keyLength, next);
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

namespace {

// Whether the keys at positions [first, count - 1) are 1 to kMaxKeyLength bytes long, each
// with room for an entry before the next key's start.
bool KeysEndBeforeTheNext(const uint32_t* offsets,
                          const uint16_t* lengths,
                          size_t first,
                          size_t count,
                          uint64_t width) {
    bool fits = true;
    for (size_t position = first; position + 1 < count; ++position) {
        const uint64_t length = lengths[position];
        fits &= (length - 1 < kMaxKeyLength) &
                (uint64_t{offsets[position]} + length + width <= offsets[position + 1]);
    }
    return fits;
}

// Spans below this size let several keys be tested at once in 32-bit lanes: an offset tested
// to lie inside the span leaves room for its key and entry before the lanes overflow.
constexpr uint64_t kLaneSpanLimit = uint64_t{1} << 30;

#if defined(__SSE2__)
// KeysEndBeforeTheNext over the positions [0, done), four at a time, for a span below
// kLaneSpanLimit; `done` is where the scalar test takes over.
bool KeysEndBeforeTheNextByLanes(const uint32_t* offsets,
                                 const uint16_t* lengths,
                                 size_t count,
                                 uint64_t width,
                                 uint64_t spanSize,
                                 size_t& done) {
    constexpr size_t kLanes = 4;
    // Unsigned order through signed compares: every value is moved by the sign bit.
    const __m128i bias = _mm_set1_epi32(INT32_MIN);
    const __m128i biasedSize = _mm_xor_si128(_mm_set1_epi32(static_cast<int>(spanSize)), bias);
    const __m128i entry = _mm_set1_epi32(static_cast<int>(width));
    const __m128i longest = _mm_set1_epi32(static_cast<int>(kMaxKeyLength));
    const __m128i zero = _mm_setzero_si128();
    __m128i faults = zero;
    size_t position = 0;
    for (; position + kLanes < count; position += kLanes) {
        const __m128i offset =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + position));
        const __m128i next =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + position + 1));
        const __m128i length = _mm_unpacklo_epi16(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lengths + position)), zero);
        const __m128i end = _mm_add_epi32(_mm_add_epi32(offset, length), entry);
        faults = _mm_or_si128(faults, _mm_cmpgt_epi32(_mm_xor_si128(offset, bias), biasedSize));
        faults = _mm_or_si128(faults,
                              _mm_cmpgt_epi32(_mm_xor_si128(end, bias), _mm_xor_si128(next, bias)));
        faults = _mm_or_si128(faults, _mm_cmpgt_epi32(length, longest));
        faults = _mm_or_si128(faults, _mm_cmpeq_epi32(length, zero));
    }
    done = position;
    return _mm_movemask_epi8(faults) == 0;
}
#endif

#ifdef ZLT_WIDE_STEPS
// KeysEndBeforeTheNextByLanes eight keys a step: the same tests, each as an unsigned
// `a <= b`, which is `max(a, b) == b`.
__attribute__((target("avx2"))) bool KeysEndBeforeTheNextByWideLanes(const uint32_t* offsets,
                                                                     const uint16_t* lengths,
                                                                     size_t count,
                                                                     uint64_t width,
                                                                     uint64_t spanSize,
                                                                     size_t& done) {
    constexpr size_t kLanes = 8;
    const __m256i size = _mm256_set1_epi32(static_cast<int>(spanSize));
    const __m256i entry = _mm256_set1_epi32(static_cast<int>(width));
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i longestLess1 = _mm256_set1_epi32(static_cast<int>(kMaxKeyLength - 1));
    __m256i sound = _mm256_cmpeq_epi32(one, one);
    size_t position = 0;
    for (; position + kLanes < count; position += kLanes) {
        const __m256i offset =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets + position));
        const __m256i next =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets + position + 1));
        const __m256i length = _mm256_cvtepu16_epi32(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(lengths + position)));
        const __m256i end = _mm256_add_epi32(_mm256_add_epi32(offset, length), entry);
        // A length of 0 becomes the largest value here, which is no length in range.
        const __m256i lengthLess1 = _mm256_sub_epi32(length, one);
        sound = _mm256_and_si256(sound, _mm256_cmpeq_epi32(_mm256_max_epu32(offset, size), size));
        sound = _mm256_and_si256(sound, _mm256_cmpeq_epi32(_mm256_max_epu32(end, next), next));
        sound = _mm256_and_si256(
            sound, _mm256_cmpeq_epi32(_mm256_max_epu32(lengthLess1, longestLess1), longestLess1));
    }
    done = position;
    return _mm256_movemask_epi8(sound) == -1;
}
#endif

// KeysEndBeforeTheNext over the positions [0, done) in the widest lanes the processor takes,
// for a span below kLaneSpanLimit; done is 0 where there are none.
bool KeysEndBeforeTheNextInLanes([[maybe_unused]] const uint32_t* offsets,
                                 [[maybe_unused]] const uint16_t* lengths,
                                 [[maybe_unused]] size_t count,
                                 [[maybe_unused]] uint64_t width,
                                 [[maybe_unused]] uint64_t spanSize,
                                 size_t& done) {
#ifdef ZLT_WIDE_STEPS
    if (WideStepsWanted()) {
        return KeysEndBeforeTheNextByWideLanes(offsets, lengths, count, width, spanSize, done);
    }
#endif
#if defined(__SSE2__)
    return KeysEndBeforeTheNextByLanes(offsets, lengths, count, width, spanSize, done);
#else
    done = 0;
    return true;
#endif
}

}  // namespace

// One pass over the two lists, with no read of the index's bytes: a start trusted by the
// identity of the files must not cost a walk over every key.
bool StartsLieInSpan(const KeyBlockSpan& span, const KeyStarts& starts) {
    const uint32_t* offsets = starts.Offsets().data();
    const uint16_t* lengths = starts.KeyLengths().data();
    const size_t count = starts.Count();
    if (count == 0) {
        return true;
    }
    const uint64_t width = span.layout.entryWidth;
    size_t done = 0;
    if (span.size < kLaneSpanLimit &&
        !KeysEndBeforeTheNextInLanes(offsets, lengths, count, width, span.size, done)) {
        return false;
    }
    // Each key with one entry ends before the next key starts; once they are known to
    // ascend, the last one inside the span keeps them all inside.
    const uint64_t lastLength = lengths[count - 1];
    return KeysEndBeforeTheNext(offsets, lengths, done, count, width) &&
           lastLength - 1 < kMaxKeyLength &&
           uint64_t{offsets[count - 1]} + lastLength + width <= span.size;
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
    m_borrowed.Free();
    ViewOwned();
    m_byLength.reset();
    m_byLengthCapacity = 0;
    m_runOrdered.clear();
}

// Nothing is ordered yet: each run is ordered by length on its first length search, since
// only the typo search asks, and for a few runs of the index. The room for the slots is
// taken untouched, so that it costs memory only for the runs ordered.
void KeyStarts::Adopt(std::vector<uint32_t>&& offsets,
                      std::vector<uint16_t>&& keyLengths,
                      const KeyBlockSpan& span) {
    Clear();
    m_offsets = std::move(offsets);
    m_lengths = std::move(keyLengths);
    m_lengths.resize(m_offsets.size());
    Finish(span);
}

void KeyStarts::Borrow(DataFileBuffer&& bytes, size_t offsetsAt, size_t lengthsAt, size_t count) {
    Clear();
    const uint8_t* offsets = bytes.Data() + offsetsAt;
    const uint8_t* lengths = bytes.Data() + lengthsAt;
    if (std::endian::native == std::endian::little &&
        reinterpret_cast<uintptr_t>(offsets) % alignof(uint32_t) == 0 &&
        reinterpret_cast<uintptr_t>(lengths) % alignof(uint16_t) == 0) {
        m_borrowed = std::move(bytes);
        m_offsetView = reinterpret_cast<const uint32_t*>(offsets);
        m_lengthView = reinterpret_cast<const uint16_t*>(lengths);
        m_count = count;
    } else {
        m_offsets.resize(count);
        m_lengths.resize(count);
        for (size_t i = 0; i < count; ++i) {
            m_offsets[i] = ReadLE32(offsets + i * sizeof(uint32_t));
            m_lengths[i] = ReadLE16(lengths + i * sizeof(uint16_t));
        }
        ViewOwned();
    }
    Finish(KeyBlockSpan{});
}

void KeyStarts::ViewOwned() {
    m_offsetView = m_offsets.data();
    m_lengthView = m_lengths.data();
    m_count = m_offsets.size();
}

void KeyStarts::Own() {
    if (m_borrowed.IsEmpty()) {
        return;
    }
    m_offsets.assign(m_offsetView, m_offsetView + m_count);
    m_lengths.assign(m_lengthView, m_lengthView + m_count);
    m_borrowed.Free();
    ViewOwned();
}

void KeyStarts::Finish(const KeyBlockSpan&) {
    if (m_borrowed.IsEmpty()) {
        ViewOwned();
    }
    m_byLength.reset(new uint16_t[m_count + 1]);
    m_byLengthCapacity = m_count + 1;
    m_runOrdered.assign(m_count / kBitsPerWord + 1, 0);
}

// Orders the part's positions by key length, ties in key order: a counting sort by length,
// whose two passes over a part cost far less than a comparison sort of it.
void KeyStarts::OrderPartByLength(size_t partBegin, size_t partEnd) const {
    uint64_t& orderedWord = m_runOrdered[partBegin / kBitsPerWord];
    const uint64_t orderedBit = uint64_t{1} << (partBegin % kBitsPerWord);
    if ((orderedWord & orderedBit) != 0) {
        return;
    }
    size_t longest = 0;
    for (size_t i = partBegin; i < partEnd; ++i) {
        longest = std::max<size_t>(longest, m_lengthView[i]);
    }
    std::vector<size_t> firstOfLength(longest + 2, 0);
    for (size_t i = partBegin; i < partEnd; ++i) {
        ++firstOfLength[m_lengthView[i] + 1];
    }
    size_t next = partBegin;
    for (size_t length = 0; length <= longest; ++length) {
        next += firstOfLength[length];
        firstOfLength[length] = next;
    }
    for (size_t i = partBegin; i < partEnd; ++i) {
        m_byLength[firstOfLength[m_lengthView[i]]++] = static_cast<uint16_t>(i - partBegin);
    }
    orderedWord |= orderedBit;
}

void KeyStarts::LengthSlices(size_t runBegin,
                             size_t runEnd,
                             size_t minLength,
                             size_t maxLength,
                             std::vector<LengthSlice>& out) const {
    if (m_byLength == nullptr || runEnd > m_count) {
        return;
    }
    for (size_t partBegin = runBegin; partBegin < runEnd; partBegin += kMaxLengthPartKeys) {
        const size_t partEnd = std::min(runEnd, partBegin + kMaxLengthPartKeys);
        OrderPartByLength(partBegin, partEnd);
        const uint16_t* slots = m_byLength.get();
        const auto lengthAt = [&](uint16_t offset) {
            return m_lengthView[PartPosition(partBegin, offset)];
        };
        const uint16_t* from =
            std::partition_point(slots + partBegin, slots + partEnd,
                                 [&](uint16_t offset) { return lengthAt(offset) < minLength; });
        const uint16_t* to = std::partition_point(
            from, slots + partEnd, [&](uint16_t offset) { return lengthAt(offset) <= maxLength; });
        if (from != to) {
            out.push_back(LengthSlice{partBegin, static_cast<size_t>(from - slots),
                                      static_cast<size_t>(to - slots)});
        }
    }
}

void KeyStarts::KeysOfLengths(size_t runBegin, size_t runEnd, size_t minLength, size_t maxLength,
                              std::vector<uint32_t>& out) const {
    std::vector<LengthSlice> slices;
    LengthSlices(runBegin, runEnd, minLength, maxLength, slices);
    const size_t kept = out.size();
    for (const LengthSlice& slice : slices) {
        for (size_t slot = slice.firstSlot; slot < slice.endSlot; ++slot) {
            out.push_back(static_cast<uint32_t>(PositionAt(slice, slot)));
        }
    }
    std::sort(out.begin() + kept, out.end());
}

size_t KeyStarts::LowerBound(const KeyBlockSpan& span, std::string_view text) const {
    size_t low = 0;
    size_t high = m_count;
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
    size_t high = m_count;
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
