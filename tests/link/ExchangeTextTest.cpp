#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ExchangeText.h"

namespace {

struct MarkCase {
    const char* text;
    int length;
    const char* want;
};

const MarkCase kMarkCases[] = {
    {"ni", 2, "ni@"},
    {" ", 1, " @"},  // a lone space survives the profile functions' trimming
    {"\xC4\xE3\xBA\xC3", 4, "\xC4\xE3\xBA\xC3@"},
    {"", 0, "@"},
    {"abc", 2, "ab@"},  // only the given bytes
    {"abc", -1, "@"},
    {"a\nhwndMain=1", 12, "a@"},  // a line break would start a key of its own
    {"a\rb", 3, "a@"},
};

TEST(ExchangeText, MarkClosesTheTextWithTheAtSignOnOneLine) {
    for (const MarkCase& c : kMarkCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(std::string(c.want), MarkServerText(c.text, c.length));
    }
    EXPECT_EQ("@", MarkServerText(nullptr, 5));
}

// What the server stores, the text service reads back unchanged.
TEST(ExchangeText, TrimUndoesMark) {
    for (const char* text : {"ni", " ", "\xC4\xE3 ", "a b"}) {
        SCOPED_TRACE(text);
        std::string stored = MarkServerText(text, static_cast<int>(std::strlen(text)));
        char buffer[kFetchedTextSize] = {};
        std::memcpy(buffer, stored.data(), stored.size());
        TrimServerText(buffer, stored.size(), sizeof buffer);
        EXPECT_EQ(std::string(text), std::string(buffer));
    }
}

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

TEST(ExchangeText, TrimDropsTheTrailingAtSign) {
    for (const TrimCase& c : kTrimCases) {
        SCOPED_TRACE(c.stored);
        char buffer[kFetchedTextSize] = {};
        std::strcpy(buffer, c.stored);
        const int length = TrimServerText(buffer, std::strlen(c.stored), sizeof buffer);
        EXPECT_EQ(std::string(c.want), std::string(buffer));
        EXPECT_EQ(static_cast<int>(std::strlen(c.want)), length);
    }
}

TEST(ExchangeText, TrimNeverWritesPastTheBuffer) {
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

TEST(ExchangeText, WholeGbkLengthDropsAHalfCharacterAtTheEnd) {
    for (const WholeCase& c : kWholeCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.want, WholeGbkLength(c.text, static_cast<int>(std::strlen(c.text))));
    }
}

}  // namespace
