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

inline std::string_view CandidateTextSet::RestOf(std::string_view text) {
    return text.size() > kWordBytes ? text.substr(kWordBytes) : std::string_view();
}

inline uint64_t CandidateTextSet::HashOf(const Key& key, std::string_view rest) {
    uint64_t hash = Mix(kHashSeed ^ key.length ^ key.word);
    if (key.length <= kWordBytes) {
        return hash;  // one mix spreads a short text well enough
    }
    for (const char byte : rest) {
        hash = (hash ^ static_cast<uint8_t>(byte)) * kHashMultiplier;
    }
    return Mix(hash);
}

inline bool CandidateTextSet::Holds(size_t slot, const Key& key, std::string_view rest) const {
    const Slot& held = m_slots[slot];
    if (held.word != key.word || held.length != key.length) {
        return false;
    }
    return key.length <= kWordBytes ||
           std::memcmp(m_bytes.data() + m_restOffsets[slot], rest.data(), rest.size()) == 0;
}

inline size_t CandidateTextSet::SlotOf(const Key& key, std::string_view rest, uint64_t hash) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (m_slots[slot].stamp != m_stamp || Holds(slot, key, rest)) {
            return slot;
        }
    }
}

inline size_t CandidateTextSet::ShortSlotOf(const Key& key) const {
    const Slot* slots = m_slots.data();
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = HashOf(key, std::string_view()) & mask;; slot = (slot + 1) & mask) {
        const Slot& held = slots[slot];
        if (held.stamp != m_stamp || (held.word == key.word && held.length == key.length)) {
            return slot;
        }
    }
}

bool CandidateTextSet::Contains(std::string_view text) const {
    if (m_size == 0) {
        return false;
    }
    const Key key = KeyOf(text);
    const std::string_view rest = RestOf(text);
    return m_slots[SlotOf(key, rest, HashOf(key, rest))].stamp == m_stamp;
}

// Nearly every text is short, and its insert calls nothing: the long texts and the growth,
// which do, are left to functions of their own.
bool CandidateTextSet::Insert(std::string_view text) {
    if (2 * (m_size + 1) > m_slots.size()) {
        return GrowAndInsert(text);
    }
    if (text.size() > kWordBytes) {
        return InsertLong(text);
    }
    const Key key = KeyOf(text);
    Slot& held = m_slots.data()[ShortSlotOf(key)];
    if (held.stamp == m_stamp) {
        return false;
    }
    held = Slot{key.word, m_stamp, static_cast<uint32_t>(key.length)};
    ++m_size;
    return true;
}

bool CandidateTextSet::GrowAndInsert(std::string_view text) {
    Grow();
    return Insert(text);
}

bool CandidateTextSet::InsertLong(std::string_view text) {
    const Key key = KeyOf(text);
    const std::string_view rest = RestOf(text);
    const size_t slot = SlotOf(key, rest, HashOf(key, rest));
    Slot& held = m_slots[slot];
    if (held.stamp == m_stamp) {
        return false;
    }
    m_restOffsets[slot] = static_cast<uint32_t>(m_bytes.size());
    m_bytes.append(rest);
    held = Slot{key.word, m_stamp, static_cast<uint32_t>(key.length)};
    ++m_size;
    return true;
}

void CandidateTextSet::Clear() {
    if (m_slots.size() > kMaxKeptSlots) {
        *this = CandidateTextSet();
        return;
    }
    m_bytes.clear();
    m_size = 0;
    if (++m_stamp == 0) {
        // The stamps came round: a slot filled that many emptyings ago would seem held.
        for (Slot& slot : m_slots) {
            slot.stamp = 0;
        }
        m_stamp = kFirstStamp;
    }
}

void CandidateTextSet::Grow() {
    std::vector<Slot> old(m_slots.empty() ? kFirstSlotCount : 2 * m_slots.size());
    old.swap(m_slots);
    std::vector<uint32_t> oldOffsets(m_slots.size());
    oldOffsets.swap(m_restOffsets);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = 0; i < old.size(); ++i) {
        const Slot& held = old[i];
        if (held.stamp != m_stamp) {
            continue;
        }
        const std::string_view rest =
            held.length > kWordBytes
                ? std::string_view(m_bytes).substr(oldOffsets[i], held.length - kWordBytes)
                : std::string_view();
        size_t slot = HashOf(Key{held.word, held.length}, rest) & mask;
        while (m_slots[slot].stamp == m_stamp) {
            slot = (slot + 1) & mask;
        }
        m_slots[slot] = held;
        m_restOffsets[slot] = oldOffsets[i];
    }
}
