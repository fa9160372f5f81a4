// Random key sequences, every printable key, up to 200 keys, through the pure conversion
// steps: nothing may crash or overrun, and every output stays within its stated bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "FuzzyVariants.h"
#include "ShuangPin.h"
#include "ToneSuffix.h"

namespace {

constexpr uint32_t kSeed = 20240607;
constexpr int kFuzzMaxKeys = 200;

// std::mt19937 yields the same numbers everywhere; the distributions might not.
class KeySource {
  public:
    explicit KeySource(uint32_t seed) : m_engine(seed) {}
    int Below(int n) { return static_cast<int>(m_engine() % static_cast<uint32_t>(n)); }
    std::string Keys(const std::string& alphabet) {
        std::string keys(static_cast<size_t>(Below(kFuzzMaxKeys + 1)), ' ');
        for (char& c : keys) {
            c = alphabet[static_cast<size_t>(Below(static_cast<int>(alphabet.size())))];
        }
        return keys;
    }

  private:
    std::mt19937 m_engine;
};

std::string PrintableKeys() {
    std::string s;
    for (char c = ' '; c <= '~'; ++c) {
        s += c;
    }
    return s;
}

// Keys that the fuzzy pairs and the ShuangPin tables act on, so the lists grow.
const std::string kPinyinKeys = "zcshnglraeiouv';?";

void CheckFuzzy(const std::string& keys, KeySource& source) {
    FuzzyContext context;
    context.switches = {true, true, true, true, true, true, true, true};
    context.shapeClass = 1 + source.Below(4);
    context.isWholeSyllable = source.Below(2) == 1;
    AStringArray list;
    ExpandFuzzySpellings(keys.c_str(), -1, context, list);
    ASSERT_GE(list.GetSize(), 1);
    ASSERT_LE(list.GetSize(), kMaxFuzzyVariants);
    EXPECT_EQ(keys, std::string(list[0].GetString()));
    const int n = static_cast<int>(keys.size());
    for (int i = 1; i < list.GetSize(); ++i) {
        // Each position adds or drops at most one letter.
        ASSERT_LE(list[i].GetByteLength(), 2 * n);
        ASSERT_GE(list[i].GetByteLength(), n / 2);
    }
}

void CheckShuangPin(const std::string& keys, int scheme) {
    AString text(keys.c_str());
    ExpandShuangPin(text, scheme);
    ASSERT_LE(text.GetByteLength(), 4 * static_cast<int>(keys.size()));
    ASSERT_EQ(static_cast<int>(std::string(text.GetString()).size()), text.GetByteLength());
}

void CheckToneSuffix(const std::string& keys) {
    const int n = static_cast<int>(keys.size());
    int remaining = -1;
    AString suffix;
    const int count = SplitToneSuffix(keys.c_str(), -1, "-=[];", &remaining, &suffix);
    ASSERT_GE(count, 0);
    ASSERT_LE(count, n);
    ASSERT_EQ(count, suffix.GetByteLength());
    ASSERT_GE(remaining, 0);
    ASSERT_LE(remaining, n - count);
    const int tone = EndsWithToneDigit(keys.c_str(), -1);
    ASSERT_GE(tone, 0);
    ASSERT_LE(tone, 5);
}

TEST(PureStepsFuzz, RandomKeySequencesStayInBounds) {
    KeySource source(kSeed);
    const std::string printable = PrintableKeys();
    for (int round = 0; round < 400; ++round) {
        const std::string keys = source.Keys(round % 4 == 0 ? kPinyinKeys : printable);
        SCOPED_TRACE(testing::Message() << "round " << round << " keys " << keys);
        CheckFuzzy(keys, source);
        CheckShuangPin(keys, source.Below(3));
        CheckToneSuffix(keys);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
