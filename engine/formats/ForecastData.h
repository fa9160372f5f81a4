// The word forecast's data as the engine holds it: the two word-class tables, the rules of the
// six sections and their first-character indexes, read from "fccdic.bin" in two passes over
// its bytes: the first checks the whole file and counts what it holds, the second fills
// storage of exactly that size. Nothing is allocated per rule or per text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ForecastFile.h"
#include "ForecastRule.h"

// The rule numbers filed under one index key.
class ForecastNumberList {
  public:
    ForecastNumberList() = default;
    ForecastNumberList(const uint32_t* first, int count) : m_first(first), m_count(count) {}

    int GetSize() const { return m_count; }
    uint32_t operator[](int index) const { return m_first[index]; }

  private:
    const uint32_t* m_first = nullptr;
    int m_count = 0;
};

// Class name -> its words; in the paired table words 2k and 2k+1 are partners. The classes
// stay in file order; lookups go through an order sorted by name, a name met twice keeping
// its later list.
class WordClassTable {
  public:
    struct Entry {
        StoredText name;
        StoredTextList words;
    };

    bool Lookup(const char* name, int length, StoredTextList& words) const;
    bool Lookup(const StoredText& name, StoredTextList& words) const {
        return Lookup(name.GetString(), name.GetByteLength(), words);
    }
    const std::vector<Entry>& Entries() const { return m_entries; }
    size_t HeldBytes() const;

  private:
    friend class ForecastFileReader;
    void SortForLookup();

    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_byName;  // positions in m_entries, sorted by name, stable
};

// First character (GBK, lead byte low), kIndexKeyAnyChar or kIndexKeyNumeral -> rule
// numbers; kept in file order, looked up like the class tables.
class ForecastIndex {
  public:
    struct Entry {
        uint16_t key;
        ForecastNumberList numbers;
    };

    bool Lookup(uint16_t key, ForecastNumberList& numbers) const;
    const std::vector<Entry>& Entries() const { return m_entries; }
    size_t HeldBytes() const;

  private:
    friend class ForecastFileReader;
    void SortForLookup();

    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_byKey;
};

class ForecastData {
  public:
    ForecastData() = default;
    ForecastData(const ForecastData&) = delete;
    ForecastData& operator=(const ForecastData&) = delete;

    // Replaces the data by the file's; false with a reason (offset, what was expected) when
    // the bytes are not a whole, sound file, the data then empty. Counts and lengths are
    // checked against the bytes left, rule nesting against kMaxForecastRuleDepth, capture
    // letters and index rule numbers against what exists.
    bool Read(const uint8_t* bytes, size_t size, std::string& error);
    // Replaces the data by what the content's file holds (the data build's and the tests'
    // way in).
    bool LoadFrom(const ForecastFileContent& content);
    void Clear();

    // The rule of a section by number, or null when there is none.
    const ForecastRule* RuleAt(int section, uint32_t number) const;
    // Bytes held by the rules, texts, lists and indexes.
    size_t HeldBytes() const;

    WordClassTable abstracts[kForecastClassTableCount];
    ForecastRuleSpan rules[kForecastSectionCount];
    ForecastIndex index[kForecastSectionCount];

  private:
    friend class ForecastFileReader;

    std::vector<ForecastRule> m_rules;    // every section's rules, then runs of children
    std::vector<char> m_texts;            // every non-empty text, each with its NUL
    std::vector<StoredText> m_listTexts;  // class words, stop and not-after texts
    std::vector<uint32_t> m_numbers;      // the index's rule numbers
};
