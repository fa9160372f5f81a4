/*
 * Packs a syllable lookup's records as two bytes per character beside one shared record, keeping
 * the whole records once any two differ elsewhere. The cache hands a list back only while the data
 * stamps it was stored under still match.
 */
#include "SyllableCharsCache.h"

#include <cstring>

void SyllableChars::Take(const CandidateArray& records) {
    m_chars.clear();
    m_records.RemoveAll();
    m_mixed = false;
    m_shared = records.GetSize() > 0 ? records[0] : CandidateRecord{};
    m_chars.reserve(static_cast<size_t>(records.GetSize()));
    // The loop stops at the first record that differs from the first in more than its two
    // character bytes; those bytes are copied over from the shared record before the compare.
    for (int i = 0; i < records.GetSize() && !m_mixed; ++i) {
        CandidateRecord shared = records[i];
        m_chars.push_back({shared.payload[0], shared.payload[1]});
        shared.payload[0] = m_shared.payload[0];
        shared.payload[1] = m_shared.payload[1];
        m_mixed = std::memcmp(&shared, &m_shared, sizeof shared) != 0;
    }
    if (m_mixed) {
        m_chars.clear();
        m_records.Copy(records);
    }
    // One unasked mark per record taken, whether packed or kept whole.
    hasSyllable.assign(static_cast<size_t>(records.GetSize()), -1);
}

std::shared_ptr<SyllableChars> SyllableCharsCache::Find(const std::string& keys,
                                                        const SyllableCharsData& data) {
    // A change in any stamp drops every list and returns null even for keys stored before, so the
    // caller looks up and stores afresh.
    if (!(data == m_data)) {
        m_lists.Clear();
        m_data = data;
        return nullptr;
    }
    const std::shared_ptr<SyllableChars>* found = m_lists.Find(keys);
    return found == nullptr ? nullptr : *found;
}

void SyllableCharsCache::Store(const std::string& keys, std::shared_ptr<SyllableChars> chars) {
    m_lists.Store(keys, std::move(chars), 1);
}
