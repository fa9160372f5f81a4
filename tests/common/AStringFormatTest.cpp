// AString::Format: the library's own conversions, output sized for any argument, arguments
// that point into the string being formatted.
#include "AString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Gives the C library's own rendering of one pointer, through snprintf into a 64-byte buffer, so
// the %p test compares with whatever text the platform prints instead of a fixed string.
std::string CFormatted(const char* format, const void* pointer) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, pointer);
    return buffer;
}

}  // namespace

// Each case builds its string in a capture-less lambda, which converts to the plain function
// pointer the table holds; the expected text records how Format treats each directive, including
// those after which it copies the rest of the format unchanged.
TEST(AStringFormat, ConversionsOfTheLibraryParser) {
    struct Case {
        const char* what;
        AString (*format)();
        const char* want;
    };
    const Case cases[] = {
        {"width of s ignored, precision cuts",
         [] {
             AString s;
             // Width 5 leaves "ab" unpadded while precision 2 cuts "xyz" to "xy", and %% gives one
             // percent sign.
             s.Format("%5s|%.2s|%d%%", "ab", "xyz", 7);
             return s;
         },
         "ab|xy|7%"},
        {"S stops, rest literal",
         [] {
             AString s;
             // Nothing after %S is converted: "b%dc" is copied as it stands and the argument 1 is
             // never read.
             s.Format("a%Sb%dc", 1);
             return s;
         },
         "ab%dc"},
        {"n stops too",
         [] {
             AString s;
             s.Format("a%nb%s", 1);
             return s;
         },
         "ab%s"},
        {"format ends inside a conversion directive",
         [] {
             AString s;
             // A format ending after "%-" drops the unfinished directive and keeps only "x".
             s.Format("x%-");
             return s;
         },
         "x"},
        {"unknown conversion gives itself",
         [] {
             AString s;
             // The unknown y gives the letter alone, without its flag or width, and consumes no
             // argument, so 3 still reaches %d.
             s.Format("%-5y|%d", 3);
             return s;
         },
         "y|3"},
        {"integers",
         [] {
             AString s;
             // -1 read by %u prints as 4294967295, the 32-bit unsigned value; 255 gives ff and FF,
             // 8 is octal 10 and %05d zero-pads 42 to five places.
             s.Format("%d %i %u %x %X %o %05d", -3, 4, -1, 255, 255, 8, 42);
             return s;
         },
         "-3 4 4294967295 ff FF 10 00042"},
        {"char",
         [] {
             AString s;
             // %3c right-aligns b in three places, with two spaces before it.
             s.Format("[%c%3c]", 'a', 'b');
             return s;
         },
         "[a  b]"},
        {"wide char, then the arguments after it",
         [] {
             AString s;
             // 中 (U+4E2D) is D6D0 in GBK; the value taken is one argument, so %s still
             // reads its own.
             s.Format("%C%C|%s|%C", 0x4E2D, 'A', "rest", 0);
             return s;
         },
         "\xD6\xD0"
         "A|rest|"},
        {"floating",
         [] {
             AString s;
             s.Format("%.2f %5.1f %g %.1e", 3.14159, 2.5, 0.5, 1500.0);
             return s;
         },
         "3.14   2.5 0.5 1.5e+03"},
        {"long and long long",
         [] {
             AString s;
             // -6LL << 40 is -6 times 1099511627776, which is -6597069766656, a value that
             // survives only a 64-bit read.
             s.Format("%ld %lld %lu", -5L, -6LL << 40, 7UL);
             return s;
         },
         "-5 -6597069766656 7"},
        {"star takes no argument",
         [] {
             AString s;
             // The star reads no width, so 5 goes to %d and "z" to %s.
             s.Format("%*d|%s", 5, "z");
             return s;
         },
         "5|z"},
        {"null text",
         [] {
             AString s;
             s.Format("<%s>", static_cast<const char*>(nullptr));
             return s;
         },
         "<(null)>"},
        {"null string pointer",
         [] {
             AString s;
             // %! takes a pointer to an AString; a null pointer adds nothing, unlike the "(null)"
             // of a null %s.
             s.Format("<%!>", static_cast<const AString*>(nullptr));
             return s;
         },
         "<>"},
        {"string by pointer",
         [] {
             AString s;
             const AString arg("mid");
             s.Format("<%!>", &arg);
             return s;
         },
         "<mid>"},
        {"precision beyond the text",
         [] {
             AString s;
             s.Format("%.9s|", "ab");
             return s;
         },
         "ab|"},
        {"no conversions",
         [] {
             AString s("old");
             s.Format("plain");
             return s;
         },
         "plain"},
        {"null format",
         [] {
             AString s("old");
             // A null format still clears the old text.
             s.Format(nullptr);
             return s;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.want, c.format());
    }
}

// Long arguments and large widths or precisions must come out whole, so the result is sized for
// them rather than for a fixed buffer.
TEST(AStringFormat, OutputIsSizedForLongArgumentsAndWidths) {
    const std::string longText(5000, 'w');
    AString s;
    s.Format("[%s]", longText.c_str());
    EXPECT_EQ("[" + longText + "]", std::string(s.GetString()));

    // A width of 300 right-aligns "1" after 299 spaces.
    s.Format("%300d", 1);
    EXPECT_EQ(std::string(299, ' ') + "1", std::string(s.GetString()));
    // "1." plus 400 decimals is 402 bytes.
    s.Format("%.400f", 1.0);
    EXPECT_EQ(402, s.GetLength());
    s.Format("%-100c|", 'k');
    EXPECT_EQ(std::string("k") + std::string(99, ' ') + "|", std::string(s.GetString()));
    // The three bytes of "0.5" are padded out to width 2000.
    s.Format("%2000.1f", 0.5);
    EXPECT_EQ(2000, s.GetLength());
}

TEST(AStringFormat, PointerTakesAPointerSizedArgument) {
    // A value that needs all 64 bits on a 64-bit build: reading 32 bits would drop half.
    const uintptr_t bits =
        sizeof(void*) == 8 ? static_cast<uintptr_t>(0x12345678ABCDEF01ull) : 0x12345678u;
    const void* pointer = reinterpret_cast<const void*>(bits);
    AString s;
    // The "|42|end" after the pointer checks that %d and %s still read their own arguments once %p
    // has taken a pointer-sized one.
    s.Format("%p|%d|%s", pointer, 42, "end");
    EXPECT_EQ(CFormatted("%p", pointer) + "|42|end", std::string(s.GetString()));
}

TEST(AStringFormat, ArgumentsMayPointIntoTheStringItself) {
    AString s("hello");
    // Both arguments point into the text being replaced; the expected "hello hello!" shows they
    // are read before the old text goes.
    s.Format("%s %s!", s.GetString(), s.GetString());
    EXPECT_EQ("hello hello!", s);

    AString self("abc");
    self.Format("[%!|%!]", &self, &self);
    EXPECT_EQ("[abc|abc]", self);

    AString big(std::string(300, 'b').c_str());  // a block Format could reuse or release
    // The 300 bytes plus "!" must come from the original text even though the result needs a
    // larger block.
    big.Format("%s%s", big.GetString(), "!");
    EXPECT_EQ(std::string(300, 'b') + "!", std::string(big.GetString()));
}

// One wide AString argument makes the whole result wide: "a", U+4E2D, "b" and "5" as four 16-bit
// units, with the narrow parts widened.
TEST(AStringFormat, WideArgumentMakesTheResultWide) {
    const AString wide(u"\u4e2d", 1);
    AString s;
    s.Format("a%!b%d", &wide, 5);
    ASSERT_TRUE(s.IsWide());
    EXPECT_EQ(u"a\u4e2db5", std::u16string(s.GetWide(), s.GetLength()));
}

TEST(AStringFormat, KeepsTheStringsCodePageAndSpareFlag) {
    AString s("x");
    s.SetCodePage(950);
    s.SetSpare(3);
    // Format replaces only the text: code page 950 and spare 3 stay.
    s.Format("%d", 12);
    EXPECT_EQ("12", s);
    EXPECT_EQ(950, s.GetCodePage());
    EXPECT_EQ(3, s.GetSpare());
}
