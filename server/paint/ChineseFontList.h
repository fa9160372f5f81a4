// The Chinese faces installed on the system, sorted into a GBK and a Big5 list with the
// preferred face first, and the interface fonts chosen from them.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LogFontData.h"

constexpr int kTrueTypeFontType = 512;

struct ChineseFontRecord {
    std::u16string faceName;
    std::u16string listKey;  // character set, a blank and the face name
    std::u16string scriptName;
    LogFontData logFont;
    int fontType = 0;  // kTrueTypeFontType or 0
};

class ChineseFontLists {
  public:
    // One face reported by the system's enumeration of every character set.
    void ConsiderEnumeratedFace(const LogFontData& font, bool isRaster, bool isTrueType,
                                const std::u16string& scriptName);
    // Lists a GB2312 or Big5 face once, the preferred face of each set in front.
    void AddChineseFontRecord(const LogFontData& font, int fontType,
                              const std::u16string& scriptName);
    // The faces already listed are remembered for one enumeration only.
    void EndEnumeration() { m_listedKeys.clear(); }
    void Clear();

    const std::vector<ChineseFontRecord>& GbkFonts() const { return m_gbkFonts; }
    const std::vector<ChineseFontRecord>& Big5Fonts() const { return m_big5Fonts; }
    bool HasPreferredGbkFace() const { return m_hasPreferredGbkFace; }
    bool HasMingLiu() const { return m_hasMingLiu; }
    int UnicodeFaceCount() const { return m_unicodeFaceCount; }

    // The face of the first GBK record when it is a SimSun-class face; nothing otherwise.
    std::optional<std::u16string> PreferredGbkFaceName() const;

  private:
    std::vector<ChineseFontRecord> m_gbkFonts;
    std::vector<ChineseFontRecord> m_big5Fonts;
    std::set<std::u16string> m_listedKeys;
    bool m_hasPreferredGbkFace = false;
    bool m_hasMingLiu = false;
    int m_unicodeFaceCount = 0;
};

// Pixel heights of the GBK and Big5 interface fonts.
struct UiFontHeights {
    int gbk;
    int big5;
};
// Without a screen to measure.
constexpr UiFontHeights kUiFontHeightsWithoutScreen = {16, 18};
// 11 points with the preferred face of the set, else 12, at the screen's resolution; at least
// 15 (GBK) or 16 (Big5) pixels, or 16 and 18 when no face of that set is installed.
UiFontHeights ComputeUiFontHeights(int logPixelsY, const ChineseFontLists& lists);

// a * b / c rounded half away from zero, as the system's MulDiv; 0 when c is 0.
int MulDivRounded(int a, int b, int c);

// The fonts the interface draws with, before any of them is created.
struct UiFontPlan {
    LogFontData gbkFont;
    LogFontData gbkLogFont;  // with the height raised to at least 16
    LogFontData big5Font;
    LogFontData big5LogFont;  // with the height raised to at least 18
    LogFontData unicodeFont;  // the font of the input panes
};
UiFontPlan PlanUiFonts(const LogFontData& stockSystemFont, const ChineseFontLists& lists,
                       UiFontHeights heights, bool isChineseSystem);

// The stock variable-pitch font made 4 units larger, away from zero.
LogFontData EnlargedAnsiFont(const LogFontData& stockVariableFont);

// The fixed "Courier New" font of the keys and candidates in the built-in styles: 12 points,
// at least 18 pixels and an even number, half as wide as high.
LogFontData FixedPaneFont(const LogFontData& stockSystemFont, int logPixelsY);

// The forecast font: the keys font at 65% of its height but at least 16 pixels high, half as
// wide as that height.
LogFontData ForecastFontOf(const LogFontData& keysFont);
