// The readers of each source format, on a few lines written like the real files.
#include <gtest/gtest.h>

#include "EssayReader.h"
#include "OpenccDictReader.h"
#include "RimeDictReader.h"
#include "StrokeReader.h"
#include "TextFields.h"
#include "UnihanReader.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

using Lines = std::vector<std::size_t>;

// Only plain decimal digits whose value fits in 64 bits are accepted. One more than UINT64_MAX
// fails, as do a sign, a decimal point, trailing letters and empty text.
TEST(TextFields, ParsesOnlyWholeNumbersThatFit) {
    struct Case { const char* text; bool ok; std::uint64_t value; };
    const Case kCases[] = {
        {"0", true, 0}, {"4828294", true, 4828294},
        {"18446744073709551615", true, UINT64_MAX},
        {"18446744073709551616", false, 0}, {"99999999999999999999", false, 0},
        {"", false, 0}, {"12a", false, 0}, {"-1", false, 0}, {"91.78%", false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        std::uint64_t value = 0;
        EXPECT_EQ(c.ok, ParseUnsigned(c.text, &value));
        if (c.ok) {
            EXPECT_EQ(c.value, value);
        }
    }
}

// The bad inputs are overlong forms, a surrogate, a code point above U+10FFFF, truncated sequences
// (including one in mid-text), a stray continuation byte and a byte that never starts a sequence.
TEST(Utf8, RejectsMalformedSequences) {
    const char* kBad[] = {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xE4\xB8", "\x80", "\xFF", "a\xE4\xB8" "a"};
    for (const char* text : kBad) {
        std::u32string out;
        EXPECT_FALSE(DecodeUtf8(text, &out)) << testing::PrintToString(text);
    }
    std::u32string chars;
    ASSERT_TRUE(DecodeUtf8("a中𠀀", &chars));
    EXPECT_EQ(U"a中𠀀", chars);
    // A four-byte character round-trips through decoding and encoding.
    EXPECT_EQ("a中𠀀", EncodeUtf8(chars));
}

const char kUnihanReadings[] =
    "# Unihan_Readings.txt\n"
    "U+884C\tkHanyuPinyin\t20811.060:háng,xìng,xíng,hàng,héng\n"
    "U+884C\tkMandarin\txíng\n"
    "U+884C\tkTGHZ2013\t131.140:háng 408.120:xíng\n"
    "U+884C\tkDefinition\tgo; walk; move, travel\n"
    "U+957F\tkXHC1983\t0121.040:cháng 1456.020:zhǎng\r\n"
    "U+4E2D\tkMandarin\tzhōng X\n"      // bad value: the field is not taken
    "U+4E2D\tkGB0\t5448\n"
    "U+4E2D\tkTGH\t2013:113\n"
    "U+5E72\tkTraditionalVariant\tU+4E7E U+5E72 U+5E79\n"
    "U+3405\tkSemanticVariant\tU+4E94<kMatthews\n"
    "U+8D5E\tkTGH\t113\n"                // bad value
    "junk line\n";

TEST(UnihanReader, KeepsReadingsMembershipAndVariants) {
    UnihanData data;
    Lines bad;
    ReadUnihan(kUnihanReadings, &data, &bad);
    EXPECT_EQ((Lines{7, 12, 13}), bad);

    const UnihanChar& xing = data.at(U'行');
    EXPECT_EQ((std::vector<TonedSyllable>{{"xing", 2}}), xing.mandarin);
    // Page references are dropped and the readings keep their source order. The kXHC1983 line ends
    // in CRLF and still parses.
    EXPECT_EQ((std::vector<TonedSyllable>{{"hang", 2}, {"xing", 2}}), xing.tghz2013);
    EXPECT_EQ(5u, xing.hanyuPinyin.size());
    EXPECT_EQ((std::vector<TonedSyllable>{{"chang", 2}, {"zhang", 3}}), data.at(U'长').xhc1983);

    const UnihanChar& zhong = data.at(U'中');
    EXPECT_TRUE(zhong.mandarin.empty());
    // A kGB0 field marks GB2312 membership, and kTGH "2013:113" gives index 113.
    EXPECT_TRUE(zhong.inGb2312);
    EXPECT_EQ(113u, zhong.tghIndex);
    EXPECT_EQ((std::vector<char32_t>{U'乾', U'干', U'幹'}), data.at(U'干').traditionalVariants);
    // Variants keep their source order, and the "<kMatthews" tag after a semantic variant is
    // dropped.
    EXPECT_EQ((std::vector<char32_t>{U'五'}), data.at(U'\u3405').semanticVariants);
}

const char kPinyinDict[] =
    "# Rime dictionary\n"
    "# encoding: utf-8\n"
    "\n"
    "---\n"
    "name: pinyin_simp\n"
    "version: \"0.1\"\n"
    "...\n"
    "\n"
    "行\txing\t35822\n"
    "# a comment among the rows\n"
    "行\thang\n"                 // weight missing
    "来自北京\tlai zi bei jing\t261\r\n"
    "坏\thuai\tmany\n"           // weight not a number
    "\tba\t1\n"                  // no text
    "好\n";                      // no code

TEST(RimeDictReader, SkipsHeaderAndCommentsAndReportsBadRows) {
    Lines bad;
    std::vector<RimeDictRow> rows = ReadRimeDict(kPinyinDict, &bad);
    EXPECT_EQ((Lines{13, 14, 15}), bad);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("行", rows[0].text);
    EXPECT_EQ("xing", rows[0].code);
    EXPECT_EQ(35822u, rows[0].weight);
    EXPECT_TRUE(rows[0].hasWeight);
    EXPECT_EQ(9u, rows[0].line);
    EXPECT_FALSE(rows[1].hasWeight);
    EXPECT_EQ(0u, rows[1].weight);
    EXPECT_EQ("lai zi bei jing", rows[2].code);
    EXPECT_EQ(261u, rows[2].weight);
}

// With no header, reading starts at the first line, and comments are still skipped.
TEST(RimeDictReader, ReadsAFileWithoutHeaderFromItsFirstRow) {
    Lines bad;
    std::vector<RimeDictRow> rows = ReadRimeDict("# note\n行\txing\t1\n", &bad);
    ASSERT_EQ(1u, rows.size());
    EXPECT_TRUE(bad.empty());
}

TEST(EssayReader, ReadsTextAndWeight) {
    Lines bad;
    std::vector<EssayEntry> entries =
        ReadEssay("一個\t374279\n中國\t107458\r\n們\t0\n壞行\n空\t\n", &bad);
    EXPECT_EQ((Lines{4, 5}), bad);
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ("一個", entries[0].text);
    EXPECT_EQ(374279u, entries[0].weight);
    EXPECT_EQ("中國", entries[1].text);
    EXPECT_EQ(0u, entries[2].weight);
}

// The stroke letters read as h=0, s=1, p=2, n=3 and z=4, for example 水 szpn gives {1, 4, 2, 3}. A
// later row for the same character replaces the earlier one.
TEST(StrokeReader, TakesTheLastRowOfACharacter) {
    const char kStrokes[] =
        "---\nname: stroke\n...\n"
        "水\tzzpn\n"
        "水\tszpn\n"
        "万\thpz\n"
        "万\thzp\n"
        "一\th\n"
        "𠭟\n"          // malformed: no strokes
        "好\thsxz\n"    // x is no stroke letter
        "一二\thh\n";   // two characters
    Lines bad;
    auto strokes = ReadStrokeSequences(kStrokes, &bad);
    EXPECT_EQ((Lines{9, 10, 11}), bad);
    EXPECT_EQ((StrokeSequence{1, 4, 2, 3}), strokes.at(U'水'));
    EXPECT_EQ((StrokeSequence{0, 4, 2}), strokes.at(U'万'));
    EXPECT_EQ((StrokeSequence{0}), strokes.at(U'一'));
    EXPECT_EQ(3u, strokes.size());
}

TEST(OpenccDictReader, ReadsKeysWithTheirFormsInOrder) {
    Lines bad;
    std::vector<OpenccEntry> entries =
        ReadOpenccDict("干\t幹 乾 干\n里\t裏 里\n老態龍鍾\t老态龙钟 老态龙锺\n空\t\n無值\n", &bad);
    EXPECT_EQ((Lines{4, 5}), bad);
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ((std::vector<std::u32string>{U"幹", U"乾", U"干"}), entries[0].values);

    // CharacterMapOf keeps only single-character keys, so the four-character phrase is not taken.
    auto map = CharacterMapOf(entries);
    EXPECT_EQ(2u, map.size());  // the phrase is no character entry
    EXPECT_EQ((std::vector<char32_t>{U'裏', U'里'}), map.at(U'里'));
}

}  // namespace
}  // namespace zlt::datagen
