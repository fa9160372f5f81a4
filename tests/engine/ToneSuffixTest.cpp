#include "ToneSuffix.h"

#include <gtest/gtest.h>

namespace {

// The separator key sets: the usual one, and the one of ShuangPin scheme 0, where ';' is a
// final key.
constexpr const char* kUsualSeparators = "-=[];";
constexpr const char* kScheme0Separators = "-=[]/";

struct SuffixCase {
    const char* text;
    int length;
    const char* separators;
    int want;
    const char* wantSuffix;
    int wantRemaining;
};

const SuffixCase kSuffixCases[] = {
    {"ni3-=", -1, kUsualSeparators, 2, "-=", 2},
    {"ni-=", -1, kUsualSeparators, 2, "-=", 2},
    {"ni3", -1, kUsualSeparators, 0, "", 2},  // the tone digit is left out too
    {"ni", -1, kUsualSeparators, 0, "", 2},
    {"ni;", -1, kUsualSeparators, 1, ";", 2},
    {"ni;", -1, kScheme0Separators, 0, "", 3},
    {"ni/[", -1, kScheme0Separators, 2, "/[", 2},
    {"-=", -1, kUsualSeparators, 2, "-=", 0},
    {"3-", -1, kUsualSeparators, 1, "-", 0},
    {"", -1, kUsualSeparators, 0, "", 0},
    {"n-i-=", -1, kUsualSeparators, 2, "-=", 3},  // only the trailing run counts
    {"ni3-=", 3, kUsualSeparators, 0, "", 2},     // only the first length bytes
    {"ni3-=", 0, kUsualSeparators, 0, "", 0},
    {"ni-", 40, kUsualSeparators, 1, "-", 2},  // a length past the NUL stops at the NUL
};

TEST(ToneSuffix, SplitsTrailingSeparatorKeysAndOneToneDigit) {
    for (const SuffixCase& c : kSuffixCases) {
        SCOPED_TRACE(testing::Message()
                     << c.text << " length " << c.length << " set " << c.separators);
        int remaining = -99;
        AString suffix("stale");
        EXPECT_EQ(c.want, SplitToneSuffix(c.text, c.length, c.separators, &remaining, &suffix));
        EXPECT_STREQ(c.wantSuffix, suffix.GetString());
        EXPECT_EQ(c.wantRemaining, remaining);
        EXPECT_EQ(c.want, SplitToneSuffix(c.text, c.length, c.separators, nullptr, nullptr));
    }
}

// Two hundred stroke keys fit the suffix string: there is no fixed buffer to overrun.
TEST(ToneSuffix, LongSuffixesAreCopiedWhole) {
    const AString text = AString("ma3") + AString('-', 200);
    AString suffix;
    int remaining = 0;
    EXPECT_EQ(200, SplitToneSuffix(text, -1, kUsualSeparators, &remaining, &suffix));
    EXPECT_EQ(200, suffix.GetByteLength());
    EXPECT_EQ(2, remaining);
}

struct SuffixToneCase {
    const char* text;
    int length;
    int want;
};

const SuffixToneCase kSuffixToneCases[] = {
    {"ma3", -1, 3}, {"ma", -1, 0},  {"3", -1, 0},      {"33", -1, 3},  {"ma3-=", -1, 3},
    {"m3a", -1, 0}, {"ma6", -1, 0}, {"ma5", 0, 5},     {"ma3", 2, 0},  {"ma'1", -1, 1},
    {"", -1, 0},    {"ma3", 40, 3}, {"ZHANG4", -1, 4}, {"ma4[", 5, 4}, {"a2", -1, 2},
};

TEST(ToneSuffix, FindsTheToneDigitAfterTheLastLetter) {
    for (const SuffixToneCase& c : kSuffixToneCases) {
        SCOPED_TRACE(testing::Message() << c.text << " length " << c.length);
        EXPECT_EQ(c.want, EndsWithToneDigit(c.text, c.length));
    }
}

}  // namespace
