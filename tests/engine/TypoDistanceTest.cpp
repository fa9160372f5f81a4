#include "TypoDistance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TypoDistanceTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { BuildKeyNeighbourTable(); }
};

struct DistanceCase {
    const char* a;
    const char* b;
    bool useNeighbours;
    int want;
};

const DistanceCase kDistanceCases[] = {
    {"zhang", "zhang", true, 0},
    {"zhang", "xhang", true, 1},  // z and x are neighbours
    {"zhang", "xhang", false, 3},
    {"hsi", "shi", true, 3},  // adjacent letters swapped
    {"", "", true, 0},
    {"", "abcd", true, 12},
    {"abcd", "", true, 12},
    {"shi", "shiu", true, 3},                   // one extra letter
    {"shiu", "shi", true, 3},                   // one missing letter
    {"Zhang", "zhang", true, 3},                // case matters
    {"zhang", "zhbng", true, 3},                // a and b are far apart
    {"qi", "ai", true, 1},                      // the key below q
    {"wo", "so", true, 1},                      // the key below-right of w
    {"abcdefghijklmnopqrst", "abc", true, 54},  // length cut-off: 3 * (3 / 2 + 20 - 3)
    {"abc", "abcdefghijklmnopqrst", true, 54},
    {"abcdefghijklmnop", "abc", true, 39},  // 16 letters: no cut-off, 13 deletions
};

TEST_F(TypoDistanceTest, WeighsEditsByKeyboardDistance) {
    for (const DistanceCase& c : kDistanceCases) {
        SCOPED_TRACE(testing::Message()
                     << c.a << " -> " << c.b << " neighbours=" << c.useNeighbours);
        const int la = static_cast<int>(std::string(c.a).size());
        const int lb = static_cast<int>(std::string(c.b).size());
        EXPECT_EQ(c.want, TypoEditDistance(c.a, la, c.b, lb, c.useNeighbours));
    }
}

struct NeighbourCase {
    char x;
    char y;
    bool want;
};

const NeighbourCase kNeighbourCases[] = {
    {'q', '1', true},  {'q', '2', true}, {'q', 'w', true},  {'q', 'a', true},  {'q', '!', true},
    {'q', '@', true},  {'s', 'w', true}, {'s', 'e', true},  {'s', 'a', true},  {'s', 'd', true},
    {'s', 'z', true},  {'s', 'x', true}, {'s', 'q', false}, {'s', 'c', false}, {'a', 'l', false},
    {'=', ']', true},  {'/', '$', true}, {'#', 'z', true},  {'@', '#', true},  {'m', ',', true},
    {'a', 'a', false},
};

TEST_F(TypoDistanceTest, NeighboursTouchOnTheStaggeredRowsInBothOrders) {
    for (const NeighbourCase& c : kNeighbourCases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        EXPECT_EQ(c.want, AreKeyNeighbours(c.x, c.y));
        EXPECT_EQ(c.want, AreKeyNeighbours(c.y, c.x));
    }
}

std::string Letters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += static_cast<char>('a' + (i * 7) % 26);
    }
    return s;
}

// The callers pass up to 200 typed keys and up to 255 pinyin letters; the distance must
// stay exact (and in bounds) there and beyond.
struct LongCase {
    int length;
    int edits;  // letters dropped from the end of the second text
};

const LongCase kLongCases[] = {{127, 0}, {128, 1}, {200, 3}, {255, 10}, {256, 2}, {600, 0}};

TEST_F(TypoDistanceTest, LongTextsUpToTheCallersLimitsGetExactDistances) {
    for (const LongCase& c : kLongCases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        const std::string a = Letters(c.length);
        const std::string b = a.substr(0, a.size() - c.edits);
        EXPECT_EQ(3 * c.edits,
                  TypoEditDistance(a.data(), c.length, b.data(), static_cast<int>(b.size()), true));
        EXPECT_EQ(3 * c.edits,
                  TypoEditDistance(b.data(), static_cast<int>(b.size()), a.data(), c.length, true));
        std::string swapped = a;
        std::swap(swapped[c.length - 2], swapped[c.length - 1]);
        if (swapped != a) {
            EXPECT_EQ(3, TypoEditDistance(a.data(), c.length, swapped.data(), c.length, true));
        }
    }
}

// A set of near and far spellings: a few pinyin keys and each with a few random slips.
std::vector<std::string> NearAndFarSpellings() {
    std::vector<std::string> texts = {"", "a", "zhongguo", "zhonggou", "zhongguoren", "zhonguoren",
                                      "xhongguo", "zhognguo", "hzongguo", "zhongguorenmin",
                                      "zhongguorenminjiefangjun", "zhonggyorenmimjiefangjun",
                                      "zhongguorenminjiefangjunzhanshi", "abcdefghijklmnopqrst", "abc"};
    uint32_t seed = 7;
    for (int i = 0; i < 60; ++i) {
        std::string text = texts[2 + i % 11];
        for (int edit = 0; edit < 1 + i % 4; ++edit) {
            seed = seed * 1103515245 + 12345;
            const size_t at = (seed >> 16) % (text.size() + 1);
            const char letter = "asdqwezxjkl"[(seed >> 8) % 11];
            switch ((seed >> 4) % 3) {
                case 0: text.insert(text.begin() + at, letter); break;
                case 1: if (at < text.size()) text.erase(at, 1); break;
                default: if (at < text.size()) text[at] = letter; break;
            }
        }
        texts.push_back(text);
    }
    return texts;
}

// The banded distance must agree with the full one below its limit and never fall below
// the limit otherwise: compared over every pair of the spellings.
TEST_F(TypoDistanceTest, DistanceBelowALimitAgreesWithTheFullDistance) {
    const std::vector<std::string> texts = NearAndFarSpellings();
    // One text measured against every other in turn, the kept rows reused between them, must
    // agree with the distance computed afresh. Texts of no letter and of one letter are
    // measured without the matrix: letters equal to, next to and far from the others'.
    std::vector<std::string> measuredTo = texts;
    measuredTo.insert(measuredTo.end(), {"z", "g", "j", "x"});
    for (const std::string& b : measuredTo) {
        TypoDistanceToText toB(b.data(), static_cast<int>(b.size()));
        for (const std::string& a : texts) {
            ASSERT_EQ(TypoEditDistance(a.data(), static_cast<int>(a.size()), b.data(),
                                       static_cast<int>(b.size()), true),
                      toB.Distance(a.data(), static_cast<int>(a.size())))
                << a << " -> " << b;
        }
    }
    // The same with the band of a limit: below the limit exactly the banded distance. One
    // measure reset for each text and limit must keep nothing of the one before.
    TypoDistanceBelowToText reused;
    for (int limit : {1, 2, 4, 7, 13}) {
        for (const std::string& a : texts) {
            TypoDistanceBelowToText fromA(a.data(), static_cast<int>(a.size()), limit);
            reused.Reset(a.data(), static_cast<int>(a.size()), limit);
            for (const std::string& b : texts) {
                const int full = TypoEditDistance(a.data(), static_cast<int>(a.size()), b.data(),
                                                  static_cast<int>(b.size()), true);
                const int got = fromA.Distance(b.data(), static_cast<int>(b.size()));
                if (full < limit) {
                    ASSERT_EQ(full, got) << a << " -> " << b << " limit " << limit;
                } else {
                    ASSERT_GE(got, limit) << a << " -> " << b << " limit " << limit;
                }
                ASSERT_EQ(got, reused.Distance(b.data(), static_cast<int>(b.size())))
                    << a << " -> " << b << " limit " << limit;
            }
        }
    }
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            const int la = static_cast<int>(a.size());
            const int lb = static_cast<int>(b.size());
            const int full = TypoEditDistance(a.data(), la, b.data(), lb, true);
            for (int limit : {1, 2, 3, 4, 5, 7, 8, 10, 13, 20}) {
                SCOPED_TRACE(testing::Message() << a << " -> " << b << " limit " << limit);
                const int below = TypoEditDistanceBelow(a.data(), la, b.data(), lb, limit);
                if (full < limit) {
                    ASSERT_EQ(full, below);
                } else {
                    ASSERT_GE(below, limit);
                }
            }
        }
    }
}

// The bound lets a search skip the distance of a key: it must never exceed the distance,
// whichever way round and with or without neighbours, also where the cut-off for very
// different lengths gives the distance, and one bound asked many times must not drift.
TEST_F(TypoDistanceTest, BoundNeverExceedsTheDistance) {
    const std::vector<std::string> texts = NearAndFarSpellings();
    TypoDistanceBound reused;
    for (const std::string& b : texts) {
        const int lb = static_cast<int>(b.size());
        TypoDistanceBound bound(b.data(), lb);
        reused.Reset(b.data(), lb);  // keeps nothing of the text before
        for (const std::string& a : texts) {
            const int la = static_cast<int>(a.size());
            const int got = bound.Of(a.data(), la);
            ASSERT_EQ(got, reused.Of(a.data(), la)) << a << " -> " << b;
            for (bool neighbours : {true, false}) {
                ASSERT_LE(got, TypoEditDistance(a.data(), la, b.data(), lb, neighbours))
                    << a << " -> " << b;
                ASSERT_LE(got, TypoEditDistance(b.data(), lb, a.data(), la, neighbours))
                    << b << " -> " << a;
            }
        }
    }
}

struct BoundCase {
    const char* text;
    const char* other;
    int want;
};

const BoundCase kBoundCases[] = {
    {"shi", "shiu", 3},          // one letter more: the distance itself
    {"zhongguo", "zhonguo", 3},  // one letter less
    {"", "abcd", 12},
    {"zhang", "zhbng", 1},  // a letter the other lacks: one replacement at least
    {"zhang", "hzang", 0},  // the same letters swapped
    {"a", "bcdefghijklmnopqrstu",
     57},  // the cut-off's distance, below 19 deletions and a replacement
    {"abcdefghijklmnopqrst", "abc", 54},
    {"aaab", "aabb", 1},    // a repeated letter counts as often as both have it
    {"Zhang", "zhang", 1},  // bytes other than lower-case letters share nothing with them
    {"zhang", "Zhang", 1},
    {"a1b'2", "a1b'3", 1},  // and match themselves
    {"zh\xb0"
     "a",
     "zh\xb0"
     "b",
     1},
};

TEST_F(TypoDistanceTest, BoundCountsLengthAndLettersNotShared) {
    for (const BoundCase& c : kBoundCases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.other);
        TypoDistanceBound bound(c.text, static_cast<int>(std::string(c.text).size()));
        EXPECT_EQ(c.want, bound.Of(c.other, static_cast<int>(std::string(c.other).size())));
    }
}

}  // namespace
