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
    uint32_t Add(std::string_view text) {
        // Inline for a short text that is there already, which is most of what a load asks.
        if (text.size() <= kMaxPackedBytes && !m_slots.empty()) {
            const uint64_t key = PackedKey(text);
            const size_t mask = m_slots.size() - 1;
            for (size_t at = FirstSlot(key); m_slots[at].number != 0; at = (at + 1) & mask) {
                if (m_slots[at].key == key) {
                    return m_slots[at].number - 1;
                }
            }
        }
        return AddSlowly(text);
    }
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
    static constexpr size_t kMaxPackedBytes = 7;
    struct Slot {
        uint64_t key = 0;
        uint32_t number = 0;  // the text's number + 1; 0 for a free slot
    };
    // Text of at most kMaxPackedBytes bytes: its bytes, the first lowest, with its length in
    // the top byte. Read as two overlapping loads that put each byte at its place.
    static uint64_t PackedKey(std::string_view text) {
        const auto* p = reinterpret_cast<const uint8_t*>(text.data());
        const size_t n = text.size();
        uint64_t bytes = 0;
        if (n >= 4) {
            bytes = uint64_t{Load32(p)} | uint64_t{Load32(p + n - 4)} << (8 * (n - 4));
        } else if (n >= 2) {
            bytes = uint64_t{Load16(p)} | uint64_t{Load16(p + n - 2)} << (8 * (n - 2));
        } else if (n == 1) {
            bytes = p[0];
        }
        return bytes | uint64_t{n} << kLengthShift;
    }
    static uint32_t Load32(const uint8_t* p) {
        return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    static uint16_t Load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
    size_t FirstSlot(uint64_t key) const {
        return static_cast<size_t>((key * kGoldenRatio) >> (kKeyBits - m_slotBits));
    }
    static uint64_t KeyOf(std::string_view text);
    uint32_t AddSlowly(std::string_view text);
    void Grow();

    static constexpr int kLengthShift = 56;
    // Marks the key of a longer text, which holds a hash of its bytes instead of the bytes.
    static constexpr uint64_t kHashedKey = uint64_t{0xFF} << kLengthShift;
    static constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15u;
    static constexpr int kKeyBits = 64;

    std::vector<AString> m_texts;
    // Open addressing over a power-of-two table.
    std::vector<Slot> m_slots;
    int m_slotBits = 0;
};
