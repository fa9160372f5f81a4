// Hashing, block allocation, emptying and re-sizing of the maps with numeric keys: the
// untyped AMapWordToPtr and AMapPtrToPtr, and the typed AMap.
#include <gtest/gtest.h>

#include "ADWordArray.h"
#include "AMap.h"
#include "AMapPtrMaps.h"
#include "TrackedRecord.h"

namespace {

// Turns a number into a pointer that serves only as a tag value; these tests never dereference it.
void* AsPtr(uintptr_t v) {
    return reinterpret_cast<void*>(v);
}

TEST(AMapWordToPtr, LookupInANewMapAllocatesNothing) {
    AMapWordToPtr map(16);
    void* value = AsPtr(1);
    // A miss on a fresh map creates neither the hash table nor a node block; both appear with the
    // first insertion, as the RemoveAll test shows.
    EXPECT_FALSE(map.Lookup(0x1234, value));
    EXPECT_EQ(AsPtr(1), value) << "out value untouched";
    EXPECT_FALSE(map.HasHashTable());
    EXPECT_EQ(0, map.GetBlockCount());
}

TEST(AMapWordToPtr, KeysSharingTheirLowBitsAreAllFound) {
    AMapWordToPtr map(4);
    const uint16_t keys[] = {0x0001, 0x0011, 0x0101, 0x1234, 0xFFF1, 0x0000};
    for (uint16_t key : keys) {
        // Each value is key + 1, so key 0 stores 1 and no stored value can be confused with the
        // null a new entry starts with.
        map[key] = AsPtr(key + 1u);
    }
    EXPECT_EQ(6, map.GetCount());
    for (uint16_t key : keys) {
        void* value = nullptr;
        ASSERT_TRUE(map.Lookup(key, value)) << std::hex << key;
        EXPECT_EQ(AsPtr(key + 1u), value);
    }
    void* value = nullptr;
    EXPECT_FALSE(map.Lookup(0x0021, value));
    EXPECT_EQ(nullptr, map[0x0021]) << "a new entry starts null";
}

TEST(AMapWordToPtr, NodesComeInBlocksAndRemoveAllFreesThem) {
    AMapWordToPtr map(16);
    for (uint16_t key = 0; key < 16; ++key) {
        map[key] = nullptr;
    }
    // A block here holds as many nodes as the number given to the constructor: 16 keys fit in one
    // block and the 17th starts a second.
    EXPECT_EQ(1, map.GetBlockCount());
    map[16] = nullptr;
    EXPECT_EQ(2, map.GetBlockCount());

    map.RemoveAll();
    EXPECT_EQ(0, map.GetCount());
    EXPECT_EQ(0, map.GetBlockCount());
    EXPECT_FALSE(map.HasHashTable());
    // RemoveAll frees the table and every block and returns the table size to its default of 64.
    EXPECT_EQ(64, map.GetTableSize());

    map[3] = AsPtr(3);
    EXPECT_TRUE(map.HasHashTable());
    EXPECT_EQ(1, map.GetBlockCount());
}

TEST(AMapPtrToPtr, PointerKeysAreComparedWhole) {
    AMapPtrToPtr map(8);
    const int objects[40] = {};
    for (const int& object : objects) {
        // The 40 addresses lie sizeof(int) apart and each value is its address XOR 1, so every key
        // must find its own value and not a neighbour's.
        map[&object] = AsPtr(reinterpret_cast<uintptr_t>(&object) ^ 1u);
    }
    EXPECT_EQ(40, map.GetCount());
    for (const int& object : objects) {
        void* value = nullptr;
        ASSERT_TRUE(map.Lookup(&object, value));
        EXPECT_EQ(AsPtr(reinterpret_cast<uintptr_t>(&object) ^ 1u), value);
    }
}

struct ReinitCase {
    int entries;
    int tableSize;
};

// Re-sizing the table of a map that holds entries keeps every entry (no loss, no leak).
TEST(AMapCore, InitHashTableKeepsHeldEntries) {
    // Covers an empty map, all entries in one bucket (size 1), sizes below and above the entry
    // count, and 0, which falls back to 64.
    const ReinitCase cases[] = {{0, 17}, {5, 1}, {40, 7}, {40, 128}, {40, 0}};
    for (const ReinitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, table " << c.tableSize);
        AMapWordToPtr map(10);
        for (int i = 0; i < c.entries; ++i) {
            // Keys are multiples of 3, so key 1000 below is new in every case.
            map[static_cast<uint16_t>(i * 3)] = AsPtr(i + 100u);
        }
        map.InitHashTable(c.tableSize);
        EXPECT_EQ(c.tableSize > 0 ? c.tableSize : 64, map.GetTableSize());
        EXPECT_EQ(c.entries, map.GetCount());
        for (int i = 0; i < c.entries; ++i) {
            void* value = nullptr;
            ASSERT_TRUE(map.Lookup(static_cast<uint16_t>(i * 3), value));
            EXPECT_EQ(AsPtr(i + 100u), value);
        }
        map[1000] = AsPtr(1);
        EXPECT_EQ(c.entries + 1, map.GetCount());
    }
}

TEST(AMap, WordKeysDifferingInTheHighByteShareABucketAndAreFound) {
    AMap<uint16_t, ADWordArray> map(16);
    // 0x01A1 and 0x02A1 differ only in their high byte; operator[] on one key appends each time to
    // the same array.
    map[0x01A1].Add(1);
    map[0x02A1].Add(2);
    map[0x02A1].Add(3);
    ADWordArray out;
    ASSERT_TRUE(map.Lookup(0x01A1, out));
    EXPECT_EQ(1, out.GetSize());
    ASSERT_TRUE(map.Lookup(0x02A1, out));
    ASSERT_EQ(2, out.GetSize());
    EXPECT_EQ(3u, out[1]);
}

TEST(AMap, DWordKeysAndAbsentLookups) {
    // All three keys have a zero low byte, and 768 shares it too, so the miss below turns on the
    // rest of the key.
    AMap<uint32_t, int> map(80);
    map[256] = 1;
    map[512] = 2;
    map[0x12345600] = 3;
    int out = -7;
    EXPECT_TRUE(map.Lookup(512, out));
    EXPECT_EQ(2, out);
    out = -7;
    EXPECT_FALSE(map.Lookup(768, out));
    EXPECT_EQ(-7, out);
    EXPECT_EQ(3, map[0x12345600]);
    EXPECT_EQ(0, map[1024]) << "a new value is default-built";
    EXPECT_FALSE(decltype(map)::IsStringKey());
}

TEST(AMap, SetAtReplacesTheWholeValueArray) {
    AMap<uint16_t, ADWordArray> map(16);
    ADWordArray first;
    first.Add(1);
    first.Add(2);
    first.Add(3);
    // SetAt replaces the stored array instead of adding to it: three elements, then one, leave a
    // single 9.
    map.SetAt(7, first);
    ADWordArray second;
    second.Add(9);
    map.SetAt(7, second);
    ADWordArray out;
    ASSERT_TRUE(map.Lookup(7, out));
    ASSERT_EQ(1, out.GetSize());
    EXPECT_EQ(9u, out[0]);
    EXPECT_EQ(1, map.GetCount());
}

TEST(AMap, RemoveAllDestroysValuesAndStartsAfresh) {
    {
        AMap<uint16_t, TrackedRecord> map(12);
        for (uint16_t key = 0; key < 30; ++key) {
            // The temporary is destroyed after the assignment, so live counts only the records the
            // map holds: 30, in ceil(30 / 12) = 3 blocks.
            map[key] = TrackedRecord(key);
        }
        EXPECT_EQ(30, TrackedRecord::live);
        EXPECT_EQ(3, map.GetBlockCount());
        map.RemoveAll();
        EXPECT_EQ(0, TrackedRecord::live);
        EXPECT_FALSE(map.HasHashTable());
        EXPECT_EQ(0, map.GetBlockCount());
        map[5] = TrackedRecord(5);
        EXPECT_TRUE(map.HasHashTable());
        EXPECT_EQ(1, map.GetBlockCount());
        // Find returns a pointer to the stored value, or nullptr for a key that is not held.
        EXPECT_EQ(5, map.Find(5)->Value());
        EXPECT_EQ(nullptr, map.Find(6));
    }
    EXPECT_EQ(0, TrackedRecord::live) << "destruction destroys the values";
}

}  // namespace
