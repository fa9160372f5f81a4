// The word-dependency map files: known bytes, round trips and damaged files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DependMapFile.h"

namespace {

using Lists = std::map<uint32_t, std::vector<uint32_t>>;

// Copies a map into a std::map of plain vectors so gtest can compare whole contents by value,
// ordered by key whatever order the map's ForEach uses.
template <typename KEY>
Lists ListsOf(const AMap<KEY, ADWordArray>& map) {
    Lists lists;
    map.ForEach([&lists](KEY key, const ADWordArray& list) {
        // Taking lists[key] creates an empty vector even when the list has no values, so a key
        // with an empty list still appears in the comparison.
        std::vector<uint32_t>& values = lists[key];
        for (int i = 0; i < list.GetSize(); ++i) {
            values.push_back(list[i]);
        }
    });
    return lists;
}

// Builds a map from plain lists. The map's operator[] creates the list, so a key with no values
// still becomes an entry.
template <typename KEY>
void Fill(AMap<KEY, ADWordArray>& map, const Lists& lists) {
    for (const auto& [key, values] : lists) {
        // The key is cast to the map's own key type, so one Lists type can fill both the character
        // map and the phrase map.
        ADWordArray& list = map[static_cast<KEY>(key)];
        for (uint32_t value : values) {
            list.Add(value);
        }
    }
}

using MapBytes = std::vector<uint8_t>;

// One character with a following character and a following phrase (offset 0x10).
const MapBytes kCharMapBytes = {0x01, 0x00, 0x00, 0x00, 0x34, 0x12, 0x02, 0x00,
                             0x78, 0x56, 0x00, 0x00, 0x10, 0x00, 0x00, 0x80};
// The phrase at offset 4 followed by one character.
const MapBytes kPhraseMapBytes = {0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00,
                               0x80, 0x01, 0x00, 0xCB, 0xC8, 0x00, 0x00};

// Reading the fixed bytes must give exactly the asserted lists, and writing those maps must
// reproduce the same bytes, so reader and writer agree on one layout.
TEST(DependMapFile, KnownBytesReadAndWrite) {
    CharDependMap chars(kDependMapNodesPerBlock);
    std::string error;
    ASSERT_TRUE(ReadCharDependMap(kCharMapBytes.data(), kCharMapBytes.size(), chars, error))
        << error;
    EXPECT_EQ((Lists{{0x1234, {0x5678, 0x80000010}}}), ListsOf(chars));
    EXPECT_EQ(kCharMapBytes, WriteCharDependMap(chars));

    PhraseDependMap phrases(kDependMapNodesPerBlock);
    ASSERT_TRUE(ReadPhraseDependMap(kPhraseMapBytes.data(), kPhraseMapBytes.size(), phrases, error))
        << error;
    EXPECT_EQ((Lists{{0x80000004, {0xC8CB}}}), ListsOf(phrases));
    EXPECT_EQ(kPhraseMapBytes, WritePhraseDependMap(phrases));
}

// The phrase half uses keys 0x80000000 and 0x807FFFFF. Comparing whole Lists catches lost, added
// or reordered values.
TEST(DependMapFile, RoundTripKeepsEveryList) {
    // Keys 0x0041 and 0x0141 share a bucket; an empty list is kept as an entry.
    const Lists charLists = {{0x0041, {0xC8CB, 0x80000000}},
                             {0x0141, {0xB9FA}},
                             {0xFEFE, {}},
                             {0xB9D6, {0x80001234, 0xC3F1, 0xC8CB}}};
    CharDependMap chars(kDependMapNodesPerBlock);
    Fill(chars, charLists);
    CharDependMap charsBack(kDependMapNodesPerBlock);
    std::string error;
    const MapBytes charBytes = WriteCharDependMap(chars);
    ASSERT_TRUE(ReadCharDependMap(charBytes.data(), charBytes.size(), charsBack, error)) << error;
    EXPECT_EQ(charLists, ListsOf(charsBack));

    const Lists phraseLists = {{0x80000000, {0xC8CB}}, {0x807FFFFF, {0xB9FA, 0xC3F1}}};
    PhraseDependMap phrases(kDependMapNodesPerBlock);
    Fill(phrases, phraseLists);
    PhraseDependMap phrasesBack(kDependMapNodesPerBlock);
    const MapBytes phraseBytes = WritePhraseDependMap(phrases);
    ASSERT_TRUE(ReadPhraseDependMap(phraseBytes.data(), phraseBytes.size(), phrasesBack, error))
        << error;
    EXPECT_EQ(phraseLists, ListsOf(phrasesBack));
}

// When one key appears twice, the later entry wins: the read succeeds and holds only {2}, so the
// earlier list is replaced rather than merged.
TEST(DependMapFile, KeyMetTwiceTakesTheLaterList) {
    const MapBytes bytes = {0x02, 0x00, 0x00, 0x00, 0x34, 0x12, 0x01, 0x00, 0x01, 0x00,
                         0x00, 0x00, 0x34, 0x12, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00};
    CharDependMap chars(kDependMapNodesPerBlock);
    std::string error;
    ASSERT_TRUE(ReadCharDependMap(bytes.data(), bytes.size(), chars, error)) << error;
    EXPECT_EQ((Lists{{0x1234, {2}}}), ListsOf(chars));
}

// A list one value longer than kMaxDependListSize must still produce bytes the reader accepts. It
// comes back capped at kMaxDependListSize values.
TEST(DependMapFile, ListTooLongForItsCountIsWrittenReadable) {
    CharDependMap chars(kDependMapNodesPerBlock);
    ADWordArray& list = chars[0x1234];
    list.SetSize(kMaxDependListSize + 1, -1);
    for (int i = 0; i <= kMaxDependListSize; ++i) {
        *list.ElementAt(i) = static_cast<uint32_t>(i);
    }
    const MapBytes bytes = WriteCharDependMap(chars);
    CharDependMap back(kDependMapNodesPerBlock);
    std::string error;
    ASSERT_TRUE(ReadCharDependMap(bytes.data(), bytes.size(), back, error)) << error;
    ASSERT_NE(nullptr, back.Find(0x1234));
    EXPECT_EQ(kMaxDependListSize, back.Find(0x1234)->GetSize());
}

struct DependDamagedCase {
    const char* name;
    MapBytes bytes;
};

// Each case is cut short or inconsistent in the one way its label names, and every one must be
// refused by both readers.
const DependDamagedCase kDependDamagedCases[] = {
    {"empty file", {}},
    {"short count", {0x01, 0x00, 0x00}},
    {"count above the file", {0x02, 0x00, 0x00, 0x00, 0x34, 0x12, 0x00, 0x00}},
    {"huge count", {0xFF, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0x00, 0x00}},
    {"short key", {0x01, 0x00, 0x00, 0x00, 0x34}},
    {"value count above the file",
     {0x01, 0x00, 0x00, 0x00, 0x34, 0x12, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00}},
    {"short value", {0x01, 0x00, 0x00, 0x00, 0x34, 0x12, 0x01, 0x00, 0x01, 0x00}},
    {"bytes after the last entry", {0x01, 0x00, 0x00, 0x00, 0x34, 0x12, 0x00, 0x00, 0x00}},
};

// Each map is given one entry first, which shows that a failed read empties the map instead of
// leaving old or partly read entries, and that it sets a non-empty error.
TEST(DependMapFile, DamagedFileGivesAnEmptyMapAndAReason) {
    for (const DependDamagedCase& c : kDependDamagedCases) {
        SCOPED_TRACE(c.name);
        CharDependMap chars(kDependMapNodesPerBlock);
        chars[0x4141].Add(1);
        std::string error;
        EXPECT_FALSE(ReadCharDependMap(c.bytes.data(), c.bytes.size(), chars, error));
        EXPECT_EQ(0, chars.GetCount());
        EXPECT_FALSE(error.empty());
        // The same bytes with the key widened to 32 bits fail as the phrase map too.
        PhraseDependMap phrases(kDependMapNodesPerBlock);
        phrases[0x80000000].Add(1);
        // The error string still holds the character read's message and is not cleared, so for the
        // phrase map only the false return and the empty map are checked.
        EXPECT_FALSE(ReadPhraseDependMap(c.bytes.data(), c.bytes.size(), phrases, error));
        EXPECT_EQ(0, phrases.GetCount());
    }
}

// A zero entry count is a valid file and returns true, yet it still removes the entry added
// beforehand, so a read replaces the map's contents rather than adding to them.
TEST(DependMapFile, ZeroCountIsAnEmptyMap) {
    const MapBytes bytes = {0x00, 0x00, 0x00, 0x00};
    CharDependMap chars(kDependMapNodesPerBlock);
    chars[0x4141].Add(1);
    std::string error;
    EXPECT_TRUE(ReadCharDependMap(bytes.data(), bytes.size(), chars, error)) << error;
    EXPECT_EQ(0, chars.GetCount());
}

}  // namespace
