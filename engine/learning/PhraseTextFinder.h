// Finding a phrase in the phrase texts by its text without reading the texts through: a hash
// table of phrase offsets, built on the first search over the texts and kept up to date as
// phrases are appended. For each text it holds the last phrase that has it, as a search from
// the start that remembers the last match would find.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "DataFileBuffer.h"

class PhraseTextFinder {
  public:
    static constexpr int64_t kNotFound = -1;

    // Whether the table was built (or last added to) over the texts as they are now.
    bool Follows(const DataFileBuffer& texts) const;
    // Lists every phrase of the texts. May throw std::bad_alloc (the table is then empty).
    void Build(const DataFileBuffer& texts);
    // The offset of the last phrase whose text is `text`, or kNotFound.
    int64_t Find(const DataFileBuffer& texts, std::string_view text) const;
    // Lists the phrase just appended at `offset`, for texts that the table followed before
    // the append. May throw std::bad_alloc (the table then no longer follows the texts).
    void Add(const DataFileBuffer& texts, uint32_t offset);
    void Clear();

  private:
    size_t SlotOf(const uint8_t* data, size_t size, std::string_view text) const;
    void Put(const uint8_t* data, size_t size, uint32_t offset, std::string_view text);
    void Stamp(const DataFileBuffer& texts);

    // Per slot the phrase offset + 1 and eight bits of its hash, 0 for an empty slot; a power
    // of two long.
    std::vector<uint32_t> m_slots;
    size_t m_count = 0;
    uint64_t m_generation = 0;
    uint64_t m_edits = 0;
    const uint8_t* m_data = nullptr;
};
