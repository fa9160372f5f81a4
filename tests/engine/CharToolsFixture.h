// Small fixtures of the definitions, parts and English files, written by the formats' own
// writers from UTF-8 text (GBK in the data).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CharDataFixture.h"
#include "CharPartsFile.h"
#include "ZiDefinitionFile.h"

// {"中", "middle"}: a character and its definition.
inline std::string ZiDefinitionFileText(
    const std::vector<std::pair<const char*, const char*>>& definitions) {
    std::vector<ZiDefinitionLine> lines;
    for (const auto& [character, definition] : definitions) {
        lines.push_back({PairKey(character), Gbk(definition)});
    }
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(WriteZiDefinitionFile(lines, bytes));
    return AsText(bytes);
}

// {"好", "女子"}: a key and its value; both converted to GBK.
inline std::string CharPartsFileText(const std::vector<std::pair<const char*, const char*>>& pairs) {
    std::vector<CharPartsPair> gbkPairs;
    for (const auto& [key, value] : pairs) {
        gbkPairs.emplace_back(Gbk(key), Gbk(value));
    }
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(WriteCharPartsFile(gbkPairs, bytes));
    return AsText(bytes);
}

inline std::string Text(const AString& text) {
    return std::string(text.GetString(), text.GetByteLength());
}
