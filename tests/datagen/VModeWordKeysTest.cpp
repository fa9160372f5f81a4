// The v-mode words of the data build: ShuangPin keys found through the engine's expansion,
// the keys of the four lists of a row, and our whole table building without a fault.
#include <gtest/gtest.h>

#include "VModeWordKeys.h"
#include "VModeWordTable.h"

namespace zlt::datagen {
namespace {

struct PairCase {
    const char* syllable;
    int scheme;
    const char* want;
};

// The cases show one syllable getting different keys under schemes 0, 1 and 2, and zero-initial
// syllables such as an and er getting two keys as well. A syllable that is not pinyin, or an empty
// one, expects an empty string rather than a failure.
TEST(VModeWordKeys, ShuangPinKeysExpandToTheSyllable) {
    const PairCase cases[] = {
        {"shi", 0, "ui"}, {"dan", 0, "dj"}, {"an", 0, "oj"},   {"er", 0, "or"},
        {"lue", 0, "lt"}, {"nv", 0, "nv"},  {"ju", 0, "ju"},   {"zhuang", 0, "vd"},
        {"shi", 1, "ii"}, {"chi", 1, "ui"}, {"bing", 1, "bq"}, {"xue", 1, "xx"},
        {"er", 1, "oq"},  {"er", 2, "er"},  {"ying", 2, "yy"}, {"ying", 0, "y;"},
        {"xyz", 0, ""},   {"", 0, ""},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.syllable << " scheme " << c.scheme);
        EXPECT_EQ(c.want, ShuangPinKeysOf(c.syllable, c.scheme));
    }
}

// Puts a "|" between keys but not before the first. For example, {"jt", "jiantou"} becomes
// "jt|jiantou", and an empty vector gives "".
std::string Joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        text += (text.empty() ? "" : "|") + key;
    }
    return text;
}

// Every list starts with the initials of the row's syllables. In list 0 the spaceless spelling
// follows, with ju written jv. In the other lists the two-key form of each syllable follows.
TEST(VModeWordKeys, RowKeysForEveryList) {
    const struct {
        const char* pinyin;
        const char* want[kVModeKeyListCount];
    } cases[] = {
        {"jian tou", {"jt|jiantou", "jt|jmtb", "jt|jjtp", "jt|jmtb"}},
        {"shu xue", {"sx|shuxue", "ux|uuxt", "ix|iuxx", "ux|uuxt"}},
        {"fang kuai", {"fk|fangkuai", "fk|fhky", "fk|fgkx", "fk|fhky"}},
        {"xing", {"x|xig", "x|x;", "x|xq", "x|xy"}},  // a final ng is filed as g
        {"ju", {"j|jv", "j|ju", "j|ju", "j|ju"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pinyin);
        std::array<std::vector<std::string>, kVModeKeyListCount> keys;
        std::string error;
        // The assert ends this row on failure, so partial key lists are never compared.
        ASSERT_TRUE(DeriveVModeKeys(c.pinyin, &keys, &error)) << error;
        for (int k = 0; k < kVModeKeyListCount; ++k) {
            EXPECT_EQ(c.want[k], Joined(keys[k])) << "list " << k;
        }
    }
}

TEST(VModeWordKeys, FaultyRowsAreRefusedWithTheirReason) {
    // Each row is refused for its own cause: an empty spelling, a syllable outside every scheme,
    // or text that cannot be put in GBK.
    const VModeSourceRow cases[] = {
        {"", "x"},
        {"qx", "x"},                       // no scheme types it
        {"jian tou", "\xF0\x9F\x98\x80"},  // a text without a GBK form
    };
    for (const VModeSourceRow& row : cases) {
        SCOPED_TRACE(row.pinyin);
        std::vector<VModeWordEntry> entries;
        std::string error;
        // Each row is built on its own, so the failure and its message belong to that row alone.
        EXPECT_FALSE(BuildVModeEntries({row}, &entries, &error));
        EXPECT_FALSE(error.empty());
    }
}

// This is a round trip. The rows are built, written as text and read back, and every entry must
// come back with no line skipped and no key dropped.
TEST(VModeWordKeys, OurTableBuildsAndReadsBackWhole) {
    std::vector<VModeWordEntry> entries;
    std::string error;
    ASSERT_TRUE(BuildVModeEntries(VModeSourceRows(), &entries, &error)) << error;
    std::string text;
    ASSERT_TRUE(WriteVModeWords(entries, text, error)) << error;
    VModeWordTable table;
    VModeReadReport report;
    EXPECT_EQ(static_cast<int>(entries.size()),
              ReadVModeWords(text.data(), text.size(), table, &report));
    EXPECT_EQ(0, report.skippedLines);
    EXPECT_EQ(0, report.droppedKeys);
}

}  // namespace
}  // namespace zlt::datagen
