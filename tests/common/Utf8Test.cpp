/*
 * Checks that DecodeUtf8ToUtf16 turns one- to four-byte UTF-8 forms into UTF-16, writing code
 * points above the 16-bit range as surrogate pairs. It also pins how bad input is read: a form cut
 * off at the end is dropped, a byte that starts no valid form becomes the code unit of its own
 * value, and a lead byte without its continuations leaves the next byte to be read afresh.
 */
#include <gtest/gtest.h>

#include "AString.h"
#include "Utf8.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u16string want;
};

TEST(Utf8, DecodesOneToFourByteFormsAndBadSequences) {
    const Utf8Case cases[] = {
        {"ASCII", "ab", u"ab"},
        {"two bytes", "\xC3\xA9", u"\u00E9"},
        {"three bytes", "\xE4\xB8\xAD", u"\u4E2D"},
        {"four bytes: surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"four bytes, last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"mixed", "a\xE4\xB8\xAD\xF0\xA0\x80\x80z", u"a\u4E2D\U00020000z"},
        {"cut off two-byte form", "ab\xC3", u"ab"},
        {"cut off four-byte form", "a\xF0\x9F\x98", u"a"},
        {"stray continuation byte", "a\x80z", u"a\u0080z"},
        {"lead without continuation keeps the next letter",
         "\xE4"
         "A\xE4\xB8\xAD",
         u"\u00E4A\u4E2D"},
        {"beyond the last code point", "\xF5\x80\x80\x80",
         std::u16string{u'\u00F5', u'\u0080', u'\u0080', u'\u0080'}},
        {"F8 starts nothing", "\xF8z", u"\u00F8z"},
        {"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"empty", "", u""},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is passed explicitly so that the case with a NUL inside is decoded in full
        // instead of ending at the zero byte.
        EXPECT_EQ(c.want, DecodeUtf8ToUtf16(c.bytes.data(), c.bytes.size()));
    }
}

}  // namespace

namespace {

TEST(Utf8, Utf8ToUtf16GivesLittleEndianBytesAsAPlainString) {
    const AString zhong("\xE4\xB8\xAD");
    const AString plain = Utf8ToUtf16(zhong, false);
    EXPECT_FALSE(plain.IsWide());
    ASSERT_EQ(2, plain.GetByteLength());
    // 中 is U+4E2D, so the low byte 2D comes first.
    EXPECT_EQ(std::string("\x2D\x4E", 2), std::string(plain.GetString(), 2));

    const AString terminated = Utf8ToUtf16(zhong, true);
    ASSERT_EQ(4, terminated.GetByteLength());
    // Passing true appends one zero code unit, which is two more bytes.
    EXPECT_EQ(std::string("\x2D\x4E\0\0", 4), std::string(terminated.GetString(), 4));

    const AString pair = Utf8ToUtf16(AString("\xF0\x9F\x98\x80"), false);
    ASSERT_EQ(4, pair.GetByteLength());
    // U+1F600 is the pair D83D DE00, and each unit is written low byte first.
    EXPECT_EQ(std::string("\x3D\xD8\x00\xDE", 4), std::string(pair.GetString(), 4));

    EXPECT_EQ(0, Utf8ToUtf16(AString(""), false).GetByteLength());
}

}  // namespace
