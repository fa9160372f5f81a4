/*
 * Keeps a set of texts in one open-addressed table that is probed linearly, where a slot counts as
 * empty unless its stamp equals the set's current stamp. HashOf picks a text's first slot, and
 * SlotOf walks on from there to the slot holding the text or to the first empty one. A text longer
 * than eight bytes also has its bytes past the first eight appended to m_bytes. Its slot's
 * m_restOffsets entry points at those bytes, and Grow carries that entry along when it rehashes.
 */
#include "CandidateTextSet.h"

#include <cstring>

inline std::string_view CandidateTextSet::RestOf(std::string_view text) {
    return text.size() > kWordBytes ? text.substr(kWordBytes) : std::string_view();
}

inline uint64_t CandidateTextSet::HashOf(const Key& key, std::string_view rest) {
    // A key of up to eight bytes hashes exactly as ShortHashOf does. So the inline short insert,
    // which probes through ShortSlotOf, starts from the same slot as Contains, which probes
    // through SlotOf.
    uint64_t hash = ShortHashOf(key);
    if (key.length <= kWordBytes) {
        return hash;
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
    // The loop ends because Insert keeps the table at most half full, so an empty slot is always
    // reached.
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (m_slots[slot].stamp != m_stamp || Holds(slot, key, rest)) {
            return slot;
        }
    }
}

bool CandidateTextSet::Contains(std::string_view text) const {
    // A set that has never grown has no slots at all, and SlotOf cannot probe it.
    if (m_size == 0) {
        return false;
    }
    const Key key = KeyOf(text);
    const std::string_view rest = RestOf(text);
    return m_slots[SlotOf(key, rest, HashOf(key, rest))].stamp == m_stamp;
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
    // The offset is taken before the append, so it points at the first byte of this rest.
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
    // Moving the stamp on makes every slot's stamp stale, which empties the table without writing
    // to it.
    if (++m_stamp == 0) {
        // The stamps came round: a slot filled that many emptyings ago would seem held.
        for (Slot& slot : m_slots) {
            slot.stamp = 0;
        }
        m_stamp = kFirstStamp;
    }
}

void CandidateTextSet::Grow() {
    // The first table has 64 slots. A 64-slot table holding 32 texts doubles to 128 when the 33rd
    // arrives, since 2 × 33 > 64.
    std::vector<Slot> old(m_slots.empty() ? kFirstSlotCount : 2 * m_slots.size());
    old.swap(m_slots);
    std::vector<uint32_t> oldOffsets(m_slots.size());
    oldOffsets.swap(m_restOffsets);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = 0; i < old.size(); ++i) {
        const Slot& held = old[i];
        // The new slots start zeroed and m_stamp is never 0, so only the carried texts read as
        // held.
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
