#include "CandidateTextSet.h"

namespace {

// FNV-1a: candidate texts are a few bytes long, too short for a block hash to pay.
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

size_t HashOf(std::string_view text) {
    uint64_t hash = kFnvOffset;
    for (const char c : text) {
        hash = (hash ^ static_cast<uint8_t>(c)) * kFnvPrime;
    }
    return static_cast<size_t>(hash ^ (hash >> 32));
}

}  // namespace

size_t CandidateTextSet::SlotOf(std::string_view text, size_t hash) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint32_t held = m_slots[slot];
        if (held == kEmptySlot) {
            return slot;
        }
        const Entry& entry = m_entries[held - 1];
        if (entry.hash == hash &&
            std::string_view(m_bytes).substr(entry.offset, entry.length) == text) {
            return slot;
        }
    }
}

bool CandidateTextSet::Contains(std::string_view text) const {
    if (m_slots.empty()) {
        return false;
    }
    return m_slots[SlotOf(text, HashOf(text))] != kEmptySlot;
}

bool CandidateTextSet::Insert(std::string_view text) {
    if (2 * (m_entries.size() + 1) > m_slots.size()) {
        Grow();
    }
    const size_t hash = HashOf(text);
    const size_t slot = SlotOf(text, hash);
    if (m_slots[slot] != kEmptySlot) {
        return false;
    }
    m_entries.push_back(Entry{m_bytes.size(), text.size(), hash});
    m_bytes.append(text);
    m_slots[slot] = static_cast<uint32_t>(m_entries.size());
    return true;
}

void CandidateTextSet::Grow() {
    m_slots.assign(m_slots.empty() ? kFirstSlotCount : 2 * m_slots.size(), kEmptySlot);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        size_t slot = m_entries[i].hash & mask;
        while (m_slots[slot] != kEmptySlot) {
            slot = (slot + 1) & mask;
        }
        m_slots[slot] = static_cast<uint32_t>(i + 1);
    }
}
