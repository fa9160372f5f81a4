// Folding a read "fccdic.bin" into the engine's forecast maps.
#include "ForecastData.h"

// For each of the class tables, a class name found in content replaces the list the map held under
// it, because the list is cleared before the words are added; a name met twice keeps its later
// words, and names absent from content keep their old lists.
void ForecastData::TakeFrom(ForecastFileContent& content) {
    for (int t = 0; t < kForecastClassTableCount; ++t) {
        for (const ForecastWordClass& wordClass : content.classes[t]) {
            AStringArray& words = abstracts[t][wordClass.name];
            words.RemoveAll();
            for (const AString& word : wordClass.words) {
                words.Add(word);
            }
        }
    }
    for (int s = 0; s < kForecastSectionCount; ++s) {
        for (const ForecastIndexEntry& entry : content.sections[s].index) {
            // Indexing the map creates an empty list for a new key, so clearing it makes a
            // repeated key keep only its later rule numbers.
            ADWordArray& numbers = index[s][entry.key];
            numbers.RemoveAll();
            for (uint32_t number : entry.ruleNumbers) {
                numbers.Add(number);
            }
        }
        rules[s].TakeFrom(content.sections[s].rules);
    }
}

const ForecastRule* ForecastData::RuleAt(int section, uint32_t number) const {
    // Rejects a section outside 0..kForecastSectionCount-1 or a number past the section's list, so
    // RuleAt never indexes out of range.
    if (section < 0 || section >= kForecastSectionCount ||
        number >= static_cast<uint32_t>(rules[section].GetSize())) {
        return nullptr;
    }
    return rules[section][static_cast<int>(number)];
}
