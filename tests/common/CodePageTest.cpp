// Interface languages, code pages and character sets, and the GBK/Big5 byte tests at the
// edges of their ranges.
#include "CodePage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Each row sets westernLanguageUsed and the chosen language, and in every row the effective
// language equals the chosen one. The path is dataFolder + "vendrasi" + suffix + ".ini": "C:\ZLT\"
// with "_German" gives "C:\ZLT\vendrasi_German.ini". Languages 1 and 2 both get the bare name,
// although UiLanguageSuffix gives "_b5" for 2.
TEST(UiLanguage, IniPathAndSuffixFollowTheEffectiveLanguage) {
    struct Case {
        int western;
        int chosen;
        int effective;
        const char* path;
        const char* suffix;  // UiLanguageSuffix of the effective language
    };
    const Case cases[] = {
        {0, 2, 2, "C:\\ZLT\\vendrasi.ini", "_b5"},
        {3, 0, 3, "C:\\ZLT\\vendrasi_German.ini", "_German"},
        {0, 0, 0, "C:\\ZLT\\vendrasi_en.ini", "_en"},
        {0, 1, 1, "C:\\ZLT\\vendrasi.ini", ""},
        {0, 4, 4, "C:\\ZLT\\vendrasi_Japanese.ini", "_Japanese"},
        {3, 5, 5, "C:\\ZLT\\vendrasi_Korean.ini", "_Korean"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "western " << c.western << " chosen " << c.chosen);
        UiLanguageState state;
        state.dataFolder = "C:\\ZLT\\";
        state.westernLanguageUsed = static_cast<int16_t>(c.western);
        SetUiLanguage(state, c.chosen);
        EXPECT_EQ(c.effective, state.effectiveLanguage);
        EXPECT_EQ(c.path, state.iniPath);
        // -1 asks for the path of the effective language, so it must match what SetUiLanguage
        // stored.
        EXPECT_EQ(c.path, UiIniPathForLanguage(state, -1));
        EXPECT_EQ(c.suffix, UiLanguageSuffix(state, c.effective));
    }
    // A fresh state has an empty dataFolder, so the path for language 3 comes back as the bare
    // file name.
    UiLanguageState simplified;
    SetUiLanguage(simplified, 1);
    // Language 0 gave "_en" above only while it was the effective language, so the suffix depends
    // on the state as well as on the language asked for.
    EXPECT_EQ("", UiLanguageSuffix(simplified, 0)) << "no suffix under the Simplified interface";
    EXPECT_EQ("vendrasi_German.ini", UiIniPathForLanguage(simplified, 3));
}

// 0x0804 and 0x1004 map to 1, and three IDs map to 2. 0x040C gives 0, the same as 0x0409.
TEST(UiLanguage, LanguageIdsCodePagesAndCharsets) {
    struct LangIdCase {
        uint16_t langId;
        int language;
    };
    const LangIdCase langIds[] = {{0x0804, 1}, {0x1004, 1}, {0x0404, 2}, {0x0C04, 2}, {0x1404, 2},
                                  {0x0409, 0}, {0x0407, 3}, {0x0411, 4}, {0x0412, 5}, {0x040C, 0}};
    for (const LangIdCase& c : langIds)
        EXPECT_EQ(c.language, LangIdToUiLanguage(c.langId)) << std::hex << c.langId;

    // Each value is read two ways. With 1 it is a language: 2 gives 950/136, 4 gives 932/128 and 5
    // gives 949/129. Every other value, 9 and 128 included, gives 936/134, except that language 0
    // has charset 0. With 0, UiLanguageCodePage takes a charset (128→932, 129→949, 134→936,
    // 136→950, else 1252) and UiLanguageCharset takes a code page (932→128, 949→129, 950→136, else
    // 134).
    struct MapCase {
        int value;
        int languageCodePage, languageCharset, charsetCodePage, codePageCharset;
    };
    const MapCase maps[] = {
        {0, 936, 0, 1252, 134},     {1, 936, 134, 1252, 134},   {2, 950, 136, 1252, 134},
        {3, 936, 134, 1252, 134},   {4, 932, 128, 1252, 134},   {5, 949, 129, 1252, 134},
        {9, 936, 134, 1252, 134},   {128, 936, 134, 932, 134},  {129, 936, 134, 949, 134},
        {134, 936, 134, 936, 134},  {136, 936, 134, 950, 134},  {932, 936, 134, 1252, 128},
        {949, 936, 134, 1252, 129}, {950, 936, 134, 1252, 136},
    };
    for (const MapCase& c : maps) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.languageCodePage, UiLanguageCodePage(c.value, 1));
        EXPECT_EQ(c.languageCharset, UiLanguageCharset(c.value, 1));
        EXPECT_EQ(c.charsetCodePage, UiLanguageCodePage(c.value, 0));
        EXPECT_EQ(c.codePageCharset, UiLanguageCharset(c.value, 0));
    }
    for (int language = 0; language < 7; ++language)
        EXPECT_EQ(language == 0 || language == 3 || language == 6, IsWesternUiLanguage(language));
    EXPECT_STREQ("Chinese(Traditional)", UiLanguageTable[2].displayName);
}

// The two tests are not complements: 437 passes neither, while -1 and 0 count as single-byte.
TEST(UiLanguage, CodePageClasses) {
    for (int cp : {932, 936, 949, 950})
        EXPECT_TRUE(IsDbcsCodePage(cp)) << cp;
    for (int cp : {-1, 0, 1252, 437, 65001})
        EXPECT_FALSE(IsDbcsCodePage(cp)) << cp;
    for (int cp : {-1, 0, 1252})
        EXPECT_TRUE(IsSbcsCodePage(cp)) << cp;
    for (int cp : {936, 437})
        EXPECT_FALSE(IsSbcsCodePage(cp)) << cp;
}

TEST(UiLanguage, FirstDecisiveUnitPicksTheScript) {
    struct Case {
        std::u16string units;
        int language;
    };
    const Case cases[] = {
        {u"a\u4e2d", 1}, {u"\u30a2\u4e2d", 4}, {u"\uac00", 5}, {u"\u3130", 5}, {u"\u3400", 0},
        {u"\u3401", 1},  {u"\u9fa5", 1},       {u"\u9fa6", 0}, {u"\uf90e", 1}, {u"\u31f0", 4},
        {u"\u1100", 5},  {u"\ud7a4", 0},       {u"xyz", 0},    {u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.units.empty() ? 0 : c.units.back()));
        EXPECT_EQ(c.language,
                  DetectScriptLanguage(c.units.data(), static_cast<int>(c.units.size())));
    }
}

// IsGbkOrBig5Byte(byte, lead, big5) gives 0 or 1. A GBK lead is 0x81–0xFE, and a GBK trail is
// 0x40–0xFE without 0x7F. A Big5 lead is only 0xA1–0xFA, while a Big5 trail takes all of
// 0x40–0xFE. 0xFF fits nowhere.
TEST(DbcsBytes, LeadAndTrailRangeEdges) {
    struct Case {
        uint8_t byte;
        int gbkLead, gbkTrail, big5Lead, big5Trail;
    };
    const Case cases[] = {
        {0x3F, 0, 0, 0, 0}, {0x40, 0, 1, 0, 1}, {0x7E, 0, 1, 0, 1}, {0x7F, 0, 0, 0, 1},
        {0x80, 0, 1, 0, 1}, {0x81, 1, 1, 0, 1}, {0xA0, 1, 1, 0, 1}, {0xA1, 1, 1, 1, 1},
        {0xFA, 1, 1, 1, 1}, {0xFB, 1, 1, 0, 1}, {0xFE, 1, 1, 0, 1}, {0xFF, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int{c.byte});
        EXPECT_EQ(c.gbkLead, IsGbkOrBig5Byte(c.byte, 1, 0));
        EXPECT_EQ(c.gbkTrail, IsGbkOrBig5Byte(c.byte, 0, 0));
        EXPECT_EQ(c.big5Lead, IsGbkOrBig5Byte(c.byte, 1, 1));
        EXPECT_EQ(c.big5Trail, IsGbkOrBig5Byte(c.byte, 0, 1));
    }
    // Code page 936 applies the GBK rules, so trail 0x7F fails. 950 applies the Big5 rules, so
    // lead 0x81 fails while 0xA1 0x7F passes.
    EXPECT_EQ(1, IsDbcsPair(0x81, 0x40, 936));
    EXPECT_EQ(0, IsDbcsPair(0x81, 0x7F, 936));
    EXPECT_EQ(1, IsDbcsPair(0xA1, 0x7F, 950));
    EXPECT_EQ(0, IsDbcsPair(0x81, 0x40, 950));
    // Under 932 a trail of 0x00 still passes, so only the lead byte is judged there.
    EXPECT_EQ(1, IsDbcsPair(0x80, 0x00, 932)) << "other code pages: any byte with the high bit";
}

// The gap tests disagree on 0xA17F: IsGb2312Gap reports a gap, yet IsDbcsNonHanzi and IsDbcsGap
// return 0. Every blank here is also a gap, but 0xA6E3, 0xA8C1 and 0xD7FA are gaps that are not
// blanks.
TEST(DbcsBytes, GapsBlanksAndSymbols) {
    struct Case {
        uint16_t code;  // lead byte high
        int big5;
        int gap, nonHanzi, dbcsGap, blank;
    };
    const Case cases[] = {
        {0xA1A1, 0, 1, 1, 1, 1},  // the two-byte space
        {0xA1A2, 0, 0, 1, 0, 0},  // a symbol: not a gap, but not a character either
        {0xB0A1, 0, 0, 0, 0, 0},  // an ordinary character
        {0xA2AB, 0, 1, 1, 1, 1}, {0xA2B1, 0, 0, 1, 0, 0}, {0xA2FD, 0, 1, 1, 1, 1},
        {0xA4F3, 0, 0, 1, 0, 0}, {0xA4F4, 0, 1, 1, 1, 1}, {0xA6E3, 0, 1, 1, 1, 0},
        {0xA8C1, 0, 1, 1, 1, 0}, {0xA95B, 0, 1, 1, 1, 0}, {0xA95C, 0, 0, 1, 0, 0},
        {0xAAA1, 0, 1, 1, 1, 0}, {0xAAA0, 0, 0, 0, 0, 0}, {0xD7F9, 0, 0, 0, 0, 0},
        {0xD7FA, 0, 1, 1, 1, 0}, {0xF8A1, 0, 1, 1, 1, 0}, {0xA17F, 0, 1, 0, 0, 0},
        {0xA140, 1, 0, 1, 1, 1},  // Big5 blank
        {0xA140, 0, 1, 1, 1, 0},  // the same bytes in GBK
        {0xA440, 1, 0, 0, 0, 0}, {0xF9DD, 1, 0, 1, 1, 0}, {0xF9DC, 1, 0, 0, 0, 0},
        {0xFB40, 1, 0, 0, 0, 0},  // no Big5 lead byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << (c.big5 ? " Big5" : " GBK"));
        const auto lead = static_cast<uint8_t>(c.code >> 8);
        const auto trail = static_cast<uint8_t>(c.code);
        // IsGb2312Gap takes no Big5 flag, so its column is checked only in GBK rows.
        if (!c.big5) {
            EXPECT_EQ(c.gap, IsGb2312Gap(lead, trail));
        }
        EXPECT_EQ(c.nonHanzi, IsDbcsNonHanzi(lead, trail, c.big5));
        EXPECT_EQ(c.dbcsGap, IsDbcsGap(lead, trail, c.big5));
        EXPECT_EQ(c.blank, IsBlankDbcsSymbol(lead, trail, c.big5));
    }
}

// Scanning all 65536 keys shows that no key beyond the thirty counts. The keys are pair keys, so a
// code and its byte-swapped form are different inputs.
TEST(DbcsBytes, PunctuationIsExactlyTheThirtyCodes) {
    int count = 0;
    for (int key = 0; key <= 0xFFFF; ++key)
        count += IsGbkPunctuation(static_cast<uint16_t>(key));
    EXPECT_EQ(30, count);
    EXPECT_EQ(1, IsGbkPunctuation(0xA1A3));  // 。 as pair key: A1 low, A3 high
    EXPECT_EQ(1, IsGbkPunctuation(0xACA3));  // ，
    EXPECT_EQ(0, IsGbkPunctuation(0xA3AC)) << "the code form is not the pair key";
}

// IsFullWidthAlnumGbk takes the code form, lead byte high, and accepts 0xA3B0–0xA3B9,
// 0xA3C1–0xA3DA and 0xA3E1–0xA3FA. The codes just outside each range, and any lead other than
// 0xA3, give 0.
TEST(DbcsBytes, FullWidthLettersAndDigits) {
    struct Case {
        uint16_t code;
        int want;
    };
    const Case cases[] = {{0xA3AF, 0}, {0xA3B0, 1}, {0xA3B9, 1}, {0xA3BA, 0},
                          {0xA3C0, 0}, {0xA3C1, 1}, {0xA3DA, 1}, {0xA3DB, 0},
                          {0xA3E1, 1}, {0xA3FA, 1}, {0xA3FB, 0}, {0xB0B0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.want, IsFullWidthAlnumGbk(c.code)) << std::hex << c.code;
}

// HasDbcsChar needs a full lead and trail pair, so a lead byte right before the terminator gives
// 0. The same bytes can pass in one encoding and fail in the other.
TEST(DbcsBytes, TextTests) {
    struct Case {
        const char* text;
        int big5;
        int has;
    };
    const Case cases[] = {
        {"a\xB0\xA1", 0, 1}, {"ab\xB0", 0, 0},   {"\xB0", 0, 0},     {"", 0, 0},
        {"\x81\x40", 0, 1},  {"\x81\x40", 1, 0}, {"\xA1\x7F", 1, 1}, {"\xA1\x7F", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.has, HasDbcsChar(c.text, c.big5)) << c.text;
    EXPECT_EQ(0, HasDbcsChar(nullptr, 0));
}

// IsWidenedGbkText needs at least one full pair and gives 0 once any unit above 0xFF appears, even
// as the trail after a lead. One stray 0x80 between pairs passes; four after a pair do not.
TEST(DbcsBytes, WidenedGbkText) {
    struct Case {
        const char* what;
        std::u16string units;
        int want;
    };
    const Case cases[] = {
        {"plain ASCII", u"abcdef", 0},
        {"one pair", u"\u00b0\u00a1", 1},
        {"one unit is too short", u"\u00b0", 0},
        {"two pairs with a stray 0x80", u"\u00b0\u00a1\u0080\u00b0\u00a1", 1},
        {"a real UTF-16 character", u"\u4e2d\u00b0\u00a1", 0},
        {"lead before a wide unit", u"\u00b0\u4e2d", 0},
        {"too many strays", u"\u00b0\u00a1\u0080\u0080\u0080\u0080x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.want, IsWidenedGbkText(c.units.data(), static_cast<int>(c.units.size())));
    }
}

// CountByte stops at the length or at the terminator, whichever comes first: ",," with length 100
// gives 2. Searching for '\0' gives 0, so the terminator is never counted.
TEST(DbcsBytes, CountByteStopsAtTheLengthAndAtTheText) {
    struct Case {
        const char* text;
        int length;
        char byte;
        int want;
    };
    const Case cases[] = {
        {"a,b,c,", 6, ',', 3}, {"a,b,c,", 2, ',', 1}, {"a,b,c,", 4, ',', 2},
        {",,", 100, ',', 2},   {"abc", 3, ',', 0},    {"abc", 3, '\0', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, CountByte(c.text, c.length, c.byte)) << c.text << " " << c.length;
}
