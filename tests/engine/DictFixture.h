// Builds dictionary fixtures from line descriptions through the dictionary writer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DictDescription.h"
#include "DictWriter.h"

// Parse and write failures are recorded through EXPECT rather than stopping the test, so on
// failure the caller still receives whatever bytes were produced.
inline PhraseDictBytes PhraseDictFrom(const std::string& description,
                                      uint16_t width = kWideEntryWidth) {
    std::vector<PhraseRecord> phrases;
    std::string error;
    EXPECT_TRUE(ParsePhraseDescription(description, phrases, error)) << error;
    PhraseDictBytes bytes;
    EXPECT_TRUE(WritePhraseDict(phrases, width, bytes, error)) << error;
    return bytes;
}

inline CharOrderBytes CharOrderFrom(const std::string& description) {
    std::vector<SyllableRecord> syllables;
    std::string error;
    EXPECT_TRUE(ParseSyllableDescription(description, syllables, error)) << error;
    CharOrderBytes bytes;
    EXPECT_TRUE(WriteCharOrder(syllables, bytes, error)) << error;
    return bytes;
}

// A failed conversion is recorded as a test failure, and the function still returns whatever gbk
// holds.
inline std::string Gbk(const std::string& utf8) {
    std::string gbk;
    EXPECT_TRUE(Utf8ToGbk(utf8, gbk));
    return gbk;
}

// Copies every byte of the string unchanged, including any null bytes it holds.
inline std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}
