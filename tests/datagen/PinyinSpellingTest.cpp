// Tone-mark parsing and the engine's syllable set.
#include <gtest/gtest.h>

#include "PinyinSpelling.h"

namespace zlt::datagen {
namespace {

struct TonedCase {
    const char* source;
    const char* syllable;
    int tone;
};
const TonedCase kTonedCases[] = {
    {"zhōng", "zhong", 1}, {"háng", "hang", 2}, {"zhǎng", "zhang", 3}, {"xìng", "xing", 4},
    {"de", "de", 5},                     // no mark: neutral
    {"lǜ", "lv", 4},   {"nǚ", "nv", 3},  // ü is written v
    {"lüè", "lue", 4}, {"nüè", "nue", 4},  // but lüe and nüe keep u
    {"lü", "lv", 5},
    {"lu\xcc\x88\xcc\x80", "lv", 4},  // u + combining diaeresis + combining grave
    {"ḿ", "m", 2},     {"ňg", "ng", 3},  {"ê\xcc\x84", "e", 1},  // ê with combining macron
};

TEST(PinyinSpelling, ParsesToneMarksIntoEngineSpelling) {
    for (const TonedCase& c : kTonedCases) {
        SCOPED_TRACE(c.source);
        TonedSyllable parsed;
        ASSERT_TRUE(ParseTonedPinyin(c.source, &parsed));
        EXPECT_EQ(c.syllable, parsed.syllable);
        EXPECT_EQ(c.tone, parsed.tone);
    }
}

TEST(PinyinSpelling, RejectsWhatIsNotOneSyllable) {
    for (const char* source : {"", "Zhong", "zhōng1", "zhōng guó", "háng,xíng", "zhōńg",
                               "\xcc\x80" "a", "\xff"}) {
        SCOPED_TRACE(source);
        TonedSyllable parsed;
        EXPECT_FALSE(ParseTonedPinyin(source, &parsed));
    }
}

TEST(PinyinSpelling, KnowsTheEngineSyllables) {
    for (const char* syllable : {"a", "zhuang", "lv", "lue", "nue", "shei", "zhei", "tei", "er"})
        EXPECT_TRUE(IsTableSyllable(syllable)) << syllable;
    for (const char* syllable : {"", "yo", "ng", "m", "hm", "ei", "den", "lve", "zhuangg", "v"})
        EXPECT_FALSE(IsTableSyllable(syllable)) << syllable;
}

}  // namespace
}  // namespace zlt::datagen
