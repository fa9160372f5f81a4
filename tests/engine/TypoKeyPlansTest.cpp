#include "TypoKeyPlans.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TypoDistance.h"

namespace {

// Sorted keys, each with one 3-byte entry.
std::string IndexOf(const std::vector<std::string>& keys) {
    std::string blocks;
    for (const std::string& key : keys) {
        blocks += key;
        blocks += std::string("\x80\0\0", 3);
    }
    return blocks;
}

// The keys of the run that begin with `beginning` and are `length` letters long, read
// through the plan's slots.
std::set<std::string> KeysOfLength(const KeyBlockSpan& span, const KeyStarts& starts,
                                   const TypoKeyRun& run, size_t length) {
    std::set<std::string> keys;
    for (const TypoKeyRun::Part& part : run.parts) {
        const KeyStarts::LengthSlice slice = part.Slice(length);
        for (size_t slot = slice.firstSlot; slot < slice.endSlot; ++slot) {
            const size_t position = starts.PositionAt(slice, slot);
            if (run.wholeRun || (position >= run.begin && position < run.end)) {
                keys.emplace(starts.KeyAt(span, position));
            }
        }
    }
    return keys;
}

}  // namespace

// A plan lists the typed beginning and then each slip of one of its letters onto a
// neighbouring key; through each run's slots a listing must read exactly the keys of a length
// that begin with the spelling, a four-letter beginning (within its three-letter run) too.
TEST(TypoKeyPlans, RunsReadTheKeysOfEachSpellingByLength) {
    BuildKeyNeighbourTable();
    const std::vector<std::string> keys = {
        "shu",     "shua",    "shuai",    "shuang",   "shuazi",    "shui",       "shuibei",
        "shuijiao", "shuo",   "shuofa",   "shuohua",  "shuoming",  "shuozhang",  "shuu",
        "xhuo",    "xhuoba",  "zhuo",     "zhuozi",   "zhuozhuang"};
    const std::string blocks = IndexOf(keys);
    const KeyBlockSpan span{reinterpret_cast<const uint8_t*>(blocks.data()), blocks.size(),
                            KeyBlockLayout{3, false}};
    KeyStarts starts;
    starts.Build(span);
    ASSERT_EQ(keys.size(), starts.Count());
    TypoKeyPlans plans;
    const TypoKeyPlan& plan = plans.For(span, starts, "shuo");

    std::vector<std::string> spellings = {"shuo"};
    std::string slipped = "shuo";
    for (size_t i = 0; i < slipped.size(); ++i) {
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            if (AreKeyNeighbours("shuo"[i], letter)) {
                slipped[i] = letter;
                spellings.push_back(slipped);
            }
        }
        slipped[i] = "shuo"[i];
    }
    ASSERT_EQ(spellings.size(), plan.runs.size());
    for (size_t r = 0; r < spellings.size(); ++r) {
        const std::string& spelling = spellings[r];
        SCOPED_TRACE(spelling);
        for (size_t length = 0; length <= 12; ++length) {
            std::set<std::string> want;
            for (const std::string& key : keys) {
                if (key.size() == length && key.compare(0, spelling.size(), spelling) == 0) {
                    want.insert(key);
                }
            }
            EXPECT_EQ(want, KeysOfLength(span, starts, plan.runs[r], length)) << length;
        }
    }
    EXPECT_FALSE(plan.runs[0].wholeRun);  // shuo within shu
    EXPECT_EQ(5u, plan.runs[0].end - plan.runs[0].begin);
}
