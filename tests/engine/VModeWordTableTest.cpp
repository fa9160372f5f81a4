// "vmodewords.dic": the writer's text read back, a hand-written file of known lines, and the
// lines a damaged or hand-edited file may hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VModeWordTable.h"

namespace {

// "key:index key:index" of one list, for comparing with a table's expectation.
std::string ListText(const VModeKeyList& list) {
    std::string text;
    // Joins each entry as key, colon, index, with a space before every entry but the first, so an
    // empty key shows as a bare ":0".
    for (int i = 0; i < list.GetSize(); ++i) {
        text += (i ? " " : "") + std::string(list[i].key.GetString()) + ":" +
                std::to_string(list[i].index);
    }
    return text;
}

// Texts are joined with "|" rather than commas because a line's own texts already hold commas, as
// "x,y,z" below shows.
std::string LinesText(const VModeWordTable& table) {
    std::string text;
    for (int i = 0; i < table.lines.GetSize(); ++i) {
        text += (i ? "|" : "") + std::string(table.lines[i].GetString());
    }
    return text;
}

// The report is optional; tests that check only the table pass none.
VModeWordTable Read(const std::string& text, VModeReadReport* report = nullptr) {
    VModeWordTable table;
    ReadVModeWords(text.data(), text.size(), table, report);
    return table;
}

// Key list k holds the k-th key field of every entry, each key pointing at the index of its
// entry's line. For example, the first entry puts both "jt" and "jiantou" into list 0 with index
// 0, and the list then sorts to "a:2 dh:1 jiantou:0 jt:0".
TEST(VModeWordTable, WrittenEntriesReadBackSorted) {
    const std::vector<VModeWordEntry> entries = {
        {{{{"jt", "jiantou"}, {"jt", "jmtb"}, {"jt", "jjtp"}, {"jt", "jmtb"}}}, {"<-", "->"}},
        {{{{"dh"}, {"dh"}, {"dh"}, {"dh"}}}, {"\xA3\xAC"}},
        {{{{"a"}, {"a"}, {"a"}, {"aa"}}}, {"x", "y", "z"}},
    };
    std::string text;
    std::string error;
    ASSERT_TRUE(WriteVModeWords(entries, text, error)) << error;
    VModeReadReport report;
    const VModeWordTable table = Read(text, &report);
    EXPECT_EQ(0, report.skippedLines);
    // Lines keep the writer's order; only the key lists are sorted.
    EXPECT_EQ("<-,->|\xA3\xAC|x,y,z", LinesText(table));
    EXPECT_EQ("a:2 dh:1 jiantou:0 jt:0", ListText(table.keyLists[0]));
    EXPECT_EQ("a:2 dh:1 jmtb:0 jt:0", ListText(table.keyLists[1]));
    EXPECT_EQ("a:2 dh:1 jjtp:0 jt:0", ListText(table.keyLists[2]));
    EXPECT_EQ("aa:2 dh:1 jmtb:0 jt:0", ListText(table.keyLists[3]));
}

// Written by hand: leading blanks, CR LF and LF endings, comments, a last line without its
// line end, keys sorted by unsigned bytes and equal keys kept in file order.
TEST(VModeWordTable, ReadsAFileOfKnownLines) {
    const std::string text =
        "; comment\r\n"
        "   zz,z1,z2,z3,last\r\n"
        "\r\n"
        "1,2,3,4,digit line is a comment\n"
        "Ab,b,c,d,capital line is a comment\n"
        "ab|a|,s0,s1,s2,first,second\n"
        "ab,,,,again";
    const VModeWordTable table = Read(text);
    EXPECT_EQ("last|first,second|again", LinesText(table));
    EXPECT_EQ("a:1 ab:1 ab:2 zz:0", ListText(table.keyLists[0]));
    EXPECT_EQ("s0:1 z1:0", ListText(table.keyLists[1]));
    EXPECT_EQ("s2:1 z3:0", ListText(table.keyLists[3]));
}

TEST(VModeWordTable, EmptyKeysBetweenBarsAreKept) {
    const VModeWordTable table = Read("|a||b|,x,y,z,t\n");
    // The first character is no letter: a comment. The same keys behind a letter count.
    EXPECT_EQ(0, table.lines.GetSize());
    const VModeWordTable kept = Read("a||b|,x,y,z,t\n");
    // An empty key sorts before every other key.
    EXPECT_EQ(":0 a:0 b:0", ListText(kept.keyLists[0]));
}

// The whole literal, NUL bytes included.
template <size_t N>
std::string WithNul(const char (&text)[N]) {
    // N - 1 drops only the literal's closing NUL, and the length-taking constructor keeps any NULs
    // inside it.
    return std::string(text, N - 1);
}

struct VModeDamagedCase {
    const char* name;
    std::string text;
    const char* wantLines;
    int wantSkipped;
    int wantFirstSkipped;
    int wantDroppedKeys;
};

TEST(VModeWordTable, FaultyLinesAreSkippedAndCounted) {
    // The key is one byte past the limit. The text alone fills kVModeMaxLineBytes, so with its
    // keys and commas the line runs past the limit.
    const std::string longKey(kVModeMaxKeyLength + 1, 'k');
    const std::string longText(kVModeMaxLineBytes, 'x');
    // firstSkippedLine counts from 1 over all lines, comments included, as the over-long case
    // gives 2. That case's tail still yields only one skip, and "end" after it is read. A key that
    // is too long is dropped from its line without skipping the line. Lines of garbage start with
    // no letter, so they count as comments, not skips.
    const VModeDamagedCase cases[] = {
        {"three commas", "a,b,c,text\nok,o,o,o,fine\n", "fine", 1, 1, 0},
        {"empty text", "a,b,c,d,\nok,o,o,o,fine\n", "fine", 1, 1, 0},
        {"NUL in the line", WithNul("a,b,c,d,t\0x\nok,o,o,o,fine\n"), "fine", 1, 1, 0},
        {"over-long line, tail not read as a line",
         "ok,o,o,o,fine\na,b,c,d," + longText + "\nzz,z,z,z,end\n", "fine|end", 1, 2, 0},
        {"over-long key left out alone", "a|" + longKey + ",b,c,d,t\n", "t", 0, 0, 1},
        {"empty file", "", "", 0, 0, 0},
        {"binary garbage", WithNul("\x01\xFF\xFE\n\x80,,,,\n\0\n"), "", 0, 0, 0},
    };
    // SCOPED_TRACE puts the case name on any failure inside the loop.
    for (const VModeDamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        VModeReadReport report;
        const VModeWordTable table = Read(c.text, &report);
        EXPECT_EQ(c.wantLines, LinesText(table));
        EXPECT_EQ(c.wantSkipped, report.skippedLines);
        EXPECT_EQ(c.wantFirstSkipped, report.firstSkippedLine);
        EXPECT_EQ(c.wantDroppedKeys, report.droppedKeys);
    }
}

// One line more than kVModeMaxLines: the last line is skipped, and its 1-based number is reported.
TEST(VModeWordTable, LinesBeyondASixteenBitIndexAreSkipped) {
    std::string text;
    for (int i = 0; i <= kVModeMaxLines; ++i) {
        text += "a,b,c,d,t\n";
    }
    VModeReadReport report;
    VModeWordTable table;
    // ReadVModeWords returns how many lines it kept.
    EXPECT_EQ(kVModeMaxLines, ReadVModeWords(text.data(), text.size(), table, &report));
    EXPECT_EQ(1, report.skippedLines);
    EXPECT_EQ(kVModeMaxLines + 1, report.firstSkippedLine);
}

struct RejectCase {
    const char* name;
    VModeWordEntry entry;
};

// Each case breaks exactly one rule the reader depends on. The writer must return false, fill the
// error, and leave the output string as it found it.
TEST(VModeWordTable, WriterRefusesWhatTheReaderCouldNotTakeBack) {
    const std::string longKey(kVModeMaxKeyLength + 1, 'k');
    const std::string longText(kVModeMaxLineBytes, 'x');
    // The first key of list 0 must exist and start with a letter, or the reader takes the line as
    // a comment. Bars and commas split keys. Commas split texts, and a line end would split the
    // line.
    const RejectCase cases[] = {
        {"no full-pinyin key", {{{{}, {"a"}, {"a"}, {"a"}}}, {"t"}}},
        {"full-pinyin key not a letter", {{{{";a"}, {"a"}, {"a"}, {"a"}}}, {"t"}}},
        {"empty key", {{{{"a"}, {""}, {"a"}, {"a"}}}, {"t"}}},
        {"key too long", {{{{"a"}, {longKey}, {"a"}, {"a"}}}, {"t"}}},
        {"key with a bar", {{{{"a|b"}, {"a"}, {"a"}, {"a"}}}, {"t"}}},
        {"key with a comma", {{{{"a"}, {"a,"}, {"a"}, {"a"}}}, {"t"}}},
        {"no texts", {{{{"a"}, {"a"}, {"a"}, {"a"}}}, {}}},
        {"empty text", {{{{"a"}, {"a"}, {"a"}, {"a"}}}, {""}}},
        {"text with a comma", {{{{"a"}, {"a"}, {"a"}, {"a"}}}, {"x,y"}}},
        {"text with a line end", {{{{"a"}, {"a"}, {"a"}, {"a"}}}, {"x\ny"}}},
        {"line too long", {{{{"a"}, {"a"}, {"a"}, {"a"}}}, {longText}}},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The sentinel proves that a refused write leaves the output untouched.
        std::string text = "unchanged";
        std::string error;
        EXPECT_FALSE(WriteVModeWords({c.entry}, text, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ("unchanged", text);
    }
}

}  // namespace
