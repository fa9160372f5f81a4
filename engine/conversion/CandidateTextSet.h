// The set of candidate texts a search has taken, so that no source offers one twice. Every
// search and every fuzzy variant asks it about each candidate, thousands of times a key: a
// text of up to eight bytes (four GBK characters, nearly every candidate) is held and
// compared as one 64-bit word, longer texts side by side in one buffer, and all are found
// through an open-addressed table, so a text costs no allocation of its own.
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
    size_t Size() const { return m_entries.size(); }
    // Empties the set; the storage of a set of everyday size is kept for the next use.
    void Clear();

  private:
    // A text as the table compares it: its length and a word that, for a text of up to
    // eight bytes, holds all of it; a longer text's word holds its first eight bytes.
    struct Key {
        uint64_t word;
        size_t length;
    };
    struct Entry {
        uint64_t word;
        uint32_t length;
        uint32_t slot;  // where the table holds it
        size_t offset;  // of a long text's bytes past the word in m_bytes
        uint64_t hash;
    };
    static constexpr uint32_t kEmptySlot = 0;  // slots hold entry index + 1
    static constexpr size_t kFirstSlotCount = 64;
    // Past this many slots Clear gives the storage back.
    static constexpr size_t kMaxKeptSlots = 8192;
    static constexpr size_t kWordBytes = 8;

    static Key KeyOf(std::string_view text);
    static uint64_t HashOf(const Key& key, std::string_view text);
    bool Holds(const Entry& entry, const Key& key, std::string_view text) const;
    // The slot that holds the text, or the empty slot where it would go.
    size_t SlotOf(const Key& key, std::string_view text, uint64_t hash) const;
    void Grow();

    std::string m_bytes;  // the bytes of long texts past their first eight
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_slots;  // a power of two, at most half full
};
