/*
 * Tests the engine's wrapper around fuzzy variant expansion. Each pair is read from its own
 * setting. The keys' shape class is computed and stored in settings[KeyShapeClass]. The recursive
 * step uses that stored class rather than classifying again. Cases switch a setting on and back
 * off, so they do not affect one another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FuzzyVariants.h"
#include "PinyinShape.h"

namespace {

// GetString is used, so each entry is copied only up to its first NUL.
std::vector<std::string> ToVector(const AStringArray& list) {
    std::vector<std::string> v;
    for (int i = 0; i < list.GetSize(); ++i) {
        v.emplace_back(list[i].GetString());
    }
    return v;
}

using FuzzySpellingTest = EngineFixture;

struct PairSettingCase {
    ImeIndex setting;
    const char* keys;
    std::vector<std::string> want;
};

const PairSettingCase kPairSettingCases[] = {
    {ImeIndex::zhz_fuzzy, "zan", {"zan", "zhan"}}, {ImeIndex::chc_fuzzy, "can", {"can", "chan"}},
    {ImeIndex::shs_fuzzy, "san", {"san", "shan"}}, {ImeIndex::ln_fuzzy, "la", {"la", "na"}},
    {ImeIndex::lr_fuzzy, "la", {"la", "ra"}},      {ImeIndex::an_fuzzy, "fan", {"fan", "fang"}},
    {ImeIndex::en_fuzzy, "hen", {"hen", "heng"}},  {ImeIndex::in_fuzzy, "xin", {"xin", "xing"}},
};

// With its setting on, each pair gives the keys then the variant. With it off, only the keys
// remain, even in the reused list.
TEST_F(FuzzySpellingTest, EachPairFollowsItsOwnSetting) {
    for (const PairSettingCase& c : kPairSettingCases) {
        SCOPED_TRACE(c.keys);
        settings[c.setting] = 1;
        AStringArray list;
        EXPECT_TRUE(engine.ExpandFuzzySpellings(c.keys, -1, list));
        EXPECT_EQ(c.want, ToVector(list));
        settings[c.setting] = 0;
        engine.ExpandFuzzySpellings(c.keys, -1, list);
        EXPECT_EQ(std::vector<std::string>{c.keys}, ToVector(list));
    }
}

// The engine classifies the keys and asks the syllable set: a whole syllable keeps its
// later n, a run of several syllables may change it.
TEST_F(FuzzySpellingTest, ReadsShapeClassAndSyllableOfTheKeys) {
    settings[ImeIndex::ln_fuzzy] = 1;
    AStringArray list;
    engine.ExpandFuzzySpellings("nan", -1, list);
    EXPECT_EQ((std::vector<std::string>{"nan", "lan"}), ToVector(list));
    EXPECT_EQ(ClassifyPinyinShape("nan", 3, true, true), settings[ImeIndex::KeyShapeClass]);
    // A length of 40 reaches past the end of "nanbo". Being a run of syllables, it is classed as
    // regular, which also lets the later n change before a consonant.
    engine.ExpandFuzzySpellings("nanbo", 40, list);
    EXPECT_EQ((std::vector<std::string>{"nanbo", "lanbo", "lalbo", "nalbo"}), ToVector(list));
    EXPECT_EQ(kShapeRegular, settings[ImeIndex::KeyShapeClass]);
}

TEST_F(FuzzySpellingTest, RecursiveStepUsesTheStoredShapeClass) {
    settings[ImeIndex::zhz_fuzzy] = 1;
    AStringArray list;
    settings[ImeIndex::KeyShapeClass] = kShapeIrregular;
    // With the stored class irregular, nothing is added. With it regular, only the variant is
    // appended, not the keys.
    engine.ExpandFuzzySpellingsFrom(AString("zan"), 0, 3, list);
    EXPECT_EQ(0, list.GetSize());
    settings[ImeIndex::KeyShapeClass] = kShapeRegular;
    engine.ExpandFuzzySpellingsFrom(AString("zan"), 0, 3, list);
    EXPECT_EQ(std::vector<std::string>{"zhan"}, ToVector(list));
}

}  // namespace
