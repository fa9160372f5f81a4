// Line-pair files and length-prefixed strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "LinePairFile.h"
#include "TempFolder.h"

namespace {

// One file's content and the pairs the load must leave; the order of want does not matter, since
// both sides are sorted before they are compared.
struct PairFileCase {
    const char* name;
    std::string content;
    std::vector<std::pair<std::string, std::string>> want;
};

// Walks the map until GetNextAssoc reports no further entry, then sorts the pairs so the result
// does not depend on bucket order.
std::vector<std::pair<std::string, std::string>> PairsOf(const AMapStringToString& map) {
    std::vector<std::pair<std::string, std::string>> pairs;
    AString key;
    AString value;
    for (AMapPosition pos = map.GetStartPosition(); map.GetNextAssoc(pos, key, value);) {
        pairs.emplace_back(key.GetString(), value.GetString());
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

TEST(LoadStringMapFile, StoresEveryLinePair) {
    const std::string longLine(1500, 'x');
    // The over-long cases show where a line is cut: a 1500-character line keeps its first 1023
    // characters, and the pair after it still reads as k2 and v2, so the rest of the long line is
    // not taken as the next line.
    const PairFileCase cases[] = {
        {"two pairs", "k1\nv1\nk2\nv2\n", {{"k1", "v1"}, {"k2", "v2"}}},
        {"CR LF and trailing blanks", "abc  \r\nval \t\r\n", {{"abc", "val"}}},
        {"odd line count ignores the last", "k\nv\nlonely\n", {{"k", "v"}}},
        {"no final line feed", "k\nv", {{"k", "v"}}},
        {"later pair replaces", "k\n1\nk\n2\n", {{"k", "2"}}},
        {"empty value", "k\n\n", {{"k", ""}}},
        {"over-long key keeps later pairs in step",
         longLine + "\nv1\nk2\nv2\n",
         {{std::string(1023, 'x'), "v1"}, {"k2", "v2"}}},
        {"over-long value keeps later pairs in step",
         "k1\n" + longLine + "\nk2\nv2\n",
         {{"k1", std::string(1023, 'x')}, {"k2", "v2"}}},
        {"empty file", "", {}},
    };
    for (const PairFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.Write("pairs.txt", c.content);
        AMapStringToString map(16);
        // No case wants this entry, so every load, the empty file included, must first clear what
        // the map held.
        map["stale"] = "entry";
        ASSERT_TRUE(LoadStringMapFile(path.c_str(), map));
        auto want = c.want;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(want, PairsOf(map));
    }
}

TEST(LoadStringMapFile, MissingFileEmptiesTheMapAndFails) {
    TempFolder folder;
    AMapStringToString map(16);
    map["stale"] = "entry";
    // Even when the file cannot be opened, the map ends empty rather than keeping its old entry.
    EXPECT_FALSE(LoadStringMapFile(folder.File("missing.txt").c_str(), map));
    EXPECT_EQ(0, map.GetCount());
}

// Reads the whole file byte by byte in binary mode, so the zero bytes inside the length fields are
// kept.
std::string FileBytes(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    for (int c; (c = std::fgetc(file)) != EOF;) {
        bytes += static_cast<char>(c);
    }
    std::fclose(file);
    return bytes;
}

TEST(LenString, RoundTripAndKnownBytes) {
    TempFolder folder;
    const std::string path = folder.File("cache.bin");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    EXPECT_EQ(3, WriteLenString(AString("abc"), out));
    EXPECT_EQ(0, WriteLenString(AString(), out));
    EXPECT_EQ(4, WriteLenString(AString("\xD6\xD0\xCE\xC4"), out));
    std::fclose(out);
    // Each string is a four-byte little-endian length followed by its bytes, with no terminator: 4
    // + 3, 4 + 0 and 4 + 4 make the 19 bytes; the return value is the string's length, not the
    // count of bytes written.
    EXPECT_EQ(std::string("\x03\0\0\0abc\0\0\0\0\x04\0\0\0\xD6\xD0\xCE\xC4", 19), FileBytes(path));

    std::FILE* in = std::fopen(path.c_str(), "rb");
    // Starting from "old" shows that each read replaces the text; once the last string is read no
    // length field is left, which gives -1.
    AString text("old");
    EXPECT_EQ(3, ReadLenString(text, in));
    EXPECT_STREQ("abc", text.GetString());
    EXPECT_EQ(0, ReadLenString(text, in));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(4, ReadLenString(text, in));
    EXPECT_STREQ("\xD6\xD0\xCE\xC4", text.GetString());
    EXPECT_EQ(-1, ReadLenString(text, in)) << "no length left to read";
    std::fclose(in);
}

struct DamagedCase {
    const char* name;
    std::string bytes;
};

// A stated length that the file cannot hold is damage, not an allocation to make.
TEST(LenString, DamagedLengthsAreRejected) {
    // Five bytes stated with three present, 0x7FFFFFFF, 0xFFFFFFFE (which reads as -2 in a signed
    // int) and a length field of only two bytes: each must return -1 and leave the text empty
    // instead of "old".
    const DamagedCase cases[] = {
        {"length beyond the end", std::string("\x05\0\0\0abc", 7)},
        {"huge length", std::string("\xFF\xFF\xFF\x7F"
                                    "abc",
                                    7)},
        {"negative length", std::string("\xFE\xFF\xFF\xFF"
                                        "abc",
                                        7)},
        {"short length field", std::string("\x03\0", 2)},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.Write("cache.bin", c.bytes);
        std::FILE* in = std::fopen(path.c_str(), "rb");
        AString text("old");
        EXPECT_EQ(-1, ReadLenString(text, in));
        EXPECT_TRUE(text.IsEmpty());
        std::fclose(in);
    }
}

}  // namespace
