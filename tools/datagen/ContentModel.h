// What the engine's data files hold, chosen from the open sources and kept in plain
// in-memory structures; the file writers turn this into bytes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GbkCharForms.h"
#include "PhraseIndex.h"
#include "StrokeReader.h"

namespace zlt::datagen {

// The character reading tables hold at most six readings per character.
constexpr std::size_t kMaxReadingsPerChar = 6;
// Room kept free at the end of the phrase text for phrases the user teaches the engine: their
// offsets must stay below kPhraseOffsetBound too.
constexpr std::uint32_t kLearnedPhraseReserve = 1u << 20;
// Phrase frequency levels: 31 is the top, 1 is where a newly learned phrase starts, so the
// generated phrases use 2 to 31.
constexpr std::uint8_t kTopLevel = kMaxPhraseFrequency;
constexpr std::uint8_t kLearnedLevel = kMinPhraseFrequency;
constexpr std::uint8_t kLowestGeneratedLevel = 2;
// The character information view marks this many characters as common.
constexpr std::size_t kCommonCharCount = 2500;
// One-key lines are read with a 64-byte buffer: 30 GBK characters and CR LF fit.
constexpr std::size_t kOneKeyCharLimit = 30;

struct CharReading {
    std::string syllable;             // toneless, engine spelling (lv, lue)
    std::vector<std::uint8_t> tones;  // 1-5, the usual one first; empty when no source has one
    std::uint64_t weight = 0;         // how often the character is typed alone with this reading
};

struct CharEntry {
    char32_t ch = 0;
    GbkCode gbk{};
    bool inGb2312 = false;
    bool isTraditionalForm = false;  // a simplified form of it exists (後 beside 后)
    bool isVariantForm = false;      // a variant of another GBK character (徳 beside 德)
    bool isCommon = false;           // one of the kCommonCharCount common characters
    std::uint32_t tghIndex = 0;      // place in the 2013 standard list, 0 when absent
    std::uint64_t textFrequency = 0;  // summed weight of the corpus words containing it
    std::vector<CharReading> readings;  // most used first, at most kMaxReadingsPerChar
    StrokeSequence strokes;             // empty when unknown
};

// The characters of one toneless syllable in candidate order.
struct SyllableGroup {
    std::string syllable;
    std::vector<char32_t> chars;
};

struct PhraseEntry {
    std::u32string text;
    std::string gbk;
    std::vector<std::vector<std::string>> readings;  // one syllable per character; usual first
    std::uint64_t weight = 0;                        // typing weight (PhraseTypingWeights)
    std::uint8_t level = kLowestGeneratedLevel;      // kLowestGeneratedLevel..kTopLevel
    // Level and place under the phrase's initials (InitialsOrder.h).
    std::uint8_t initialsLevel = kLowestGeneratedLevel;
    std::uint32_t initialsRank = 0;
};

// The form to show for a GBK character when traditional output is on.
struct TraditionalForm {
    GbkCode gbk{};
    Big5Code big5{};
    char32_t simplified = 0;
    char32_t traditional = 0;  // equal to `simplified` when the character is its own form
};

struct DataContent {
    std::map<char32_t, CharEntry> chars;  // every GBK Han character with a reading
    std::vector<SyllableGroup> syllables;  // sorted by syllable in byte order
    std::vector<PhraseEntry> phrases;      // most frequent first
    std::size_t phraseTextBytes = 0;       // sum of PhraseTextCost over `phrases`
    std::vector<TraditionalForm> traditionalForms;  // by GBK code
    std::array<std::u32string, 26> oneKeyChars;     // per letter, index letter - 'a'
};

}  // namespace zlt::datagen
