#include <gtest/gtest.h>

#include <string>

#include "ExchangeSection.h"

namespace {

// Section data as the profile functions hand it over: lines closed by NULs, a double NUL last.
std::string SectionData(std::initializer_list<const char*> lines) {
    std::string data;
    for (const char* line : lines) {
        data += line;
        data += '\0';
    }
    data += '\0';
    return data;
}

struct ProfileIntCase {
    const char* line;
    int want;  // read with the fallback 7
};

// What a profile read of "Enlen" gives for each form of its line.
const ProfileIntCase kProfileIntCases[] = {
    {"Enlen=12", 12},
    {"enlen=3", 3},          // keys without regard to case
    {"  Enlen  =  5  ", 5},  // blanks around key and value
    {"Enlen=", 7},           // an empty value reads as missing
    {"Enlen=-4", -4},
    {"Enlen=+9", 9},
    {"Enlen=3@", 3},          // the digits at the start count
    {"Enlen=abc", 0},         // no digits: 0, not the fallback
    {"Enlen=4294967297", 1},  // wraps to 32 bits
    {"Enlen=0x1F", 31},       // a base prefix, as the profile functions read it
    {"Enlenx=3", 7},          // another key
    {"Enlen", 7},             // a line without a value
};

TEST(ExchangeSection, ReadsANumberAsTheProfileReadDoes) {
    for (const ProfileIntCase& c : kProfileIntCases) {
        SCOPED_TRACE(c.line);
        const std::string data = SectionData({"hwndMain=66", c.line, "RetVal=1"});
        EXPECT_EQ(c.want, ExchangeSection::Parse(data.data(), data.size()).Int("Enlen", 7));
    }
}

TEST(ExchangeSection, TheFirstLineOfAKeyCountsAndLongTextDoesNotHideLaterKeys) {
    const std::string text(3000, 'x');
    const std::string str = "str=" + text + "@";
    const std::string data = SectionData({"Emit=1", str.c_str(), "Emit=0", "InputMode=0"});
    const ExchangeSection section = ExchangeSection::Parse(data.data(), data.size());
    EXPECT_EQ(1, section.Int("Emit", 5));
    EXPECT_EQ(0, section.Int("InputMode", 1));
}

TEST(ExchangeSection, NoDataOrDataWithoutItsClosingNulGivesWhatItHolds) {
    EXPECT_EQ(1, ExchangeSection::Parse(nullptr, 0).Int("InputMode", 1));
    EXPECT_EQ(1, ExchangeSection::Parse("", 0).Int("InputMode", 1));
    // A read cut at the buffer's end: the last line is taken as far as it goes.
    const char cut[] = {'E', 'n', 'l', 'e', 'n', '=', '4', '2'};
    EXPECT_EQ(42, ExchangeSection::Parse(cut, sizeof cut).Int("Enlen", 0));
}

}  // namespace
