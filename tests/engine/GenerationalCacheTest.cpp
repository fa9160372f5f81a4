#include "GenerationalCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TextCache = GenerationalCache<std::string, int>;

// Generations of weight 2: storing a third entry turns the first two into the older
// generation. What was used since stays, what was not is dropped at the next turn.
TEST(GenerationalCache, KeepsWhatIsUsedAcrossAFullGeneration) {
    TextCache cache(2);
    cache.Store("a", 1, 1);
    cache.Store("b", 2, 1);
    cache.Store("c", 3, 1);  // a and b become the older generation
    ASSERT_NE(nullptr, cache.Find("a"));
    EXPECT_EQ(1, *cache.Find("a"));  // a is back in the recent generation
    cache.Store("d", 4, 1);          // c and a become the older one, b is dropped
    EXPECT_EQ(nullptr, cache.Find("b"));
    ASSERT_NE(nullptr, cache.Find("a"));
    ASSERT_NE(nullptr, cache.Find("c"));
    EXPECT_EQ(3, *cache.Find("c"));
    EXPECT_EQ(4, *cache.Find("d"));
}

TEST(GenerationalCache, HoldsAtMostTwoGenerations) {
    TextCache cache(8);
    for (int i = 0; i < 1000; ++i) {
        cache.Store("k" + std::to_string(i), i, 1);
        EXPECT_LE(cache.Size(), 16u) << i;
    }
    EXPECT_EQ(999, *cache.Find("k999"));
    EXPECT_EQ(nullptr, cache.Find("k0"));
}

// Weights count: an entry heavier than a whole generation fills one alone and is still kept
// until the generation after it turns.
TEST(GenerationalCache, CountsWeightsNotEntries) {
    TextCache cache(10);
    cache.Store("light", 1, 1);
    cache.Store("heavy", 2, 25);
    EXPECT_EQ(2, *cache.Find("heavy"));
    EXPECT_EQ(1, *cache.Find("light"));  // back in a new recent one, the heavy one older
    cache.Store("next", 3, 1);
    cache.Store("last", 4, 9);
    EXPECT_EQ(nullptr, cache.Find("heavy"));
    EXPECT_EQ(3, *cache.Find("next"));
}

TEST(GenerationalCache, StoringAKeyAgainReplacesItsValue) {
    TextCache cache(4);
    cache.Store("a", 1, 1);
    cache.Store("b", 2, 3);
    cache.Store("c", 3, 1);  // a and b are older now
    cache.Store("a", 5, 1);
    cache.Store("a", 6, 1);
    EXPECT_EQ(3u, cache.Size());
    EXPECT_EQ(6, *cache.Find("a"));
    cache.Clear();
    EXPECT_EQ(0u, cache.Size());
    EXPECT_EQ(nullptr, cache.Find("a"));
}

}  // namespace
