// Pure steps of the word-dependency maps.
#include "DependMaps.h"

#include <algorithm>
#include <vector>

#include "DependMapFile.h"

// The full check comes before the duplicate scan, so a full list refuses any value, even one it
// already holds; on false the list is left unchanged.
bool AppendDependValue(ADWordArray& list, uint32_t value) {
    if (list.GetSize() >= kMaxDependListSize) {
        return false;
    }
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i] == value) {
            return false;
        }
    }
    list.Add(value);
    return true;
}

bool DependValueOf(const CandidateRecord& record, uint32_t& value) {
    if (record.kind == CAND_CHAR) {
        // The two payload bytes are read low byte first: payload bytes 0x34 then 0x12 give 0x1234.
        value = static_cast<uint32_t>(record.payload[0] | record.payload[1] << 8);
        return true;
    }
    if (record.kind == CAND_PHRASE) {
        // The phrase bit marks the value as a phrase's, and WantedFollowers tests for that same
        // bit.
        value = kDependPhraseBit | static_cast<uint32_t>(PhraseOffsetOf(record));
        return true;
    }
    return false;
}

std::vector<uint32_t> WantedFollowers(const ADWordArray& followers,
                                      bool singleSyllable,
                                      const std::function<bool(uint16_t)>& readsAsTypedKeys) {
    std::vector<uint32_t> wanted;
    for (int i = 0; i < followers.GetSize(); ++i) {
        const uint32_t value = followers[i];
        const bool isPhrase = (value & kDependPhraseBit) != 0;
        // readsAsTypedKeys is consulted only for a character while the keys form one syllable;
        // otherwise every follower is kept.
        if (isPhrase || !singleSyllable || readsAsTypedKeys(static_cast<uint16_t>(value))) {
            wanted.push_back(value);
        }
    }
    // MoveWantedToFront relies on this order for its binary_search.
    std::sort(wanted.begin(), wanted.end());
    return wanted;
}

int MoveWantedToFront(CandidateArray& candidates,
                      int considered,
                      const std::vector<uint32_t>& wanted,
                      bool singleSyllable) {
    // A negative count gives 0, and a count past the array gives the array's size.
    const int n = std::clamp(considered, 0, candidates.GetSize());
    std::vector<CandidateRecord> noted;
    std::vector<CandidateRecord> others;
    for (int i = 0; i < n; ++i) {
        CandidateRecord record = candidates[i];
        uint32_t value = 0;
        // A phrase never moves while singleSyllable holds, even when it is listed.
        const bool isWanted = DependValueOf(record, value) &&
                              !(record.kind == CAND_PHRASE && singleSyllable) &&
                              std::binary_search(wanted.begin(), wanted.end(), value);
        if (isWanted) {
            record.fromForecast = 1;
            noted.push_back(record);
        } else {
            others.push_back(record);
        }
    }
    if (noted.empty()) {
        return 0;
    }
    // Noted records are written from the start and the others right after them, each group in its
    // old order; entries from n on stay put. For example, with n = 4 and records 1 and 3 wanted,
    // the order becomes 1, 3, 0, 2.
    std::copy(others.begin(), others.end(),
              std::copy(noted.begin(), noted.end(), candidates.GetData()));
    return static_cast<int>(noted.size());
}
