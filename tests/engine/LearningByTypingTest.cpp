// Learning where a person types: keys go through the key dispatch, the committed text is read
// back as the text service reads it, and what was learned is looked for where the person
// looks - on the first page of candidates, before and after the engine is loaded again from
// the files it saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharDataFixture.h"
#include "KeyScript.h"
#include "SearchFixture.h"

namespace {

class LearningByTyping : public SearchFixture {
  protected:
    void SetUp() override {
        SearchFixture::SetUp();
        // The readings that tell a dependency's follower reads as the typed syllable.
        folder.Write("ch2py.bin", AsText(Ch2PyFileBytes({"新 xin", "心 xin", "星 xing",
                                                         "行 xing", "性 xing"})));
    }

    // Saves what was learned and loads the engine again from the files alone.
    void Reload() {
        engine.Close();
        script.ClearText();
        Open();
    }

    KeyScript script{engine, host};
};

// The phrase 新星 typed in two segments, then its full pinyin and its initials looked up. The
// learned key is new, so its one entry leads the page.
const std::vector<ScriptLine> kLearnedPhraseOffered = {
    {"x i n x i n g Esc", "", nullptr},
    {"x i n x i n g", "", "新星 新 心"},
    {"Esc x x", "", "新星"},
    {"Esc", "", nullptr},
};

// The phrase texts listed ahead, once the input is finished (not while it is typed and not
// after a one-segment input), change nothing of the learning that the next input makes.
TEST_F(LearningByTyping, LearningPreparedAheadLearnsTheSame) {
    Open();
    script.Run({{"w o Space", "我", nullptr}});
    EXPECT_FALSE(engine.IsLearningPrepDue()) << "one segment learns no phrase";
    script.ClearText();
    script.Run({{"x i n x i n g", "", "新 心"}, {"1", "", "行 星 性"}});
    EXPECT_FALSE(engine.IsLearningPrepDue()) << "the input is not finished";
    script.Run({{"2", "新星", nullptr}});
    ASSERT_TRUE(engine.IsLearningPrepDue());
    engine.PrepareDueLearning();
    EXPECT_FALSE(engine.IsLearningPrepDue());
    script.Run({{"w o Space", "新星我", "我"}});
    script.ClearText();
    script.Run(kLearnedPhraseOffered);
}

TEST_F(LearningByTyping, PhraseOfTwoSegmentsIsLearnedWhenTheNextInputBegins) {
    Open();
    script.Run({
        {"x i n x i n g", "", "新 心"},
        {"1", "", "行 星 性"},
        {"2", "新星", nullptr},
        {"w o Space", "新星我", "我"},
    });
    script.ClearText();
    script.Run(kLearnedPhraseOffered);
    Reload();
    script.Run(kLearnedPhraseOffered);
}

TEST_F(LearningByTyping, SegmentsCommittedAsTheyStandAreLearned) {
    Open();
    script.Run({
        {"x i n x i n g x i n", "", "新 心"},
        {"1 2", "", "新 心"},
        {"Back Back Back", "", nullptr},
        {"Space", "新星", nullptr},  // nothing left to convert: the segments go out as they are
    });
    script.ClearText();
    script.Run(kLearnedPhraseOffered);
    Reload();
    script.Run(kLearnedPhraseOffered);
}

// An input cut at the key limit: "nihao" was meant, only "ni" fitted and "h" was refused.
// What goes out is what the keys held, but the learned phrase stops before the segment of
// the cut keys, so the text the person never typed is never offered for the typed keys;
// and the learned phrase, longer than a phrase of the dictionary, does not lead it.
TEST_F(LearningByTyping, InputCutAtTheKeyLimitIsLearnedOnlyAsFarAsTyped) {
    Open();
    const std::string typed = "zhonghuarenmingongheguobeijingtiananmenwomenni";  // 46 keys
    std::string spaced;
    for (char c : typed) {
        spaced += spaced.empty() ? "" : " ";
        spaced += c;
    }
    script.Type(spaced);
    EXPECT_EQ(1, script.Type("h"));
    for (int i = 0; i < 8 && script.Text().empty(); ++i) {
        script.Type("Space");
    }
    EXPECT_EQ("中华人民共和国北京天安门我们你", script.Text());
    script.ClearText();
    script.Run({
        {"w o Space", "我", nullptr},  // the next input begins: the last one is learned
        {"z h o n g h u a r e n m i n g o n g h e g u o b e i j i n g t i a n a n m e n w o m e n",
         "我", "中华人民共和国北京天安门我们 中华人民共和国 中"},
        // The learned phrase only begins with these keys: the phrase of exactly them leads.
        {"Esc z h o n g h u a r e n m i n g o n g h e g u o", "我",
         "中华人民共和国 中华人民共和国北京天安门我们 中"},
        {"Esc", "我", nullptr},
    });
}

TEST_F(LearningByTyping, ChosenCharacterMovesUpInTheAutomaticOrder) {
    settings[ImeIndex::candidateOrderChoice] = 0;
    Open();
    const std::vector<ScriptLine> promoted = {
        {"x i n", "", "心 新"},
        {"Esc", "", nullptr},
    };
    script.Run({
        {"x i n", "", "新 心"},
        {"2", "心", nullptr},
        {"w o Space", "心我", nullptr},
    });
    script.ClearText();
    script.Run(promoted);
    Reload();
    script.Run(promoted);
}

TEST_F(LearningByTyping, FixedOrderLearnsNoCharacterOrder) {
    settings[ImeIndex::candidateOrderChoice] = 1;
    Open();
    script.Run({
        {"x i n 2", "心", nullptr},
        {"w o Space", "心我", nullptr},
        {"x i n", "心我", "新 心"},
    });
}

// A choice made while another order was in use is not learned once the automatic order is
// taken (the options command ends the input, then reloads the order the new setting names).
TEST_F(LearningByTyping, ChoiceUnderAnotherOrderIsNotLearnedAfterTheSwitch) {
    settings[ImeIndex::candidateOrderChoice] = 1;
    Open();
    script.Run({{"x i n 2", "心", nullptr}});
    engine.ResetInput(1, 0, 0);
    settings[ImeIndex::candidateOrderChoice] = 0;
    ASSERT_TRUE(engine.LoadCharOrderDict());
    script.Run({{"x i n", "心", "新 心"}});
}

TEST_F(LearningByTyping, LearnedPhraseBringsItsSecondCharacterForward) {
    Open();
    const std::vector<ScriptLine> followed = {
        {"x i n g", "", "行 星 性"},  // after a choice without followers: the learned order
        {"Esc x i n 1", "新", nullptr},
        {"x i n g", "新", "星 行 性"},  // after 新: what followed it in the learned phrase
        {"Esc", "新", nullptr},
    };
    script.Run({
        {"x i n x i n g 1 2", "新星", nullptr},  // 星 also moves up in its group
        {"w o Space", "新星我", nullptr},
        {"x i n g 2", "新星我行", nullptr},      // and 行 moves up again
        {"w o Space", "新星我行我", nullptr},
    });
    script.ClearText();
    script.Run(followed);
    Reload();
    script.Run(followed);
}

// The characters chosen in the segments of an input move up when the next key ends the input
// before anything is converted again: here the key that starts typing numerals.
TEST_F(LearningByTyping, SegmentChoicesMoveUpWhenTheNextKeyEndsTheInput) {
    settings[ImeIndex::candidateOrderChoice] = 0;
    settings[ImeIndex::Allow_uMode] = 1;
    Open();
    const std::vector<ScriptLine> promoted = {
        {"x i n", "", "心 新"},
        {"Esc x i n g", "", "性 行 星"},
        {"Esc", "", nullptr},
    };
    script.Run({
        {"x i n x i n g", "", "新 心"},
        {"2", "", "行 星 性"},
        {"3", "心性", nullptr},
        {"u 1", "心性一", nullptr},
    });
    script.ClearText();
    script.Run(promoted);
    Reload();
    script.Run(promoted);
}

}  // namespace
