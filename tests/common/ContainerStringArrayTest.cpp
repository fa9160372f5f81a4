// AStringArray: growth, insertion, copying and the references it holds on shared strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AStringArray.h"

namespace {

// Builds each std::string from the text and its byte length.
std::vector<std::string> TextsOf(const AStringArray& a) {
    std::vector<std::string> texts;
    for (int i = 0; i < a.GetSize(); ++i) {
        texts.emplace_back(a[i].GetString(), a[i].GetByteLength());
    }
    return texts;
}

AStringArray ArrayOf(std::initializer_list<const char*> texts) {
    AStringArray a;
    for (const char* t : texts) {
        a.Add(t);
    }
    return a;
}

// The count starts at 1, and three adds make 4. Shrinking to one element leaves 2, and the copied
// array adds 1 for 3. Leaving the block brings it back to 1.
TEST(AStringArray, ElementsShareTheAddedStringsAndReleaseThem) {
    const AString text("shared text");
    {
        AStringArray a;
        a.Add(text);
        a.Add(text);
        a.Add(text);
        EXPECT_EQ(4, text.GetRefs());
        a.SetSize(1, -1);
        EXPECT_EQ(2, text.GetRefs()) << "shrinking releases the dropped strings";
        AStringArray b(a);
        EXPECT_EQ(3, text.GetRefs()) << "copies share, they do not duplicate";
    }
    EXPECT_EQ(1, text.GetRefs()) << "destruction releases every element";
}

// The same steps as ADWordArray: exactly 1 at first, then 21 and 41.
TEST(AStringArray, GrowsByTwentyAfterAnExactFirstAllocation) {
    AStringArray a;
    a.Add("x");
    EXPECT_EQ(1, a.GetCapacity());
    a.Add("y");
    EXPECT_EQ(21, a.GetCapacity());
    while (a.GetSize() < 22) {
        a.Add("z");
    }
    EXPECT_EQ(41, a.GetCapacity());
}

struct ArrayInsertCase {
    const char* name;
    std::initializer_list<const char*> before;
    int index;
    int count;
    std::vector<std::string> want;
};

// Beyond the end, positions 3 and 4 become empty strings before the two copies are placed.
TEST(AStringArray, InsertAtPlacesCopiesAndFillsGapsWithEmptyStrings) {
    const ArrayInsertCase cases[] = {
        {"front", {"a", "b", "c"}, 0, 1, {"t", "a", "b", "c"}},
        {"middle, twice", {"a", "b"}, 1, 2, {"a", "t", "t", "b"}},
        {"beyond the end", {"a", "b", "c"}, 5, 2, {"a", "b", "c", "", "", "t", "t"}},
        {"into an empty array", {}, 0, 1, {"t"}},
    };
    for (const ArrayInsertCase& c : cases) {
        SCOPED_TRACE(c.name);
        AStringArray a = ArrayOf(c.before);
        a.InsertAt(c.index, "t", c.count);
        EXPECT_EQ(c.want, TextsOf(a));
    }
}

TEST(AStringArray, SelfAssignmentKeepsTheElements) {
    AStringArray a = ArrayOf({"one", "two", "three"});
    AStringArray& alias = a;
    a = alias;
    a.Copy(alias);
    EXPECT_EQ(std::vector<std::string>({"one", "two", "three"}), TextsOf(a));
}

// The strings added are this array's own elements, which move as it grows. That gives 1 + 50 × 2 =
// 101 elements.
TEST(AStringArray, AddingItsOwnElementWhileGrowing) {
    AStringArray a = ArrayOf({"first"});
    for (int i = 0; i < 50; ++i) {
        a.Add(a[0]);
        a.InsertAt(1, a[a.GetSize() - 1], 1);
    }
    ASSERT_EQ(101, a.GetSize());
    for (int i = 0; i < a.GetSize(); ++i) {
        EXPECT_STREQ("first", a[i].GetString()) << "element " << i;
    }
}

// Unlike AArray, Append of itself copies the elements and returns the old size, 2. Appending a to
// b returns 1.
TEST(AStringArray, AppendOfItselfDoublesTheElements) {
    AStringArray a = ArrayOf({"a", "b"});
    EXPECT_EQ(2, a.Append(a));
    EXPECT_EQ(std::vector<std::string>({"a", "b", "a", "b"}), TextsOf(a));
    AStringArray b = ArrayOf({"x"});
    EXPECT_EQ(1, b.Append(a));
    EXPECT_EQ(5, b.GetSize());
}

// Copying an empty array frees the storage and resets the grow-by from 64 to 20.
TEST(AStringArray, CopyOfAnEmptyArrayEmptiesAndResetsGrowBy) {
    AStringArray a = ArrayOf({"a", "b"});
    a.SetSize(2, 64);
    a.Copy(AStringArray());
    EXPECT_EQ(0, a.GetSize());
    EXPECT_EQ(0, a.GetCapacity());
    EXPECT_EQ(20, a.GetGrowBy());
}

TEST(AStringArray, RemoveAtReleasesAndMovesTheTail) {
    AStringArray a = ArrayOf({"a", "b", "c", "d"});
    a.RemoveAt(1, 2);
    EXPECT_EQ(std::vector<std::string>({"a", "d"}), TextsOf(a));
}

}  // namespace
