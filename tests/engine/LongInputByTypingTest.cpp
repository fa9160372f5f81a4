// Long inputs typed as a person types them: every typed key is converted once, none is lost
// and none is converted twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KeyScript.h"
#include "SearchFixture.h"

namespace {

// 35 letters: longer than any key the candidates once carried.
constexpr const char* kLongPhrase = "中华人民共和国人民万岁 zhong hua ren min gong he guo ren min wan sui 5\n";
constexpr const char* kLongKeys = "zhonghuarenmingongheguorenminwansui";

class LongInputByTyping : public SearchFixture {
  protected:
    void SetUp() override {
        WriteDictionary(kSearchSyllables, (std::string(kSearchPhrases) + kLongPhrase).c_str());
    }

    static std::string Spaced(const std::string& keys) {
        std::string spaced;
        for (char key : keys) {
            spaced += std::string(spaced.empty() ? "" : " ") + key;
        }
        return spaced;
    }

    KeyScript script{engine, host};
};

TEST_F(LongInputByTyping, PhraseLongerThanThirtyOneLettersTakesAllItsKeys) {
    Open();
    const std::string keys = Spaced(kLongKeys);
    script.Run({
        {keys.c_str(), "", "中华人民共和国人民万岁 中华人民共和国 中"},
        {"Space", "中华人民共和国人民万岁", nullptr},
        {"w o Space", "中华人民共和国人民万岁我", nullptr},
    });
}

// Keys left after a choice that convert to nothing: Space still ends the input, and what was
// typed goes out with the converted segments.
TEST_F(LongInputByTyping, SpaceEndsAnInputWhoseRestFindsNothing) {
    Open();
    script.Run({
        {"z h o n g q q q Space", "", nullptr},  // 中 for zhong; qqq is left
        {"Space", "中qqq", nullptr},
        {"w o Space", "中qqq我", nullptr},
    });
}

// A key past the 46 the input holds is kept from the application and tells the person why.
TEST_F(LongInputByTyping, KeyPastTheLimitIsRefusedWithABeepAndATip) {
    Open();
    std::string keys;
    while (keys.size() < 46) {
        keys += "zhong";
    }
    script.Type(Spaced(keys.substr(0, 46)));
    const size_t before = host.calls.size();
    EXPECT_EQ(1, script.Type("z"));
    const std::vector<std::string> signs(host.calls.begin() + static_cast<long>(before),
                                         host.calls.end());
    EXPECT_EQ(2, std::count(signs.begin(), signs.end(), "Beep()"));
    EXPECT_NE(signs.end(), std::find(signs.begin(), signs.end(),
                                     "ShowStatusText(Perhaps you should type ESC to clear input "
                                     "buffer.)"));
    EXPECT_EQ(keys.substr(0, 46), engine.m_keys.GetString());
    script.Run({{"Esc w o Space", "我", nullptr}});
}

}  // namespace
