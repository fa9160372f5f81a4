#include "VariantMerge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

AArray<char> ArrayOf(const std::string& s) {
    AArray<char> a;
    for (char c : s) {
        a.Add(c);
    }
    return a;
}

std::string StringOf(const AArray<char>& a) {
    return std::string(a.GetData(), a.GetData() + a.GetSize());
}

// Lower case: the list built so far; upper case: the next variant's records.
struct MergeCase {
    const char* target;
    const char* found;
    const char* want;
};

const MergeCase kMergeCases[] = {
    {"", "ABC", "ABC"},
    {"abc", "", "abc"},  // every record repeated an earlier variant's: nothing to divide
    {"", "", ""},
    {"ab", "ABCDE", "aABbCDE"},  // two after each record, the rest at the end
    {"a", "ABC", "aABC"},
    {"abc", "ABC", "aAbBcC"},
    {"abcd", "AB", "aAbcBd"},
    {"abcdefg", "AB", "aAbcdBefg"},
    {"a", "A", "aA"},
};

TEST(VariantMerge, SpreadsTheNextVariantsRecordsThroughTheList) {
    for (const MergeCase& c : kMergeCases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.target << "\" + \"" << c.found << "\"");
        AArray<char> target = ArrayOf(c.target);
        MergeVariantCandidates(target, ArrayOf(c.found));
        EXPECT_EQ(c.want, StringOf(target));
    }
}

// Every record of both lists is kept, in its own list's order, for all small sizes.
TEST(VariantMerge, KeepsEveryRecordInOrder) {
    for (int t = 0; t <= 12; ++t) {
        for (int l = 0; l <= 12; ++l) {
            SCOPED_TRACE(testing::Message() << t << " + " << l);
            const std::string target = std::string("abcdefghijkl").substr(0, t);
            const std::string found = std::string("ABCDEFGHIJKL").substr(0, l);
            AArray<char> merged = ArrayOf(target);
            MergeVariantCandidates(merged, ArrayOf(found));
            const std::string m = StringOf(merged);
            std::string lower;
            std::string upper;
            for (char c : m) {
                (c >= 'a' ? lower : upper) += c;
            }
            EXPECT_EQ(target, lower);
            EXPECT_EQ(found, upper);
            if (t > 0) {
                EXPECT_EQ('a', m[0]);
            }
        }
    }
}

}  // namespace
