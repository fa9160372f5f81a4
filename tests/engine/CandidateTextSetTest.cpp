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

// Every text of up to ten bytes over two byte values: texts that differ in one byte
// anywhere, in length alone, or only where the short texts' words overlap.
std::vector<std::string> EveryShortText() {
    std::vector<std::string> texts = {""};
    for (size_t begin = 0; texts.back().size() < 10;) {
        const size_t end = texts.size();
        for (size_t i = begin; i < end; ++i) {
            texts.push_back(texts[i] + '\xD6');
            texts.push_back(texts[i] + '\0');
        }
        begin = end;
    }
    return texts;
}

TEST(CandidateTextSet, TellsApartTextsThatDifferInOneByteOrInLength) {
    const std::vector<std::string> texts = EveryShortText();
    CandidateTextSet set;
    for (size_t i = 0; i < texts.size(); i += 2) {
        ASSERT_TRUE(set.Insert(texts[i])) << i;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(i % 2 == 0, set.Contains(texts[i])) << i;
        ASSERT_EQ(i % 2 != 0, set.Insert(texts[i])) << i;
    }
}

// A set is emptied for each search and used again; one that grew large gives its room back.
TEST(CandidateTextSet, AClearedSetHoldsNothingAndTakesTextsAgain) {
    for (const int count : {10, 100000}) {
        CandidateTextSet set;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < count; ++i) {
                ASSERT_TRUE(set.Insert("text" + std::to_string(i))) << count << " " << round;
            }
            ASSERT_FALSE(set.Insert("text0"));
            set.Clear();
            EXPECT_EQ(0u, set.Size());
            EXPECT_FALSE(set.Contains("text0"));
            EXPECT_FALSE(set.Contains(std::to_string(count - 1)));
        }
    }
}

// Emptying leaves the old texts' slots in place, marked as from before: a table that then
// grows moves only the texts of now, short and long (whose further bytes move with them).
TEST(CandidateTextSet, AnEmptiedSetThatGrowsHoldsOnlyItsNewTexts) {
    CandidateTextSet set;
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(set.Insert("before " + std::to_string(i)));
        ASSERT_TRUE(set.Insert(std::to_string(i)));
    }
    set.Clear();
    std::vector<std::string> texts;
    for (int i = 0; i < 500; ++i) {
        texts.push_back(i % 2 == 0 ? std::to_string(i) : "a longer text " + std::to_string(i));
        ASSERT_TRUE(set.Insert(texts.back())) << texts.back();
    }
    EXPECT_EQ(texts.size(), set.Size());
    for (const std::string& text : texts) {
        EXPECT_TRUE(set.Contains(text)) << text;
        EXPECT_FALSE(set.Insert(text)) << text;
    }
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(set.Contains("before " + std::to_string(i))) << i;
        if (i % 2 != 0) {
            EXPECT_FALSE(set.Contains(std::to_string(i))) << i;
        }
    }
}

TEST(CandidateTextSet, AnEmptySetHoldsNothing) {
    const CandidateTextSet set;
    EXPECT_FALSE(set.Contains(""));
    EXPECT_EQ(0u, set.Size());
}

}  // namespace
