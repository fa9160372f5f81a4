#include "SharedTextPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every string handed out for a text shares one block, and texts that only share a prefix
// stay apart.
TEST(SharedTextPoolTest, SharesOneBlockPerText) {
    SharedTextPool pool;
    const AString zhang = pool.Get("zhang");
    const AString again = pool.Get(std::string("zhang"));
    const AString zhan = pool.Get("zhan");
    EXPECT_EQ(zhang.GetString(), again.GetString());
    EXPECT_STREQ(zhan.GetString(), "zhan");
    EXPECT_NE(zhang.GetString(), zhan.GetString());
}

// The pool's keys view its own strings: growing the table must leave earlier texts found,
// and strings handed out must outlive the pool.
TEST(SharedTextPoolTest, KeepsTextsAcrossGrowthAndAfterItsEnd) {
    AString first;
    {
        SharedTextPool pool;
        first = pool.Get("a");
        std::vector<std::string> texts;
        for (int i = 0; i < 1000; ++i) {
            texts.push_back("s" + std::to_string(i));
            pool.Get(texts.back());
        }
        EXPECT_EQ(pool.Get("a").GetString(), first.GetString());
        EXPECT_STREQ(pool.Get("s0").GetString(), "s0");
        EXPECT_STREQ(pool.Get("s999").GetString(), "s999");
    }
    EXPECT_STREQ(first.GetString(), "a");
}
