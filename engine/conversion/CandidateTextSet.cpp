#include "CandidateTextSet.h"

#include <cstring>

namespace {

constexpr uint64_t kHashSeed = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kHashMultiplier = 0xFF51AFD7ED558CCDull;
constexpr size_t kHalfWordBytes = 4;
constexpr size_t kGbkCharBytes = 2;

// Spreads every bit of the word over the low ones, which pick the slot: the lead bytes of
// GBK characters are much alike.
uint64_t Mix(uint64_t hash) {
    hash ^= hash >> 33;
    hash *= kHashMultiplier;
    return hash ^ (hash >> 29);
}

uint32_t Load32(const char* bytes) {
    uint32_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

}  // namespace

inline CandidateTextSet::Key CandidateTextSet::KeyOf(std::string_view text) {
    const size_t length = text.size();
    const char* bytes = text.data();
    uint64_t word = 0;
    if (length >= kWordBytes) {
        std::memcpy(&word, bytes, kWordBytes);
    } else if (length >= kHalfWordBytes) {
        // The first and the last four bytes overlap, and together hold every byte: with the
        // length they stand for the text.
        word = Load32(bytes) | static_cast<uint64_t>(Load32(bytes + length - kHalfWordBytes)) << 32;
    } else if (length >= kGbkCharBytes) {
        // One character, the most common text of all, perhaps with a single byte after it.
        uint16_t pair;
        std::memcpy(&pair, bytes, sizeof(pair));
        word = pair;
        if (length > kGbkCharBytes) {
            word |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[kGbkCharBytes])) << 16;
        }
    } else if (length == 1) {
        word = static_cast<uint8_t>(bytes[0]);
    }
    return Key{word, length};
}

inline uint64_t CandidateTextSet::HashOf(const Key& key, std::string_view text) {
    uint64_t hash = Mix(kHashSeed ^ key.length ^ key.word);
    if (key.length <= kWordBytes) {
        return hash;  // one mix spreads a short text well enough
    }
    for (size_t i = kWordBytes; i < text.size(); ++i) {
        hash = (hash ^ static_cast<uint8_t>(text[i])) * kHashMultiplier;
    }
    return Mix(hash);
}

inline bool CandidateTextSet::Holds(const Entry& entry,
                                    const Key& key,
                                    std::string_view text) const {
    if (entry.word != key.word || entry.length != key.length) {
        return false;
    }
    return key.length <= kWordBytes ||
           std::memcmp(m_bytes.data() + entry.offset, text.data() + kWordBytes,
                       key.length - kWordBytes) == 0;
}

inline size_t CandidateTextSet::SlotOf(const Key& key, std::string_view text, uint64_t hash) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint32_t held = m_slots[slot];
        if (held == kEmptySlot) {
            return slot;
        }
        const Entry& entry = m_entries[held - 1];
        if (entry.hash == hash && Holds(entry, key, text)) {
            return slot;
        }
    }
}

bool CandidateTextSet::Contains(std::string_view text) const {
    if (m_entries.empty()) {
        return false;
    }
    const Key key = KeyOf(text);
    return m_slots[SlotOf(key, text, HashOf(key, text))] != kEmptySlot;
}

bool CandidateTextSet::Insert(std::string_view text) {
    if (2 * (m_entries.size() + 1) > m_slots.size()) {
        Grow();
    }
    const Key key = KeyOf(text);
    const uint64_t hash = HashOf(key, text);
    const size_t slot = SlotOf(key, text, hash);
    if (m_slots[slot] != kEmptySlot) {
        return false;
    }
    size_t offset = 0;
    if (text.size() > kWordBytes) {
        offset = m_bytes.size();
        m_bytes.append(text.substr(kWordBytes));
    }
    m_entries.push_back(Entry{key.word, static_cast<uint32_t>(text.size()),
                              static_cast<uint32_t>(slot), offset, hash});
    m_slots[slot] = static_cast<uint32_t>(m_entries.size());
    return true;
}

void CandidateTextSet::Clear() {
    if (m_slots.size() > kMaxKeptSlots) {
        *this = CandidateTextSet();
        return;
    }
    // Only the slots the entries hold are emptied: most of a large table is empty anyway.
    for (const Entry& entry : m_entries) {
        m_slots[entry.slot] = kEmptySlot;
    }
    m_bytes.clear();
    m_entries.clear();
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
        m_entries[i].slot = static_cast<uint32_t>(slot);
    }
}
