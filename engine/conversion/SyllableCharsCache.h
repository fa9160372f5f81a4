// The characters of a syllable met by the backward walk, kept from one lookup to the next.
// Every keystroke walks back over the syllables of the keys typed before it, and every fuzzy
// variant over the syllables of the leading keys it shares with the others: each list (often
// hundreds of characters) is looked up once and then shared. Whether a character has the
// syllable among its readings is asked lazily, once per character, and kept with the list.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CandidateRecord.h"
#include "GenerationalCache.h"

// The characters of one syllable differ only in their two GBK bytes: each is kept as those
// two bytes beside one record holding what they share, and its candidate record is made when
// it is read. Hundreds of full records per syllable held more memory than the index lookups.
class SyllableChars {
  public:
    // Takes the records of a syllable's lookup (kept whole should they differ in more than
    // their characters).
    void Take(const CandidateArray& records);

    int GetSize() const { return m_mixed ? m_records.GetSize() : static_cast<int>(m_chars.size()); }
    CandidateRecord operator[](int i) const {
        if (m_mixed) {
            return m_records[i];
        }
        CandidateRecord record = m_shared;
        record.payload[0] = m_chars[i][0];
        record.payload[1] = m_chars[i][1];
        return record;
    }

    // The two GBK bytes of character i and the pinyin key of its record.
    const uint8_t* CharBytes(int i) const {
        return m_mixed ? m_records[i].payload : m_chars[i].data();
    }
    const char* PinyinKeyOf(int i) const {
        return m_mixed ? m_records[i].pinyinKey : m_shared.pinyinKey;
    }

    // Appends the record of character i to `out`, written once in its place.
    void AppendTo(CandidateArray& out, int i) const {
        if (m_mixed) {
            out.Add(m_records[i]);
            return;
        }
        CandidateRecord& record = out[out.Add(m_shared)];
        record.payload[0] = m_chars[i][0];
        record.payload[1] = m_chars[i][1];
    }

    // Per character: -1 not asked yet, 0 lacks the syllable, 1 has it.
    std::vector<int8_t> hasSyllable;

  private:
    CandidateRecord m_shared{};  // every field but the character's bytes
    std::vector<std::array<uint8_t, 2>> m_chars;
    bool m_mixed = false;
    CandidateArray m_records;  // only when m_mixed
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
