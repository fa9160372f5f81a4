#include "FuzzyVariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// "zhz an" switches on those two pairs; "all" every pair.
FuzzySwitches SwitchesFrom(const std::string& names) {
    FuzzySwitches s;
    std::istringstream in(names);
    std::string name;
    while (in >> name) {
        const bool all = name == "all";
        s.zhz |= all || name == "zhz";
        s.chc |= all || name == "chc";
        s.shs |= all || name == "shs";
        s.ln |= all || name == "ln";
        s.lr |= all || name == "lr";
        s.an |= all || name == "an";
        s.en |= all || name == "en";
        s.in |= all || name == "in";
    }
    return s;
}

std::vector<std::string> VariantsToVector(const AStringArray& list) {
    std::vector<std::string> v;
    for (int i = 0; i < list.GetSize(); ++i) {
        v.emplace_back(list[i].GetString(), list[i].GetByteLength());
    }
    return v;
}

struct VariantCase {
    const char* keys;
    const char* pairs;
    int shapeClass;  // as ClassifyPinyinShape gives it for the keys
    bool isWholeSyllable;
    std::vector<std::string> want;
};

const VariantCase kVariantCases[] = {
    // One letter: no variants, whatever is on.
    {"z", "all", 4, true, {"z"}},
    // z/zh, c/ch, s/sh each way, and only with their own switch.
    {"zan", "zhz", 4, true, {"zan", "zhan"}},
    {"zhan", "zhz", 4, true, {"zhan", "zan"}},
    {"zan", "", 4, true, {"zan"}},
    {"zan", "chc shs ln lr an", 4, true, {"zan", "zang"}},
    {"can", "chc", 4, true, {"can", "chan"}},
    {"chi", "chc", 1, true, {"chi", "ci"}},
    {"chi", "zhz shs", 1, true, {"chi"}},
    {"san", "shs", 4, true, {"san", "shan"}},
    {"shi", "shs", 1, true, {"shi", "si"}},
    {"ac", "chc", 4, false, {"ac", "ach"}},  // a final c gains its h
    // in/ing: only after two letters; an i, u or v after the n does not stop it.
    {"xin", "in", 1, true, {"xin", "xing"}},
    {"xing", "in", 1, true, {"xing", "xin"}},
    {"in", "in", 1, true, {"in"}},
    {"xin", "en an", 1, true, {"xin"}},
    {"xinu", "in", 2, false, {"xinu", "xingu"}},
    // en/eng and an/ang: an i, u or v right after the n starts the next syllable.
    {"hen", "en", 4, true, {"hen", "heng"}},
    {"heng", "en", 4, true, {"heng", "hen"}},
    {"menu", "en", 1, false, {"menu"}},
    {"hen", "in an", 4, true, {"hen"}},
    {"fan", "an", 4, true, {"fan", "fang"}},
    {"fang", "an", 4, true, {"fang", "fan"}},
    {"fangu", "an", 1, false, {"fangu", "fanggu"}},  // the g begins gu: keep it, add one
    // l/r and l/n: an l becomes r before n.
    {"la", "ln lr", 4, true, {"la", "ra", "na"}},
    {"la", "ln", 4, true, {"la", "na"}},
    {"la", "lr", 4, true, {"la", "ra"}},
    {"ri", "lr", 1, true, {"ri", "li"}},
    {"ri", "ln", 1, true, {"ri"}},
    // n to l: in a whole syllable only the first n; a later n only before a vowel unless
    // the run's shape class is 3 or 4.
    {"na", "ln", 4, true, {"na", "la"}},
    {"nin", "ln", 1, true, {"nin", "lin"}},
    {"nina", "ln", 1, false, {"nina", "lina", "lila", "nila"}},
    {"nong", "ln", 4, true, {"nong", "long"}},
    {"nanbo", "ln", 4, false, {"nanbo", "lanbo", "lalbo", "nalbo"}},
    {"nanbo", "ln", 2, false, {"nanbo", "lanbo"}},
    // Shape class 3 turns off the z, c, s and n-g pairs but not l/n.
    {"bcdzan", "zhz an", 3, false, {"bcdzan"}},
    {"bcdnan", "ln", 3, false, {"bcdnan", "bcdlan", "bcdlal", "bcdnal"}},
    // Combinations: every change at a position is followed by the changes after it.
    {"zan", "zhz an", 4, true, {"zan", "zhan", "zhang", "zang"}},
    {"zhangsan",
     "zhz shs an",
     4,
     false,
     {"zhangsan", "zangsan", "zansan", "zanshan", "zanshang", "zansang", "zangshan", "zangshang",
      "zangsang", "zhansan", "zhanshan", "zhanshang", "zhansang", "zhangshan", "zhangshang",
      "zhangsang"}},
    {"lin", "all", 1, true, {"lin", "rin", "ring", "nin", "ning", "ling"}},
};

TEST(FuzzyVariants, ListsTheKeysThenEachVariantInTheOrderFound) {
    for (const VariantCase& c : kVariantCases) {
        SCOPED_TRACE(testing::Message() << c.keys << " pairs=\"" << c.pairs << "\" shape "
                                        << c.shapeClass << " whole=" << c.isWholeSyllable);
        FuzzyContext context;
        context.switches = SwitchesFrom(c.pairs);
        context.shapeClass = c.shapeClass;
        context.isWholeSyllable = c.isWholeSyllable;
        AStringArray list;
        list.Add("left over from the last expansion");
        EXPECT_TRUE(ExpandFuzzySpellings(c.keys, -1, context, list));
        EXPECT_EQ(c.want, VariantsToVector(list));
    }
}

TEST(FuzzyVariants, LooksOnlyAtTheGivenLength) {
    FuzzyContext context;
    context.switches = SwitchesFrom("zhz an");
    AStringArray list;
    ExpandFuzzySpellings("zanxxx", 3, context, list);
    EXPECT_EQ((std::vector<std::string>{"zan", "zhan", "zhang", "zang"}), VariantsToVector(list));
    // A length past the NUL stops at the NUL.
    ExpandFuzzySpellings("zan", 50, context, list);
    EXPECT_EQ(4, list.GetSize());
    ExpandFuzzySpellings(nullptr, 3, context, list);
    EXPECT_EQ(std::vector<std::string>{""}, VariantsToVector(list));
}

TEST(FuzzyVariants, RecursiveStepAppendsVariantsFromAPosition) {
    FuzzyContext context;
    context.switches = SwitchesFrom("zhz an");
    AStringArray list;
    list.Add("zanzan");
    // Position 3 leaves the first syllable alone; the text may be an element of the list.
    ExpandFuzzySpellingsFrom(list[0], 3, 6, context, list);
    EXPECT_EQ((std::vector<std::string>{"zanzan", "zanzhan", "zanzhang", "zanzang"}),
              VariantsToVector(list));
    ExpandFuzzySpellingsFrom(AString("zan"), 3, 3, context, list);
    ExpandFuzzySpellingsFrom(AString("zan"), -5, 0, context, list);
    EXPECT_EQ(4, list.GetSize());
}

// 200 keys of "zhzh..." ask for 2^100 variants; the list stops at the bound with the
// first entries of the uncapped order.
TEST(FuzzyVariants, StopsAtTheBoundOnPathologicalInput) {
    const std::string keys = [] {
        std::string s;
        while (s.size() < 200) {
            s += "zh";
        }
        return s;
    }();
    FuzzyContext context;
    context.switches = SwitchesFrom("all");
    context.shapeClass = 4;
    AStringArray list;
    EXPECT_FALSE(ExpandFuzzySpellings(keys.c_str(), -1, context, list));
    ASSERT_EQ(kMaxFuzzyVariants, list.GetSize());
    EXPECT_EQ(keys, std::string(list[0].GetString()));
    EXPECT_EQ("z" + keys.substr(2), std::string(list[1].GetString()));
    EXPECT_EQ("zz" + keys.substr(4), std::string(list[2].GetString()));
    for (int i = 0; i < list.GetSize(); ++i) {
        ASSERT_LE(list[i].GetByteLength(), 200);
        ASSERT_GE(list[i].GetByteLength(), 100);
    }
}

TEST(FuzzyVariants, BoundHoldsTheFullListWhenItFits) {
    // "lin" gives 6 variants per syllable with all pairs on: 6^4 = 1296 in all.
    FuzzyContext context;
    context.switches = SwitchesFrom("all");
    context.shapeClass = 2;
    AStringArray list;
    EXPECT_TRUE(ExpandFuzzySpellings("linlinlinlin", -1, context, list));
    EXPECT_EQ(1296, list.GetSize());
}

TEST(FuzzyVariants, KeysPastTheTypedKeyLimitAreNotExpanded) {
    std::string keys(kMaxFuzzyKeys, 'a');
    keys += "zan";
    FuzzyContext context;
    context.switches = SwitchesFrom("all");
    AStringArray list;
    EXPECT_TRUE(ExpandFuzzySpellings(keys.c_str(), -1, context, list));
    EXPECT_EQ(std::vector<std::string>{keys}, VariantsToVector(list));
}

struct CountedVariant {
    const char* text;
    int changes;
};

struct ChangeCountCase {
    const char* keys;
    const char* pairs;
    std::vector<CountedVariant> want;
};

const ChangeCountCase kChangeCountCases[] = {
    {"zanzan", "zhz", {{"zanzan", 0}, {"zhanzan", 1}, {"zhanzhan", 2}, {"zanzhan", 1}}},
    {"la", "ln lr", {{"la", 0}, {"ra", 1}, {"na", 1}}},
    // A changed letter is not changed again: r becomes l, that l stays.
    {"ran", "lr an", {{"ran", 0}, {"lan", 1}, {"rang", 1}, {"lang", 2}}},
    {"z", "all", {{"z", 0}}},
};

TEST(FuzzyVariants, CountsTheChangesOfEachEntry) {
    for (const ChangeCountCase& c : kChangeCountCases) {
        SCOPED_TRACE(testing::Message() << c.keys << " pairs=\"" << c.pairs << "\"");
        FuzzyContext context;
        context.switches = SwitchesFrom(c.pairs);
        AStringArray list;
        std::vector<int> counts = {7, 7};  // left over from the last expansion
        ExpandFuzzySpellings(c.keys, -1, context, list, &counts);
        ASSERT_EQ(c.want.size(), static_cast<size_t>(list.GetSize()));
        ASSERT_EQ(c.want.size(), counts.size());
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(c.want[i].text, std::string(list[static_cast<int>(i)].GetString()));
            EXPECT_EQ(c.want[i].changes, counts[i]) << c.want[i].text;
        }
    }
}

struct ChoiceCase {
    const char* name;
    std::vector<const char*> list;
    std::vector<int> counts;
    int maxConverted;
    std::vector<int> want;
};

const ChoiceCase kChoiceCases[] = {
    {"all fit: list order", {"a", "b", "c", "d"}, {0, 2, 1, 1}, 8, {0, 1, 2, 3}},
    {"fewest changes first", {"a", "b", "c", "d"}, {0, 2, 1, 1}, 3, {0, 2, 3}},
    {"list order within a count", {"a", "b", "c", "d"}, {0, 1, 1, 1}, 2, {0, 1}},
    {"the keys alone", {"a", "b", "c"}, {0, 1, 1}, 1, {0}},
    {"repeats take no place", {"a", "b", "b", "a", "c"}, {0, 1, 2, 2, 2}, 3, {0, 1, 4}},
    {"uncounted entries last", {"a", "b", "c"}, {0}, 2, {0, 1}},
    {"nothing to convert", {"a", "b"}, {0, 1}, 0, {}},
};

TEST(FuzzyVariants, ChoosesTheVariantsWithFewestChangesToConvert) {
    for (const ChoiceCase& c : kChoiceCases) {
        SCOPED_TRACE(c.name);
        AStringArray list;
        for (const char* text : c.list) {
            list.Add(text);
        }
        EXPECT_EQ(c.want, ChooseVariantsToConvert(list, c.counts, c.maxConverted));
    }
}

// Three syllables with every pair on list 486 variants; a bound of 32 keeps the keys and
// every variant of one change, then those of two changes in list order.
TEST(FuzzyVariants, BoundedChoiceKeepsEveryVariantOfOneChange) {
    FuzzyContext context;
    context.switches = SwitchesFrom("all");
    AStringArray list;
    std::vector<int> counts;
    ExpandFuzzySpellings("lanranlan", -1, context, list, &counts);
    ASSERT_EQ(486, list.GetSize());
    const std::vector<int> chosen = ChooseVariantsToConvert(list, counts, 32);
    ASSERT_EQ(32u, chosen.size());
    EXPECT_EQ(0, chosen[0]);
    EXPECT_TRUE(std::is_sorted(chosen.begin(), chosen.end()));
    int oneChange = 0;
    for (int v : chosen) {
        EXPECT_LE(counts[v], 2) << list[v].GetString();
        oneChange += counts[v] == 1;
    }
    EXPECT_EQ(static_cast<int>(std::count(counts.begin(), counts.end(), 1)), oneChange);
}

}  // namespace
