// Pieces the forecast sections share when they are built: literal rules and the
// first-character index.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ForecastFile.h"

namespace zlt::datagen {

using RuleIndex = std::map<std::uint16_t, std::vector<std::uint32_t>>;

// The first character of GBK text as the index keys it: lead byte in the low half.
std::uint16_t FirstCharKey(const std::string& gbkText);

// Appends a literal rule of the GBK text closed by the given end characters.
void AddLiteral(ForecastRuleNodeList& list, const std::string& gbkText, const char* endChars);

// Files a rule under a key once, however often it is added.
void IndexRule(RuleIndex& index, std::uint16_t key, std::uint32_t ruleNumber);

// Stores the index in the section; each key once, as the engine keeps only a key's last list.
void StoreIndex(const RuleIndex& index, ForecastSection& section);

}  // namespace zlt::datagen
