// The characters of a syllable met by the backward walk, kept from one lookup to the next.
// Every keystroke walks back over the syllables of the keys typed before it, and every fuzzy
// variant over the syllables of the leading keys it shares with the others: each list (often
// hundreds of characters) is looked up once and then shared. Whether a character has the
// syllable among its readings is asked lazily, once per character, and kept with the list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CandidateRecord.h"
#include "GenerationalCache.h"

struct SyllableChars {
    CandidateArray chars;
    // Per character: -1 not asked yet, 0 lacks the syllable, 1 has it.
    std::vector<int8_t> hasSyllable;
};

// Which contents of the data a list was read from: the syllable table and character order
// (a promotion reorders a list in place) and the characters' readings.
struct SyllableCharsData {
    uint64_t keysGeneration = 0;
    uint64_t keysEdits = 0;
    uint64_t orderGeneration = 0;
    uint64_t orderEdits = 0;
    uint64_t readingsLoads = 0;
    bool shuangPin = false;

    bool operator==(const SyllableCharsData&) const = default;
};

class SyllableCharsCache {
  public:
    // Syllables kept in each generation.
    static constexpr size_t kMaxSyllables = 512;

    // The list kept for these keys over these data, or null. A list kept over other data is
    // dropped with every other.
    std::shared_ptr<SyllableChars> Find(const std::string& keys, const SyllableCharsData& data);
    void Store(const std::string& keys, std::shared_ptr<SyllableChars> chars);
    void Clear() { m_lists.Clear(); }

  private:
    SyllableCharsData m_data;
    GenerationalCache<std::string, std::shared_ptr<SyllableChars>> m_lists{kMaxSyllables};
};
