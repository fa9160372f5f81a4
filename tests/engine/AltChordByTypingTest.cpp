// The Alt chords with a rule of their own as a person types them: right-Alt with a digit
// picks one character out of a word, right-Alt with Caps Lock enters the last choice again.
// The text is read back as the text service reads it after a chord: only through the fetch
// the engine injects.
#include <gtest/gtest.h>

#include "KeyScript.h"
#include "SearchFixture.h"

namespace {

class AltChordByTyping : public SearchFixture {
  protected:
    KeyScript script{engine, host};
};

TEST_F(AltChordByTyping, AltDigitPicksACharacterOfTheChosenWord) {
    Open();
    script.Run({
        {"n i h a o Space", "你好", nullptr},
        {"A+2", "你好好", nullptr},
        {"A+1", "你好好你", nullptr},
        {"A+8", "你好好你好", nullptr},  // past the word's end: its last character
    });
}

TEST_F(AltChordByTyping, AltDigitWhileTypingChoosesLikeAFunctionKey) {
    Open();
    script.Type("n i h a o");
    const std::string first = script.Shown(1);
    ASSERT_FALSE(first.empty());
    script.Run({{"A+1", first.c_str(), nullptr}});
}

TEST_F(AltChordByTyping, AltCapsEntersTheLastChoiceOnce) {
    Open();
    script.Run({
        {"w o Space", "我", nullptr},
        {"A+Caps", "我我", nullptr},
    });
}

TEST_F(AltChordByTyping, OtherChordsPickNothing) {
    Open();
    script.Run({{"n i h a o Space", "你好", nullptr}});
    const struct {
        const char* keys;
        bool eaten;
    } kCases[] = {
        {"L+2", false},    // the left Alt's chords belong to the application
        {"C+A+2", false},  // Ctrl with Alt: AltGr, which types the layout's characters
        {"A+9", true},     // a preserved key of the service (capital numerals), not a pick
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.keys);
        script.Type(c.keys);
        EXPECT_EQ(c.eaten, script.Path().WasLastPressEaten());
        EXPECT_EQ("你好", script.Text());
    }
}

}  // namespace
