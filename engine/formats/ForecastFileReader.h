// The reader behind ForecastData::Read: one walk over the bytes of "fccdic.bin", run twice.
// Without data to fill it checks every count, length and bound and counts the rules, text
// bytes, list entries and rule numbers; with data, whose storage it then sizes exactly, it
// fills it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ByteStream.h"
#include "ForecastData.h"

struct ForecastStorageCounts {
    size_t rules = 0;
    size_t textBytes = 0;  // each non-empty text with its NUL
    size_t listTexts = 0;
    size_t numbers = 0;
};

class ForecastFileReader {
  public:
    // fill: null for the checking pass; else storage sized by the counts of that pass.
    ForecastFileReader(const uint8_t* bytes, size_t size, ForecastData* fill);

    bool ReadAll();
    const std::string& Error() const { return m_in.Error(); }
    const ForecastStorageCounts& Counts() const { return m_counts; }
    // Sizes the data's storage for what the checking pass counted.
    static void SizeStorage(ForecastData& data, const ForecastStorageCounts& counts);

  private:
    bool CountFits(uint32_t count, size_t minBytes, const char* what);
    bool ReadText(const char*& text, uint8_t& length, const char* what);
    bool KeepText(const uint8_t* span, uint8_t length, const char*& text);
    bool ReadListText(const char* what);
    bool ReadTextList(uint8_t& count, const char* what);
    bool CountTooLarge(uint32_t count, const char* what);
    bool ReadRuleFields(ForecastRule& rule);
    bool ReadFixedFieldsOneByOne(ForecastRule& rule);
    bool ReadRuleTexts(ForecastRule& rule);
    bool ReadRule(ForecastRule& rule, int depth);
    bool ReadChildren(ForecastRule& rule, uint8_t count, int depth);
    bool ReadClassTable(WordClassTable& table);
    bool ReadIndex(ForecastIndex& index);
    bool CheckIndexNumbers(size_t indexAt, uint32_t ruleCount);
    bool ReadSection(int section);
    bool TakeRules(size_t count, ForecastRule*& first);
    bool TakeListText(StoredText*& slot);

    ByteCursor m_in;
    const uint8_t* m_bytes;
    ForecastData* m_fill;
    ForecastStorageCounts m_counts;  // checking pass: counted; filling pass: used
};
