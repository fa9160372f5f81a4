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
    {"\xC4\xE3\xBA\xC3", 4, "%C4%E3%BA%C3@"},  // GBK bytes travel as ASCII
    {"100%", 4, "100%25@"},
    {"a\tb", 3, "a%09b@"},
    {"", 0, "@"},
    {"abc", 2, "ab@"},  // only the given bytes
    {"abc", -1, "@"},
    {"a\nhwndMain=1", 12, "a@"},  // a line break would start a key of its own
    {"a\rb", 3, "a@"},
};

TEST(ExchangeText, MarkClosesTheTextWithTheAtSignOnOneAsciiLine) {
    for (const MarkCase& c : kMarkCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(std::string(c.want), MarkServerText(c.text, c.length));
    }
    EXPECT_EQ("@", MarkServerText(nullptr, 5));
}

// What the server stores, the text service reads back unchanged: every byte value, every
// two-byte GBK character, blanks at the ends.
TEST(ExchangeText, UnmarkUndoesMark) {
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n') {
            everyByte += static_cast<char>(byte);
        }
    }
    std::string everyGbkPair;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F) {
                everyGbkPair += static_cast<char>(lead);
                everyGbkPair += static_cast<char>(trail);
            }
        }
    }
    for (const std::string& text :
         {std::string("ni"), std::string(" "), std::string("\xC4\xE3 "), std::string("a b"),
          std::string("%41"), everyByte, everyGbkPair}) {
        SCOPED_TRACE(text.substr(0, 8));
        const std::string stored = MarkServerText(text.data(), static_cast<int>(text.size()));
        for (char c : stored) {
            EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << static_cast<int>(c);
        }
        EXPECT_EQ(text, UnmarkServerText(stored, false));
    }
}

struct UnmarkCase {
    const char* stored;
    bool isCut;
    const char* want;
};

const UnmarkCase kUnmarkCases[] = {
    {"@", false, " "},  // the at sign alone is one space
    {"ni@", false, "ni"},
    {"%C4%E3%BA%C3@", false, "\xC4\xE3\xBA\xC3"},
    {"%c4%e3@", false, "\xC4\xE3"},  // either case of hexadecimal digits
    {"", false, ""},
    {"ab", false, "a"},    // the last byte always goes: the server always ends with the at sign
    {"5%@", false, "5%"},  // a percent sign with no two digits after it stays as it is
    {"%G1@", false, "%G1"},
    // A value the reader's buffer cut: no half escape, no half character survives.
    {"a%C4%E3%BA%C", true, "a\xC4\xE3"},
    {"a%C4%E3%B", true, "a\xC4\xE3"},
    {"a%C4%E3%BA", true, "a\xC4\xE3"},
    {"a%C4%E3bc", true,
     "a\xC4\xE3"
     "b"},
};

TEST(ExchangeText, UnmarkDropsTheAtSignAndDecodes) {
    for (const UnmarkCase& c : kUnmarkCases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(std::string(c.want), UnmarkServerText(c.stored, c.isCut));
    }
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
