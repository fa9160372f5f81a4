#include "KeyLetterSignature.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string>

#include "TypoDistance.h"

namespace {

// Half the letters the two keys do not have in common, rounded up: the bound the signature
// stands in for.
int LetterCountBound(const std::string& a, const std::string& b) {
    std::array<int, 256> counts{};
    for (char c : a) {
        ++counts[static_cast<unsigned char>(c)];
    }
    for (char c : b) {
        --counts[static_cast<unsigned char>(c)];
    }
    int unmatched = 0;
    for (int count : counts) {
        unmatched += std::abs(count);
    }
    return (unmatched + 1) / 2;
}

struct SignatureCase {
    const char* a;
    const char* b;
    int want;
};

const SignatureCase kSignatureCases[] = {
    {"zhongguo", "zhongguo", 0},
    {"zhongguo", "zhonguo", 1},     // a second g left out
    {"zhongguo", "zhongguozz", 1},  // z a second and a third time: only the second is marked
    {"shi", "xhi", 1},              // one letter for another
    {"shi", "hsi", 0},              // swapped letters keep the counts
    {"nnnn", "n", 2},               // n is marked up to four times
    {"nnnnnnn", "nnnn", 0},         // but no further
    {"bbbb", "b", 1},               // other letters up to twice
    {"zh'ang", "zhang", 0},         // bytes other than letters leave no mark
    {"", "abcd", 2},
};

TEST(KeyLetterSignature, CountsTheLettersMarkedInOneKeyOnly) {
    for (const SignatureCase& c : kSignatureCases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(c.want, LetterSignatureBound(LetterSignature(c.a), LetterSignature(c.b)));
        EXPECT_EQ(c.want, LetterSignatureBound(LetterSignature(c.b), LetterSignature(c.a)));
    }
}

// The typo search drops a key whose signature bound reaches the tolerance, so the bound must
// never exceed the keyboard distance; with no letter past its marks it is the letter-count
// bound itself.
TEST(KeyLetterSignature, NeverExceedsTheKeyboardDistance) {
    BuildKeyNeighbourTable();
    std::mt19937 random(7);
    const std::string letters = "zhongguaiebnsx";
    auto randomKey = [&] {
        std::string key(std::uniform_int_distribution<int>(0, 14)(random), 'a');
        for (char& c : key) {
            c = letters[std::uniform_int_distribution<size_t>(0, letters.size() - 1)(random)];
        }
        return key;
    };
    for (int i = 0; i < 3000; ++i) {
        const std::string a = randomKey();
        const std::string b = randomKey();
        SCOPED_TRACE(testing::Message() << a << " / " << b);
        const int bound = LetterSignatureBound(LetterSignature(a), LetterSignature(b));
        ASSERT_LE(bound, LetterCountBound(a, b));
        ASSERT_LE(bound * kTypoNeighbourCost,
                  TypoEditDistance(a.data(), static_cast<int>(a.size()), b.data(),
                                   static_cast<int>(b.size()), true));
    }
    EXPECT_EQ(LetterCountBound("zhonghua", "zongguan"),
              LetterSignatureBound(LetterSignature("zhonghua"), LetterSignature("zongguan")));
}

}  // namespace
