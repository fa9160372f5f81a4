// Small forecast rule trees for the tests of "fccdic.bin" and of the forecast texts.
#pragma once

#include <cstring>
#include <vector>

#include "ForecastData.h"
#include "ForecastFile.h"
#include "ForecastRuleNode.h"

// A child (or top-level rule) of the given type and text appended to list.
inline ForecastRuleNode* AddRule(ForecastRuleNodeList& list,
                                 uint8_t type,
                                 const char* text = "",
                                 const char* endChars = "") {
    ForecastRuleNode* rule = list.AddNew();
    rule->type = type;
    rule->text = text;
    std::strncpy(rule->endChars, endChars, kRuleEndCharBytes - 1);
    return rule;
}

inline void AddWordClass(ForecastFileContent& content,
                         int table,
                         const char* name,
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

// The rule the engine read for node, found by walking the content and the data loaded from
// it side by side; null when node is not in the content.
inline const ForecastRule* LoadedRuleAmong(const ForecastRuleNodeList& nodes,
                                           const ForecastRuleSpan& rules,
                                           const ForecastRuleNode* node) {
    for (int i = 0; i < nodes.GetSize() && i < rules.GetSize(); ++i) {
        if (nodes[i] == node) {
            return rules[i];
        }
        if (const ForecastRule* found =
                LoadedRuleAmong(nodes[i]->children, rules[i]->Children(), node)) {
            return found;
        }
    }
    return nullptr;
}

inline const ForecastRule* LoadedRule(const ForecastFileContent& content,
                                      const ForecastData& data,
                                      const ForecastRuleNode* node) {
    for (int s = 0; s < kForecastSectionCount; ++s) {
        if (const ForecastRule* found =
                LoadedRuleAmong(content.sections[s].rules, data.rules[s], node)) {
            return found;
        }
    }
    return nullptr;
}
