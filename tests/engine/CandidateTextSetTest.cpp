#include "CandidateTextSet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Texts that differ only in length, in a zero byte, or not at all, across enough inserts to
// grow the table several times: each is taken once and then known.
TEST(CandidateTextSet, TakesEachTextOnceAcrossGrowth) {
    std::vector<std::string> texts = {"", std::string("\xD6\xD0", 2), std::string("\xD6\xD0\xB9\xFA", 4),
                                      std::string("\xD6\xD0\0", 3), std::string("\0", 1)};
    for (int i = 0; i < 2000; ++i) {
        texts.push_back("t" + std::to_string(i));
    }
    CandidateTextSet set;
    std::set<std::string> model;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& text : texts) {
            EXPECT_EQ(model.insert(text).second, set.Insert(text)) << round;
        }
    }
    EXPECT_EQ(texts.size(), set.Size());
    for (const std::string& text : texts) {
        EXPECT_TRUE(set.Contains(text));
    }
    EXPECT_FALSE(set.Contains("t2000"));
    EXPECT_FALSE(set.Contains(std::string("\xD6\xD0\xB9", 3)));
}

TEST(CandidateTextSet, AnEmptySetHoldsNothing) {
    const CandidateTextSet set;
    EXPECT_FALSE(set.Contains(""));
    EXPECT_EQ(0u, set.Size());
}

}  // namespace
