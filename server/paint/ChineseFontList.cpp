// Sorting the installed Chinese faces and choosing the interface fonts from them.
#include "ChineseFontList.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::u16string_view kHeiTi = u"\u9ED1\u4F53";   // 黑体
constexpr std::u16string_view kSongTi = u"\u5B8B\u4F53";  // 宋体
constexpr size_t kSongTiFaceMaxUnits = 7;
constexpr std::u16string_view kUnicodeFace = u"Arial Unicode MS";
constexpr std::u16string_view kFixedFace = u"Courier New";
constexpr std::u16string_view kFallbackGbkFace = u"SimSun";

constexpr int kPointsPerInch = 72;
constexpr int kPreferredFacePoints = 11;
constexpr int kOtherFacePoints = 12;
constexpr int kGbkMinWithFaces = 15;
constexpr int kGbkMinWithoutFaces = 16;
constexpr int kBig5MinWithFaces = 16;
constexpr int kBig5MinWithoutFaces = 18;
constexpr int kGbkLogFontMinHeight = 16;
constexpr int kBig5LogFontMinHeight = 18;

constexpr int kFixedFontPoints = 12;
constexpr int kFixedFontMinHeight = 18;
constexpr int32_t kFixedFontWeight = 100;
constexpr int kForecastHeightPercent = 65;
// Below this height the forecast's Chinese text is unreadable: 65% of the 18-pixel keys font
// of the built-in styles would give 11 pixels.
constexpr int kForecastMinHeight = 16;
constexpr int kAnsiFontGrowth = 4;

// The precisions a Chinese system asks for: OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS and
// DRAFT_QUALITY.
constexpr uint8_t kStrokeOutPrecision = 3;
constexpr uint8_t kStrokeClipPrecision = 2;
constexpr uint8_t kDraftQuality = 1;

// Only A–Z are folded, so all other units must match exactly.
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

bool Contains(std::u16string_view text, std::u16string_view part) {
    return text.find(part) != std::u16string_view::npos;
}

bool IsHeiTiFace(std::u16string_view face) {
    return Contains(face, kHeiTi) || EqualsIgnoringAsciiCase(face, u"SimHei");
}

// A name holding 宋体 counts only up to seven units, so 新宋体 qualifies while longer names holding it
// are listed behind.
bool IsSongTiFace(std::u16string_view face) {
    return (Contains(face, kSongTi) && face.size() <= kSongTiFaceMaxUnits) ||
           EqualsIgnoringAsciiCase(face, u"SimSun") || EqualsIgnoringAsciiCase(face, u"MS Song");
}

std::u16string ListKeyOf(uint8_t charset, const std::u16string& face) {
    std::u16string key;
    // The character set in decimal, then a blank and the face: charset 134 with "SimSun" gives
    // "134 SimSun".
    for (char c : std::to_string(charset))
        key += static_cast<char16_t>(c);
    return key + u" " + face;
}

}  // namespace

void ChineseFontLists::ConsiderEnumeratedFace(const LogFontData& font, bool isRaster,
                                              bool isTrueType, const std::u16string& scriptName) {
    const std::u16string face = FaceNameOf(font);
    // '@' marks the vertical-writing variant of a face.
    if (isRaster || Contains(face, u"@"))
        return;
    if (Contains(face, kUnicodeFace))
        ++m_unicodeFaceCount;
    if (font.lfCharSet == kGb2312Charset || font.lfCharSet == kChineseBig5Charset)
        AddChineseFontRecord(font, isTrueType ? kTrueTypeFontType : 0, scriptName);
}

void ChineseFontLists::AddChineseFontRecord(const LogFontData& font, int fontType,
                                            const std::u16string& scriptName) {
    ChineseFontRecord record{FaceNameOf(font), {}, scriptName, font, fontType};
    // Checked again here because this can be called without ConsiderEnumeratedFace.
    if (record.faceName.starts_with(u'@'))
        return;
    record.listKey = ListKeyOf(font.lfCharSet, record.faceName);
    // A key already seen in this enumeration is dropped. The key holds the charset, so one face
    // can appear in both lists.
    if (!m_listedKeys.insert(record.listKey).second)
        return;
    if (font.lfCharSet == kGb2312Charset) {
        // Hei faces never enter the GBK list.
        if (IsHeiTiFace(record.faceName))
            return;
        if (IsSongTiFace(record.faceName)) {
            // Each Song face is inserted at the front, so the last one reported ends up first.
            m_gbkFonts.insert(m_gbkFonts.begin(), std::move(record));
            m_hasPreferredGbkFace = true;
        } else {
            m_gbkFonts.push_back(std::move(record));
        }
    } else if (font.lfCharSet == kChineseBig5Charset) {
        // MingLiu must match exactly, case included.
        if (record.faceName == u"MingLiu") {
            m_big5Fonts.insert(m_big5Fonts.begin(), std::move(record));
            m_hasMingLiu = true;
        } else {
            m_big5Fonts.push_back(std::move(record));
        }
    }
}

void ChineseFontLists::Clear() {
    m_gbkFonts.clear();
    m_big5Fonts.clear();
    m_listedKeys.clear();
    m_hasPreferredGbkFace = false;
    m_hasMingLiu = false;
    m_unicodeFaceCount = 0;
}

std::optional<std::u16string> ChineseFontLists::PreferredGbkFaceName() const {
    // The front record is a Song face whenever the flag is set, since those faces are only ever
    // inserted at the front.
    if (!m_hasPreferredGbkFace || m_gbkFonts.empty())
        return std::nullopt;
    return FaceNameOf(m_gbkFonts.front().logFont);
}

int MulDivRounded(int a, int b, int c) {
    if (c == 0)
        return 0;
    // The product is taken in 64 bits so it cannot overflow. For 11 × 96 / 72, the remainder 48
    // doubled reaches 72, so 14 becomes 15. For -7 / 2, -3 becomes -4.
    const int64_t product = static_cast<int64_t>(a) * b;
    int64_t quotient = product / c;
    const int64_t remainder = product % c;
    if (2 * std::abs(remainder) >= std::abs(static_cast<int64_t>(c)))
        quotient += (product < 0) != (c < 0) ? -1 : 1;
    return static_cast<int>(quotient);
}

UiFontHeights ComputeUiFontHeights(int logPixelsY, const ChineseFontLists& lists) {
    // At 96 dpi: a preferred GBK face gives 15 (the minimum is also 15); other GBK faces give 16.
    // MingLiu gives 15, which the Big5 minimum raises to 16.
    const int gbkPoints = lists.HasPreferredGbkFace() ? kPreferredFacePoints : kOtherFacePoints;
    const int big5Points = lists.HasMingLiu() ? kPreferredFacePoints : kOtherFacePoints;
    const int gbkMin = lists.GbkFonts().empty() ? kGbkMinWithoutFaces : kGbkMinWithFaces;
    const int big5Min = lists.Big5Fonts().empty() ? kBig5MinWithoutFaces : kBig5MinWithFaces;
    return {std::max(MulDivRounded(gbkPoints, logPixelsY, kPointsPerInch), gbkMin),
            std::max(MulDivRounded(big5Points, logPixelsY, kPointsPerInch), big5Min)};
}

namespace {

LogFontData ChineseFontFrom(const std::vector<ChineseFontRecord>& list, const LogFontData& base,
                            uint8_t charset, int height) {
    // The first record, the preferred face when one is listed, supplies the face. An empty list
    // falls back to the base font, marked fixed pitch.
    LogFontData font = list.empty() ? base : list.front().logFont;
    font.lfWeight = kNormalWeight;
    font.lfCharSet = charset;
    font.lfHeight = height;
    font.lfWidth = 0;
    if (list.empty())
        font.lfPitchAndFamily = kModernFixedPitch;
    return font;
}

LogFontData WithMinHeight(LogFontData font, int minHeight) {
    font.lfHeight = std::max(font.lfHeight, minHeight);
    return font;
}

LogFontData PlanUnicodeFont(const LogFontData& stockSystemFont, const ChineseFontLists& lists,
                            int gbkHeight) {
    const int height = std::max(gbkHeight, kGbkLogFontMinHeight);
    LogFontData font = stockSystemFont;
    if (lists.UnicodeFaceCount() > 0) {
        SetFaceName(font, kUnicodeFace);
        // With the Unicode face, the negative height asks for character height rather than cell
        // height, and the 16-pixel floor does not apply.
        font.lfHeight = -gbkHeight;
    } else if (!lists.GbkFonts().empty()) {
        font = lists.GbkFonts().front().logFont;
        font.lfHeight = height;
    } else {
        SetFaceName(font, kFallbackGbkFace);
        font.lfHeight = height;
        font.lfPitchAndFamily = kModernFixedPitch;
        font.lfOutPrecision = kStrokeOutPrecision;
        font.lfClipPrecision = kStrokeClipPrecision;
    }
    font.lfWeight = kNormalWeight;
    font.lfCharSet = kGb2312Charset;
    font.lfWidth = 0;
    return font;
}

}  // namespace

UiFontPlan PlanUiFonts(const LogFontData& stockSystemFont, const ChineseFontLists& lists,
                       UiFontHeights heights, bool isChineseSystem) {
    // The base matters only when a list is empty, and ChineseFontFrom replaces its charset in that
    // case.
    LogFontData base = stockSystemFont;
    SetFaceName(base, kFixedFace);
    base.lfWeight = kNormalWeight;
    base.lfHeight = heights.gbk;
    base.lfWidth = heights.gbk / 2;
    if (isChineseSystem) {
        base.lfOutPrecision = kStrokeOutPrecision;
        base.lfClipPrecision = kStrokeClipPrecision;
        base.lfQuality = kDraftQuality;
        base.lfPitchAndFamily = kModernFixedPitch;
        base.lfCharSet = kAnsiCharset;
    }
    UiFontPlan plan;
    plan.gbkFont = ChineseFontFrom(lists.GbkFonts(), base, kGb2312Charset, heights.gbk);
    plan.gbkLogFont = WithMinHeight(plan.gbkFont, kGbkLogFontMinHeight);
    plan.big5Font = ChineseFontFrom(lists.Big5Fonts(), base, kChineseBig5Charset, heights.big5);
    plan.big5LogFont = WithMinHeight(plan.big5Font, kBig5LogFontMinHeight);
    plan.unicodeFont = PlanUnicodeFont(stockSystemFont, lists, heights.gbk);
    return plan;
}

LogFontData EnlargedAnsiFont(const LogFontData& stockVariableFont) {
    LogFontData font = stockVariableFont;
    // The height grows away from zero: -11 becomes -15, 12 becomes 16, and 0 becomes -4.
    font.lfHeight += font.lfHeight <= 0 ? -kAnsiFontGrowth : kAnsiFontGrowth;
    return font;
}

LogFontData FixedPaneFont(const LogFontData& stockSystemFont, int logPixelsY) {
    LogFontData font = stockSystemFont;
    SetFaceName(font, kFixedFace);
    font.lfPitchAndFamily = kModernFixedPitch;
    // Integer division truncates, and clearing the low bit rounds odd heights down. At 96 dpi, 16
    // is raised to 18. At 150 dpi, 25 becomes 24.
    font.lfHeight = std::max(logPixelsY * kFixedFontPoints / kPointsPerInch, kFixedFontMinHeight) & ~1;
    font.lfWidth = font.lfHeight / 2;
    font.lfWeight = kFixedFontWeight;
    font.lfItalic = 0;
    font.lfUnderline = 0;
    font.lfStrikeOut = 0;
    font.lfCharSet = kAnsiCharset;
    return font;
}

LogFontData ForecastFontOf(const LogFontData& keysFont) {
    LogFontData font = keysFont;
    // Computed in 64 bits and truncated toward zero. A -30 keys height gives -19, kept as -19,
    // with a width of 9.
    const int32_t reduced = static_cast<int32_t>(static_cast<int64_t>(keysFont.lfHeight) *
                                                 kForecastHeightPercent / 100);
    const int32_t height = std::max(std::abs(reduced), kForecastMinHeight);
    font.lfHeight = keysFont.lfHeight < 0 ? -height : height;
    font.lfWidth = height / 2;
    return font;
}
