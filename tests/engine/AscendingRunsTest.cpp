#include "AscendingRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

const std::vector<std::vector<uint32_t>> kRunCases = {
    {},
    {5},
    {1, 2, 3},
    {3, 2, 1},                       // every run one value long
    {4, 9, 12, 1, 5, 10, 2, 3, 11},  // three runs, as the positions of three key lengths
    {7, 8, 1, 2, 9, 10, 3, 4, 5},    // an odd run left over in the first pass
    {2, 2, 1, 1, 3, 3},              // repeats
    {10, 20, 30, 40, 1},
};

TEST(AscendingRunsTest, SortsRunsLikeASort) {
    // One sorter for every case: what an earlier sort left in its working room must not
    // reach a later one.
    AscendingRunsSorter sorter;
    for (const std::vector<uint32_t>& values : kRunCases) {
        std::vector<uint32_t> got = values;
        sorter.Sort(got);
        std::vector<uint32_t> want = values;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(want, got) << testing::PrintToString(values);
    }
}

}  // namespace
