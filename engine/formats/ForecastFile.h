// "fccdic.bin": the word forecast's word classes, rules and first-character indexes. Read by
// the engine, written by the data build and by tests. The content is kept as stored, in file
// order; the engine folds repeated class names and index keys when it takes it over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "AString.h"
#include "ForecastRule.h"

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
    ForecastRuleList rules;  // a rule's number is its position here
};

struct ForecastFileContent {
    std::vector<ForecastWordClass> classes[kForecastClassTableCount];
    ForecastSection sections[kForecastSectionCount];

    void Clear();
};

// false with a reason (offset, what was expected) when the bytes are not a whole, sound file:
// content is then empty. Counts and lengths are checked against the bytes left, rule nesting
// against kMaxForecastRuleDepth, capture letters and index rule numbers against what exists.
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
