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

// Short texts are told apart by their packed bytes and length, longer ones by a hash and
// then their bytes: texts that differ only in length, in a trailing zero byte or past the
// seventh byte must get numbers of their own, and each number must give its text back.
TEST(SharedTextPoolTest, NumbersEachDistinctTextOnce) {
    const std::vector<std::string> texts = {"",
                                            "a",
                                            std::string("a\0", 2),
                                            "zhuang",
                                            "zhuangg",
                                            "zhuangzh",
                                            "zhuangzi",
                                            "a very long reading text, past any packing"};
    SharedTextPool pool;
    std::vector<uint32_t> numbers;
    for (const std::string& text : texts) {
        numbers.push_back(pool.Add(text));
    }
    ASSERT_EQ(texts.size(), pool.Size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i, numbers[i]);
        EXPECT_EQ(numbers[i], pool.Add(texts[i]));
        const AString& stored = pool.Text(numbers[i]);
        EXPECT_EQ(texts[i], std::string(stored.GetString(), stored.GetByteLength()));
        EXPECT_EQ(&stored, pool.Texts() + numbers[i]);
    }
    pool.Clear();
    EXPECT_EQ(0u, pool.Size());
    EXPECT_EQ(0u, pool.Add("zhuang"));
}
