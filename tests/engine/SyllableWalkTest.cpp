// The backward word walk over typed keys: where each insert point's word starts, with the
// splits inside a word whose parts are both syllables, asked as the candidate search asks
// (every insert point from the end down, one cache) and each with a fresh cache.
#include "SyllableWalk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct WalkCase {
    const char* keys;
    std::vector<int> startsFromEnd;  // for caret n, n-1, ... 0
};

const WalkCase kWalkCases[] = {
    {"xian", {2, 2, 0, 0, 0}},  // xi'an: both halves are syllables
    {"xianzai", {4, 4, 4, 2, 2, 0, 0, 0}},
    {"zhongguoren", {8, 8, 8, 7, 5, 5, 0, 0, 0, 0, 0, 0}},
    {"nihao", {4, 2, 2, 0, 0, 0}},
    {"fangan", {4, 4, 3, 0, 0, 0, 0}},
    {"tiananmen", {6, 6, 6, 4, 4, 2, 2, 0, 0, 0}},
    {"shuoming", {4, 4, 4, 4, 3, 0, 0, 0, 0}},
    {"jianada", {5, 5, 4, 3, 2, 0, 0, 0}},
    {"zhuangg", {6, 3, 3, 3, 0, 0, 0, 0}},  // zhuang is six letters, the longest syllable
    {"eer", {1, 1, 0, 0}},
    {"xq", {1, 0, 0}},  // no syllable: letter by letter
    {"a", {0, 0}},
};

TEST(SyllableWalk, PreviousWordStartWithSharedAndFreshCache) {
    for (const WalkCase& c : kWalkCases) {
        SCOPED_TRACE(c.keys);
        const int n = static_cast<int>(std::strlen(c.keys));
        std::vector<int> shared;
        for (int q = n; q >= 0; --q) {
            std::vector<int> fresh;
            EXPECT_EQ(c.startsFromEnd[n - q], PreviousWordStart(c.keys, n, q, shared)) << q;
            EXPECT_EQ(c.startsFromEnd[n - q], PreviousWordStart(c.keys, n, q, fresh)) << q;
        }
    }
}

}  // namespace
