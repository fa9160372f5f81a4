// One shared string per distinct text, each known by a number. The character tables repeat a
// few hundred pinyin spellings across some 33,000 readings; they keep each reading as the
// number of its spelling here, so that a load makes one string per spelling and a reading
// costs four bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "AString.h"

class SharedTextPool {
  public:
    // The number of the text, which is added when the pool does not hold it yet. Numbers
    // count from 0 in the order the texts were added.
    uint32_t Add(std::string_view text);
    const AString& Text(uint32_t number) const { return m_texts[number]; }
    // Every text, by number; valid until the next Add or Clear.
    const AString* Texts() const { return m_texts.data(); }
    size_t Size() const { return m_texts.size(); }
    // A string with the text, sharing its block with every other one handed out for it.
    const AString& Get(std::string_view text) { return Text(Add(text)); }
    void Clear();

  private:
    // A text of up to seven bytes is known by its bytes and length packed in 64 bits, so
    // that finding one compares a single value; a longer one by a hash, then byte by byte.
    struct Slot {
        uint64_t key = 0;
        uint32_t number = 0;  // the text's number + 1; 0 for a free slot
    };
    void Grow();
    size_t FirstSlot(uint64_t key) const;

    std::vector<AString> m_texts;
    // Open addressing over a power-of-two table.
    std::vector<Slot> m_slots;
    int m_slotBits = 0;
};
