// The word forecast's data as the engine holds it: the two word-class tables, the rules of the
// six sections and their first-character indexes, taken over from a read "fccdic.bin".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ADWordArray.h"
#include "AMap.h"
#include "AStringArray.h"
#include "ForecastFile.h"
#include "ForecastRule.h"

constexpr int kForecastMapNodesPerBlock = 32;

// Class name -> its words; in the paired table words 2k and 2k+1 are partners.
class WordClassTable : public AMap<AString, AStringArray> {
  public:
    WordClassTable() : AMap(kForecastMapNodesPerBlock) {}
};

// First character (GBK, lead byte low), kIndexKeyAnyChar or kIndexKeyNumeral -> rule numbers.
class ForecastIndex : public AMap<uint16_t, ADWordArray> {
  public:
    ForecastIndex() : AMap(kForecastMapNodesPerBlock) {}
};

struct ForecastData {
    WordClassTable abstracts[kForecastClassTableCount];
    ForecastRuleList rules[kForecastSectionCount];
    ForecastIndex index[kForecastSectionCount];

    // Takes the rules of content (left without rules); a class name or index key met twice
    // keeps its later list.
    void TakeFrom(ForecastFileContent& content);
    // The rule of a section by number, or null when there is none.
    const ForecastRule* RuleAt(int section, uint32_t number) const;
};

// "fccdic.bin" read and folded apart from the engine, so that it can be done on a thread of
// its own; the engine then takes the data over or reports the refusal.
struct ForecastLoad {
    bool readable = false;  // false: no file, nothing to report
    std::string error;      // why a readable file was refused, naming it
    std::unique_ptr<ForecastData> data;
};
ForecastLoad ReadForecastData(const std::string& path);
