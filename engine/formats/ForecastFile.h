// "fccdic.bin": the word forecast's word classes, rules and first-character indexes. The
// engine reads it into ForecastData; the data build and the tests write it from the content
// below, and the data checks read it back into that content. The content is kept as stored,
// in file order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "AString.h"
#include "ForecastRuleNode.h"

constexpr const char* kForecastFileName = "fccdic.bin";

// The first table serves word-class rules, the second paired word-class rules.
constexpr int kForecastClassTableCount = 2;
constexpr int kForecastSectionCount = 6;
// Sections the saying search reads: two-part sayings, sayings, poems.
constexpr int kSectionTwoPartSayings = 0;
constexpr int kSectionSayings = 2;
constexpr int kSectionPoems = 3;

// Index keys besides a GBK character (lead byte in the low half): "XX" for rules that may
// begin with any character, "DD" for rules that begin with a numeral.
constexpr uint16_t kIndexKeyAnyChar = 0x5858;
constexpr uint16_t kIndexKeyNumeral = 0x4444;

// Rules nest no deeper than this; deeper nesting is taken as damage (the matching recurses
// through the tree).
constexpr int kMaxForecastRuleDepth = 16;

struct ForecastWordClass {
    AString name;
    std::vector<AString> words;
};

struct ForecastIndexEntry {
    uint16_t key = 0;
    std::vector<uint32_t> ruleNumbers;
};

struct ForecastSection {
    std::vector<ForecastIndexEntry> index;
    ForecastRuleNodeList rules;  // a rule's number is its position here
};

struct ForecastFileContent {
    std::vector<ForecastWordClass> classes[kForecastClassTableCount];
    ForecastSection sections[kForecastSectionCount];

    void Clear();
};

// false with a reason when the bytes are not a whole, sound file (ForecastData::Read checks
// them): content is then empty.
bool ReadForecastFile(const uint8_t* bytes,
                      size_t size,
                      ForecastFileContent& content,
                      std::string& error);
// Builds the file's bytes. Texts longer than a length byte can hold, more than 255 list
// entries or children, and more than 65535 words in a class or rules in an index entry are
// cut to what the format holds.
void WriteForecastFile(const ForecastFileContent& content, std::vector<uint8_t>& bytes);

// The capture slot of a capture letter E, M, N, P, X, Y, Z (0 to 6), or -1 for 0 and others.
int CaptureSlotOf(uint8_t letter);
