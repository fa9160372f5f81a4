// AString representation: blocks and capacities, sharing and copy before write, the shared
// empty string, the free lists, assignment and appending.
#include "AString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Copies the text and sets its code page.
AString TaggedAString(const char* text, int codePage) {
    AString s(text);
    s.SetCodePage(codePage);
    return s;
}

// Reads a wide string as half its byte length in 16-bit units.
std::u16string WideText(const AString& s) {
    return std::u16string(s.GetWide(), s.GetByteLength() / 2);
}

}  // namespace

// The expected capacities fit one rule: take the larger of the byte length and the requested room,
// add 16, then raise the value until capacity + 1 is a multiple of four. So "abc" gives 19; room
// 10 gives 26, raised to 27; 4 bytes give 20, raised to 23; 3 wide units are 6 bytes, giving 22,
// raised to 23.
TEST(AStringBlock, CapacityFollowsTheBlockRule) {
    struct Case {
        const char* what;
        AString made;
        int capacity;
        int length;
    };
    const Case cases[] = {
        {"3-byte text with room 10", AString("abc", 10), 27, 3},
        {"3-byte text", AString("abc"), 19, 3},
        {"4 raw bytes", AString(4, "abcd"), 23, 4},
        {"0 raw bytes, non-null", AString(0, "x"), 19, 0},
        {"room 5", AString(5), 23, 0},
        {"7 copies of a byte", AString('z', 7), 23, 7},
        {"3 wide units", AString(u"abc", 3), 23, 6},
        {"0 wide units", AString(u"", 0), 19, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.capacity, c.made.GetCapacity());
        EXPECT_EQ(c.length, c.made.GetByteLength());
        // This holds for every case: the block, capacity plus one byte, is a multiple of four.
        EXPECT_EQ(0, (c.made.GetCapacity() + 1) % 4) << "blocks are multiples of four bytes";
        // None of these, not even zero raw bytes from non-null input or zero wide units, is the
        // shared empty string.
        EXPECT_FALSE(c.made.IsSharedEmpty());
    }
}

// Every empty or null input gives the one shared empty string, narrow and with code page 0.
TEST(AStringBlock, EmptyInputsShareTheEmptyString) {
    const AString defaulted;
    const AString fromNull(static_cast<const char*>(nullptr));
    const AString fromEmptyText("");
    const AString fromNullBytes(5, nullptr);
    const AString fromNullWide(static_cast<const char16_t*>(nullptr), 3);
    for (const AString* s :
         {&defaulted, &fromNull, &fromEmptyText, &fromNullBytes, &fromNullWide}) {
        EXPECT_TRUE(s->IsSharedEmpty());
        EXPECT_EQ(defaulted.GetString(), s->GetString());
        EXPECT_FALSE(s->IsWide());
        EXPECT_EQ(0, s->GetCodePage());
    }
}

// The shared empty string keeps a reference count that rises with each holder and falls back when
// they go, but the string is never freed.
TEST(AStringBlock, SharedEmptyIsCountedButNeverFreed) {
    const AString probe;
    const int base = probe.GetRefs();
    {
        AString a, b, c;
        EXPECT_EQ(base + 3, probe.GetRefs());
    }
    EXPECT_EQ(base, probe.GetRefs());
    // A thousand rounds of Empty, copy and assignment must leave the count where it started, with
    // empty text and capacity 0.
    for (int i = 0; i < 1000; ++i) {
        AString s("x");
        s.Empty();
        AString t(s);
        AString u;
        u = t;
    }
    EXPECT_EQ(base, probe.GetRefs());
    EXPECT_STREQ("", probe.GetString());
    EXPECT_EQ(0, probe.GetCapacity());
}

// A copy shares the block (2 references) until one side is written; SetAt gives the writer its own
// block, and each is left with one reference.
TEST(AStringSharing, CopiesShareUntilOneIsWritten) {
    AString a("hello");
    AString b(a);
    EXPECT_EQ(a.GetString(), b.GetString());
    EXPECT_EQ(2, a.GetRefs());

    b.SetAt(0, 'j');
    EXPECT_NE(a.GetString(), b.GetString());
    EXPECT_EQ("hello", a);
    EXPECT_EQ("jello", b);
    EXPECT_EQ(1, a.GetRefs());
    EXPECT_EQ(1, b.GetRefs());
}

// Each edit runs on a copy of "abcab"; afterwards the original must keep its text and its code
// page of -1.
TEST(AStringSharing, EveryEditLeavesTheOtherCopyAlone) {
    struct Case {
        const char* what;
        void (*edit)(AString&);
        const char* edited;
    };
    const Case cases[] = {
        {"append", [](AString& s) { s += "!"; }, "abcab!"},
        {"append char", [](AString& s) { s.AppendChar('!'); }, "abcab!"},
        {"insert", [](AString& s) { s.Insert(1, "-"); }, "a-bcab"},
        {"delete", [](AString& s) { s.Delete(0, 2); }, "cab"},
        {"remove", [](AString& s) { s.Remove('a'); }, "bcb"},
        {"replace byte", [](AString& s) { s.Replace('b', 'B'); }, "aBcaB"},
        {"replace text", [](AString& s) { s.Replace("ab", "X"); }, "XcX"},
        {"upper", [](AString& s) { s.MakeUpper(); }, "ABCAB"},
        {"trim", [](AString& s) { s.TrimRight("b"); }, "abca"},
        {"span", [](AString& s) { s.SpanExcluding("c"); }, "ab"},
        {"code page", [](AString& s) { s.SetCodePage(950); }, "abcab"},
        {"buffer", [](AString& s) { s.GetBuffer(10)[0] = 'z'; }, "zbcab"},
        {"assign text", [](AString& s) { s = "q"; }, "q"},
        {"assign char", [](AString& s) { s = 'q'; }, "q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AString original("abcab");
        AString copy(original);
        // SetCodePage and GetBuffer count as writes too, so they also copy a shared block first.
        c.edit(copy);
        EXPECT_EQ("abcab", original);
        EXPECT_EQ(-1, original.GetCodePage());
        EXPECT_EQ(c.edited, copy);
    }
}

// CopyBeforeWrite(100) on a shared block gives a new block of capacity 103 that carries over the
// text, code page 950 and spare 7.
TEST(AStringSharing, CopyBeforeWriteKeepsTextFlagsAndRoom) {
    AString a = TaggedAString("abc", 950);
    a.SetSpare(7);
    AString b(a);
    b.CopyBeforeWrite(100);
    EXPECT_NE(a.GetString(), b.GetString());
    EXPECT_EQ(103, b.GetCapacity());
    EXPECT_EQ("abc", b);
    EXPECT_EQ(950, b.GetCodePage());
    EXPECT_EQ(7, b.GetSpare());

    AString c(a);
    c.CopyBeforeWrite(4);  // too small for the text: the text still fits
    EXPECT_GE(c.GetCapacity(), 3 + 16);
    EXPECT_EQ("abc", c);
}

// A freed 380-byte block goes on a free list for its size, and the next request in the same size
// class gets the same address back; rooms 360 and 363 both give capacity 379 by the block rule.
TEST(AStringAllocator, FreedSmallBlockIsReusedBySize) {
    const int blockSize = 380;  // capacity 379: room 360..363 bytes
    const char* first;
    {
        AString s(360);
        ASSERT_EQ(blockSize - 1, s.GetCapacity());
        first = s.GetString();
    }
    // The list for 380-byte blocks holds at least the block just freed.
    EXPECT_GE(AStringFreeListLength(blockSize), 1);
    AString again(363);
    EXPECT_EQ(first, again.GetString());
}

// "ab" gets a 20-byte block (capacity 19); room 50 falls in another size class and must not get
// that block, while "xy" does.
TEST(AStringAllocator, BlocksOfOtherSizesComeFromTheirOwnLists) {
    const char* freed20;
    {
        AString small("ab");
        freed20 = small.GetString();
    }
    AString other(50);  // a different size class must not get the 20-byte block
    EXPECT_NE(freed20, other.GetString());
    AString same("xy");
    EXPECT_EQ(freed20, same.GetString());
}

// Assigning text writes into the old block only when that block is owned and large enough, and
// then the code page becomes -1; a shared block is left to its other holder, and the new block
// keeps 936.
TEST(AStringAssign, TextIsWrittenInPlaceOnlyIntoAnOwnedBlockThatFits) {
    AString owned = TaggedAString("xy", 936);
    const char* block = owned.GetString();
    owned = "abc";
    EXPECT_EQ(block, owned.GetString());
    EXPECT_EQ(-1, owned.GetCodePage());

    AString shared = TaggedAString("xy", 936);
    AString keep(shared);
    shared = "abc";
    EXPECT_NE(keep.GetString(), shared.GetString());
    EXPECT_EQ(936, shared.GetCodePage());
    EXPECT_EQ("xy", keep);

    AString tooSmall("xy");
    // 24 bytes do not fit capacity 19, so a new block is taken.
    tooSmall = "a text longer than three";
    EXPECT_EQ("a text longer than three", tooSmall);
}

TEST(AStringAssign, TextFromInsideTheStringItself) {
    AString s("hello world");
    // Text taken from inside the string's own block must survive being written into that block.
    s = s.GetString() + 6;
    EXPECT_EQ("world", s);
    AString grow("ab");
    // keep makes grow's block shared, so the assignment takes a new block while reading from the
    // old one.
    AString keep(grow);
    grow = grow.GetString();
    EXPECT_EQ("ab", grow);
}

// Assigning empty or null text releases the block in favour of the shared empty string.
TEST(AStringAssign, EmptyTextGivesTheSharedEmptyString) {
    AString s("abc");
    s = "";
    EXPECT_TRUE(s.IsSharedEmpty());
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.IsSharedEmpty());
}

// Assigning one byte makes narrow text; starting from the shared empty string, the string gets a
// block of capacity 19.
TEST(AStringAssign, OneByteMakesNarrowText) {
    AString wide(u"ab", 2);
    wide = 'x';
    EXPECT_FALSE(wide.IsWide());
    EXPECT_EQ("x", wide);
    AString empty;
    empty = 'y';
    EXPECT_EQ(19, empty.GetCapacity());
    EXPECT_EQ("y", empty);
}

// Moving hands over the block itself; the source is left empty and can be assigned again.
TEST(AStringAssign, MoveLeavesTheSourceEmpty) {
    AString a("abc");
    const char* block = a.GetString();
    AString b(std::move(a));
    EXPECT_EQ(block, b.GetString());
    EXPECT_TRUE(a.IsEmpty());  // NOLINT: checking the moved-from state on purpose
    a = "again";
    EXPECT_EQ("again", a);
}

TEST(AStringAppend, StringToItselfDoublesIt) {
    AString s("ab");
    // Appending the string to itself reads the text before it grows: "ab" becomes "abab", with
    // length 4.
    s += s;
    EXPECT_EQ("abab", s);
    EXPECT_EQ(4, s.GetLength());
}

TEST(AStringAppend, OwnTextWhenTheBlockMustGrow) {
    // A large block goes back to the heap when replaced: reading from it after the move would
    // read freed memory (the sanitizer build catches that), so the source must be held.
    const std::string big(500, 'q');
    for (const std::string& text : {std::string("abc"), big}) {
        SCOPED_TRACE(text.size());
        AString s(text.c_str());
        // Appends, concatenates and inserts from the string's own text; for 500 bytes the block
        // must grow, so the source is read while it is still held.
        s += s.GetString();
        EXPECT_EQ(text + text, std::string(s.GetString()));
        AString t(text.c_str());
        t.ConcatInPlace(t.GetString() + 1, static_cast<int>(text.size()) - 1);
        EXPECT_EQ(text + text.substr(1), std::string(t.GetString()));
        AString w(text.c_str());
        w.Insert(0, w.GetString());
        EXPECT_EQ(text + text, std::string(w.GetString()));
    }
}

// Appending to a wide string widens narrow text and bytes, and a narrow string that receives wide
// text becomes wide. Here AppendWidened maps each byte to the unit of equal value, so 0xB0 becomes
// U+00B0.
TEST(AStringAppend, WideAndNarrowMix) {
    struct Case {
        const char* what;
        AString (*make)();
        std::u16string wide;
    };
    const Case cases[] = {
        {"wide += narrow text",
         [] {
             AString s(u"ab", 2);
             s += "c";
             return s;
         },
         u"abc"},
        {"wide += narrow string",
         [] {
             AString s(u"ab", 2);
             s += AString("cd");
             return s;
         },
         u"abcd"},
        {"wide += byte",
         [] {
             AString s(u"ab", 2);
             s += 'c';
             return s;
         },
         u"abc"},
        {"narrow += wide",
         [] {
             AString s("ab");
             s += AString(u"\u4e2d", 1);
             return s;
         },
         u"ab\u4e2d"},
        {"empty += wide",
         [] {
             AString s;
             s += AString(u"xy", 2);
             return s;
         },
         u"xy"},
        {"widened bytes",
         [] {
             AString s(u"a", 1);
             s.AppendWidened("\xB0\xA1", 0);
             return s;
         },
         u"a\u00B0\u00A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AString s = c.make();
        EXPECT_TRUE(s.IsWide());
        EXPECT_EQ(c.wide, WideText(s));
        // GetLength of a wide string counts units.
        EXPECT_EQ(static_cast<int>(c.wide.size()), s.GetLength());
        EXPECT_EQ(0, s.GetWide()[s.GetLength()]) << "wide text ends with a 16-bit zero";
    }
}

// For 0 to 11 units, builds wide text both at once and by appending bytes one at a time.
TEST(AStringAppend, WideTextAlwaysEndsWithASixteenBitZero) {
    // Fill fresh blocks with garbage first so that a missing second zero byte shows.
    for (int units = 0; units < 12; ++units) {
        SCOPED_TRACE(units);
        { AString garbage('\x7f', 2 * units + 1); }
        std::u16string text(static_cast<size_t>(units), u'\u4e2d');
        AString s(text.c_str(), units);
        EXPECT_EQ(0, s.GetWide()[units]);
        AString grown(u"", 0);
        // Each byte appended to wide text adds one unit, so after `units` appends the zero unit
        // sits at index `units`.
        for (int i = 0; i < units; ++i)
            grown += 'x';
        EXPECT_EQ(0, grown.GetWide()[units]);
    }
}

// The appended string's code page is taken when it is 936 or 950 and the receiver's is neither:
// 1252 += 950 gives 950, 950 += 936 keeps 950, -1 += 1252 stays -1, and an untagged append keeps
// 936.
TEST(AStringAppend, CodePageIsAdoptedFromADoubleByteString) {
    struct Case {
        int receiver;
        int appended;
        int result;
    };
    const Case cases[] = {
        {950, 936, 950}, {-1, 936, 936}, {1252, 950, 950}, {936, -1, 936}, {-1, 1252, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.receiver << " += " << c.appended);
        AString s = TaggedAString("ab", c.receiver);
        // This copy shares the block before the append, so the new tag must not reach it.
        AString sharedBefore(s);
        s += TaggedAString("cd", c.appended);
        EXPECT_EQ("abcd", s);
        EXPECT_EQ(c.result, s.GetCodePage());
        EXPECT_EQ(c.receiver, sharedBefore.GetCodePage());
    }
}

// Appending empty text, null or an empty string keeps the same block, with no copy and no growth.
TEST(AStringAppend, NothingAppendedLeavesTheStringAlone) {
    AString s("ab");
    const char* block = s.GetString();
    s += "";
    s += static_cast<const char*>(nullptr);
    s += AString();
    EXPECT_EQ(block, s.GetString());
    EXPECT_EQ("ab", s);
}

// Empty keeps an owned block of capacity 255 (room 239 + 16) but releases one of capacity 259
// (room 243 + 16) in favour of the shared empty string.
TEST(AStringEmpty, KeepsSmallOwnedBlocksAndReleasesLargeOnes) {
    struct Case {
        int room;
        int capacity;
        bool keepsBlock;
    };
    const Case cases[] = {{239, 255, true}, {243, 259, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        AString s(c.room);
        // Four bytes fit, so the assignment keeps the large owned block.
        s = "text";
        ASSERT_EQ(c.capacity, s.GetCapacity());
        const char* block = s.GetString();
        s.Empty();
        EXPECT_EQ(0, s.GetLength());
        EXPECT_EQ(c.keepsBlock, s.GetString() == block);
        EXPECT_EQ(!c.keepsBlock, s.IsSharedEmpty());
    }
}

// Emptying clears the wide flag, so later narrow appends stay narrow.
TEST(AStringEmpty, WideStringTakesNarrowAppendsAfterwards) {
    AString s(u"abc", 3);
    s.Empty();
    EXPECT_FALSE(s.IsWide());
    s += "xyz";
    EXPECT_FALSE(s.IsWide());
    EXPECT_EQ("xyz", s);
}

// GetBuffer(10) gives a writable block, and ReleaseBuffer(-1) sets the length from the first zero
// byte, here 3.
TEST(AStringBuffer, DirectWritingThenRelease) {
    AString s;
    char* buffer = s.GetBuffer(10);
    std::memcpy(buffer, "xyz", 4);
    s.ReleaseBuffer(-1);
    EXPECT_EQ(3, s.GetLength());
    EXPECT_EQ("xyz", s);

    AString shared("abc");
    AString keep(shared);
    // GetBuffer on a shared block copies it first, so keep still holds "abc".
    std::memcpy(shared.GetBuffer(0), "q", 2);
    shared.ReleaseBuffer();
    EXPECT_EQ("q", shared);
    EXPECT_EQ("abc", keep);

    AString empty;
    // GetBuffer(0) on an empty string gives the string its own block, so writing a zero never
    // touches the shared empty text.
    empty.GetBuffer(0)[0] = 0;  // never the shared empty text
    EXPECT_FALSE(empty.IsSharedEmpty());
}

// ReleaseBuffer(2) with the length already 2 changes nothing; ReleaseBuffer(40) after 40 bytes are
// written sets the length to 40.
TEST(AStringBuffer, ReleaseGrowsWhenTheLengthDoesNotFit) {
    AString s("ab");
    s.ReleaseBuffer(2);
    EXPECT_EQ("ab", s);
    s.GetBuffer(40);
    std::memset(s.GetBuffer(40), 'k', 40);
    s.ReleaseBuffer(40);
    EXPECT_EQ(std::string(40, 'k'), s.GetString());
}
