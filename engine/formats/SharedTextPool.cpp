/*
 * Gives each distinct text one number and one shared AString. Texts live in m_texts in the order
 * they were added. m_slots is a linear-probing hash index over them, holding each text's key and
 * its number + 1. Add answers known short texts inline and hands every other case to AddSlowly,
 * which grows the index, probes and appends. Grow rebuilds the index from m_texts alone. Clear
 * empties both and resets m_slotBits, so the next Add starts again at 1024 slots.
 */
#include "SharedTextPool.h"

#include "ContentHash.h"

namespace {

constexpr int kFirstSlotBits = 10;
// The table grows when it would be more than half full, which keeps probe runs short.
constexpr size_t kMaxFillDivisor = 2;
// Shifting the hash down frees the top byte for kHashedKey. Packed keys hold a length of 0 to 7
// there, so a hashed key never equals a packed one.
constexpr int kHashShift = 8;

std::string_view ViewOf(const AString& text) {
    return std::string_view(text.GetString(), static_cast<size_t>(text.GetByteLength()));
}

}  // namespace

uint64_t SharedTextPool::KeyOf(std::string_view text) {
    if (text.size() <= kMaxPackedBytes) {
        return PackedKey(text);
    }
    return kHashedKey | (ShortTextHash64(text) >> kHashShift);
}

uint32_t SharedTextPool::AddSlowly(std::string_view text) {
    // Also runs on the first add, since 1 * 2 > 0. With 1024 slots, the 512th text still fits (512
    // * 2 = 1024); the 513th doubles the table first.
    if ((m_texts.size() + 1) * kMaxFillDivisor > m_slots.size()) {
        Grow();
    }
    const uint64_t key = KeyOf(text);
    const size_t mask = m_slots.size() - 1;
    // The table is never more than half full, so the probe always reaches a free slot.
    for (size_t at = FirstSlot(key);; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        if (slot.number == 0) {
            m_texts.emplace_back(static_cast<int>(text.size()), text.data());
            slot = {key, static_cast<uint32_t>(m_texts.size())};
            return slot.number - 1;
        }
        // A packed key is the text itself. A hashed key may collide, so its bytes are compared
        // too.
        if (slot.key == key &&
            (text.size() <= kMaxPackedBytes || ViewOf(m_texts[slot.number - 1]) == text)) {
            return slot.number - 1;
        }
    }
}

void SharedTextPool::Clear() {
    m_texts.clear();
    m_slots.clear();
    m_slotBits = 0;
}

void SharedTextPool::Grow() {
    m_slotBits = m_slots.empty() ? kFirstSlotBits : m_slotBits + 1;
    m_slots.assign(size_t{1} << m_slotBits, Slot{});
    const size_t mask = m_slots.size() - 1;
    for (size_t i = 0; i < m_texts.size(); ++i) {
        const uint64_t key = KeyOf(ViewOf(m_texts[i]));
        size_t at = FirstSlot(key);
        while (m_slots[at].number != 0) {
            at = (at + 1) & mask;
        }
        m_slots[at] = {key, static_cast<uint32_t>(i + 1)};
    }
}
