#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ServerText.h"

namespace {

struct TrimCase {
    const char* stored;
    const char* want;
};

const TrimCase kTrimCases[] = {
    {"@", " "},  // the at sign alone is one space
    {"ni@", "ni"},
    {"\xC4\xE3\xBA\xC3@", "\xC4\xE3\xBA\xC3"},  // GBK text
    {"", ""},
    {"ab", "a"},  // the last byte always goes: the server always ends with the at sign
};

TEST(ServerText, TrimDropsTheTrailingAtSign) {
    for (const TrimCase& c : kTrimCases) {
        SCOPED_TRACE(c.stored);
        char buffer[kFetchedTextSize] = {};
        std::strcpy(buffer, c.stored);
        const int length = TrimServerText(buffer, std::strlen(c.stored), sizeof buffer);
        EXPECT_EQ(std::string(c.want), std::string(buffer));
        EXPECT_EQ(static_cast<int>(std::strlen(c.want)), length);
    }
}

TEST(ServerText, TrimNeverWritesPastTheBuffer) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    const int length = TrimServerText(buffer, 500, sizeof buffer);
    EXPECT_EQ(6, length);  // clamped to 7 bytes, then the at sign's byte dropped
    EXPECT_EQ('\0', buffer[6]);
    EXPECT_EQ(0, TrimServerText(nullptr, 3, 8));
}

}  // namespace

namespace {

struct WholeCase {
    const char* text;
    int want;
};

const WholeCase kWholeCases[] = {
    {"ab", 2},   {"\xC4\xE3", 2}, {"a\xC4\xE3\xBA", 3},  // half a character at the end
    {"\xC4", 0}, {"", 0},
};

TEST(ServerText, WholeGbkLengthDropsAHalfCharacterAtTheEnd) {
    for (const WholeCase& c : kWholeCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.want, WholeGbkLength(c.text, static_cast<int>(std::strlen(c.text))));
    }
}

}  // namespace
