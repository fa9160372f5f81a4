#include "PrefixScoreRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TypoDistance.h"

namespace {

class PrefixScoreRowsTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { BuildKeyNeighbourTable(); }

    // Scores every group of the index against the keys as a search over data would, and
    // checks each against the distance computed afresh.
    void ExpectSearchScores(const std::string& keys,
                            const TypoSearchData& data,
                            const std::vector<std::string>& index) {
        rows.Begin(keys, data);
        for (const int prefix : {2, 3}) {
            for (size_t offset = 0; offset < index.size(); ++offset) {
                const std::string& key = index[offset];
                if (key.size() < static_cast<size_t>(prefix) ||
                    keys.size() < static_cast<size_t>(prefix)) {
                    continue;
                }
                const std::string typedRest = keys.substr(static_cast<size_t>(prefix));
                const std::string groupRest = key.substr(static_cast<size_t>(prefix));
                if (!PrefixScoreRows::Keeps(static_cast<int>(typedRest.size()),
                                            static_cast<int>(groupRest.size()))) {
                    continue;
                }
                ++scored;
                ASSERT_EQ(
                    TypoEditDistance(groupRest.data(), static_cast<int>(groupRest.size()),
                                     typedRest.data(), static_cast<int>(typedRest.size()), true),
                    rows.Distance(prefix, offset, groupRest))
                    << keys << " / " << key << " from " << prefix;
            }
        }
        rows.End();
    }

    PrefixScoreRows rows;
    int scored = 0;
};

const std::vector<std::string> kIndex = {
    "zhongguorenmin",           "zhongguorenminjiefangjun",
    "zhonggongzhongyang",       "zhongguoshanghai",
    "zhonghuarenmingongheguo",  "zhishifenzi",
    "zhongguoshanghaigongsi",   "zhuanjiaxuezhe",
    "zhonggyorenmimjiefangjun", "abcdefghijklmnopqrstuvwxyzabc",
};

// Typed key by key, each search finds the rows kept by the one before; the keys also change
// in ways that keep nothing usable: a letter taken back, another letter in its place, a
// jump to other keys, and data changed under the same key offsets.
TEST_F(PrefixScoreRowsTest, ScoresEqualTheDistanceComputedAfresh) {
    const TypoSearchData data{1, 0, 1, 0};
    for (const std::string typed : {"zhongguorenminjiefangjunzhanshi", "zhonghuarenmingongheguo",
                                    "zhongguoshanghaigongsiziji"}) {
        for (size_t n = 1; n <= typed.size(); ++n) {
            ExpectSearchScores(typed.substr(0, n), data, kIndex);
        }
        for (size_t n = typed.size(); n > 1; --n) {
            ExpectSearchScores(typed.substr(0, n), data, kIndex);
        }
        ExpectSearchScores(typed.substr(0, typed.size() - 1) + "q", data, kIndex);
    }
    // The same offsets now name other keys: what was kept over the old data must not count.
    std::vector<std::string> edited(kIndex.rbegin(), kIndex.rend());
    const TypoSearchData learned{1, 1, 1, 1};
    const std::string typed = "zhongguoshanghaigongsiziji";
    ExpectSearchScores(typed.substr(0, typed.size() - 1), data, kIndex);
    ExpectSearchScores(typed, learned, edited);
    EXPECT_GT(scored, 1000);
}

// Rows are extended from the typed rest less one letter: a single letter has none, and the
// texts must fit the distance's own limits.
TEST_F(PrefixScoreRowsTest, TakesNoRestsItCannotExtend) {
    EXPECT_FALSE(PrefixScoreRows::Keeps(1, 200));
    EXPECT_FALSE(PrefixScoreRows::Keeps(20, 0));
    EXPECT_FALSE(PrefixScoreRows::Keeps(20, kTypoMaxTextLength + 1));
    EXPECT_FALSE(PrefixScoreRows::Keeps(kTypoMaxTextLength + 1, 20));
}

}  // namespace
