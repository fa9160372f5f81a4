#include "KeyLetterSignature.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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
    {"zhongguo", "zhonguo", 1},     // a third g left out
    {"zhongguo", "zhongguozz", 0},  // z is marked once only
    {"shi", "xhi", 1},              // one letter for another
    {"shi", "hsi", 0},              // swapped letters keep the counts
    {"iiii", "i", 2},               // i is marked at two, three and four times
    {"iiiiiii", "iiii", 0},         // but no further
    {"nnnn", "n", 1},               // n at two and three times only
    {"bbbb", "b", 0},               // a rare letter once only
    {"zh'ang", "zhang", 0},         // bytes other than letters leave no mark
    {"", "abcd", 2},                // marks b, c and d, not a once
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
// bound itself. With the lengths it must stay within the bound the search checks next (keys
// far apart in length included, which that bound cuts off).
TEST(KeyLetterSignature, NeverExceedsTheKeyboardDistance) {
    BuildKeyNeighbourTable();
    std::mt19937 random(7);
    const std::string letters = "zhongguaiebnsx";
    auto randomKey = [&](int longest) {
        std::string key(std::uniform_int_distribution<int>(0, longest)(random), 'a');
        for (char& c : key) {
            c = letters[std::uniform_int_distribution<size_t>(0, letters.size() - 1)(random)];
        }
        return key;
    };
    for (int i = 0; i < 3000; ++i) {
        const std::string a = randomKey(i % 4 == 0 ? 40 : 14);
        const std::string b = randomKey(14);
        SCOPED_TRACE(testing::Message() << a << " / " << b);
        const int la = static_cast<int>(a.size());
        const int lb = static_cast<int>(b.size());
        const int distance = TypoEditDistance(a.data(), la, b.data(), lb, true);
        const int bitsApart = LetterSignatureBitsApart(LetterSignature(a), LetterSignature(b));
        const int bound = LetterSignatureBound(LetterSignature(a), LetterSignature(b));
        ASSERT_LE(bound, LetterCountBound(a, b));
        ASSERT_LE(bound * kTypoNeighbourCost, distance);
        const int withLengths = LetterSignatureBound(bitsApart, la, lb);
        ASSERT_LE(withLengths, TypoDistanceBound(b.data(), lb).Of(a.data(), la));
        ASSERT_LE(withLengths, distance);
        ASSERT_EQ(withLengths, LetterSignatureBound(bitsApart, lb, la));
    }
    EXPECT_EQ(LetterCountBound("zhonghua", "zongguan"),
              LetterSignatureBound(LetterSignature("zhonghua"), LetterSignature("zongguan")));
    // Three letters more, and the other letters alike: the lengths alone.
    EXPECT_EQ(3 * kTypoEditCost,
              LetterSignatureBound(LetterSignatureBitsApart(LetterSignature("zhongguo"),
                                                            LetterSignature("zhongguoren")),
                                   8, 11));
}

}  // namespace

// The slots near a signature are listed with whatever bit count the processor offers: the
// same slots as counting the bits apart one by one, at every limit.
TEST(KeyLetterSignature, SlotsNearASignatureAreThoseFewerBitsApart) {
    std::mt19937 random(11);
    std::vector<KeySignature> signatures(300);
    const KeySignature typed = random();
    for (size_t i = 0; i < signatures.size(); ++i) {
        // Near the typed signature, far from it, and every bit apart.
        signatures[i] = i % 3 == 0 ? typed ^ (random() & random() & random()) : random();
    }
    signatures[7] = typed;
    signatures[8] = ~typed;
    for (int limit = 0; limit <= 8 * static_cast<int>(sizeof(KeySignature)) + 1; ++limit) {
        SCOPED_TRACE(limit);
        std::vector<uint32_t> want;
        for (size_t slot = 5; slot < signatures.size(); ++slot) {
            if (LetterSignatureBitsApart(signatures[slot], typed) < limit) {
                want.push_back(static_cast<uint32_t>(slot));
            }
        }
        std::vector<uint32_t> got{1};  // appended to, never cleared
        AppendSlotsNear(signatures.data(), 5, signatures.size(), typed, limit, got);
        want.insert(want.begin(), 1);
        EXPECT_EQ(want, got);
    }
}

// The cache works each signature out when first read and must forget them all when the index
// is listed again: a signature kept from the old index would let the typo search drop keys
// it has to weigh.
TEST(KeyLetterSignature, CacheGivesTheSignaturesOfTheIndexListedLast) {
    struct Index {
        std::string blocks;  // sorted keys, each with one 3-byte entry
        std::vector<std::string> keys;
    };
    const Index indexes[] = {
        {std::string("hao\x80\0\0nihao\x80\0\0zhongguo\x80\0\0", 25), {"hao", "nihao", "zhongguo"}},
        // other keys at the positions already read
        {std::string("aaaa\x80\0\0nnnn\x80\0\0xian\x80\0\0zzz\x80\0\0", 27),
         {"aaaa", "nnnn", "xian", "zzz"}},
    };
    KeySignatureCache cache;
    for (const Index& index : indexes) {
        const KeyBlockSpan span{reinterpret_cast<const uint8_t*>(index.blocks.data()),
                                index.blocks.size(), KeyBlockLayout{3, false}};
        KeyStarts starts;
        starts.Build(span);
        ASSERT_EQ(index.keys.size(), starts.Count());
        ASSERT_TRUE(cache.Reset(starts.Count()));
        // Every key through the slots of its run.
        std::vector<KeyStarts::LengthSlice> slices;
        for (const std::string& key : index.keys) {
            const std::string run = key.substr(0, KeyStarts::kLengthRunPrefix);
            starts.LengthSlices(starts.LowerBound(span, run), starts.PrefixEnd(span, run), 0,
                                kMaxKeyLength, slices);
        }
        for (int pass = 0; pass < 2; ++pass) {  // worked out, then read back
            for (const KeyStarts::LengthSlice& slice : slices) {
                for (size_t slot = slice.firstSlot; slot < slice.endSlot; ++slot) {
                    const std::string_view key = starts.KeyAt(span, starts.PositionAt(slice, slot));
                    SCOPED_TRACE(key);
                    EXPECT_EQ(LetterSignature(key), cache.At(span, starts, slice, slot));
                }
            }
        }
        EXPECT_EQ(index.keys.size(), slices.size());
    }
}
