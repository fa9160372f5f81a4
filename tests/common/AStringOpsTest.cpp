// AString searching, substrings and in-place edits, in bytes, units and (for strings tagged
// with a double-byte code page) characters.
#include "AString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "a", one GBK character, "b": three characters in four bytes.
constexpr const char* kMixedGbk =
    "a\xB0\xA1"
    "b";

// Copies the text and tags it with a code page; the tests below show that a tag of 936 makes
// positions and counts go by characters instead of bytes.
AString Tagged(const char* text, int codePage) {
    AString s(text);
    s.SetCodePage(codePage);
    return s;
}

// Takes GetByteLength bytes, so a zero byte inside the text, or wide text, is compared in full
// rather than cut at the first zero.
std::string Bytes(const AString& s) {
    return std::string(s.GetString(), static_cast<size_t>(s.GetByteLength()));
}

// Half the byte length is the number of UTF-16 units; meant for wide strings.
std::u16string Units(const AString& s) {
    return std::u16string(s.GetWide(), static_cast<size_t>(s.GetByteLength() / 2));
}

}  // namespace

// Each case holds the value computed when the table is built, next to the expected position.
TEST(AStringFind, PositionsCountBytesUnitsOrCharacters) {
    struct Case {
        const char* what;
        int found;
        int want;
    };
    const AString abc("abc");
    const AString wide(u"abc", 3);
    const AString gbk = Tagged(kMixedGbk, 936);
    // The same bytes untagged, where positions count bytes: 'b' is at byte 3 here but at character
    // 2 in gbk.
    const AString plainGbk(kMixedGbk);
    // A negative start acts as 0, and a start past the end finds nothing. In "\xB0\x61" tagged 936
    // the 0x61 is the trail byte of one character, so Find('a') gives -1. In wide text a narrow
    // needle or byte is found at its unit index: 'c' in u"abc" at 2.
    const Case cases[] = {
        {"byte b in abc", abc.Find('b'), 1},
        {"byte b from 2", abc.Find('b', 2), -1},
        {"negative start", abc.Find('a', -4), 0},
        {"text c from 5", abc.Find("c", 5), -1},
        {"text bc", abc.Find("bc"), 1},
        {"string bc", abc.Find(AString("bc")), 1},
        {"wide needle at the last unit", wide.Find(AString(u"c", 1)), 2},
        {"narrow needle in wide text", wide.Find(AString("bc")), 1},
        {"byte in wide text", wide.Find('c'), 2},
        {"byte after a GBK character (characters)", gbk.Find('b'), 2},
        {"byte after a GBK character (bytes)", plainGbk.Find('b'), 3},
        {"a GBK trail byte is no one-byte character", Tagged("\xB0\x61", 936).Find('a'), -1},
        {"string after a GBK character (characters)", gbk.Find(AString("b")), 2},
        {"one of a set", abc.FindOneOf("xc"), 2},
        {"none of a set", abc.FindOneOf("xyz"), -1},
        {"stub", abc.FindStub("a", 0), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.want, c.found);
    }
}

// FindDbcsChar looks for a two-byte pair only where a character starts, and FindWideUnit only at
// even byte offsets; the strings here are untagged.
TEST(AStringFind, DoubleByteCharactersAndWideUnits) {
    struct Case {
        const char* what;
        const char* text;
        const char* pair;
        int dbcs;
        int unit;
    };
    // In "\xC4\xB0\xA1\x41", C4 B0 make one character and A1 41 the next, so the B0 A1 bytes
    // straddle the boundary and do not match; a lone lead byte at the end cannot match a pair
    // either. In "abcd", "cd" is found at byte offset 2, while "bc" at odd offset 1 is not.
    const Case cases[] = {
        {"pair after ASCII", "x\xB0\xA1", "\xB0\xA1", 1, -1},
        {"pair straddling two characters is skipped", "\xC4\xB0\xA1\x41", "\xB0\xA1", -1, -1},
        {"lone lead byte at the end", "ab\xB0", "\xB0\xA1", -1, -1},
        {"unit at an even offset", "abcd", "cd", -1, 2},
        {"unit only at an odd offset", "abcd", "bc", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AString s(c.text);
        EXPECT_EQ(c.dbcs, s.FindDbcsChar(c.pair));
        EXPECT_EQ(c.unit, s.FindWideUnit(c.pair));
    }
}

// Out-of-range starts and counts clamp to the string: Mid(-2, 3) starts at 0 and gives "abc", and
// Mid(4, 99) stops at the end.
TEST(AStringSubstring, LeftMidRight) {
    const AString s("abcdef");
    struct Case {
        const char* what;
        AString got;
        const char* want;
    };
    const Case cases[] = {
        {"Left(2)", s.Left(2), "ab"},       {"Mid(2, 3)", s.Mid(2, 3), "cde"},
        {"Mid(4)", s.Mid(4), "ef"},         {"Right(2)", s.Right(2), "ef"},
        {"Mid(6, 1)", s.Mid(6, 1), ""},     {"Mid(-2, 3)", s.Mid(-2, 3), "abc"},
        {"Mid(1, 0)", s.Mid(1, 0), ""},     {"Right(0)", s.Right(0), ""},
        {"Mid(4, 99)", s.Mid(4, 99), "ef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.want, c.got);
        // Every empty result must be the one shared empty string, not a new block.
        if (!*c.want) {
            EXPECT_TRUE(c.got.IsSharedEmpty());
        }
    }
    // A substring covering the whole string returns the same block rather than a copy.
    EXPECT_EQ(s.GetString(), s.Right(10).GetString()) << "the whole string is shared";
    EXPECT_EQ(s.GetString(), s.Mid(0, 6).GetString());
}

// On a string tagged 936, Mid, Left and Right count characters: Mid(1, 1) is the two-byte
// character and keeps the tag, and Right(2) takes those two bytes plus "b".
TEST(AStringSubstring, CarriesFlagsAndCountsCharactersOrUnits) {
    const AString gbk = Tagged(kMixedGbk, 936);
    EXPECT_EQ("\xB0\xA1", gbk.Mid(1, 1));
    EXPECT_EQ(936, gbk.Mid(1, 1).GetCodePage());
    EXPECT_EQ(
        "\xB0\xA1"
        "b",
        gbk.Right(2));
    EXPECT_EQ("a\xB0\xA1", gbk.Left(2));

    const AString wide(u"abcdef", 6);
    // Wide substrings count 16-bit units, stay wide and end with a 16-bit zero after the third
    // unit.
    EXPECT_EQ(u"cde", Units(wide.Mid(2, 3)));
    EXPECT_TRUE(wide.Mid(2, 3).IsWide());
    EXPECT_EQ(u"ef", Units(wide.Right(2)));
    EXPECT_EQ(0, wide.Mid(2, 3).GetWide()[3]);
}

// SpanExcluding cuts this string at the first ',' and also returns the cut text; the copy made
// before still holds "a,b", so the shared block is copied first.
TEST(AStringSubstring, SpanExcludingCutsTheStringItself) {
    AString s("a,b");
    AString copy(s);
    const AString span = s.SpanExcluding(",");
    EXPECT_EQ("a", span);
    EXPECT_EQ("a", s);
    EXPECT_EQ("a,b", copy);
    AString leading(",x");
    // A leading delimiter leaves nothing, and no delimiter leaves the whole text.
    EXPECT_TRUE(leading.SpanExcluding(",").IsEmpty());
    AString none("xyz");
    EXPECT_EQ("xyz", none.SpanExcluding(","));
}

// Insert and Delete return the new length, in bytes for narrow text, so the tagged GBK insert
// returns 5 for four characters in five bytes. Positions past the end clamp to the end and
// negative ones to 0. On tagged text positions count characters, so Insert(2) lands after the GBK
// character and Delete(1, 1) removes both of its bytes.
TEST(AStringEdit, InsertAndDelete) {
    struct Case {
        const char* what;
        AString (*edit)(int* result);
        std::string want;
        int result;
    };
    const Case cases[] = {
        {"insert text past the end",
         [](int* r) {
             AString s("ab");
             *r = s.Insert(10, "xy");
             return s;
         },
         "abxy", 4},
        {"insert byte inside",
         [](int* r) {
             AString s("ab");
             *r = s.Insert(1, 'x');
             return s;
         },
         "axb", 3},
        {"insert byte at a negative position",
         [](int* r) {
             AString s("ab");
             *r = s.Insert(-3, 'x');
             return s;
         },
         "xab", 3},
        {"insert empty text",
         [](int* r) {
             AString s("ab");
             *r = s.Insert(1, "");
             return s;
         },
         "ab", 2},
        {"insert counted bytes",
         [](int* r) {
             AString s("ab");
             *r = s.Insert(1, "xyz", 2);
             return s;
         },
         "axyb", 4},
        {"insert after a GBK character",
         [](int* r) {
             AString s = Tagged(kMixedGbk, 936);
             *r = s.Insert(2, "-");
             return s;
         },
         "a\xB0\xA1-b", 5},
        {"delete bytes",
         [](int* r) {
             AString s("abcde");
             *r = s.Delete(1, 2);
             return s;
         },
         "ade", 3},
        {"delete past the end",
         [](int* r) {
             AString s("abcde");
             *r = s.Delete(3, 10);
             return s;
         },
         "abc", 3},
        {"delete at the end",
         [](int* r) {
             AString s("abcde");
             *r = s.Delete(5, 1);
             return s;
         },
         "abcde", 5},
        {"delete nothing",
         [](int* r) {
             AString s("abcde");
             *r = s.Delete(1, 0);
             return s;
         },
         "abcde", 5},
        {"delete a GBK character",
         [](int* r) {
             AString s = Tagged(kMixedGbk, 936);
             *r = s.Delete(1, 1);
             return s;
         },
         "ab", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The value -99 shows when an edit never wrote its result.
        int result = -99;
        const AString s = c.edit(&result);
        EXPECT_EQ(c.want, Bytes(s));
        EXPECT_EQ(c.result, result);
    }
}

// In wide text Delete and Insert count units: deleting two of five units leaves 6 bytes, the
// narrow "xy" is widened, and the returned length 5 is in units.
TEST(AStringEdit, WideInsertAndDeleteWorkInUnits) {
    AString s(u"abcde", 5);
    s.Delete(1, 2);
    EXPECT_EQ(u"ade", Units(s));
    EXPECT_EQ(6, s.GetByteLength());
    EXPECT_EQ(5, s.Insert(1, "xy"));
    EXPECT_EQ(u"axyde", Units(s));
    EXPECT_EQ(0, s.GetWide()[5]);
    // Narrow text plus a wide string gives a wide result.
    const AString joined = "<" + AString(u"z", 1);
    EXPECT_EQ(u"<z", Units(joined));
}

TEST(AStringEdit, ReplaceAndRemove) {
    struct Case {
        const char* text;
        const char* find;
        const char* repl;
        const char* want;
        int count;
    };
    // Replace scans left to right without overlap, so "aaa" with "aa" gives "ba" and one
    // replacement; a search text that is empty, longer than the string or absent replaces nothing
    // and returns 0.
    const Case cases[] = {
        {"ababa", "ab", "x", "xxa", 2},  {"aaa", "aa", "b", "ba", 1},
        {"abc", "b", "XYZ", "aXYZc", 1}, {"abc", "", "x", "abc", 0},
        {"abc", "abcd", "x", "abc", 0},  {"abc", "q", "x", "abc", 0},
        {"abab", "ab", "", "", 2},       {"xaby", "ab", "cd", "xcdy", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << ": " << c.find << " -> " << c.repl);
        AString s(c.text);
        AString copy(s);
        EXPECT_EQ(c.count, s.Replace(c.find, c.repl));
        EXPECT_EQ(c.want, s);
        // The copy that shared the block before the edit keeps the old text.
        EXPECT_EQ(c.text, copy);
    }
    AString bytes("banana");
    // Remove returns the number of bytes removed, and Replace of a byte returns the number
    // replaced.
    EXPECT_EQ(3, bytes.Remove('a'));
    EXPECT_EQ("bnn", bytes);
    EXPECT_EQ(2, bytes.Replace('n', 'm'));
    EXPECT_EQ("bmm", bytes);
}

TEST(AStringEdit, ReplaceWithTextFromTheStringItself) {
    AString s("abcabc");
    // The replacement points into the string being edited; each b becomes the whole original
    // "abcabc", giving "a", "abcabc", "ca", "abcabc", "c".
    s.Replace("b", s.GetString());
    EXPECT_EQ(
        "aabcabcca"
        "abcabcc",
        s);
}

TEST(AStringEdit, ReplaceAtCharBoundariesOnlyAtEvenOffsets) {
    struct Case {
        const char* text;
        const char* want;
        int count;
    };
    const Case cases[] = {
        {"\xB0\xA1\xB0\xA1", "\xC4\xE3\xC4\xE3", 2},
        {"x\xB0\xA1y", "x\xB0\xA1y", 0},  // the sequence lies at odd offset 1
    };
    // Only matches starting at an even byte offset are replaced; in the first text both pairs lie
    // at offsets 0 and 2.
    for (const Case& c : cases) {
        AString s(c.text);
        EXPECT_EQ(c.count, s.ReplaceAtCharBoundaries("\xB0\xA1", "\xC4\xE3", 2));
        EXPECT_EQ(c.want, s);
    }
}

// TrimLeft returns how many bytes it removed; without a set it removes spaces, tabs, CR and LF,
// and a given set replaces that default.
TEST(AStringEdit, TrimAndCase) {
    AString spaces("  ");
    EXPECT_EQ(2, spaces.TrimLeft());
    EXPECT_TRUE(spaces.IsEmpty());
    AString tail("ab \r\n");
    tail.TrimRight();
    EXPECT_EQ("ab", tail);
    AString lead("\t xy ");
    EXPECT_EQ(2, lead.TrimLeft());
    EXPECT_EQ("xy ", lead);
    AString custom("--x--");
    custom.TrimRight("-");
    EXPECT_EQ(2, custom.TrimLeft("-"));
    EXPECT_EQ("x", custom);
    AString none("x ");
    EXPECT_EQ(0, none.TrimLeft());

    // Case changes step over double-byte pairs even without a code page: the 0x61 after lead byte
    // 0xB0 stays lowercase, while the following Z is lowered.
    AString mixed("ab\xB0\x61Z");  // a GBK character whose trail byte is the letter a
    mixed.MakeUpper();
    EXPECT_EQ("AB\xB0\x61Z", mixed);
    mixed.MakeLower();
    EXPECT_EQ("ab\xB0\x61z", mixed);
    // The unit U+6161 is left alone while a is raised.
    AString wide(u"a\u6161", 2);  // a unit whose bytes both read as 'a'
    wide.MakeUpper();
    EXPECT_EQ(u"A\u6161", Units(wide));
}

// Equality compares the bytes and their count alone: the code page is ignored, a wide "a" (two
// bytes) differs from a narrow one, and the counted "a\0b" differs from "a".
TEST(AStringCompare, EqualityIsByBytesOnly) {
    EXPECT_TRUE(Tagged("ab", 936) == Tagged("ab", -1));
    EXPECT_FALSE(AString(u"a", 1) == AString("a"));
    EXPECT_TRUE(AString("ab") == "ab");
    EXPECT_TRUE("ab" == AString("ab"));
    EXPECT_FALSE(AString("ab") == "abc");
    EXPECT_FALSE(AString(3, "a\0b") == "a") << "bytes after a zero count too";
    EXPECT_TRUE(AString() == "");
}

// A string plus raw text gives code page -1, while a string plus a string, or raw text plus a
// string, keeps 950.
TEST(AStringConcat, CodePageAndWideRules) {
    const AString big5 = Tagged("ab", 950);
    EXPECT_EQ(-1, (big5 + "cd").GetCodePage());
    EXPECT_EQ(950, (big5 + AString("cd")).GetCodePage());
    EXPECT_EQ(950, ("cd" + big5).GetCodePage());
    EXPECT_EQ("abcd", big5 + "cd");
    EXPECT_EQ("cdab", "cd" + big5);

    const AString wide(u"ab", 2);
    // When either side is wide the result is wide, with the narrow side widened.
    EXPECT_EQ(u"abcd", Units(wide + "cd"));
    EXPECT_EQ(u"cdab", Units("cd" + wide));
    EXPECT_EQ(u"abab", Units(wide + wide));
    EXPECT_EQ(u"cdab", Units(AString("cd") + wide));
    EXPECT_EQ(u"abcd", Units(wide + AString("cd")));
    // An empty sum is the shared empty string.
    EXPECT_TRUE((AString() + "").IsSharedEmpty());
}
