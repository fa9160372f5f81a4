// The saying search over the forecast rules: which rules each category lists, the search text
// at character boundaries, and the excluded vocabulary.
#include <gtest/gtest.h>

#include "ForecastRunFixture.h"

namespace {

class ForecastCategories : public ForecastEngine {
  protected:
    void SetUp() override {
        ForecastFileContent content;
        ForecastRuleList& sayings = content.sections[kSectionSayings].rules;
        ForecastRule* idiom = AddRule(sayings, kRuleSequence);
        AddLiteral(idiom->children, "一心");
        AddLiteral(idiom->children, "一意");
        ForecastRule* hidden = AddRule(sayings, kRuleSequence);
        hidden->flags = kRuleNotSearched2;
        AddLiteral(hidden->children, "一帆风顺");
        ForecastRule* excluded = AddRule(sayings, kRuleSequence);
        AddLiteral(excluded->children, "革命到底");

        ForecastRuleList& twoPart = content.sections[kSectionTwoPartSayings].rules;
        ForecastRule* riddle = AddRule(twoPart, kRuleCyclic);
        AddLiteral(riddle->children, "外甥打灯笼", "-");
        AddLiteral(riddle->children, "照旧");
        ForecastRule* notCyclic = AddRule(twoPart, kRuleSequence);
        AddLiteral(notCyclic->children, "照旧");
        Load(content);
    }

    std::vector<std::string> Find(const char* utf8, int category) {
        AStringArray results;
        const int added =
            engine.FindInForecastCategory(AString(Gbk(utf8).c_str()), results, category);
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
    const FindCase cases[] = {
        {"", kSectionSayings, {"一心一意"}},
        {"心一", kSectionSayings, {"一心一意"}},
        {"帆", kSectionSayings, {}},
        {"革命", kSectionSayings, {}},
        {"照旧", kSectionTwoPartSayings, {"外甥打灯笼——照旧"}},
        {"", kSectionPoems, {}},
        {"", 9, {}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << " " << c.text);
        EXPECT_EQ(GbkList(c.want), Find(c.text, c.category));
    }
}

TEST_F(ForecastCategories, IgnoresBytesAcrossTwoCharacters) {
    // 一 is D2BB and 心 is D0C4: "BBD0" lies across them.
    AStringArray results;
    EXPECT_EQ(0, engine.FindInForecastCategory(AString("\xBB\xD0"), results, kSectionSayings));
}

TEST_F(ForecastCategories, FindsSayingsWhileTheWordForecastIsOff) {
    settings[ImeIndex::useZiCiForecast] = 0;
    engine.UpdateForecastLoad();
    ASSERT_EQ(nullptr, engine.m_forecast);
    EXPECT_EQ(GbkList({"一心一意"}), Find("心一", kSectionSayings));
}

}  // namespace
