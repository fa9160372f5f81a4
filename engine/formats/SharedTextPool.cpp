#include "SharedTextPool.h"

namespace {

constexpr int kFirstSlotBits = 10;
// The table grows when it would be more than half full, which keeps probe runs short.
constexpr size_t kMaxFillDivisor = 2;
constexpr size_t kMaxPackedBytes = 7;
constexpr int kLengthShift = 56;
// Marks the key of a longer text, which holds a hash of its bytes instead of the bytes.
constexpr uint64_t kHashedKey = uint64_t{0xFF} << kLengthShift;
constexpr uint64_t kFnvOffset = 14695981039346656037u;
constexpr uint64_t kFnvPrime = 1099511628211u;
constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15u;
constexpr int kKeyBits = 64;

uint64_t KeyOf(std::string_view text) {
    if (text.size() <= kMaxPackedBytes) {
        uint64_t key = uint64_t{text.size()} << kLengthShift;
        for (size_t i = 0; i < text.size(); ++i) {
            key |= uint64_t{static_cast<uint8_t>(text[i])} << (8 * i);
        }
        return key;
    }
    uint64_t hash = kFnvOffset;
    for (const char c : text) {
        hash = (hash ^ static_cast<uint8_t>(c)) * kFnvPrime;
    }
    return kHashedKey | (hash >> (kKeyBits - kLengthShift));
}

std::string_view ViewOf(const AString& text) {
    return std::string_view(text.GetString(), static_cast<size_t>(text.GetByteLength()));
}

}  // namespace

size_t SharedTextPool::FirstSlot(uint64_t key) const {
    return static_cast<size_t>((key * kGoldenRatio) >> (kKeyBits - m_slotBits));
}

uint32_t SharedTextPool::Add(std::string_view text) {
    if ((m_texts.size() + 1) * kMaxFillDivisor > m_slots.size()) {
        Grow();
    }
    const uint64_t key = KeyOf(text);
    const size_t mask = m_slots.size() - 1;
    for (size_t at = FirstSlot(key);; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        if (slot.number == 0) {
            m_texts.emplace_back(static_cast<int>(text.size()), text.data());
            slot = {key, static_cast<uint32_t>(m_texts.size())};
            return slot.number - 1;
        }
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
