// CC-CEDICT entries as phrase dictionary words: the engine's spelling of each syllable, and
// which entries give a word.
#include <gtest/gtest.h>

#include "CedictWords.h"

namespace {

using namespace zlt::datagen;

TEST(CedictWords, SyllablesInTheEnginesSpelling) {
    struct Case { const char* token; const char* want; };
    // Letters are lowercased and the tone digit is dropped. The u: spelling becomes v but plain u
    // before e. A bare r5 becomes er. A token without a tone digit, punctuation, or a token that
    // is no syllable gives an empty string.
    const Case kCases[] = {
        {"zhong1", "zhong"}, {"Zhong1", "zhong"}, {"lu:e4", "lue"}, {"nu:3", "nv"},
        {"lu:5", "lv"},      {"r5", "er"},        {"ma5", "ma"},    {"xx5", ""},
        {"a1", "a"},         {"zhong", ""},
        {",", ""},           {"A", ""},           {"·", ""},        {"", ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, CedictSyllable(c.token)) << c.token;
}

TEST(CedictWords, WordsOfTwoCharactersOrMoreWithASyllableEach) {
    const char* kText =
        "# CC-CEDICT\n"
        "行長 行长 [hang2 zhang3] /bank president/\n"
        "行長 行长 [xing2 zhang3] /(not a word)/\n"
        "行長 行长 [Hang2 zhang3] /same reading again/\n"
        "一點兒 一点儿 [yi1 dian3 r5] /a little/\n"
        "略略 略略 [lu:e4 lu:e4] /briefly/\n"
        "中 中 [zhong1] /one character/\n"
        "卡拉OK 卡拉OK [ka3 la1 O K] /karaoke/\n"
        "三K黨 三K党 [San1 K dang3] /KKK/\n"
        "阿Q 阿Q [A1 Q] /Ah Q/\n"
        "不對 不对 [bu4 dui4 a] /more syllables than characters/\n"
        "no entry\n";
    // Readings are kept per simplified form, and a repeat that differs only in case (Hang2) adds
    // nothing. Several kinds of entry give no word: single characters, entries with Latin letters
    // as syllables, entries with more syllables than characters, comments and malformed lines.
    CedictWords words = ReadCedictWords(kText);
    EXPECT_EQ((CedictWords{{U"行长", {{"hang", "zhang"}, {"xing", "zhang"}}},
                           {U"一点儿", {{"yi", "dian", "er"}}},
                           {U"略略", {{"lue", "lue"}}}}),
              words);
}

TEST(CedictWords, MarksSumTheGlossesOfAWordsEntriesAndSeeNames) {
    const char* kText =
        "# CC-CEDICT\n"
        "行長 行长 [hang2 zhang3] /bank president/head of a bank/\n"
        "行長 行长 [xing2 zhang3] /(not a word)/\n"
        "智利 智利 [Zhi4 li4] /Chile/\n"
        "長城 长城 [Chang2 cheng2] /the Great Wall/\n"
        "長城 长城 [chang2 cheng2] /(fig.) a bulwark/\n"
        "卡拉OK 卡拉OK [ka3 la1 O K] /karaoke/\n"
        "中 中 [Zhong1] /one character/\n"
        "no entry\n";
    // Unlike ReadCedictWords, this keeps 卡拉OK. It also counts every gloss, so 行长 sums 2 + 1 = 3
    // over its two entries. One capitalised reading marks a name: 长城 gets 1 + 1 = 2 glosses and is
    // marked as a name although its second entry is lowercase.
    CedictWordMarks marks = ReadCedictMarks(kText);
    EXPECT_EQ(4u, marks.size());
    struct Case { const char32_t* word; std::uint32_t glosses; bool name; };
    const Case kCases[] = {
        {U"行长", 3, false}, {U"智利", 1, true}, {U"长城", 2, true}, {U"卡拉OK", 1, false}};
    for (const Case& c : kCases) {
        ASSERT_EQ(1u, marks.count(c.word));
        EXPECT_EQ(c.glosses, marks.at(c.word).glosses);
        EXPECT_EQ(c.name, marks.at(c.word).properNoun);
    }
}

}  // namespace
