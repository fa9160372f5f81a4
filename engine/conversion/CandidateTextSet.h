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
#include <string>
#include <string_view>
#include <vector>

class CandidateTextSet {
  public:
    // Adds the text; false when it was in the set already.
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
