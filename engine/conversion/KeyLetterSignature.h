// A key's letters summed up in one 32-bit word, so that the typo search can drop most keys
// of about the typed length without reading their letters. Each bit is a mark (c, t), set
// when the key holds letter c at least t times; the marks are those that tell the index's
// keys of phrase length apart best (KeyLetterSignature.cpp). Bytes other than a to z leave
// no mark.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "KeyBlocks.h"
#include "TypoDistance.h"

using KeySignature = uint32_t;

KeySignature LetterSignature(std::string_view key);

// How many signature bits two keys differ in. Each letter count that differs by d between
// the keys differs in at most min(d, marks) of their bits, so the bits apart never exceed the
// letters the keys do not have in common. Inline, and counting the bits itself: the search
// asks it about every key of about the typed length, and the processors the programs are
// built for need not have a bit-count instruction, so std::popcount was a library call
// costing more than the rest of the test.
inline int LetterSignatureBitsApart(KeySignature a, KeySignature b) {
    uint32_t bits = a ^ b;
    bits -= (bits >> 1) & 0x55555555u;
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((bits * 0x01010101u) >> 24);
}

// Half the differing bits (rounded up) never exceeds half the letters the keys do not have
// in common: the letter-count bound of the keyboard distance.
inline int LetterSignatureBound(KeySignature a, KeySignature b) {
    return (LetterSignatureBitsApart(a, b) + 1) / 2;
}

// TypoDistanceBound's letter-count bound for two keys of these lengths whose signatures lie
// bitsApart apart, never above it: every letter more or less costs an edit, and every other
// letter of the shorter key that the longer one lacks a replacement; the letters apart (the
// bits apart at most) are the length difference and twice the letters lacking.
inline int LetterSignatureBound(int bitsApart, int lengthA, int lengthB) {
    const int cutOff = TypoDistanceCutOff(lengthA, lengthB);
    if (cutOff >= 0) {
        return cutOff;
    }
    const int lengthApart = std::abs(lengthA - lengthB);
    const int lacking = std::max(0, bitsApart - lengthApart + 1) / 2;
    return kTypoEditCost * lengthApart + kTypoNeighbourCost * lacking;
}

// Appends to `slots` each slot in [firstSlot, endSlot) whose signature lies fewer than
// bitLimit bits apart from `signature`. Kept out of line, so that the loop over a long slice
// has the registers to itself.
void AppendSlotsNear(const KeySignature* signatures,
                     size_t firstSlot,
                     size_t endSlot,
                     KeySignature signature,
                     int bitLimit,
                     std::vector<uint32_t>& slots);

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
    // Inline for the signature worked out before, which a search asks for about every key
    // of about the typed length at every keystroke.
    KeySignature At(const KeyBlockSpan& span,
                    const KeyStarts& starts,
                    const KeyStarts::LengthSlice& slice,
                    size_t slot) {
        if (slot < m_count && m_table[slot] != 0) {
            return m_table[slot];
        }
        return WorkOut(span, starts, slice, slot);
    }

    // The signatures of the slice's slots, each worked out that was not yet: the table,
    // indexed by slot, or null when it has no room for them (then At works each out on every
    // call). A listing reads the slots of a slice one after the other, so it asks once.
    const KeySignature* Fill(const KeyBlockSpan& span,
                             const KeyStarts& starts,
                             const KeyStarts::LengthSlice& slice);

    // The table for a slice whose signatures were all filled before, or null when it has no
    // room for them.
    const KeySignature* Filled(const KeyStarts::LengthSlice& slice) const {
        return slice.endSlot <= m_count ? m_table.get() : nullptr;
    }

  private:
    KeySignature WorkOut(const KeyBlockSpan& span,
                         const KeyStarts& starts,
                         const KeyStarts::LengthSlice& slice,
                         size_t slot);

    struct FreeTable {
        void operator()(KeySignature* table) const { std::free(table); }
    };
    // Slots per part whose writing is noted: a page of signatures.
    static constexpr size_t kPartSlots = 4096 / sizeof(KeySignature);
    std::unique_ptr<KeySignature[], FreeTable> m_table;
    size_t m_count = 0;
    size_t m_capacity = 0;
    std::vector<uint8_t> m_written;  // per part, 1 once a signature in it was written
};
