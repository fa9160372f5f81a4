// The typed-key buffer: letters and separator marks from typed text, its edits, and the
// bounds of its 200 letters.
#include <gtest/gtest.h>

#include <string>

#include "AString.h"
#include "PinyinBuffer.h"

namespace {

// Passing -1 as the length makes SetText read up to the NUL; the raw-keys test shows it then
// returns 5 for "pi'ao".
PinyinBuffer BufferOf(const std::string& typed) {
    PinyinBuffer buffer = MakePinyinBuffer();
    buffer.SetText(typed.c_str(), -1);
    return buffer;
}

// The letters with a '|' after each marked letter, and the mark count: "pi|ao" 1.
std::string Shape(const PinyinBuffer& buffer) {
    std::string shape;
    // Only the first length keys are read, so anything left past the end never shows here;
    // IsZeroFrom checks that separately.
    for (int i = 0; i < buffer.length; ++i) {
        shape += buffer.keys[i];
        if (buffer.marks[i]) {
            shape += '|';
        }
    }
    // The mark count comes after one space, so "pi'ao" gives "pi|ao 1" and an empty buffer gives "
    // 0".
    return shape + " " + std::to_string(buffer.markCount);
}

// With separators, apostrophes are written only between letters, so a mark on the last letter
// never shows: "a'" reads back as "a".
std::string TextOf(const PinyinBuffer& buffer, bool withSeparators) {
    AString out;
    buffer.GetText(out, withSeparators);
    return out.GetString();
}

// The loop runs through kPinyinBufferMaxKeys inclusive, so both arrays hold one slot past the
// letter limit. Any stale letter or mark past position makes this false.
bool IsZeroFrom(const PinyinBuffer& buffer, int position) {
    for (int i = position; i <= kPinyinBufferMaxKeys; ++i) {
        if (buffer.keys[i] != '\0' || buffer.marks[i] != 0) {
            return false;
        }
    }
    return true;
}

struct SetTextCase {
    const char* typed;
    const char* shape;
    const char* withSeparators;
};

// Leading apostrophes make no mark, a run of them makes one mark, and a trailing one marks the
// last letter. For example, "''pi''ao'" marks i and o, which gives a count of 2.
const SetTextCase kSetTextCases[] = {
    {"", " 0", ""},
    {"piao", "piao 0", "piao"},
    {"pi'ao", "pi|ao 1", "pi'ao"},
    {"''pi''ao'", "pi|ao| 2", "pi'ao"},
    {"'", " 0", ""},
    {"a'", "a| 1", "a"},
    {"xi'an'ji", "xi|an|ji 2", "xi'an'ji"},
};

TEST(PinyinBuffer, SetTextTurnsApostrophesIntoMarks) {
    for (const SetTextCase& c : kSetTextCases) {
        SCOPED_TRACE(c.typed);
        const PinyinBuffer buffer = BufferOf(c.typed);
        EXPECT_EQ(c.shape, Shape(buffer));
        EXPECT_EQ(c.withSeparators, TextOf(buffer, true));
        EXPECT_EQ('\0', buffer.keys[buffer.length]);
    }
}

TEST(PinyinBuffer, SetTextWithoutMarksCopiesApostrophesAsLetters) {
    PinyinBuffer buffer = MakePinyinBuffer();
    // With useMarks cleared, apostrophes are stored as keys and counted in the returned length.
    buffer.useMarks = 0;
    EXPECT_EQ(5, buffer.SetText("pi'ao", -1));
    EXPECT_STREQ("pi'ao", buffer.keys);
    EXPECT_EQ(0, buffer.markCount);
    // An explicit length of 3 takes only "pi'", and the return value is the number of keys taken.
    EXPECT_EQ(3, buffer.SetText(AString("pi'ao"), 3));
}

TEST(PinyinBuffer, SetTextKeepsTheFirst200Letters) {
    const std::string letters(250, 'a');
    EXPECT_EQ(200, BufferOf(letters).length);
    EXPECT_EQ(std::string(200, 'a'), BufferOf(letters).keys);

    // Separators do not count as letters; an apostrophe after the 200th letter is dropped.
    std::string typed;
    // 100 copies of "ba'" hold exactly 200 letters. The 100th apostrophe follows letter 200, so
    // only 99 marks are kept, and the trailing "x" is dropped as well.
    for (int i = 0; i < 100; ++i) {
        typed += "ba'";
    }
    const PinyinBuffer buffer = BufferOf(typed + "x");
    EXPECT_EQ(200, buffer.length);
    EXPECT_EQ(99, buffer.markCount);
    EXPECT_TRUE(IsZeroFrom(buffer, 200));

    PinyinBuffer raw = MakePinyinBuffer();
    raw.useMarks = 0;
    // Without marks the 200-key limit holds for the raw characters too.
    EXPECT_EQ(200, raw.SetText(letters.c_str(), 250));
}

// a is the operation's first argument; b is used only by Mid, as its count.
struct CutCase {
    const char* typed;
    const char* operation;
    int a;
    int b;
    const char* shape;
};

// Truncate and Mid drop a mark on the last kept letter when letters followed it in the source, as
// "xi|an" from Truncate 4 shows. Init keeps the trailing mark when it copies the whole source. A
// negative length or count means all; a negative Truncate empties the buffer; a negative Mid start
// leaves it whole; a start at or past the length, or a zero count, gives an empty buffer.
const CutCase kCutCases[] = {
    {"pi'ao'", "Init", -1, 0, "pi|ao| 2"},
    {"pi'ao'", "Init", 4, 0, "pi|ao| 2"},
    {"pi'ao'", "Init", 3, 0, "pi|a 1"},
    {"pi'ao", "Init", 2, 0, "pi 0"},
    {"pi'ao", "Init", 0, 0, " 0"},
    {"xi'an'ji", "Truncate", 4, 0, "xi|an 1"},
    {"xi'an'ji", "Truncate", -3, 0, " 0"},
    {"xi'an'ji", "Truncate", 9, 0, "xi|an|ji 2"},
    {"xi'an'ji", "Mid", 2, 2, "an 0"},
    {"xi'an'ji", "Mid", 2, -1, "an|ji 1"},
    {"xi'an'ji", "Mid", 1, 10, "i|an|ji 2"},
    {"pi'ao", "Mid", -1, 2, "pi|ao 1"},
    {"pi'ao", "Mid", 4, 1, " 0"},
    {"pi'ao", "Mid", 1, 0, " 0"},
};

TEST(PinyinBuffer, CutsKeepTheLettersAndMarksInside) {
    for (const CutCase& c : kCutCases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.operation + " " + std::to_string(c.a));
        PinyinBuffer buffer = BufferOf(c.typed);
        if (std::string(c.operation) == "Init") {
            PinyinBuffer copy = MakePinyinBuffer();
            // Init fills a fresh buffer, which then replaces the original so that the shared
            // checks below see the copy.
            copy.Init(buffer, c.a);
            buffer = copy;
        } else if (std::string(c.operation) == "Truncate") {
            buffer.Truncate(c.a);
        } else {
            buffer.Mid(c.a, c.b);
        }
        EXPECT_EQ(c.shape, Shape(buffer));
        // Every cut must clear both letters and marks beyond the new length, not just move the
        // length.
        EXPECT_TRUE(IsZeroFrom(buffer, buffer.length));
    }
}

TEST(PinyinBuffer, InitLeavesItsSourceAlone) {
    const PinyinBuffer source = BufferOf("pi'ao");
    PinyinBuffer copy = MakePinyinBuffer();
    // Init returns the number of letters copied.
    EXPECT_EQ(2, copy.Init(source, 2));
    EXPECT_EQ("pi|ao 1", Shape(source));
}

TEST(PinyinBuffer, GetTextWithoutSeparatorsGivesTheLetters) {
    EXPECT_EQ("xianji", TextOf(BufferOf("xi'an'ji'"), false));
    EXPECT_EQ("xi'an'ji", TextOf(BufferOf("xi'an'ji'"), true));
}

struct ReplaceCase {
    const char* typed;
    const char* find;
    const char* repl;
    int want;
    const char* shape;
};

// want is Replace's count of replacements. A mark after the found letters moves to the end of the
// replacement ("guag'ba" becomes "guang|ba"), or to the letter before them when the replacement is
// empty ("zhuag'ni" becomes "zh|ni"). An empty search text replaces nothing and returns 0.
const ReplaceCase kReplaceCases[] = {
    {"xiapdiap", "iap", "iao", 2, "xiaodiao 0"},
    {"xiapdiap", "", "iao", 0, "xiapdiap 0"},
    {"xiapdiap", "zz", "iao", 0, "xiapdiap 0"},
    {"guag", "uag", "uang", 1, "guang 0"},
    {"guag'ba", "uag", "uang", 1, "guang|ba 1"},
    {"guagguag", "uag", "uang", 2, "guangguang 0"},
    {"ba'gua'ba", "ua", "uan", 1, "ba|guan|ba 2"},
    {"zhuang", "uang", "uag", 1, "zhuag 0"},
    {"zhuag'ni", "uag", "", 1, "zh|ni 1"},
    // A separator inside the found letters is dropped with them.
    {"xi'an", "ian", "ie", 1, "xie 0"},
};

TEST(PinyinBuffer, ReplaceKeepsSeparatorsOnTheirLetters) {
    for (const ReplaceCase& c : kReplaceCases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.find + ">" + c.repl);
        PinyinBuffer buffer = BufferOf(c.typed);
        EXPECT_EQ(c.want, buffer.Replace(c.find, c.repl));
        EXPECT_EQ(c.shape, Shape(buffer));
        EXPECT_TRUE(IsZeroFrom(buffer, buffer.length));
    }
}

TEST(PinyinBuffer, ReplaceNeverSearchesPastTheLetters) {
    // Truncation leaves old letters behind the NUL in a raw copy; they are not letters.
    PinyinBuffer buffer = BufferOf("abcabc");
    // Setting the length and NUL by hand leaves "abc" in keys 3 to 5, so a search that went past
    // the length would count two matches.
    buffer.length = 3;
    buffer.keys[3] = '\0';
    EXPECT_EQ(1, buffer.Replace("abc", "x"));
    EXPECT_STREQ("x", buffer.keys);
    EXPECT_EQ(1, buffer.length);
}

TEST(PinyinBuffer, ReplaceStopsAt200Letters) {
    // Growing each "ug" to "uang" would need 300 letters: the growth stops below 200.
    std::string typed;
    // 50 copies of "gug'" give 150 letters and 50 marks. Each replacement adds two letters, so 39
    // of them would make 228 letters; the buffer is cut back to 200.
    for (int i = 0; i < 50; ++i) {
        typed += "gug'";
    }
    PinyinBuffer buffer = BufferOf(typed);
    // The 39th replacement ends at letter 195; the 40th would reach letter 200.
    EXPECT_EQ(39, buffer.Replace("ug", "uang"));
    EXPECT_EQ(200, buffer.length);
    std::string grown;
    for (int i = 0; i < 39; ++i) {
        grown += "guang|";
    }
    // Only the first 39 grown syllables are compared, since the letters after them are cut at 200.
    EXPECT_EQ(grown, Shape(buffer).substr(0, grown.size()));
    EXPECT_TRUE(IsZeroFrom(buffer, buffer.length));
}

}  // namespace
