// The key-block layout shared by the phrase indexes and the syllable key table: each block
// is a key of ASCII letters (bytes below 0x80, no terminator) followed at once by entries
// whose first byte has bit 7 set; the blocks are sorted by plain byte comparison of their
// keys and end with a NUL byte or the end of the data.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DataFileBuffer.h"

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

class KeyStarts;
struct BlockInsertion;
// Fills the table from the starts of the span's blocks, as BuildBucketTable does from a walk.
void BuildBucketTable(const KeyBlockSpan& span, const KeyStarts& starts, BucketTable& table);
// CheckKeyBlocks, BuildBucketTable and (when starts is given) KeyStarts::Build in one walk
// over the blocks, for loading a large index. On damage it returns false with the fault;
// the table and the starts are then incomplete. `behind`, when given, is told how far the
// walk has read (offsets from span.data).
bool CheckAndIndexKeyBlocks(const KeyBlockSpan& span,
                            BucketTable& table,
                            KeyStarts* starts,
                            std::string& error,
                            PagesBehindPass* behind = nullptr);

// Finds the block of `key` by a forward scan from its bucket (from the start when there is
// no table); false when a greater key, the end or damage comes first.
bool FindKeyBlock(const KeyBlockSpan& span, const BucketTable* buckets, std::string_view key,
                  KeyBlock& block);

// The start of every key block of a span, in key order, so that the first key at or after
// any text is found by binary search instead of by a forward scan from its bucket (the
// busiest pair of leading letters holds tens of thousands of keys).
class KeyStarts {
  public:
    // Lists the blocks up to the end or the first damaged one (where every scan stops too).
    void Build(const KeyBlockSpan& span);
    // Building in steps, for a walk that does more: Clear, Append each block in key order,
    // then Finish (the starts read only what the last Finish listed).
    void Clear();
    // Room for the blocks of an index of that many bytes, so that appending never copies.
    void Reserve(size_t spanBytes);
    void Append(uint32_t offset, size_t keyLength) {
        m_offsets.push_back(offset);
        m_lengths.push_back(static_cast<uint16_t>(keyLength));
    }
    // Appends `count` blocks at once (a walk over a large index gathers them in batches).
    void AppendRun(const uint32_t* offsets, const uint16_t* keyLengths, size_t count) {
        m_offsets.insert(m_offsets.end(), offsets, offsets + count);
        m_lengths.insert(m_lengths.end(), keyLengths, keyLengths + count);
    }
    void Finish(const KeyBlockSpan& span);
    // The listed starts handed over whole and taken back; Adopt finishes the list as Finish
    // does.
    std::span<const uint32_t> Offsets() const { return {m_offsetView, m_count}; }
    std::span<const uint16_t> KeyLengths() const { return {m_lengthView, m_count}; }
    void Adopt(std::vector<uint32_t>&& offsets,
               std::vector<uint16_t>&& keyLengths,
               const KeyBlockSpan& span);
    // Takes `count` starts stored in `bytes` (a check record) as little-endian 4-byte offsets
    // from `offsetsAt` and 2-byte key lengths from `lengthsAt`, both inside it. They are read
    // in place where the system's byte order and their alignment allow (so that a start does
    // not copy them, nor take fresh memory for them), until the first change copies them.
    void Borrow(DataFileBuffer&& bytes, size_t offsetsAt, size_t lengthsAt, size_t count);
    // Follows a batch of insertions into the blocks (KeyBlockInsertions.h) as a new listing
    // would: the added blocks take their places, the later ones move up. May throw
    // std::bad_alloc, leaving the starts as they were.
    void FollowInsertions(const std::vector<BlockInsertion>& batch);

    size_t Count() const { return m_count; }
    uint32_t Offset(size_t position) const { return m_offsetView[position]; }
    size_t KeyLength(size_t position) const { return m_lengthView[position]; }
    // The key of the block at `position` (< Count()); the span must be the one built from.
    std::string_view KeyAt(const KeyBlockSpan& span, size_t position) const {
        return std::string_view(reinterpret_cast<const char*>(span.data) + m_offsetView[position],
                                m_lengthView[position]);
    }

    // Position of the first key not below `text` (plain byte order).
    size_t LowerBound(const KeyBlockSpan& span, std::string_view text) const;
    // Position of the first key after `text` and after every key that begins with it.
    size_t PrefixEnd(const KeyBlockSpan& span, std::string_view text) const;

    // Keys sharing their first kLengthRunPrefix bytes form a run. A search for keys of about
    // the typed length reads only the keys of its run whose length lies in a range: each run
    // is ordered by length (ties in key order) on its first search, and its keys are then
    // read through slots. The slots of a run are the positions it covers, so a table by slot
    // (such as the typo search's letter signatures) is as long as the starts and is touched
    // only where the slices searched lie.
    static constexpr size_t kLengthRunPrefix = 3;
    // A slot holds the key's position counted from its part of the run in 16 bits: a run of
    // more keys is ordered in parts of this many keys, each with slices of its own.
    static constexpr size_t kMaxLengthPartKeys = size_t{1} << 16;
    static_assert(kMaxLengthPartKeys - 1 <= UINT16_MAX);
    struct LengthSlice {
        size_t base = 0;       // the position the slots count from
        size_t firstSlot = 0;  // the slots [firstSlot, endSlot), shortest keys first
        size_t endSlot = 0;
    };
    // Appends the slices of the keys of the run [runBegin, runEnd) whose length lies in
    // [minLength, maxLength]. The run must be a whole one (from the first to the last key of
    // its prefix).
    void LengthSlices(size_t runBegin,
                      size_t runEnd,
                      size_t minLength,
                      size_t maxLength,
                      std::vector<LengthSlice>& out) const;
    size_t PositionAt(const LengthSlice& slice, size_t slot) const {
        return SlotPosition(slice.base, slot);
    }
    // Appends the positions of the LengthSlices to `out` in key order.
    void KeysOfLengths(size_t runBegin, size_t runEnd, size_t minLength, size_t maxLength,
                       std::vector<uint32_t>& out) const;

  private:
    // Points the views at the owned lists.
    void ViewOwned();
    // Copies borrowed starts into the owned lists before a change.
    void Own();

    std::vector<uint32_t> m_offsets;
    std::vector<uint16_t> m_lengths;  // keys are at most kMaxKeyLength long
    DataFileBuffer m_borrowed;        // the bytes borrowed starts are read from
    // What the starts read: the owned lists, or the borrowed bytes.
    const uint32_t* m_offsetView = nullptr;
    const uint16_t* m_lengthView = nullptr;
    size_t m_count = 0;
    static constexpr size_t kBitsPerWord = 64;
    void OrderPartByLength(size_t partBegin, size_t partEnd) const;
    // The position a slot of the part from `partBegin` holds. Runs of keys out of order (from
    // a forged record) may overlap, and the part ordered last then holds the slots they share:
    // its positions, counted from another base, are kept inside the starts.
    size_t SlotPosition(size_t partBegin, size_t slot) const {
        return PartPosition(partBegin, m_byLength[slot]);
    }
    size_t PartPosition(size_t partBegin, uint16_t fromBegin) const {
        return std::min(partBegin + fromBegin, m_count - 1);
    }

    // Per slot, the position of a key counted from the start of its part, each part ordered
    // by length when it is first searched; a part is ordered when the bit of its first
    // position is set.
    mutable std::unique_ptr<uint16_t[]> m_byLength;
    size_t m_byLengthCapacity = 0;
    mutable std::vector<uint64_t> m_runOrdered;
};

// Whether the keys the starts list lie inside the span in ascending places, each 1 to
// kMaxKeyLength bytes long with room for one entry before the next key: what the reads
// through starts that were not listed by a walk of the blocks (starts taken from a check
// record) rely on to stay inside the span. The bytes are not read: a listed key may hold any
// byte and be followed by anything, its keys need not be in order, nor the bytes between one
// key and the next the entries a walk would find. Every search is bounded whatever the keys'
// bytes and order (it may then miss keys), reads between two starts as entries, each read
// bounded by the span, and hands a key on only up to its first byte that is no key byte
// (KeyBytesOf).
bool StartsLieInSpan(const KeyBlockSpan& span, const KeyStarts& starts);

// The leading key bytes of `text`, up to its first NUL or entry byte: a key listed by starts
// that were not listed by a walk may hold any byte, and the rest of the engine takes key
// text of key bytes only.
inline std::string_view KeyBytesOf(std::string_view text) {
    // Eight bytes at a time while none of them is NUL or an entry byte: the prefix search
    // hands on every key it reads, a few hundred thousand a word.
    constexpr uint64_t kLowBits = 0x0101010101010101u;
    constexpr uint64_t kHighBits = kLowBits * kEntryMark;
    size_t n = 0;
    for (uint64_t word; n + sizeof word <= text.size(); n += sizeof word) {
        std::memcpy(&word, text.data() + n, sizeof word);
        if (((word | ((word - kLowBits) & ~word)) & kHighBits) != 0) {
            break;
        }
    }
    while (n < text.size() && text[n] != '\0' &&
           (static_cast<uint8_t>(text[n]) & kEntryMark) == 0) {
        ++n;
    }
    return text.substr(0, n);
}

// The number of bytes from `entriesOffset` up to `nextOffset`, the start of the next listed
// key; none when the next key starts before (a learning may have put a block inside a key
// listed by starts that were not listed by a walk).
inline size_t EntryBytesBefore(size_t entriesOffset, size_t nextOffset) {
    return nextOffset > entriesOffset ? nextOffset - entriesOffset : 0;
}

// Finds the block of `key` by binary search over the listed starts.
bool FindKeyBlock(const KeyBlockSpan& span, const KeyStarts& starts, std::string_view key,
                  KeyBlock& block);
