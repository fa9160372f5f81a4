/*
 * Builds the parts the forecast sections share: literal rule nodes closed by end characters, a
 * two-byte key for the first GBK character, and a rule index that gathers rule numbers per key in
 * a map before it is copied into a section's index list in key order.
 */
#include "ForecastRuleParts.h"

#include <cstdio>

namespace zlt::datagen {

// Reads two bytes, so the text must hold at least one double-byte character; for example, bytes B0
// A1 give the key 0xA1B0.
std::uint16_t FirstCharKey(const std::string& gbkText) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(gbkText[0]) |
                                      static_cast<unsigned char>(gbkText[1]) << 8);
}

void AddLiteral(ForecastRuleNodeList& list, const std::string& gbkText, const char* endChars) {
    ForecastRuleNode* rule = list.AddNew();
    rule->type = kRuleLiteral;
    rule->text = AString(static_cast<int>(gbkText.size()), gbkText.data());
    // snprintf cuts endChars short to fit kRuleEndCharBytes, terminator included.
    std::snprintf(rule->endChars, kRuleEndCharBytes, "%s", endChars);
}

void IndexRule(RuleIndex& index, std::uint16_t key, std::uint32_t ruleNumber) {
    std::vector<std::uint32_t>& numbers = index[key];
    // Only the last number is compared, so this deduplicates only repeated additions in a row; the
    // shown callers add numbers in rising order.
    if (numbers.empty() || numbers.back() != ruleNumber)
        numbers.push_back(ruleNumber);
}

void StoreIndex(const RuleIndex& index, ForecastSection& section) {
    for (const auto& [key, numbers] : index)
        section.index.push_back({key, numbers});
}

}  // namespace zlt::datagen
