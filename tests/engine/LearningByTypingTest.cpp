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

}  // namespace
