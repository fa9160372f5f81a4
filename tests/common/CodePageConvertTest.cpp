// One table of conversion cases, run against the native iconv backend and, in the Windows
// builds, against the system's code-page functions under Wine. The cases keep to ASCII,
// GB2312 characters and characters every backend maps the same way.
#include "CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One conversion expectation; codePage is passed on as given, so the 0 and -1 cases go through the
// "no code page" path and are expected to act as GBK.
struct ConvertCase {
    const char* what;
    int codePage;
    std::string narrow;
    std::u16string wide;
};

// Each narrow string holds no zero byte, so the length 0 passed with it below lets the converters
// read up to its terminator.
const ConvertCase kRoundTrips[] = {
    {"ASCII", 936, "abc 123", u"abc 123"},
    {"GB2312", 936, "\xD6\xD0\xCE\xC4", u"\u4e2d\u6587"},
    {"mixed GBK and ASCII", 936, "a\xB0\xA1z", u"a\u554az"},
    {"GB2312 punctuation", 936, "\xA1\xA3\xA3\xAC", u"\u3002\uff0c"},
    {"no code page (0) is GBK", 0, "\xD6\xD0", u"\u4e2d"},
    {"no code page (-1) is GBK", -1, "\xCE\xC4", u"\u6587"},
    {"Big5", 950, "\xA4\xA4\xA4\xE5", u"\u4e2d\u6587"},
    {"Shift-JIS", 932, "\x82\xA0", u"\u3042"},
    {"Korean", 949, "\xB0\xA1", u"\uac00"},
    {"Western", 1252, "caf\xE9", u"caf\u00e9"},
};

std::u16string Utf16Units(const AString& s) {
    return std::u16string(s.GetWide(), static_cast<size_t>(s.GetByteLength() / 2));
}

}  // namespace

// Each case goes narrow to wide, wide to narrow, through the AString overload and through
// GbkToWideString; outputs start as "old text", so leftover text in a result would make the
// comparison fail.
TEST(CodePageConvert, NarrowToWideAndBack) {
    for (const ConvertCase& c : kRoundTrips) {
        SCOPED_TRACE(c.what);
        AString wide("old text");
        ASSERT_EQ(1, MultiByteToWide(c.narrow.c_str(), 0, wide, c.codePage));
        EXPECT_TRUE(wide.IsWide());
        EXPECT_EQ(c.wide, Utf16Units(wide));
        // The wide result must end in a zero unit just past its length and carry code page 0.
        EXPECT_EQ(0, wide.GetWide()[wide.GetLength()]);
        EXPECT_EQ(0, wide.GetCodePage());

        AString narrow("old text");
        ASSERT_EQ(
            1, WideToMultiByte(c.wide.data(), static_cast<int>(c.wide.size()), narrow, c.codePage));
        EXPECT_FALSE(narrow.IsWide());
        EXPECT_EQ(c.narrow, narrow.GetString());

        AString viaString;
        ASSERT_EQ(1, WideToCodePageString(wide, viaString, c.codePage));
        EXPECT_EQ(c.narrow, viaString.GetString());
        // GbkToWideString gets -1 for both the 0 and the -1 cases, so they reach the same default.
        EXPECT_EQ(c.wide, GbkToWideString(c.narrow.c_str(), 0, c.codePage > 0 ? c.codePage : -1));
    }
}

TEST(CodePageConvert, StringConvertsInPlace) {
    for (const ConvertCase& c : kRoundTrips) {
        SCOPED_TRACE(c.what);
        AString s(c.narrow.c_str());
        AString keep(s);
        // ToWide takes -1 and ToNarrow takes 936 for the cases without a code page; a second call
        // in a direction the string is already in returns 0.
        EXPECT_EQ(1, s.ToWide(c.codePage > 0 ? c.codePage : -1));
        EXPECT_EQ(c.wide, Utf16Units(s));
        EXPECT_EQ(0, s.ToWide()) << "already wide";
        EXPECT_EQ(1, s.ToNarrow(c.codePage > 0 ? c.codePage : 936));
        EXPECT_EQ(c.narrow, s.GetString());
        EXPECT_EQ(0, s.ToNarrow()) << "already narrow";
        // keep was built from s before the conversions and still holds the narrow text, so
        // converting s in place leaves it untouched.
        EXPECT_EQ(c.narrow, keep.GetString());
    }
}

// An unknown code page or empty input returns 0 and empties the output rather than keeping what it
// held; failed in-place conversions empty the string as well.
TEST(CodePageConvert, FailedConversionsReportFailureAndLeaveNoOldText) {
    const int kUnknownCodePage = 12345;
    AString out("old text");
    EXPECT_EQ(0, MultiByteToWide("abc", 0, out, kUnknownCodePage));
    EXPECT_TRUE(out.IsEmpty());
    out = "old text";
    EXPECT_EQ(0, MultiByteToWide("", 0, out, 936));
    EXPECT_TRUE(out.IsEmpty());
    out = "old text";
    EXPECT_EQ(0, WideToMultiByte(u"abc", 3, out, kUnknownCodePage));
    EXPECT_TRUE(out.IsEmpty());
    out = "old text";
    EXPECT_EQ(0, WideToMultiByte(u"", 0, out, 936));
    EXPECT_TRUE(out.IsEmpty());

    AString s("abc");
    EXPECT_EQ(0, s.ToWide(kUnknownCodePage));
    EXPECT_TRUE(s.IsEmpty());
    AString w(u"abc", 3);
    EXPECT_EQ(0, w.ToNarrow(kUnknownCodePage));
    EXPECT_TRUE(w.IsEmpty());
    EXPECT_TRUE(GbkToWideString("abc", 0, kUnknownCodePage).empty());
    EXPECT_TRUE(GbkToWideCString("", 0).empty());
}

TEST(CodePageConvert, SingleCharacters) {
    struct Case {
        char16_t unit;
        const char* gbk;
        // pairKey holds the lead byte in its low eight bits: B0 A1 gives 0xA1B0; a single ASCII
        // byte is its own value.
        uint16_t pairKey;
    };
    const Case cases[] = {
        {u'\u554a', "\xB0\xA1", 0xA1B0},
        {u'\u4e2d', "\xD6\xD0", 0xD0D6},
        {u'\u3002', "\xA1\xA3", 0xA3A1},
        {u'a', "a", 0x0061},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unit));
        EXPECT_EQ(c.pairKey, WideCharToGbk(c.unit));
        EXPECT_EQ(c.unit, GbkToWideChar(c.gbk));
    }
    EXPECT_EQ(0, WideCharToGbk(u'\u0e01')) << "a Thai letter has no GBK form";
    EXPECT_EQ(u'?', WideCharToGbk(u'?'));
    // Length 0 reads to the terminator; length 2 stops after the first two-byte character.
    EXPECT_EQ(u"\u4e2d\u6587", GbkToWideCString("\xD6\xD0\xCE\xC4", 0));
    EXPECT_EQ(u"\u4e2d", GbkToWideCString("\xD6\xD0\xCE\xC4", 2));
}

// ToNarrow with no code page picks one from the characters: kana gives Shift-JIS, hangul Korean,
// anything else GBK; a code page set on the string overrides the choice.
TEST(CodePageConvert, StringChoosesItsCodePage) {
    struct Case {
        std::u16string wide;
        std::string narrow;
    };
    const Case cases[] = {
        {u"\u3042", "\x82\xA0"},    // kana: Shift-JIS
        {u"\uac00", "\xB0\xA1"},    // hangul: Korean
        {u"a\u4e2d", "a\xD6\xD0"},  // ideograph: GBK
        {u"abc", "abc"},            // nothing decisive: GBK
    };
    for (const Case& c : cases) {
        AString s(c.wide.data(), static_cast<int>(c.wide.size()));
        EXPECT_EQ(1, s.ToNarrow());
        EXPECT_EQ(c.narrow, s.GetString());
    }
    AString tagged(u"\u4e2d", 1);
    tagged.SetCodePage(950);
    tagged.ToNarrow();
    EXPECT_EQ("\xA4\xA4", tagged);

    // ToWide with no code page reads GBK, so B0 A1 gives U+554A although the same bytes are Korean
    // U+AC00 in kRoundTrips.
    AString gbk("\xB0\xA1\xB0\xA1");  // read as pairs of bytes these would look like hangul
    gbk.ToWide();
    EXPECT_EQ(u"\u554a\u554a", Utf16Units(gbk));
}

// The five units "ab\0cd" narrow to length 2, since the result ends at the first zero.
TEST(CodePageConvert, NarrowTextStopsAtItsFirstZeroByte) {
    AString s(u"ab\0cd", 5);
    ASSERT_EQ(1, s.ToNarrow(936));
    EXPECT_EQ(2, s.GetLength());
    EXPECT_EQ("ab", s);
}
