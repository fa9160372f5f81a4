// The saying search over the forecast rules: which rules each category lists, the search text
// at character boundaries, and the excluded vocabulary.
#include <gtest/gtest.h>

#include "ForecastRunFixture.h"

namespace {

class ForecastCategories : public ForecastEngine {
  protected:
    void SetUp() override {
        ForecastFileContent content;
        ForecastRuleNodeList& sayings = content.sections[kSectionSayings].rules;
        ForecastRuleNode* idiom = AddRule(sayings, kRuleSequence);
        AddLiteral(idiom->children, "一心");
        AddLiteral(idiom->children, "一意");
        ForecastRuleNode* hidden = AddRule(sayings, kRuleSequence);
        // Only this flag sets the rule apart from the first saying, so it is the flag alone that
        // keeps 一帆风顺 out of the search below.
        hidden->flags = kRuleNotSearched2;
        AddLiteral(hidden->children, "一帆风顺");
        ForecastRuleNode* excluded = AddRule(sayings, kRuleSequence);
        AddLiteral(excluded->children, "革命到底");

        ForecastRuleNodeList& twoPart = content.sections[kSectionTwoPartSayings].rules;
        ForecastRuleNode* riddle = AddRule(twoPart, kRuleCyclic);
        AddLiteral(riddle->children, "外甥打灯笼", "-");
        AddLiteral(riddle->children, "照旧");
        ForecastRuleNode* notCyclic = AddRule(twoPart, kRuleSequence);
        AddLiteral(notCyclic->children, "照旧");

        ForecastRuleNode* poem = AddRule(content.sections[kSectionPoems].rules, kRuleCyclic);
        AddLiteral(poem->children, "白日依山尽", ",");
        AddLiteral(poem->children, "黄河入海流", ".");
        Load(content);
    }

    // Converts the text to GBK, runs the category search and copies the results into std::string.
    // It also checks that the count the engine returns equals the number of entries it added.
    std::vector<std::string> Find(const char* utf8, int category, int clause = 0) {
        AStringArray results;
        const int added =
            engine.FindInForecastCategory(AString(Gbk(utf8).c_str()), results, category, clause);
        std::vector<std::string> out;
        for (int i = 0; i < results.GetSize(); ++i) {
            out.push_back(results[i].GetString());
        }
        EXPECT_EQ(static_cast<int>(out.size()), added);
        return out;
    }
};

TEST_F(ForecastCategories, ListsTheEntriesHoldingTheText) {
    struct FindCase {
        const char* text;
        int category;
        std::vector<const char*> want;
    };
    // An empty text lists every searchable entry of the category. Parts are joined with their end
    // characters shown in full-width form: "-" becomes "——", and "," and "." become "，" and "。".
    // Only the cyclic two-part rule is listed, not the sequence with the same text, and category 9
    // lists nothing.
    const FindCase cases[] = {
        {"", kSectionSayings, {"一心一意"}},
        {"心一", kSectionSayings, {"一心一意"}},
        {"帆", kSectionSayings, {}},
        {"革命", kSectionSayings, {}},
        {"照旧", kSectionTwoPartSayings, {"外甥打灯笼——照旧"}},
        {"", kSectionPoems, {"白日依山尽，黄河入海流。"}},
        {"", 9, {}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << " " << c.text);
        EXPECT_EQ(GbkList(c.want), Find(c.text, c.category));
    }
}

TEST_F(ForecastCategories, ListsThePoemLineHoldingTheTextWhenAskedFor) {
    struct ClauseCase {
        const char* text;
        int clause;
        std::vector<const char*> want;
    };
    // With clause 1, a hit inside one line gives that line alone, without its end mark. Clause 0
    // gives the whole entry with its final mark.
    const ClauseCase cases[] = {
        {"入海", 1, {"黄河入海流"}},
        {"白日", 1, {"白日依山尽"}},
        {"尽，黄", 1, {"白日依山尽，黄河入海流"}},  // across a mark: both lines
        {"入海", 0, {"白日依山尽，黄河入海流。"}},
        {"", 1, {"白日依山尽，黄河入海流。"}},      // no text: whole entries
    };
    for (const ClauseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " clause " << c.clause);
        EXPECT_EQ(GbkList(c.want), Find(c.text, kSectionPoems, c.clause));
    }
}

TEST_F(ForecastCategories, IgnoresBytesAcrossTwoCharacters) {
    // 一 is D2BB and 心 is D0C4: "BBD0" lies across them.
    AStringArray results;
    // The search compares whole double-byte characters, so a byte match that straddles two
    // characters counts as no hit.
    EXPECT_EQ(0, engine.FindInForecastCategory(AString("\xBB\xD0"), results, kSectionSayings));
}

TEST_F(ForecastCategories, FindsSayingsWhileTheWordForecastIsOff) {
    // Turning the setting off frees m_forecast, yet the search below still answers, so it does not
    // depend on the loaded word forecast.
    settings[ImeIndex::useZiCiForecast] = 0;
    engine.UpdateForecastLoad();
    ASSERT_EQ(nullptr, engine.m_forecast);
    EXPECT_EQ(GbkList({"一心一意"}), Find("心一", kSectionSayings));
}

}  // namespace
