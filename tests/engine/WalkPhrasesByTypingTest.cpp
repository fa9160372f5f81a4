// The phrases met walking back through the typed keys: a phrase filed under exactly the first
// keys of the input comes from the exact lookup, the typo-tolerant search adds only phrases
// that lie a slip away from the keys it is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyScript.h"
#include "SearchFixture.h"

namespace {

class WalkPhrasesByTyping : public SearchFixture {
  protected:
    // The texts the typo-tolerant search appends for the keys.
    std::vector<std::string> TypoFinds(const char* keys) {
        PinyinBuffer buffer = MakePinyinBuffer();
        buffer.SetText(keys, -1);
        CandidateArray out;
        CandidateTextSet taken;
        const int appended = engine.SearchPhraseIndex(buffer, out, taken);
        EXPECT_EQ(out.GetSize(), appended) << keys;
        std::vector<std::string> texts;
        AString text;
        for (int i = 0; i < out.GetSize(); ++i) {
            engine.BuildCandidateText(out[i], text);
            texts.push_back(Utf8Of(text));
        }
        return texts;
    }

    KeyScript script{engine, host};
};

// Typed as a person types: an input shows the phrase of its whole keys (where there is one,
// or one a neighbour-key slip away) first and the phrases of its first keys behind it; a
// slip in a long input still finds the phrase.
TEST_F(WalkPhrasesByTyping, PhrasesOfTheFirstKeysStayOnThePage) {
    Open();
    script.Run({
        {"z h o n g g u o r e n", "", "中国人 中国人民 中国"},
        {"Esc", "", nullptr},
        {"z h o n g g u o r e n m i n", "", "中国人民 中国人 中国"},
        {"Esc", "", nullptr},
        {"w o m e n n i h a o", "", "我们 我"},
        {"Esc", "", nullptr},
        // The phrase of the first 14 keys is also filed under a shortened key (zhog...) that
        // lies a slip away: found there first, it fell behind the characters.
        {"z h o n g g u o r e n m i n w o", "", "中国人民 中国人 中国"},
        {"Esc", "", nullptr},
        {"t i a n a n m w n", "", "天安门 天"},  // w for e, beside it: the whole input first
        {"Esc", "", nullptr},
        {"z h o n g g u o r e n 1", "中国人", nullptr},
    });
}

// Below nine keys no slip is allowed, and the only key left within that tolerance, the
// typed keys themselves, is the exact lookup's: the search appends nothing. From nine keys
// on it appends the phrases a slip away, never those of the typed keys or their prefixes.
TEST_F(WalkPhrasesByTyping, TypoSearchAppendsOnlyPhrasesASlipAway) {
    Open();
    struct Case {
        const char* keys;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"zhongguo", {}},
        {"nihao", {}},
        {"tiananmen", {}},
        {"tiananmwn", {"天安门"}},
        {"zhongguorenmim", {"中国人民"}},
        // A letter more or less than the key, alone or with a slip onto a neighbour.
        {"zhongguorenmi", {"中国人民"}},
        {"zhonguorenmin", {"中国人民"}},
        {"zhongguorrenmin", {"中国人民"}},
        {"zhonguorenmun", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, TypoFinds(c.keys)) << c.keys;
    }
}

}  // namespace
