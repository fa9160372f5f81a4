// The set of candidate texts a search has taken, so that no source offers one twice. Every
// search and every fuzzy variant asks it about each candidate, thousands of times a key: a
// text of up to eight bytes (four GBK characters, nearly every candidate) is held and
// compared as one 64-bit word in the table's own slot, longer texts' further bytes side by
// side in one buffer, so a text costs no allocation and a look-up reads one slot per probe.
// Each slot carries the number of the emptying it was filled after: emptying the set only
// moves that number on, however many texts it held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class CandidateTextSet {
  public:
    // Adds the text; false when it was in the set already. Inline: nearly every text is
    // short, and its insert calls nothing; the long texts and the growth, which do, are left
    // to functions of their own.
    bool Insert(std::string_view text);
    bool Contains(std::string_view text) const;
    size_t Size() const { return m_size; }
    // Empties the set; the storage of a set of everyday size is kept for the next use.
    void Clear();

  private:
    // A text as the table compares it: its length and a word that, for a text of up to
    // eight bytes, holds all of it; a longer text's word holds its first eight bytes.
    struct Key {
        uint64_t word;
        size_t length;
    };
    struct Slot {
        uint64_t word;
        uint32_t stamp;  // the set's stamp when the slot was filled; any other: empty
        uint32_t length;
    };
    static constexpr uint32_t kFirstStamp = 1;  // slots start at 0: empty
    static constexpr size_t kFirstSlotCount = 64;
    // Past this many slots Clear gives the storage back.
    static constexpr size_t kMaxKeptSlots = 8192;
    static constexpr size_t kWordBytes = 8;
    static constexpr size_t kHalfWordBytes = 4;
    static constexpr size_t kGbkCharBytes = 2;
    static constexpr uint64_t kHashSeed = 0x9E3779B97F4A7C15ull;
    static constexpr uint64_t kHashMultiplier = 0xFF51AFD7ED558CCDull;

    // Spreads every bit of the word over the low ones, which pick the slot: the lead bytes of
    // GBK characters are much alike.
    static uint64_t Mix(uint64_t hash) {
        hash ^= hash >> 33;
        hash *= kHashMultiplier;
        return hash ^ (hash >> 29);
    }
    static uint32_t Load32(const char* bytes) {
        uint32_t value;
        std::memcpy(&value, bytes, sizeof(value));
        return value;
    }
    // One mix spreads a text of up to eight bytes well enough.
    static uint64_t ShortHashOf(const Key& key) { return Mix(kHashSeed ^ key.length ^ key.word); }

    static Key KeyOf(std::string_view text);
    // A long text's bytes past its word take part through `rest`.
    static uint64_t HashOf(const Key& key, std::string_view rest);
    static std::string_view RestOf(std::string_view text);
    bool Holds(size_t slot, const Key& key, std::string_view rest) const;
    // The slot that holds the text, or the empty slot where it would go.
    size_t SlotOf(const Key& key, std::string_view rest, uint64_t hash) const;
    // The same for a text of up to eight bytes.
    size_t ShortSlotOf(const Key& key) const;
    bool InsertLong(std::string_view text);
    bool GrowAndInsert(std::string_view text);
    void Grow();

    std::string m_bytes;  // the bytes of long texts past their first eight
    std::vector<Slot> m_slots;            // a power of two, at most half full
    std::vector<uint32_t> m_restOffsets;  // by slot: where a long text's rest is in m_bytes
    uint32_t m_stamp = kFirstStamp;
    size_t m_size = 0;
};

inline CandidateTextSet::Key CandidateTextSet::KeyOf(std::string_view text) {
    const size_t length = text.size();
    const char* bytes = text.data();
    uint64_t word = 0;
    if (length >= kWordBytes) {
        std::memcpy(&word, bytes, kWordBytes);
    } else if (length >= kHalfWordBytes) {
        // The first and the last four bytes overlap, and together hold every byte: with the
        // length they stand for the text.
        word = Load32(bytes) | static_cast<uint64_t>(Load32(bytes + length - kHalfWordBytes)) << 32;
    } else if (length >= kGbkCharBytes) {
        // One character, the most common text of all, perhaps with a single byte after it.
        uint16_t pair;
        std::memcpy(&pair, bytes, sizeof(pair));
        word = pair;
        if (length > kGbkCharBytes) {
            word |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[kGbkCharBytes])) << 16;
        }
    } else if (length == 1) {
        word = static_cast<uint8_t>(bytes[0]);
    }
    return Key{word, length};
}

inline size_t CandidateTextSet::ShortSlotOf(const Key& key) const {
    const Slot* slots = m_slots.data();
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = ShortHashOf(key) & mask;; slot = (slot + 1) & mask) {
        const Slot& held = slots[slot];
        if (held.stamp != m_stamp || (held.word == key.word && held.length == key.length)) {
            return slot;
        }
    }
}

inline bool CandidateTextSet::Insert(std::string_view text) {
    if (2 * (m_size + 1) > m_slots.size()) {
        return GrowAndInsert(text);
    }
    if (text.size() > kWordBytes) {
        return InsertLong(text);
    }
    const Key key = KeyOf(text);
    Slot& held = m_slots.data()[ShortSlotOf(key)];
    if (held.stamp == m_stamp) {
        return false;
    }
    held = Slot{key.word, m_stamp, static_cast<uint32_t>(key.length)};
    ++m_size;
    return true;
}
