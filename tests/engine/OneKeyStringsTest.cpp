// "py_1key.dic": letter lines and the two text lines after them.
#include <gtest/gtest.h>

#include <string>

#include "../common/TempFolder.h"
#include "OneKeyStrings.h"

namespace {

// Each case is a file's bytes, the letter to look up, and the bytes expected for that letter.
struct OneKeyCase {
    const char* name;
    std::string file;
    char letter;
    const char* want;
};

// Of the two lines after a letter line, the second replaces the first unless it is shorter than a
// character. Both lines are taken as text even when they look like letter lines. Comment lines,
// lines of 'a' and upper-case lines are skipped one line at a time, and a letter line at the end
// of the file gives nothing.
const OneKeyCase kOneKeyCases[] = {
    {"second line wins", "b\n\xB0\xD1\n\xB1\xBE\n", 'b', "\xB1\xBE"},
    {"short second line keeps the first", "b\n\xB0\xD1\nx\n", 'b', "\xB0\xD1"},
    {"short first line still read", "c\nx\n\xB2\xC5\n", 'c', "\xB2\xC5"},
    {"tabs and CRs trimmed", "d\r\n\xB5\xC4\t\r\n\t\r\n", 'd', "\xB5\xC4"},
    {"comment line skipped alone", ";b\n\xB0\xD1\n", 'b', ""},
    {"line of 'a' skipped alone", "a\nb\n\xB0\xD1\n", 'b', "\xB0\xD1"},
    {"text lines are taken whatever they begin with", "z\nyy\nxx\n", 'y', ""},
    {"text lines are taken whatever they begin with", "z\nyy\nxx\n", 'z', "xx"},
    {"letter at end of file", "b\n\xB0\xD1\nc", 'c', ""},
    {"upper case is no letter line", "B\n\xB0\xD1\n", 'b', ""},
    // fgets with a 64-byte buffer splits a long line: its 64th byte starts a new line.
    {"long line splits", std::string(63, ';') + "e\n\xB6\xF9\n", 'e', "\xB6\xF9"},
};

TEST(OneKeyStrings, ReadsTheTwoLinesAfterALetterLine) {
    for (const OneKeyCase& c : kOneKeyCases) {
        SCOPED_TRACE(testing::Message() << c.name << " letter " << c.letter);
        TempFolder folder;
        const std::string path = folder.Write("py_1key.dic", c.file);
        OneKeyStrings strings;
        EXPECT_TRUE(LoadOneKeyStrings(path, strings));
        // EXPECT_STREQ stops at the first NUL, so each entry must come back NUL-terminated and
        // non-null.
        EXPECT_STREQ(c.want, OneKeyStringOf(strings, c.letter)->GetString());
    }
}

// A missing file makes the load report false, but the entries for b to z are still there, empty.
TEST(OneKeyStrings, MissingFileLeavesEveryEntryEmpty) {
    TempFolder folder;
    OneKeyStrings strings;
    EXPECT_FALSE(LoadOneKeyStrings(folder.File("py_1key.dic"), strings));
    for (char letter = 'b'; letter <= 'z'; ++letter) {
        EXPECT_TRUE(OneKeyStringOf(strings, letter)->IsEmpty());
    }
}

// Entries are indexed from 'b', so 'z' is slot 24. 'a' and '{' (the character just past 'z') get
// null rather than a slot outside the array.
TEST(OneKeyStrings, OnlyLettersBToZHaveEntries) {
    OneKeyStrings strings;
    EXPECT_EQ(nullptr, OneKeyStringOf(strings, 'a'));
    EXPECT_EQ(nullptr, OneKeyStringOf(strings, '{'));
    EXPECT_EQ(&strings[24], OneKeyStringOf(strings, 'z'));
}

}  // namespace
