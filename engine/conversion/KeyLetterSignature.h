// A key's letters summed up in one 64-bit word, so that the typo search can drop most keys
// of about the typed length without reading their letters. Bit (t, c) is set when the key
// holds letter c at least t times: t = 1 and 2 for every letter, t = 3 and 4 for the letters
// that repeat most in pinyin. Bytes other than a to z leave no mark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "KeyBlocks.h"

uint64_t LetterSignature(std::string_view key);

// Each letter count that differs by d between two keys differs in at least min(d, marks)
// of their signature bits, so half the differing bits (rounded up) never exceeds half the
// letters the keys do not have in common: the letter-count bound of the keyboard distance.
int LetterSignatureBound(uint64_t a, uint64_t b);

// The signatures of the keys listed in a KeyStarts, by length-order slot (KeyStarts::
// LengthSlices), each worked out when a typo search first reads it: a search reads only the
// keys of about the typed length, and listing every key at loading would cost each start-up
// the whole index. Kept by slot rather than by position, the signatures a search reads lie
// side by side, so only the pages of the slices searched ever take memory. The table starts
// as zero pages that hold no memory until written; 0 stands for "not yet worked out" (a key
// without letters has signature 0 too, and working it out again costs next to nothing).
class KeySignatureCache {
  public:
    // Forgets every signature and makes room for count slots; false when there is no memory
    // (then At works each signature out on every call). A table with room enough is kept:
    // only its parts written since are cleared.
    bool Reset(size_t count);
    uint64_t At(const KeyBlockSpan& span,
                const KeyStarts& starts,
                const KeyStarts::LengthSlice& slice,
                size_t slot);

  private:
    struct FreeTable {
        void operator()(uint64_t* table) const { std::free(table); }
    };
    // Slots per part whose writing is noted: a page of signatures.
    static constexpr size_t kPartSlots = 512;
    std::unique_ptr<uint64_t[], FreeTable> m_table;
    size_t m_count = 0;
    size_t m_capacity = 0;
    std::vector<uint8_t> m_written;  // per part, 1 once a signature in it was written
};
