// The item change as a person uses it: after a choice, right-Alt+I replaces the text the
// choice put into the application by another item - the text read back as the text service
// reads it, with the Backspaces and the fetch the engine injects.
#include <gtest/gtest.h>

#include "ForecastRunFixture.h"
#include "KeyScript.h"
#include "SearchFixture.h"

namespace {

class ItemChangeByTyping : public SearchFixture {
  protected:
    KeyScript script{engine, host};
};

TEST_F(ItemChangeByTyping, AltIReplacesTheCommittedCharacter) {
    settings[ImeIndex::candidateOrderChoice] = 1;
    Open();
    script.Run({
        {"x i n g 2", "星", nullptr},
        {"A+i", "行", nullptr},  // the item before the one chosen
        {"A+i", "性", nullptr},  // then the one after it
        {"w o Space", "性我", nullptr},
    });
}

// Alt+I is the text service's preserved key, which the framework hands over with either Alt
// held: the left Alt, whose other chords are the application's, changes the item as well.
TEST_F(ItemChangeByTyping, AltIWithTheLeftAltChangesTheItemToo) {
    settings[ImeIndex::candidateOrderChoice] = 1;
    Open();
    script.Run({
        {"x i n g 2", "星", nullptr},
        {"L+i", "行", nullptr},
        {"A+i", "性", nullptr},
    });
    EXPECT_TRUE(script.Path().WasLastPressPreserved());
}

class ForecastItemChange : public ForecastEngine {
  protected:
    KeyScript script{engine, host};
};

TEST_F(ForecastItemChange, AltIAfterAForecastChoiceOffersTheOtherItems) {
    ForecastFileContent content;
    ForecastRuleNodeList& twoPart = content.sections[kSectionTwoPartSayings].rules;
    ForecastRuleNode* riddle = AddRule(twoPart, kRuleCyclic);
    AddLiteral(riddle->children, "外甥打灯笼", "-");
    ForecastRuleNode* answers = AddRule(riddle->children, kRuleAlternatives);
    AddLiteral(answers->children, "照舅");
    AddLiteral(answers->children, "照旧");
    IndexRule(content, kSectionTwoPartSayings, "外", 0);
    Load(content);
    Commit("外甥打灯笼－");
    ASSERT_EQ(2, engine.m_forecastItems.GetSize());
    script.Run({
        {"F9", "照舅", nullptr},
        {"A+i", "照旧", nullptr},
        {"A+i", "照舅", nullptr},  // round again
    });
}

}  // namespace
