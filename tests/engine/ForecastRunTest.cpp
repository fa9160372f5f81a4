// The word forecast after commits: which rules a commit triggers, how a rule in progress goes
// on, choosing an item, clearing, and the bounds of the context.
#include <gtest/gtest.h>

#include "ForecastRunFixture.h"
#include "ItemChange.h"

namespace {

// Drives a whole engine whose forecast file comes from AddSmallRules, then reads back the shown
// items, host calls and context state. SetUp loads the same rules before each test, with the
// forecast and Chinese punctuation on. Commit passes GBK text through EmitText, which extends the
// context and shows items. ClearForecast, ChooseForecast and AddForecastContext are then called
// directly to check choosing, clearing, backspace and the context bounds. These constants name the
// three sections the rules are written to.
constexpr int kSayings = kSectionSayings;
constexpr int kTwoPart = kSectionTwoPartSayings;
constexpr int kPoems = kSectionPoems;

class ForecastRun : public ForecastEngine {
  protected:
    // Idioms (sequences split after two characters), a two-part saying closed by a dash with
    // two answers, a two-part saying closed by a comma, and a poem of four lines.
    static void AddSmallRules(ForecastFileContent& content) {
        // Split 1 over two two-character parts lets a commit of the first half offer the second.
        // The rule is indexed under its first character "一".
        ForecastRuleNode* idiom = AddRule(content.sections[kSayings].rules, kRuleSequence);
        idiom->split = 1;
        AddLiteral(idiom->children, "一心");
        AddLiteral(idiom->children, "一意");
        IndexRule(content, kSayings, "一", 0);

        ForecastRuleNode* quoted = AddRule(content.sections[kSayings].rules, kRuleSequence);
        quoted->split = 1;
        AddLiteral(quoted->children, "“好");
        AddLiteral(quoted->children, "人”");
        // Indexed under the opening quote; the trigger cases show a commit beginning with the
        // closing quote still finds it.
        IndexRule(content, kSayings, "“", 1);

        // The first part ends with a '-' mark, and the second part is a set of alternatives, so
        // two answers are offered together.
        ForecastRuleNode* riddle = AddRule(content.sections[kTwoPart].rules, kRuleCyclic);
        AddLiteral(riddle->children, "外甥打灯笼", "-");
        ForecastRuleNode* answers = AddRule(riddle->children, kRuleAlternatives);
        AddLiteral(answers->children, "照舅");
        AddLiteral(answers->children, "照旧");
        IndexRule(content, kTwoPart, "外", 0);

        ForecastRuleNode* couplet = AddRule(content.sections[kTwoPart].rules, kRuleCyclic, "", ".");
        AddLiteral(couplet->children, "春眠不觉晓", ",");
        AddLiteral(couplet->children, "处处闻啼鸟", ".");
        IndexRule(content, kTwoPart, "春", 1);

        // Only the first line is indexed, so committing a later line never starts the poem.
        ForecastRuleNode* poem = AddRule(content.sections[kPoems].rules, kRuleCyclic, "", ".");
        AddLiteral(poem->children, "床前明月光", ",");
        AddLiteral(poem->children, "疑是地上霜", ".");
        AddLiteral(poem->children, "举头望明月", ",");
        AddLiteral(poem->children, "低头思故乡", ".");
        IndexRule(content, kPoems, "床", 0);
    }

    void SetUp() override {
        ForecastFileContent content;
        AddSmallRules(content);
        Load(content);
    }
};

struct TriggerCase {
    const char* name;
    std::vector<const char*> commits;
    std::vector<const char*> want;  // items after the last commit; empty: nothing shown
};

// For example, "一" then "心" as two commits still gives "一意", because the context joins the commits
// before matching.
const TriggerCase kTriggerCases[] = {
    {"idiom first half", {"一心"}, {"一意"}},
    {"idiom after other text", {"我们", "一心"}, {"一意"}},
    {"idiom first half typed in pieces", {"一", "心"}, {"一意"}},
    {"idiom second half begun by hand", {"一心", "一"}, {"意"}},
    {"idiom with a wrong second half", {"一心", "二"}, {}},
    {"unknown text", {"天气"}, {}},
    {"saying closed by its mark", {"春眠不觉晓，"}, {"处处闻啼鸟。"}},
    {"saying without its mark", {"春眠不觉晓"}, {}},
    {"saying closed by another mark", {"春眠不觉晓；"}, {}},
    {"two answers", {"外甥打灯笼－"}, {"照舅", "照旧"}},
    {"closing quote found under the opening one", {"”好"}, {"人”"}},
    {"poem line, any sentence mark", {"床前明月光。"}, {"疑是地上霜"}},
    {"later poem line does not start", {"疑是地上霜，"}, {}},
};

TEST_F(ForecastRun, CommitsTriggerTheMatchingRules) {
    for (const TriggerCase& c : kTriggerCases) {
        SCOPED_TRACE(c.name);
        // Level 0 drops the context, so no case sees text left by the one before.
        engine.ClearForecast(0);
        for (const char* text : c.commits) {
            Commit(text);
        }
        EXPECT_EQ(GbkList(c.want), Items());
        // The shown flag is 1 exactly when there are items.
        EXPECT_EQ(c.want.empty() ? 0 : 1, engine.m_forecastShown);
    }
}

// With ChnUI off, the pane is shown and then the English hint is given. A forecast with two
// answers adds the sentence about changing the selected item.
TEST_F(ForecastRun, ShowsThePaneAndTheHintOnce) {
    settings[ImeIndex::ChnUI] = 0;
    Commit("一心");
    ASSERT_GE(host.calls.size(), 2u);
    EXPECT_EQ("ShowForecastPane(1)", host.calls[host.calls.size() - 2]);
    EXPECT_EQ("ShowStatusText( *Use F9,F8 or Ctrl+; to select forecasted item.)",
              host.calls.back());
    engine.ClearForecast(0);
    Commit("外甥打灯笼－");
    EXPECT_EQ(
        "ShowStatusText( *Use F9,F8 or Ctrl+; to select forecasted item. Use <right-Alt>+I "
        "to change selected item.)",
        host.calls.back());
}

// The chosen line is emitted without its mark, and the rule stays in progress. A typed "。" then
// moves on to the third line. A partial "举头" narrows the item to the rest of the line, and the
// closing "，" offers the fourth line with its own mark.
TEST_F(ForecastRun, ChoosingCommitsTheItemAndThePoemGoesOn) {
    Commit("床前明月光，");
    ASSERT_EQ(1, engine.ChooseForecast(7, 0));
    EXPECT_EQ(Gbk("疑是地上霜"), LastEmitted());
    EXPECT_EQ(0, engine.m_forecastShown);
    EXPECT_EQ(1, engine.m_forecastState.part + 1);  // still the rule in progress

    Commit("。");
    EXPECT_EQ(GbkList({"举头望明月"}), Items());
    Commit("举头");
    EXPECT_EQ(GbkList({"望明月"}), Items());
    ASSERT_EQ(1, engine.ChooseForecast(7, 0));
    Commit("，");
    EXPECT_EQ(GbkList({"低头思故乡。"}), Items());
}

// Index 5 is past the two answers, so the last one, index 1, is committed. Both items are
// remembered, and the selection points at index 1. A second choice finds nothing shown and returns
// 0.
TEST_F(ForecastRun, ChoosingPastTheLastItemTakesTheLastAndRemembersTheItems) {
    Commit("外甥打灯笼－");
    ASSERT_EQ(1, engine.ChooseForecast(9, 5));
    EXPECT_EQ(Gbk("照旧"), LastEmitted());
    EXPECT_EQ(2, engine.m_lastForecastItems.GetSize());
    EXPECT_EQ(kSelectionForecast, engine.m_selState);
    EXPECT_EQ(1, engine.m_selIndex);
    EXPECT_EQ(0, engine.ChooseForecast(9, 0));  // nothing on display any more
}

// Level 1 keeps "一" in the context, so "心" completes "一心". Level 0 switches the state off and
// forgets it, so "心" alone matches nothing and is all the forecast text holds.
TEST_F(ForecastRun, ClearingForgetsOrKeepsTheContext) {
    Commit("一");
    engine.ClearForecast(1);
    Commit("心");
    EXPECT_EQ(GbkList({"一意"}), Items());
    engine.ClearForecast(0);
    EXPECT_FALSE(engine.m_forecastState.IsOn());
    Commit("心");
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(Gbk("心"), std::string(engine.m_forecastText.GetString()));
}

// One backspace removes the last two-byte character and stops the rule, after which
// ShowForecastTip shows nothing. Three backspaces against one character leave the context empty
// and go no further.
TEST_F(ForecastRun, BackspaceTakesTheLastCharacterAndTheForecastFollows) {
    Commit("一心");
    engine.AddForecastContext("\x08", 1);
    EXPECT_EQ(Gbk("一"), std::string(engine.m_forecastText.GetString()));
    EXPECT_FALSE(engine.m_forecastState.IsOn());
    EXPECT_EQ(0, engine.ShowForecastTip(nullptr));
    engine.AddForecastContext("\x08\x08\x08", 3);  // more than there is
    EXPECT_TRUE(engine.m_forecastContext.IsEmpty());
}

// The space joins the context as a full-width blank, and matching steps over it, so "一 心" still
// completes.
TEST_F(ForecastRun, EnterAddsABlankThatMatchingSkips) {
    Commit("一");
    engine.AddForecastContext(" ", 1);
    EXPECT_EQ(Gbk("一　"), std::string(engine.m_forecastContext.GetString()));
    Commit("心");
    EXPECT_EQ(GbkList({"一意"}), Items());
}

TEST_F(ForecastRun, ContextStaysBounded) {
    struct BoundCase {
        const char* name;
        int commits;
        int charsPerCommit;
        int wantContextChars;
        int wantTextChars;
    };
    // The numbers come from the engine as it runs. After 30 single commits, the context holds 30
    // characters and the text 10. The 31st commit cuts the context to its last character, while
    // the text reaches 11. After 21 commits, the text is back to 1 character. One 100-character
    // commit leaves 10 context characters and 20 text characters. A 202-byte commit leaves both
    // empty.
    const BoundCase cases[] = {
        {"30 single commits", 30, 1, 30, 10},
        {"31 single commits", 31, 1, 1, 11},
        {"21 single commits", 21, 1, 21, 1},
        {"one commit of 100 characters", 1, 100, 10, 20},
        {"one commit over 200 bytes", 1, 101, 0, 0},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.ClearForecast(0);
        std::string text;
        for (int i = 0; i < c.charsPerCommit; ++i) {
            // Each "天" is two GBK bytes, which is why the byte lengths checked below are twice the
            // character counts.
            text += Gbk("天");
        }
        for (int i = 0; i < c.commits; ++i) {
            engine.AddForecastContext(text.c_str(), static_cast<int>(text.size()));
            engine.ShowForecastTip(text.c_str());
        }
        EXPECT_EQ(c.wantContextChars * 2, engine.m_forecastContext.GetByteLength());
        EXPECT_EQ(c.wantTextChars * 2, engine.m_forecastText.GetByteLength());
    }
}

// 'a' and '.' join the context in full width. The double-quote flag is 1 before and after a '"'
// passes through.
TEST_F(ForecastRun, SingleBytesJoinTheContextInFullWidth) {
    engine.AddForecastContext("a.", 2);
    EXPECT_EQ(Gbk("ａ。"), std::string(engine.m_forecastContext.GetString()));
    EXPECT_EQ(1, engine.m_doubleQuoteFlag);
    engine.AddForecastContext("\"", 1);
    EXPECT_EQ(1, engine.m_doubleQuoteFlag);  // the user's quote alternation is not touched
}

}  // namespace
