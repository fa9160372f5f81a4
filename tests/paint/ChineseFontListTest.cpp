// Sorting the enumerated Chinese faces, and the interface fonts chosen from them.
#include <gtest/gtest.h>

#include <vector>

#include "ChineseFontList.h"

namespace {

// One face as the enumeration would report it; isRaster defaults to false, so most table rows give
// only a name and a charset.
struct Face {
    std::u16string name;
    uint8_t charset;
    bool isRaster = false;
};

// Only the charset, a fixed height of -12 and the face name are set, so the list logic under test
// sees nothing else that differs between faces.
LogFontData FontOf(const Face& face) {
    LogFontData font;
    font.lfCharSet = face.charset;
    font.lfHeight = -12;
    SetFaceName(font, face.name);
    return font;
}

// Runs one whole enumeration pass: every face goes through ConsiderEnumeratedFace in table order,
// and then EndEnumeration closes the pass, so the expected lists show the order after sorting, not
// the input order.
ChineseFontLists Enumerate(const std::vector<Face>& faces) {
    ChineseFontLists lists;
    for (const Face& face : faces)
        lists.ConsiderEnumeratedFace(FontOf(face), face.isRaster, true, u"CHINESE_GB2312");
    lists.EndEnumeration();
    return lists;
}

// Keeps the records' order, so comparing against the wanted vectors checks the sort as well as
// which faces were kept.
std::vector<std::u16string> Names(const std::vector<ChineseFontRecord>& records) {
    std::vector<std::u16string> names;
    for (const ChineseFontRecord& r : records)
        names.push_back(r.faceName);
    return names;
}

constexpr uint8_t kGb = kGb2312Charset;
constexpr uint8_t kB5 = kChineseBig5Charset;

// The wanted GBK and Big5 lists are in sorted order; wantPreferredGbk also stands for whether
// PreferredGbkFaceName returns a value.
struct ListCase {
    const char* name;
    std::vector<Face> faces;
    std::vector<std::u16string> wantGbk;
    std::vector<std::u16string> wantBig5;
    bool wantPreferredGbk;
    bool wantMingLiu;
};

// The cases show the sort and the filter. In the first, the case-insensitive "simsun" and the
// escaped face lead while NSimSun stays behind KaiTi. In the fourth, "@SimSun", the raster SimSun,
// charset-0 Arial and the second GBK KaiTi are dropped, but the Big5 KaiTi is still listed, so one
// name can appear in both lists.
const ListCase kListCases[] = {
    {"SimSun-class faces go first",
     {{u"KaiTi", kGb}, {u"simsun", kGb}, {u"NSimSun", kGb}, {u"\u65B0\u5B8B\u4F53", kGb}},
     {u"\u65B0\u5B8B\u4F53", u"simsun", u"KaiTi", u"NSimSun"}, {}, true, false},
    {"a long face holding SongTi is not preferred",
     {{u"FangSong", kGb}, {u"\u65B9\u6B63\u4E66\u5B8B\u4F53\u7B80\u4F53\u7248", kGb}},
     {u"FangSong", u"\u65B9\u6B63\u4E66\u5B8B\u4F53\u7B80\u4F53\u7248"}, {}, false, false},
    {"HeiTi faces are left out",
     {{u"SIMHEI", kGb}, {u"\u9ED1\u4F53", kGb}, {u"\u5FAE\u8F6F\u9ED1\u4F53", kGb},
      {u"MS Song", kGb}},
     {u"MS Song"}, {}, true, false},
    {"vertical, raster, other sets and repeats are skipped",
     {{u"@SimSun", kGb}, {u"SimSun", kGb, true}, {u"Arial", 0}, {u"KaiTi", kGb},
      {u"KaiTi", kGb}, {u"KaiTi", kB5}},
     {u"KaiTi"}, {u"KaiTi"}, false, false},
    {"MingLiu exactly goes first in Big5",
     {{u"PMingLiu", kB5}, {u"mingliu", kB5}, {u"MingLiu", kB5}},
     {}, {u"MingLiu", u"PMingLiu", u"mingliu"}, false, true},
};

TEST(ChineseFontLists, SortsFacesPreferredFirst) {
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.name);
        const ChineseFontLists lists = Enumerate(c.faces);
        EXPECT_EQ(c.wantGbk, Names(lists.GbkFonts()));
        EXPECT_EQ(c.wantBig5, Names(lists.Big5Fonts()));
        EXPECT_EQ(c.wantPreferredGbk, lists.HasPreferredGbkFace());
        EXPECT_EQ(c.wantMingLiu, lists.HasMingLiu());
        EXPECT_EQ(c.wantPreferredGbk, lists.PreferredGbkFaceName().has_value());
    }
}

// The repeated KaiTi in the first pass is dropped, but the same face offered after EndEnumeration
// is listed again, giving 2 records. A face offered with isRaster false is recorded as TrueType.
TEST(ChineseFontLists, FacesSeenInOneEnumerationCanBeListedByTheNext) {
    ChineseFontLists lists;
    lists.ConsiderEnumeratedFace(FontOf({u"KaiTi", kGb}), false, true, u"");
    lists.ConsiderEnumeratedFace(FontOf({u"KaiTi", kGb}), false, true, u"");
    lists.EndEnumeration();
    lists.ConsiderEnumeratedFace(FontOf({u"KaiTi", kGb}), false, true, u"");
    EXPECT_EQ(2u, lists.GbkFonts().size());
    EXPECT_EQ(kTrueTypeFontType, lists.GbkFonts()[0].fontType);
}

// Both "Arial Unicode MS" entries count, one with charset 0 and one with GB2312, while plain Arial
// does not, giving 2.
TEST(ChineseFontLists, CountsUnicodeFacesOfEverySet) {
    const ChineseFontLists lists =
        Enumerate({{u"Arial Unicode MS", 0}, {u"Arial Unicode MS", kGb}, {u"Arial", 0}});
    EXPECT_EQ(2, lists.UnicodeFaceCount());
}

// Heights are point size times dpi over 72, lifted to a floor. For example, preferred at 96 dpi
// gives 11*96/72 = 14.67, which rounds to 15; preferred at 120 dpi gives 18.33, which becomes 18.
// With no faces the Big5 floor is 18, and with a Big5 face it is 16.
TEST(UiFontHeights, PointSizeAndFloorFollowTheInstalledFaces) {
    const ChineseFontLists none;
    const ChineseFontLists preferred = Enumerate({{u"SimSun", kGb}, {u"MingLiu", kB5}});
    const ChineseFontLists others = Enumerate({{u"KaiTi", kGb}, {u"PMingLiu", kB5}});
    const struct {
        const char* name;
        // The lists are held by reference; none, preferred and others are declared above the
        // array, so they outlive it.
        const ChineseFontLists& lists;
        int logPixelsY;
        int wantGbk;
        int wantBig5;
    } cases[] = {
        {"none at 96 dpi: 12 pt, floors 16 and 18", none, 96, 16, 18},
        {"none at 144 dpi", none, 144, 24, 24},
        {"preferred at 96 dpi: 11 pt rounds 14.7 up, floors 15 and 16", preferred, 96, 15, 16},
        {"preferred at 72 dpi", preferred, 72, 15, 16},
        {"preferred at 120 dpi", preferred, 120, 18, 18},
        {"others at 96 dpi: 12 pt", others, 96, 16, 16},
        {"others at 72 dpi", others, 72, 15, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UiFontHeights heights = ComputeUiFontHeights(c.logPixelsY, c.lists);
        EXPECT_EQ(c.wantGbk, heights.gbk);
        EXPECT_EQ(c.wantBig5, heights.big5);
    }
}

// The worked cases are 0.5 to 1, -0.5 to -1, 0.33 to 0 and -3.5 to -4. A zero divisor gives 0
// rather than failing.
TEST(UiFontHeights, MulDivRoundsHalfAwayFromZero) {
    const struct {
        int a, b, c, want;
    } cases[] = {{11, 96, 72, 15}, {1, 1, 2, 1}, {-1, 1, 2, -1}, {1, 1, 3, 0},
                 {5, 3, 0, 0},     {7, 1, -2, -4}};
    for (const auto& c : cases)
        EXPECT_EQ(c.want, MulDivRounded(c.a, c.b, c.c)) << c.a << "*" << c.b << "/" << c.c;
}

// A 16-high, weight-700, ANSI "System" font serves as the base that each plan and pane font is
// derived from.
LogFontData StockSystemFont() {
    LogFontData font;
    font.lfHeight = 16;
    font.lfWeight = 700;
    font.lfCharSet = kAnsiCharset;
    SetFaceName(font, u"System");
    return font;
}

// The GBK font takes the given height of 15 but normal weight, not the stock 700. The stored log
// fonts are raised to 16 for GBK and 18 for Big5, even though the heights passed were 15 and 17.
TEST(UiFontPlan, WithoutChineseFacesTheFontsFallBackToFixedAndSimSun) {
    const UiFontPlan plan = PlanUiFonts(StockSystemFont(), ChineseFontLists{}, {15, 17}, true);
    EXPECT_EQ(u"Courier New", FaceNameOf(plan.gbkFont));
    EXPECT_EQ(kGb2312Charset, plan.gbkFont.lfCharSet);
    EXPECT_EQ(kModernFixedPitch, plan.gbkFont.lfPitchAndFamily);
    EXPECT_EQ(kNormalWeight, plan.gbkFont.lfWeight);
    EXPECT_EQ(15, plan.gbkFont.lfHeight);
    EXPECT_EQ(16, plan.gbkLogFont.lfHeight) << "kept for the preferences at least 16 high";
    EXPECT_EQ(kChineseBig5Charset, plan.big5Font.lfCharSet);
    EXPECT_EQ(18, plan.big5LogFont.lfHeight);
    EXPECT_EQ(u"SimSun", FaceNameOf(plan.unicodeFont));
    EXPECT_EQ(16, plan.unicodeFont.lfHeight);
}

// The "first GBK face" case expects SimSun even though KaiTi was enumerated first, because sorting
// puts SimSun ahead. A Unicode face takes the negated GBK height of -15, while the other faces
// keep 16.
TEST(UiFontPlan, PaneUnicodeFontPrefersArialUnicodeThenTheFirstGbkFace) {
    const struct {
        const char* name;
        std::vector<Face> faces;
        std::u16string wantFace;
        int wantHeight;
    } cases[] = {
        {"unicode face", {{u"Arial Unicode MS", 0}, {u"KaiTi", kGb}}, u"Arial Unicode MS", -15},
        {"first GBK face", {{u"KaiTi", kGb}, {u"SimSun", kGb}}, u"SimSun", 16},
        {"no face", {}, u"SimSun", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UiFontPlan plan = PlanUiFonts(StockSystemFont(), Enumerate(c.faces), {15, 16}, false);
        EXPECT_EQ(c.wantFace, FaceNameOf(plan.unicodeFont));
        EXPECT_EQ(c.wantHeight, plan.unicodeFont.lfHeight);
        EXPECT_EQ(kGb2312Charset, plan.unicodeFont.lfCharSet);
        EXPECT_EQ(kNormalWeight, plan.unicodeFont.lfWeight);
    }
}

// Fixed fonts are Courier New, with a width of half the height at each dpi. The forecast cases
// keep the sign and show a magnitude of at least 16, then about 0.65 of the height (30 to 19, 1000
// to 650), with a width of half the magnitude. Enlarging adds 4 away from zero, and 0 becomes -4.
TEST(PaneFonts, FixedForecastAndEnlargedFontSizes) {
    const struct {
        int logPixelsY;
        int wantHeight;
    } fixedCases[] = {{96, 18}, {108, 18}, {120, 20}, {150, 24}};
    for (const auto& c : fixedCases) {
        const LogFontData fixed = FixedPaneFont(StockSystemFont(), c.logPixelsY);
        EXPECT_EQ(c.wantHeight, fixed.lfHeight) << c.logPixelsY;
        EXPECT_EQ(c.wantHeight / 2, fixed.lfWidth) << c.logPixelsY;
        EXPECT_EQ(u"Courier New", FaceNameOf(fixed));
    }
    const struct {
        int height;
        int wantHeight;
        int wantWidth;
    } forecastCases[] = {{18, 16, 8}, {-20, -16, 8}, {30, 19, 9}, {1000, 650, 325}};
    for (const auto& c : forecastCases) {
        LogFontData keys;
        keys.lfHeight = c.height;
        const LogFontData forecast = ForecastFontOf(keys);
        EXPECT_EQ(c.wantHeight, forecast.lfHeight) << c.height;
        EXPECT_EQ(c.wantWidth, forecast.lfWidth) << c.height;
    }
    for (const auto& [height, want] : {std::pair{0, -4}, {-12, -16}, {12, 16}}) {
        LogFontData stock;
        stock.lfHeight = height;
        EXPECT_EQ(want, EnlargedAnsiFont(stock).lfHeight) << height;
    }
}

}  // namespace
