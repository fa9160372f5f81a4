// Growth, shrinking, copying and insertion of ADWordArray (on AArrCore) and AArray<T>.
#include <gtest/gtest.h>

#include "AArray.h"
#include "ADWordArray.h"
#include "TrackedRecord.h"

namespace {

// Element i holds i, so each value equals its index.
ADWordArray DWordsUpTo(int n) {
    ADWordArray a;
    for (int i = 0; i < n; ++i) {
        a.Add(static_cast<uint32_t>(i));
    }
    return a;
}

// The first add allocates exactly one slot, and later growth adds 20: adds 2 to 21 fit in capacity
// 21, and add 22 raises it to 41.
TEST(ADWordArray, FirstAddAllocatesOneThenGrowsByTwenty) {
    ADWordArray a;
    EXPECT_EQ(0, a.GetCapacity());
    const int wantCapacity[] = {1, 21, 21, 41};
    const int addCount[] = {1, 2, 21, 22};
    for (int step = 0; step < 4; ++step) {
        while (a.GetSize() < addCount[step]) {
            a.Add(static_cast<uint32_t>(a.GetSize()));
        }
        EXPECT_EQ(wantCapacity[step], a.GetCapacity()) << "after " << addCount[step] << " adds";
    }
    for (int i = 0; i < a.GetSize(); ++i) {
        EXPECT_EQ(static_cast<uint32_t>(i), a[i]);
    }
}

struct ComputedGrowByCase {
    int size;
    int wantGrowBy;
};

// A grow-by of 0 makes SetSize compute the step from the size. The pinned results are 40 → 32,
// 1600 → 100 and 20000 → 1024.
TEST(ADWordArray, SetSizeWithZeroComputesTheStepFromTheSize) {
    const ComputedGrowByCase cases[] = {{40, 32}, {1600, 100}, {20000, 1024}};
    for (const ComputedGrowByCase& c : cases) {
        ADWordArray a;
        a.SetSize(c.size, -1);
        a.SetSize(c.size + 60, 0);
        EXPECT_EQ(c.wantGrowBy, a.GetGrowBy()) << "size " << c.size;
        EXPECT_EQ(c.size + 60, a.GetSize());
        EXPECT_EQ(0u, a[c.size + 59]) << "new elements are built as 0";
    }
}

// Shrinking lowers only the size, keeping the capacity and the grow-by of 50. RemoveAll frees the
// storage and puts the grow-by back to 20.
TEST(ADWordArray, ShrinkKeepsStorageAndRemoveAllResets) {
    ADWordArray a = DWordsUpTo(8);
    a.SetSize(20, 50);
    const int capacity = a.GetCapacity();
    a.SetSize(5, -1);
    EXPECT_EQ(5, a.GetSize());
    EXPECT_EQ(capacity, a.GetCapacity());
    EXPECT_EQ(50, a.GetGrowBy());
    a.RemoveAll();
    EXPECT_EQ(0, a.GetSize());
    EXPECT_EQ(0, a.GetCapacity());
    EXPECT_EQ(20, a.GetGrowBy());
    EXPECT_EQ(nullptr, a.GetData());
}

TEST(ADWordArray, RemoveAtMovesTheTailDown) {
    ADWordArray a = DWordsUpTo(6);
    // Removes elements 1 and 2 of 0..5, so 3, 4 and 5 move down to indexes 1 to 3.
    a.RemoveAt(1, 2);
    ASSERT_EQ(4, a.GetSize());
    const uint32_t want[] = {0, 3, 4, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(want[i], a[i]);
    }
}

// Self-assignment through an alias must keep all 30 elements. Copying an empty array also resets
// the grow-by to 20, as RemoveAll does.
TEST(ADWordArray, CopyReplacesTheContentAndSurvivesSelfAssignment) {
    ADWordArray a = DWordsUpTo(30);
    ADWordArray b = DWordsUpTo(3);
    b.SetSize(3, 99);
    b = a;
    ASSERT_EQ(30, b.GetSize());
    EXPECT_EQ(29u, b[29]);

    ADWordArray& alias = a;
    a = alias;
    ASSERT_EQ(30, a.GetSize());
    EXPECT_EQ(17u, a[17]);

    ADWordArray empty;
    b.Copy(empty);
    EXPECT_EQ(0, b.GetSize());
    EXPECT_EQ(20, b.GetGrowBy());
}

// a[0] refers into the array's own storage, and the adds pass capacities 1, 21 and 41. The value
// must read right when the block is replaced.
TEST(ADWordArray, AddOfOwnElementWhileGrowing) {
    ADWordArray a;
    a.Add(7);
    for (int i = 0; i < 50; ++i) {
        a.Add(a[0]);
    }
    for (int i = 0; i < a.GetSize(); ++i) {
        EXPECT_EQ(7u, a[i]);
    }
}

class AArrayTest : public testing::Test {
  protected:
    // Each test must bring TrackedRecord::live back to 0, so an element an array never destroys
    // shows up here.
    void TearDown() override { EXPECT_EQ(0, TrackedRecord::live) << "an element leaked"; }
};

using TrackedArray = AArray<TrackedRecord>;

// live is 2 while the capacity is 21, so only elements up to the size are constructed.
TEST_F(AArrayTest, FirstSetSizeIsExactThenGrowsByTwenty) {
    TrackedArray a;
    a.SetSize(1, -1);
    EXPECT_EQ(1, a.GetCapacity());
    a.SetSize(2, -1);
    EXPECT_EQ(21, a.GetCapacity());
    EXPECT_EQ(2, TrackedRecord::live);
}

struct TypedGrowByCase {
    int size;
    int wantGrowBy;
};

// With 0 the step is computed at the next growth: for size 100 it becomes 25, giving capacity 125.
TEST_F(AArrayTest, ZeroGrowByIsComputedAtTheNextGrowth) {
    const TypedGrowByCase cases[] = {{8, 8}, {100, 25}, {4000, 500}, {40000, 2048}};
    for (const TypedGrowByCase& c : cases) {
        AArray<int> a;
        a.SetSize(c.size, -1);
        a.SetGrowBy(0);
        a.SetSize(c.size + 1, -1);
        EXPECT_EQ(c.wantGrowBy, a.GetGrowBy()) << "size " << c.size;
        EXPECT_EQ(c.size + c.wantGrowBy, a.GetCapacity());
    }
}

// Only a positive grow-by is stored; 0 and -1 both keep 30.
TEST_F(AArrayTest, GrowByIsStoredOnlyWhenPositive) {
    AArray<int> a;
    a.SetSize(50, 30);
    EXPECT_EQ(30, a.GetGrowBy());
    a.SetSize(50, 0);
    EXPECT_EQ(30, a.GetGrowBy());
    a.SetSize(50, -1);
    EXPECT_EQ(30, a.GetGrowBy());
}

// Shrinking from 8 to 3 destroys five records but keeps capacity 8. Size 0 frees the storage.
TEST_F(AArrayTest, ShrinkDestroysTheTailAndZeroFreesTheStorage) {
    TrackedArray a;
    a.SetSize(8, -1);
    a.SetSize(3, -1);
    EXPECT_EQ(3, TrackedRecord::live);
    EXPECT_EQ(8, a.GetCapacity());
    a.SetSize(0, -1);
    EXPECT_EQ(0, TrackedRecord::live);
    EXPECT_EQ(nullptr, a.GetData());
    EXPECT_EQ(0, a.GetCapacity());
}

std::vector<int> ValuesOf(const TrackedArray& a) {
    std::vector<int> values;
    for (int i = 0; i < a.GetSize(); ++i) {
        values.push_back(a[i].Value());
    }
    return values;
}

TrackedArray TrackedOf(std::initializer_list<int> values) {
    TrackedArray a;
    for (int v : values) {
        a.Add(TrackedRecord(v));
    }
    return a;
}

struct InsertCase {
    const char* name;
    std::initializer_list<int> before;
    int index;
    int count;
    std::vector<int> want;
};

// Beyond the end, index 5 on three elements fills indexes 3 and 4 with records of value 0, then
// places two copies, seven in all. live must equal the size, so no temporary lingers.
TEST_F(AArrayTest, InsertAtPlacesCopiesAndFillsGaps) {
    const InsertCase cases[] = {
        {"front of one", {1}, 0, 2, {9, 9, 1}},
        {"middle", {1, 2, 3}, 1, 1, {1, 9, 2, 3}},
        {"end", {1, 2}, 2, 1, {1, 2, 9}},
        {"beyond the end", {1, 2, 3}, 5, 2, {1, 2, 3, 0, 0, 9, 9}},
        {"none", {1, 2}, 1, 0, {1, 2}},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrackedArray a = TrackedOf(c.before);
        a.InsertAt(c.index, TrackedRecord(9), c.count);
        EXPECT_EQ(c.want, ValuesOf(a));
        EXPECT_EQ(static_cast<int>(c.want.size()), TrackedRecord::live);
    }
}

TEST_F(AArrayTest, RemoveAtDestroysAndMovesTheTail) {
    TrackedArray a = TrackedOf({1, 2, 3, 4, 5});
    a.RemoveAt(1, 3);
    EXPECT_EQ(std::vector<int>({1, 5}), ValuesOf(a));
    EXPECT_EQ(2, TrackedRecord::live);
}

// Each round adds two elements: 1 + 60 × 2 = 121. The inserted value is the last element, which
// the insertion at index 0 moves, so it must be read before the move.
TEST_F(AArrayTest, AddOrInsertOfOwnElementWhileGrowing) {
    TrackedArray a = TrackedOf({5});
    for (int i = 0; i < 60; ++i) {
        a.Add(a[0]);
        a.InsertAt(0, a[a.GetSize() - 1], 1);
    }
    ASSERT_EQ(121, a.GetSize());
    for (int i = 0; i < a.GetSize(); ++i) {
        EXPECT_EQ(5, a[i].Value()) << "element " << i;
    }
}

// Append of the array itself changes nothing and returns -1. Appending another array returns the
// index where its elements begin: 1 for b's single element.
TEST_F(AArrayTest, CopyAndAppendLeaveSelfAlone) {
    TrackedArray a = TrackedOf({1, 2, 3});
    TrackedArray& alias = a;
    a = alias;
    a.Copy(alias);
    EXPECT_EQ(-1, a.Append(alias));
    EXPECT_EQ(std::vector<int>({1, 2, 3}), ValuesOf(a));

    TrackedArray b = TrackedOf({7});
    EXPECT_EQ(1, b.Append(a));
    EXPECT_EQ(std::vector<int>({7, 1, 2, 3}), ValuesOf(b));
    b.Copy(TrackedOf({4, 5}));
    EXPECT_EQ(std::vector<int>({4, 5}), ValuesOf(b));
    b.Copy(TrackedArray());
    EXPECT_EQ(nullptr, b.GetData());
}

// Swap exchanges the storage pointer and the grow-by. live stays 4, so no element was copied.
TEST_F(AArrayTest, SwapExchangesElementsAndStorageWithoutCopies) {
    TrackedArray a = TrackedOf({1, 2, 3});
    TrackedArray b = TrackedOf({9});
    b.SetGrowBy(50);
    const TrackedRecord* aData = a.GetData();
    a.Swap(b);
    EXPECT_EQ(std::vector<int>({9}), ValuesOf(a));
    EXPECT_EQ(std::vector<int>({1, 2, 3}), ValuesOf(b));
    EXPECT_EQ(aData, b.GetData());
    EXPECT_EQ(50, a.GetGrowBy());
    EXPECT_EQ(4, TrackedRecord::live);
    TrackedArray empty;
    a.Swap(empty);
    EXPECT_EQ(0, a.GetSize());
    EXPECT_EQ(std::vector<int>({9}), ValuesOf(empty));
}

}  // namespace
