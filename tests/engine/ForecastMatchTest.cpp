// Matching stretches of committed text against forecast rule elements: each kind of element,
// the edge texts, captures that must repeat, and rules the matcher must survive.
#include <gtest/gtest.h>

#include <functional>

#include "CharDataFixture.h"
#include "ForecastMatcher.h"
#include "ForecastRunFixture.h"

namespace {

// One element tree in section 0, matched against whole texts.
class ForecastMatch : public testing::Test {
  public:
    // Appends a top-level rule to section 0 with its text in GBK. Matches only tries rule 0, so a
    // case must build exactly one top rule.
    ForecastRuleNode* Top(uint8_t type, const char* utf8Text = "") {
        return AddRule(content.sections[0].rules, type, Gbk(utf8Text).c_str());
    }

    // Loads fresh data from content on each call and matches the whole text against rule 0. The
    // match starts after skipChars characters, counted as two bytes each because every test text
    // is double-byte GBK. content is cleared afterwards so the next case in the loop starts empty.
    bool Matches(const char* utf8, int skipChars = 0) {
        ForecastData data;
        data.LoadFrom(content);
        CaptureSlots slots;
        ForecastProducer producer(data, slots, true, nullptr, nullptr);
        // Every trace line the matcher emits is kept in traces.
        ForecastMatcher matcher(data, slots, producer, 0,
                                [this](const char* t) { traces.push_back(t); });
        const std::string text = Gbk(utf8);
        const bool matched = matcher.MatchForecastRules(
            text.c_str(), skipChars * 2, static_cast<int>(text.size()), data.RuleAt(0, 0));
        content.Clear();
        return matched;
    }

    ForecastFileContent content;
    std::vector<std::string> traces;
};

struct MatchCase {
    const char* name;
    std::function<void(ForecastMatch&)> build;
    const char* text;
    int skipChars;  // the stretch starts after these characters
    bool want;
};

// Sets the length bounds, in characters, and the capture letter of the rule, then returns the same
// rule so calls can be chained.
ForecastRuleNode* WithBounds(ForecastRuleNode* rule,
                             uint8_t minChars,
                             uint8_t maxChars,
                             uint8_t capture = 0) {
    rule->minLength = minChars;
    rule->maxLength = maxChars;
    rule->captureLetter = capture;
    return rule;
}

// A sequence of children built by the callback.
std::function<void(ForecastMatch&)> Sequence(std::function<void(ForecastRuleNodeList&)> children) {
    return [children](ForecastMatch& m) { children(m.Top(kRuleSequence)->children); };
}

// Builds a switchable pair whose halves are one and two characters long.
void Pair(ForecastRuleNodeList& list) {
    ForecastRuleNode* pair = AddRule(list, kRuleSwitchablePair);
    AddLiteral(pair->children, "甲");
    AddLiteral(pair->children, "乙乙");
}

// Each case builds its tree through the fixture, then matches its text. skipChars is 1 only in the
// not-after cases, where the character before the stretch is the one being tested.
const MatchCase kMatchCases[] = {
    {"literal", [](ForecastMatch& m) { m.Top(kRuleLiteral, "你好"); }, "你好", 0, true},
    {"literal, other text", [](ForecastMatch& m) { m.Top(kRuleLiteral, "你好"); }, "你们", 0,
     false},
    {"literal, quotes either way", [](ForecastMatch& m) { m.Top(kRuleLiteral, "“好”"); }, "”好“", 0,
     true},
    {"pair in order", Sequence(Pair), "甲乙乙", 0, true},
    {"pair swapped", Sequence(Pair), "乙乙甲", 0, true},
    {"pair, one half", Sequence(Pair), "甲", 0, false},
    {"pair of three children",
     [](ForecastMatch& m) {
         // A switchable pair with three children never matches, even text made of its first two.
         ForecastRuleNode* pair = m.Top(kRuleSwitchablePair);
         AddLiteral(pair->children, "甲");
         AddLiteral(pair->children, "乙");
         AddLiteral(pair->children, "丙");
     },
     "甲乙", 0, false},
    {"numerals", [](ForecastMatch& m) { WithBounds(m.Top(kRuleNumeral), 1, 3); }, "三十五", 0,
     true},
    {"numeral and a word", [](ForecastMatch& m) { WithBounds(m.Top(kRuleNumeral), 1, 3); }, "三天",
     0, false},
    {"numerals past the bound", [](ForecastMatch& m) { WithBounds(m.Top(kRuleNumeral), 1, 2); },
     "三十五", 0, false},
    {"free stretch", [](ForecastMatch& m) { WithBounds(m.Top(kRuleFreeStretch), 1, 2); }, "你好", 0,
     true},
    {"free stretch with a mark",
     [](ForecastMatch& m) { WithBounds(m.Top(kRuleFreeStretch), 1, 2); }, "你，", 0, false},
    {"free stretch holding a stop text",
     [](ForecastMatch& m) {
         // "我的书" fits the 1..3 bound but holds the stop text 的, which rejects the stretch.
         WithBounds(m.Top(kRuleFreeStretch), 1, 3)->stopTexts.Add(Gbk("的").c_str());
     },
     "我的书", 0, false},
    {"literal after a not-after text",
     [](ForecastMatch& m) { m.Top(kRuleLiteral, "好")->notAfterTexts.Add(Gbk("不").c_str()); },
     "不好", 1, false},
    {"literal after another text",
     [](ForecastMatch& m) { m.Top(kRuleLiteral, "好")->notAfterTexts.Add(Gbk("不").c_str()); },
     "很好", 1, true},
    {"alternatives, second child",
     [](ForecastMatch& m) {
         // Alternatives match when any one child matches; here only the second one does.
         ForecastRuleNode* choice = m.Top(kRuleAlternatives);
         AddLiteral(choice->children, "甲");
         AddLiteral(choice->children, "乙乙");
     },
     "乙乙", 0, true},
    {"word of a class",
     [](ForecastMatch& m) {
         // Class names and words are stored in GBK, the same encoding as the rule text Top
         // converts.
         AddWordClass(m.content, 0, Gbk("动物").c_str(), {Gbk("猫").c_str(), Gbk("狗").c_str()});
         m.Top(kRuleWordClass, "动物");
     },
     "狗", 0, true},
    {"word outside the class",
     [](ForecastMatch& m) {
         AddWordClass(m.content, 0, Gbk("动物").c_str(), {Gbk("猫").c_str()});
         m.Top(kRuleWordClass, "动物");
     },
     "牛", 0, false},
    {"class that does not exist", [](ForecastMatch& m) { m.Top(kRuleWordClass, "动物"); }, "猫", 0,
     false},
    {"captured stretch repeated", Sequence([](ForecastRuleNodeList& list) {
         // Both stretches carry capture letter 'X', so the second must repeat the exact text the
         // first took. "小猫" twice matches; "小猫" then "小狗" does not.
         WithBounds(AddRule(list, kRuleFreeStretch), 1, 2, 'X');
         AddLiteral(list, "和");
         WithBounds(AddRule(list, kRuleFreeStretch), 1, 2, 'X');
     }),
     "小猫和小猫", 0, true},
    {"captured stretch not repeated", Sequence([](ForecastRuleNodeList& list) {
         WithBounds(AddRule(list, kRuleFreeStretch), 1, 2, 'X');
         AddLiteral(list, "和");
         WithBounds(AddRule(list, kRuleFreeStretch), 1, 2, 'X');
     }),
     "小猫和小狗", 0, false},
    {"optional element left out", Sequence([](ForecastRuleNodeList& list) {
         // The optional element may be absent or present, and both texts below match.
         AddLiteral(list, "好");
         AddLiteral(AddRule(list, kRuleOptional)->children, "的");
         AddLiteral(list, "人");
     }),
     "好人", 0, true},
    {"optional element present", Sequence([](ForecastRuleNodeList& list) {
         AddLiteral(list, "好");
         AddLiteral(AddRule(list, kRuleOptional)->children, "的");
         AddLiteral(list, "人");
     }),
     "好的人", 0, true},
    {"sequence referring to itself", [](ForecastMatch& m) { m.Top(kRuleSequence)->reference = 0; },
     "你好", 0, false},
    {"element of type 0", [](ForecastMatch& m) { m.Top(kRuleNone); }, "你好", 0, false},
};

TEST_F(ForecastMatch, MatchesEachKindOfElement) {
    for (const MatchCase& c : kMatchCases) {
        SCOPED_TRACE(c.name);
        c.build(*this);
        EXPECT_EQ(c.want, Matches(c.text, c.skipChars));
    }
}

TEST_F(ForecastMatch, TellsTheRestOfAPartBeingTyped) {
    ForecastRuleNode* line = Top(kRuleSequence);
    AddLiteral(line->children, "举头");
    AddLiteral(line->children, "望明月");
    ForecastData data;
    data.LoadFrom(content);
    CaptureSlots slots;
    ForecastProducer producer(data, slots, true, nullptr, nullptr);
    ForecastMatcher matcher(data, slots, producer, 0, nullptr);
    struct RestCase {
        const char* typed;
        bool want;
        const char* rest;
    };
    // CheckSwitchable succeeds while the typed text is a prefix of the whole sequence, even one
    // ending inside a literal, and returns the text still to come. Text that departs from the
    // sequence or runs past its end fails.
    const RestCase cases[] = {
        {"举", true, "头望明月"}, {"举头", true, "望明月"},    {"举头望", true, "明月"},
        {"低头", false, ""},      {"举头望明月好", false, ""},
    };
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string text = Gbk(c.typed);
        AString rest;
        EXPECT_EQ(c.want, matcher.CheckSwitchable(text.c_str(), 0, static_cast<int>(text.size()),
                                                  data.RuleAt(0, 0), rest));
        if (c.want) {
            EXPECT_EQ(Gbk(c.rest), std::string(rest.GetString()));
        }
    }
}

// Rules that point at themselves, at nothing or hold no parts forecast nothing and end.
class ForecastDamagedRules : public ForecastEngine {};

TEST_F(ForecastDamagedRules, ForecastNothingAndKeepWorking) {
    ForecastFileContent content;
    ForecastRuleNodeList& rules = content.sections[kSectionSayings].rules;
    AddRule(rules, kRuleSequence)->reference = 0;     // itself
    AddRule(rules, kRuleSequence)->reference = 99;    // nothing
    AddRule(rules, kRuleCyclic);                      // no parts
    AddRule(rules, kRuleLiteral, Gbk("一").c_str());  // not a rule type of its own
    ForecastRuleNode* idiom = AddRule(rules, kRuleSequence);
    // Rule 4 is the sound one. Committing its first literal shows only its second, so the broken
    // rules before it neither stop the search nor add items.
    idiom->split = 1;
    AddLiteral(idiom->children, "一心");
    AddLiteral(idiom->children, "一意");
    for (uint32_t rule = 0; rule < 5; ++rule) {
        IndexRule(content, kSectionSayings, "一", rule);
    }
    // A key met twice keeps its later list: list every rule under one key.
    content.sections[kSectionSayings].index.push_back({ValueOf(PairKey("一")), {0, 1, 2, 3, 4}});
    Load(content);
    Commit("一心");
    EXPECT_EQ(GbkList({"一意"}), Items());
    AStringArray items;
    const std::string text = Gbk("一心");
    // Rule 3 is a bare literal at the top level. Applying it gives nothing and adds exactly one
    // "Invalid rule!" trace, counted against the calls made before.
    const int traced = host.CountCalls("Trace(Invalid rule!)");
    EXPECT_EQ(0, engine.ApplyForecastRule(text.c_str(), 0, 4, items, kSectionSayings, 3, 0));
    EXPECT_EQ(traced + 1, host.CountCalls("Trace(Invalid rule!)"));
    // Rule 77 and section 9 name nothing in the loaded data, and both also give 0.
    EXPECT_EQ(0, engine.ApplyForecastRule(text.c_str(), 0, 4, items, kSectionSayings, 77, 0));
    EXPECT_EQ(0, engine.ApplyForecastRule(text.c_str(), 0, 4, items, 9, 0, 0));
}

// No file is written, so Open leaves m_forecast null. Committing text then shows no forecast, and
// a forecast from the buffer finds nothing.
TEST_F(ForecastDamagedRules, WithoutDataNothingIsShown) {
    settings[ImeIndex::useZiCiForecast] = 1;
    Open();
    ASSERT_EQ(nullptr, engine.m_forecast);
    Commit("一心");
    EXPECT_EQ(0, engine.m_forecastShown);
    EXPECT_EQ(0, engine.ForecastFromBuffer(engine.m_forecastText, 0, 4));
}

}  // namespace
