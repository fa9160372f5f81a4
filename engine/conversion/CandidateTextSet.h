// The set of candidate texts a search has taken, so that no source offers one twice. Every
// search and every fuzzy variant asks it about each candidate, thousands of times a key: the
// texts are kept side by side in one buffer and found through an open-addressed table, so a
// text costs no allocation of its own.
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

  private:
    struct Entry {
        size_t offset;
        size_t length;
        size_t hash;
    };
    static constexpr uint32_t kEmptySlot = 0;  // slots hold entry index + 1
    static constexpr size_t kFirstSlotCount = 64;

    // The slot that holds the text, or the empty slot where it would go.
    size_t SlotOf(std::string_view text, size_t hash) const;
    void Grow();

    std::string m_bytes;
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_slots;  // a power of two, at most half full
};
