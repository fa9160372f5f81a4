/*
 * Checks the GBK helpers, which use two 16-bit forms. A GbkCode holds the lead byte high, while a
 * GbkPairKey holds it low, as the bytes lie in text. ToPairKey and ToCode convert between the
 * forms, and ValueOf gives the number. ParseChineseDigit takes a pair key, and AsciiToFullWidthGbk
 * returns one.
 */
#include <gtest/gtest.h>

#include "GbkTextHelpers.h"

namespace {

struct DigitCase {
    const char* name;
    uint16_t code;  // lead byte high
    bool wantFound;
    int wantValue;
};

// Both numerals for 10 and both for 9 are read, and full-width O counts as 0 while full-width A
// does not. On a miss the value stays -1, and the one-argument overload gives the same answer.
TEST(ParseChineseDigit, ReadsNumeralsAndFullWidthDigits) {
    const DigitCase cases[] = {
        {"零", 0xC1E3, true, 0}, {"拾", 0xCAB0, true, 10},      {"十", 0xCAAE, true, 10},
        {"一", 0xD2BB, true, 1}, {"玖", 0xBEC1, true, 9},       {"九", 0xBEC5, true, 9},
        {"Ｏ", 0xA3CF, true, 0}, {"０", 0xA3B0, true, 0},       {"７", 0xA3B7, true, 7},
        {"９", 0xA3B9, true, 9}, {"百", 0xB0D9, false, 0},      {"Ａ", 0xA3C1, false, 0},
        {"/", 0xA3AF, false, 0}, {"ASCII 7", 0x0037, false, 0},
    };
    for (const DigitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GbkPairKey key = ToPairKey(static_cast<GbkCode>(c.code));
        int value = -1;
        EXPECT_EQ(c.wantFound, ParseChineseDigit(key, &value));
        EXPECT_EQ(c.wantFound ? c.wantValue : -1, value) << "nothing stored on a miss";
        EXPECT_EQ(c.wantFound, ParseChineseDigit(key));
    }
}

TEST(ParseChineseDigit, TakesThePairKeyAsTheBytesLieInTheText) {
    const char text[] = "\xC1\xE3";  // 零
    // The bytes C1 E3 are read with the first byte low, which gives 0xE3C1.
    EXPECT_TRUE(ParseChineseDigit(ReadGbkPairKey(text)));
    EXPECT_EQ(0xE3C1, ValueOf(ReadGbkPairKey(text)));
}

struct FullWidthCase {
    uint8_t ascii;
    uint16_t wantCode;  // lead byte high; 0: none
};

// Bytes with no full-width form, such as '!', '@', '\0' and 0xFF, give 0. Space, '~', '*' and 0xA7
// map under lead 0xA1, and the rest under 0xA3.
TEST(AsciiToFullWidthGbk, GivesTheFullWidthFormOrNone) {
    const FullWidthCase cases[] = {
        {'7', 0xA3B7}, {'0', 0xA3B0}, {'A', 0xA3C1}, {'Z', 0xA3DA}, {'a', 0xA3E1},  {'z', 0xA3FA},
        {' ', 0xA1A1}, {'~', 0xA1AB}, {'`', 0xA3E0}, {'#', 0xA3A3}, {'%', 0xA3A5},  {'^', 0xA3DE},
        {'*', 0xA1EF}, {'-', 0xA3AD}, {'+', 0xA3AB}, {'=', 0xA3BD}, {'{', 0xA3FB},  {'}', 0xA3FD},
        {'[', 0xA3DB}, {']', 0xA3DD}, {'/', 0xA3AF}, {'|', 0xA3FC}, {0xA7, 0xA1EC}, {'!', 0},
        {'@', 0},      {'\0', 0},     {0xFF, 0},
    };
    for (const FullWidthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << int{c.ascii});
        const GbkPairKey got = AsciiToFullWidthGbk(c.ascii);
        EXPECT_EQ(c.wantCode, ValueOf(ToCode(got)));
    }
    EXPECT_EQ(0xB7A3, ValueOf(AsciiToFullWidthGbk('7'))) << "pair key: lead byte low";
}

}  // namespace
