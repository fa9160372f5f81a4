// Tone marks, toned vowels and pinyin shorthands. GBK text is written as escapes; the
// toned vowels are A8A1 (ā) to A8B9 (ü).
#include <gtest/gtest.h>

#include "PinyinText.h"

namespace {

struct ToneMarkCase {
    const char* syllable;
    int tone;
    const char* want;
    int wantResult;
};

TEST(AddToneMarkToVowel, MarksTheRightVowelInGbk) {
    const ToneMarkCase cases[] = {
        {"hao", 3, "h\xA8\xA3o", 1},         // h ǎ o
        {"xue", 2, "xu\xA8\xA6", 1},         // xu é
        {"lue", 4, "l\xA8\xB9\xA8\xA8", 1},  // l ü è
        {"nue", 1, "n\xA8\xB9\xA8\xA5", 1},  // n ü ē
        {"nv", 3, "n\xA8\xB7", 1},           // n ǚ
        {"liu", 2, "li\xA8\xB2", 1},         // li ú
        {"gui", 4, "gu\xA8\xAC", 1},         // gu ì
        {"zhuang", 1, "zhu\xA8\xA1ng", 1},   // zhu ā ng
        {"ou", 3, "\xA8\xAFu", 1},           // ǒ u
        {"er", 4, "\xA8\xA8r", 1},           // è r
        {"a", 1, "\xA8\xA1", 1},
        {"de", 5, "de", 0},         // neutral tone: no mark
        {"lv", 5, "l\xA8\xB9", 1},  // l ü
        {"lve", 5,
         "l\xA8\xB9"
         "e",
         1},               // ü, and no mark passed on
        {"m", 2, "m", 0},  // no vowel
        {"ng", 2, "ng", 0},
        {"hao", 0, "hao", 0},  // no such tone
        {"hao", 6, "hao", 0},
        {"", 1, "", 0},
    };
    for (const ToneMarkCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.syllable << " tone " << c.tone);
        AString syllable(c.syllable);
        EXPECT_EQ(c.wantResult, AddToneMarkToVowel(syllable, c.tone));
        EXPECT_STREQ(c.want, syllable.GetString());
    }
}

struct ToneVowelCase {
    char vowel;
    int tone;
    uint16_t want;  // 0: none
};

TEST(ToneVowelGbk, GivesThePinyinRowCode) {
    const ToneVowelCase cases[] = {
        {'A', 1, 0xA8A1}, {'A', 4, 0xA8A4}, {'E', 1, 0xA8A5}, {'I', 2, 0xA8AA}, {'O', 3, 0xA8AF},
        {'U', 4, 0xA8B4}, {'V', 1, 0xA8B5}, {'V', 4, 0xA8B8}, {'V', 5, 0xA8B9}, {'A', 5, 0},
        {'A', 0, 0},      {'B', 1, 0},      {'a', 1, 0},
    };
    for (const ToneVowelCase& c : cases) {
        EXPECT_EQ(c.want, ValueOf(ToneVowelGbk(c.vowel, c.tone))) << c.vowel << c.tone;
    }
}

struct NormalizeCase {
    const char* pinyin;
    const char* want;
    int wantCount;
};

TEST(NormalizePinyin, ExpandsTheShorthands) {
    const NormalizeCase cases[] = {
        {"zhag", "zhang", 1},  {"xio", "xiao", 1},   {"io", "io", 0},       {"gug", "guang", 1},
        {"lv", "lv", 0},       {"jv", "ju", 1},      {"qvxv", "quxu", 2},   {"yv", "yu", 1},
        {"peg", "peng", 1},    {"xig", "xing", 1},   {"hog", "hong", 1},    {"zhang", "zhang", 0},
        {"jiong", "jiong", 0}, {"biog", "biong", 1}, {"agag", "angang", 2}, {"", "", 0},
    };
    for (const NormalizeCase& c : cases) {
        SCOPED_TRACE(c.pinyin);
        AString pinyin(c.pinyin);
        EXPECT_EQ(c.wantCount, NormalizePinyin(pinyin));
        EXPECT_STREQ(c.want, pinyin.GetString());
    }
}

}  // namespace
