// Forecast texts produced from rule trees and capture slots.
#include "ForecastResult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ForecastFixture.h"

namespace {

// Each test starts from content holding a four-word class "pair" and a three-word class "animal",
// already loaded into data. Tests add rules to section 0 through rules, or to other sections
// directly. Capture slots and traces live here rather than in a producer, so they outlast every
// ForecastProducer that Producer builds.
struct ForecastResultFixture : testing::Test {
    ForecastResultFixture() {
        AddWordClass(content, 1, "pair", {"A", "B", "C", "D"});
        AddWordClass(content, 0, "animal", {"cat", "dog", "cow"});
        data.LoadFrom(content);
    }

    // A new producer is built on each call over the shared data and slots. The mark callback
    // returns nonzero only for ',' and 0 for every other character, and each trace text is kept in
    // traces for later checks.
    ForecastProducer Producer() {
        return ForecastProducer(
            data, slots, true, [](char c) -> uint16_t { return c == ',' ? 0xACA3 : 0; },
            [this](const char* text) { traces.push_back(text); });
    }

    // The rule as the engine holds it once the content is loaded.
    std::vector<std::string> Items(const ForecastRuleNode* rule, int firstPart, int section) {
        // The content is reloaded on every call, so rules added after the constructor are seen.
        // LoadedRule then finds the engine's own form of the node.
        EXPECT_TRUE(data.LoadFrom(content));
        return Items(LoadedRule(content, data, rule), firstPart, section);
    }

    // Items are produced from part firstPart on, for the given section. They are copied into
    // std::string, and an empty vector means the rule gave nothing.
    std::vector<std::string> Items(const ForecastRule* rule, int firstPart, int section) {
        AStringArray items;
        Producer().GetForecastResult(rule, firstPart, items, section);
        std::vector<std::string> texts;
        for (int i = 0; i < items.GetSize(); ++i) {
            texts.push_back(items[i].GetString());
        }
        return texts;
    }

    // Puts a capture into the slot for the letter, with its rule type and number, as an earlier
    // match would leave it.
    void Capture(char letter, const char* text, uint8_t type, uint16_t number) {
        slots.slot[CaptureSlotOf(static_cast<uint8_t>(letter))].Store(
            text, static_cast<int>(std::strlen(text)), type, number);
    }

    ForecastFileContent content;
    // A reference into content, so rules added here reach data on the next load.
    ForecastRuleNodeList& rules = content.sections[0].rules;
    ForecastData data;
    CaptureSlots slots;
    std::vector<std::string> traces;
};

// Words of the pair class are numbered from 0 and partnered two by two, so A and B are partners,
// as are C and D. A captured number of 2 (C) therefore gives D, 1 (B) gives A, and 3 (D) gives C.
TEST_F(ForecastResultFixture, PairedClassGivesThePartnerOfTheCapturedWord) {
    ForecastRuleNode* word = AddRule(rules, kRulePairedWordClass, "pair");
    word->captureLetter = 'M';
    struct Case { uint16_t captured; const char* want; };
    // The same slot M is overwritten in each case, so every case reads only its own capture.
    for (const Case& c : {Case{2, "D"}, Case{1, "A"}, Case{3, "C"}}) {
        SCOPED_TRACE(c.captured);
        Capture('M', "x", kRulePairedWordClass, c.captured);
        EXPECT_EQ(std::vector<std::string>{c.want}, Items(word, 0, 0));
    }
}

// Each non-empty part is followed by its mark, and the empty third part adds neither text nor
// mark. In section 0, the ',' comes out as two bytes. Starting at part 1 drops P1 and the mark
// after it.
TEST_F(ForecastResultFixture, CyclicSayingGivesTheNextPartsWithTheirMarks) {
    ForecastRuleNode* saying = AddRule(rules, kRuleCyclic);
    AddRule(saying->children, kRuleLiteral, "P1", "-");
    AddRule(saying->children, kRuleLiteral, "P2", ",");
    AddRule(saying->children, kRuleLiteral, "", ",");  // empty parts get no mark
    const std::string dashes = "\xA1\xAA\xA1\xAA";
    EXPECT_EQ(std::vector<std::string>{"P1" + dashes + "P2\xA3\xAC"}, Items(saying, 0, 0));
    // Outside the two-part sayings '-' has no full-width form here and stays as it is.
    EXPECT_EQ(std::vector<std::string>{"P1-P2\xA3\xAC"}, Items(saying, 0, 2));
    EXPECT_EQ(std::vector<std::string>{"P2\xA3\xAC"}, Items(saying, 1, 0));
}

TEST_F(ForecastResultFixture, SharedCapturesRepeatOrAvoidEachOther) {
    ForecastRuleNode* sequence = AddRule(rules, kRuleSequence);
    AddRule(sequence->children, kRuleWordClass, "animal")->captureLetter = 'X';
    AddRule(sequence->children, kRuleWordClass, "animal")->captureLetter = 'Y';
    AddRule(sequence->children, kRuleWordClass, "animal")->captureLetter = 'X';
    // X takes the last word, Y the last word X does not hold, the second X repeats the first.
    EXPECT_EQ(std::vector<std::string>{"cowdogcow"}, Items(sequence, 0, 0));
    // The slot keeps the word Y took after production returns, so captures persist between calls.
    EXPECT_STREQ("dog", slots.slot[CaptureSlotOf('Y')].text);
}

// Starting at part 1 skips "head", which leaves only the alternatives. With no capture every
// alternative is given; a captured number of 1 picks the second alternative, counted from 0. A
// number past the two alternatives gives nothing.
TEST_F(ForecastResultFixture, LastAlternativePartGivesTheRecordedOrEveryAlternative) {
    ForecastRuleNode* sequence = AddRule(rules, kRuleSequence);
    AddRule(sequence->children, kRuleLiteral, "head");
    ForecastRuleNode* choice = AddRule(sequence->children, kRuleAlternatives);
    choice->captureLetter = 'N';
    AddRule(choice->children, kRuleLiteral, "one");
    AddRule(choice->children, kRuleLiteral, "two");
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), Items(sequence, 1, 0));
    Capture('N', "typed", kRuleAlternatives, 1);
    EXPECT_EQ(std::vector<std::string>{"two"}, Items(sequence, 1, 0));
    Capture('N', "typed", kRuleAlternatives, 7);  // a number past the alternatives
    EXPECT_TRUE(Items(sequence, 1, 0).empty());
}

// In section 2, rule 0 is the real sequence and rule 1 refers to it. Starting at part 1 gives "b",
// and starting at 0 gives "ab". Rule 2 refers to itself and rule 3 refers to rule 1, which is
// itself a reference. Rule 4 names a rule that does not exist. Each of these gives nothing, as do
// part 3 (past the two parts) and part -1.
TEST_F(ForecastResultFixture, ReferencesAreFollowedOnceAndBadPartsAreRefused) {
    ForecastRuleNode* real = AddRule(content.sections[2].rules, kRuleSequence);
    AddRule(real->children, kRuleLiteral, "a");
    AddRule(real->children, kRuleLiteral, "b");
    AddRule(content.sections[2].rules, kRuleSequence)->reference = 0;  // stands for rule 0
    AddRule(content.sections[2].rules, kRuleSequence)->reference = 2;  // names itself
    AddRule(content.sections[2].rules, kRuleSequence)->reference = 1;  // names a stand-in
    AddRule(content.sections[2].rules, kRuleSequence)->reference = 99;
    // Loaded directly, since the cases take rules from data.RuleAt rather than from nodes.
    data.LoadFrom(content);
    struct Case { uint32_t rule; int firstPart; std::vector<std::string> want; };
    const Case cases[] = {
        {1, 1, {"b"}}, {1, 0, {"ab"}}, {2, 0, {}}, {3, 0, {}}, {4, 0, {}},
        {0, 3, {}},   // past the parts
        {0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule << " from " << c.firstPart);
        EXPECT_EQ(c.want, Items(data.RuleAt(2, c.rule), c.firstPart, 2));
    }
    // Only requires that at least one refused case leaves this trace, not which one.
    EXPECT_NE(traces.end(), std::find(traces.begin(), traces.end(), "GetForecastResult error1"));
}

// A class name with no loaded class gives nothing. So does a free stretch whose slot P is empty.
// Once P holds "free", that text is the item.
TEST_F(ForecastResultFixture, MissingClassOrCaptureFailsWithATrace) {
    ForecastRuleNode* missing = AddRule(rules, kRuleWordClass, "nothing");
    ForecastRuleNode* stretch = AddRule(rules, kRuleFreeStretch);
    stretch->captureLetter = 'P';
    EXPECT_TRUE(Items(missing, 0, 0).empty());
    EXPECT_TRUE(Items(stretch, 0, 0).empty());
    Capture('P', "free", kRuleFreeStretch, 0);
    EXPECT_EQ(std::vector<std::string>{"free"}, Items(stretch, 0, 0));
    EXPECT_NE(traces.end(), std::find(traces.begin(), traces.end(), "m_abstracts[m].Lookup2"));
}

// Text of kCaptureTextBytes - 1 bytes is accepted. A longer store returns false and leaves the
// earlier text and rule type as they were.
TEST(CaptureSlot, TextTooLongForTheSlotIsRefused) {
    CaptureSlot slot{};
    const std::string fits(kCaptureTextBytes - 1, 'a');
    const std::string tooLong(kCaptureTextBytes, 'a');
    EXPECT_TRUE(slot.Store(fits.data(), static_cast<int>(fits.size()), kRuleFreeStretch, 0));
    EXPECT_FALSE(slot.Store(tooLong.data(), static_cast<int>(tooLong.size()), kRuleLiteral, 1));
    EXPECT_EQ(fits, slot.text);
    EXPECT_EQ(kRuleFreeStretch, slot.ruleType);
}

}  // namespace
