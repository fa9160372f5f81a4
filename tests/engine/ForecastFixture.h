// Small forecast rule trees for the tests of "fccdic.bin" and of the forecast texts.
#pragma once

#include <cstring>
#include <vector>

#include "ForecastFile.h"
#include "ForecastRule.h"

// A child (or top-level rule) of the given type and text appended to list.
inline ForecastRule* AddRule(ForecastRuleList& list, uint8_t type, const char* text = "",
                             const char* endChars = "") {
    ForecastRule* rule = list.AddNew();
    rule->type = type;
    rule->text = text;
    std::strncpy(rule->endChars, endChars, kRuleEndCharBytes - 1);
    return rule;
}

inline void AddWordClass(ForecastFileContent& content, int table, const char* name,
                         std::vector<const char*> words) {
    ForecastWordClass wordClass;
    wordClass.name = name;
    for (const char* word : words) {
        wordClass.words.push_back(AString(word));
    }
    content.classes[table].push_back(wordClass);
}

// The header bytes of a file with no classes, and five empty sections after the one given.
inline std::vector<uint8_t> EmptyTablesHead() {
    return {0, 0, 0, 0, 0, 0, 0, 0, 0};
}
inline void AppendEmptySections(std::vector<uint8_t>& bytes, int count) {
    for (int i = 0; i < count * 8; ++i) {
        bytes.push_back(0);
    }
}
