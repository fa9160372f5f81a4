// The string-keyed maps: hashing, iteration order, emptying during and after iteration,
// re-sizing a map that holds entries, and AMap with string keys.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AMap.h"
#include "AMapStringMaps.h"
#include "AStringArray.h"

namespace {

// The hash starts at 0 and for each byte takes hash * 33 plus the byte as a signed char: "ab" is
// 97 * 33 + 98 = 3299, which falls in bucket 35 of a 64-slot table, and a byte 0x80 adds -128.
TEST(MapStringKey, HashAddsEachByteAsSigned) {
    EXPECT_EQ(3299u, HashMapKeyText("ab"));
    EXPECT_EQ(35u, HashMapKeyText("ab") % 64);
    EXPECT_EQ(static_cast<uint32_t>(97 * 33 - 128), HashMapKeyText("a\x80"));
    EXPECT_EQ(0u, HashMapKeyText(""));
}

// Stops once GetNextAssoc clears pos; a call that returns false records nothing, so a stale
// position ends the walk without adding keys.
std::vector<std::string> KeysInIterationOrder(const AMapStringToString& map) {
    std::vector<std::string> keys;
    AString key;
    AString value;
    for (AMapPosition pos = map.GetStartPosition(); pos;) {
        if (map.GetNextAssoc(pos, key, value)) {
            keys.emplace_back(key.GetString());
        }
    }
    return keys;
}

TEST(AMapStringToString, LookupSharesTheValueAndLeavesOutAloneWhenAbsent) {
    AMapStringToString map(8);
    AString out("untouched");
    // A miss before any insertion leaves out untouched and builds no hash table.
    EXPECT_FALSE(map.Lookup("ab", out));
    EXPECT_FALSE(map.HasHashTable());
    map["ab"] = "value";
    map["ab\xB0\xA1"] = "gbk key";
    ASSERT_TRUE(map.Lookup("ab", out));
    EXPECT_STREQ("value", out.GetString());
    EXPECT_EQ(2, out.GetRefs()) << "shared by the node and out";
    EXPECT_FALSE(map.Lookup("a", out)) << "a prefix is another key";
    EXPECT_FALSE(map.Lookup("abc", out));
    EXPECT_TRUE(map.Lookup("ab\xB0\xA1", out));
    EXPECT_EQ(2, map.GetCount());
}

TEST(AMapStringToString, IteratesInBucketOrderNewestFirst) {
    AMapStringToString map(4);
    EXPECT_TRUE(KeysInIterationOrder(map).empty());
    // Buckets: "ab" 3299 % 64 = 35, "bA" 98 * 33 + 65 = 3299 (also 35),
    // "b`" 98 * 33 + 96 = 3330 (2), "aC" 97 * 33 + 67 = 3268 (4).
    map["ab"] = "1";
    map["b`"] = "2";
    map["bA"] = "3";
    map["aC"] = "4";
    // Buckets are walked upward, 2, then 4, then 35, and inside bucket 35 "bA", added after "ab",
    // comes first.
    EXPECT_EQ(std::vector<std::string>({"b`", "aC", "bA", "ab"}), KeysInIterationOrder(map));
}

TEST(AMapStringToString, RemoveAllDuringIterationEndsIt) {
    AMapStringToString map(4);
    for (const char* key : {"one", "two", "three", "four", "five"}) {
        map[key] = key;
    }
    AString key;
    AString value;
    AMapPosition pos = map.GetStartPosition();
    ASSERT_TRUE(map.GetNextAssoc(pos, key, value));
    ASSERT_TRUE(pos);
    // Empties the map partway through a walk; the following GetNextAssoc must report no entry and
    // set the position to null.
    map.RemoveAll();
    EXPECT_FALSE(map.GetNextAssoc(pos, key, value)) << "the old position is stale";
    EXPECT_FALSE(pos);

    // Refilled after the iteration, the map iterates afresh; a stale position stays stale.
    AMapPosition stale = map.GetStartPosition();
    map["six"] = "6";
    map.RemoveAll();
    map["seven"] = "7";
    EXPECT_FALSE(map.GetNextAssoc(stale, key, value));
    EXPECT_EQ(std::vector<std::string>({"seven"}), KeysInIterationOrder(map));
}

TEST(AMapStringToString, RemoveAllAfterIterationReleasesEveryString) {
    const AString shared("shared value");
    {
        AMapStringToString map(2);
        for (const char* key : {"a", "b", "c"}) {
            map[key] = shared;
        }
        EXPECT_EQ(3u, KeysInIterationOrder(map).size());
        // shared holds one reference and each of the three values adds one, giving 4; RemoveAll
        // drops the count back to 1, and the value stored under "d" is released when the map is
        // destroyed.
        EXPECT_EQ(4, shared.GetRefs());
        map.RemoveAll();
        EXPECT_EQ(1, shared.GetRefs());
        EXPECT_TRUE(KeysInIterationOrder(map).empty());
        map["d"] = shared;
    }
    EXPECT_EQ(1, shared.GetRefs()) << "destruction releases keys and values";
}

TEST(AMapStringToString, InitHashTableKeepsHeldEntries) {
    AMapStringToString map(3);
    const std::vector<std::string> keys = {"zhong", "guo", "ren", "min", "ab", "bA", "xyz"};
    for (const std::string& key : keys) {
        map[key.c_str()] = (key + "!").c_str();
    }
    AString key;
    AString value;
    // The position is taken before the re-size and must come back empty after it; the keys are
    // then compared as sets, because the walk order follows the new buckets.
    AMapPosition pos = map.GetStartPosition();
    map.InitHashTable(5);
    EXPECT_FALSE(map.GetNextAssoc(pos, key, value)) << "re-sizing ends an iteration";
    EXPECT_EQ(5, map.GetTableSize());
    EXPECT_EQ(static_cast<int>(keys.size()), map.GetCount());
    for (const std::string& k : keys) {
        ASSERT_TRUE(map.Lookup(k.c_str(), value)) << k;
        EXPECT_EQ(k + "!", value.GetString());
    }
    const std::vector<std::string> iterated = KeysInIterationOrder(map);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()),
              std::set<std::string>(iterated.begin(), iterated.end()));
}

TEST(AMapStringToPtr, NewValuesAreNullAndKeysAreOwnedCopies) {
    AMapStringToPtr map(16);
    int object = 0;
    {
        std::string transient = "transient";
        // The std::string is destroyed at the end of this block, so the lookup below checks that
        // the key outlives it.
        map[transient.c_str()] = &object;
    }
    void* value = nullptr;
    ASSERT_TRUE(map.Lookup("transient", value));
    EXPECT_EQ(&object, value);
    // operator[] on an absent key inserts it with a null value, which is why the walk counts two
    // entries.
    EXPECT_EQ(nullptr, map["other"]);
    AString key;
    AMapPosition pos = map.GetStartPosition();
    int steps = 0;
    while (map.GetNextAssoc(pos, key, value)) {
        ++steps;
    }
    EXPECT_EQ(2, steps);
}

TEST(AMap, StringKeysHashLikeTheUntypedMaps) {
    AMap<AString, AStringArray> map(16);
    EXPECT_TRUE(decltype(map)::IsStringKey());
    map[AString("ab")].Add("first");
    // AString keys hash as the untyped maps do, so "bA" (3299, like "ab") lands in the same bucket
    // and the two must still be told apart.
    map[AString("bA")].Add("second");  // same bucket as "ab"
    // operator[] on an existing key returns the same array, so "third" is appended after "first".
    map[AString("ab")].Add("third");
    AStringArray out;
    // Lookup replaces out with the stored array: two elements here, then one for "bA".
    ASSERT_TRUE(map.Lookup(AString("ab"), out));
    ASSERT_EQ(2, out.GetSize());
    EXPECT_STREQ("third", out[1].GetString());
    ASSERT_TRUE(map.Lookup(AString("bA"), out));
    EXPECT_EQ(1, out.GetSize());
    EXPECT_FALSE(map.Lookup(AString("a"), out));
    EXPECT_EQ(1, out.GetSize()) << "out untouched";
}

}  // namespace
