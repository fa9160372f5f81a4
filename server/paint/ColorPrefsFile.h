// "clrprefs.dat": the six custom colours, the four pane fonts and the colour variation of
// the custom pane style, as the interface-preferences dialog saves them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ColorRef.h"
#include "LogFontData.h"
#include "PaneColors.h"

constexpr char kColorPrefsFileName[] = "clrprefs.dat";

constexpr int kPaneFontCount = 4;
enum PaneFontIndex : int {
    kKeysFont = 0,
    kCandidateFont = 1,
    kGbkPaneFont = 2,   // simplified-Chinese interface font of the panes
    kBig5PaneFont = 3,  // traditional-Chinese interface font of the panes
};

// Sizes of the stored parts: colours, fonts, colour variation.
constexpr size_t kStoredColorsSize = 4 * kCustomColorCount;
constexpr size_t kStoredLogFontSize = 5 * 4 + 8 + 2 * kFaceNameUnits;
constexpr size_t kStoredFontsSize = kPaneFontCount * kStoredLogFontSize;
constexpr size_t kStoredVariationSize = 4;
constexpr size_t kColorPrefsFileSize = kStoredColorsSize + kStoredFontsSize + kStoredVariationSize;
static_assert(kStoredLogFontSize == 92);
static_assert(kColorPrefsFileSize == 396);

// Custom colours before any file was read: C0 to C5.
constexpr ColorRef kDefaultCustomColors[kCustomColorCount] = {
    MakeRgb(255, 128, 255), MakeRgb(0, 20, 0),   MakeRgb(0, 255, 128),
    MakeRgb(10, 40, 10),    MakeRgb(0, 10, 0),   MakeRgb(0, 255, 128),
};

struct ColorPrefs {
    ColorRef colors[kCustomColorCount] = {kDefaultCustomColors[0], kDefaultCustomColors[1],
                                          kDefaultCustomColors[2], kDefaultCustomColors[3],
                                          kDefaultCustomColors[4], kDefaultCustomColors[5]};
    LogFontData fonts[kPaneFontCount];
    int32_t colorVariation = kDefaultColorVariation;
};

// Reads the parts that are there in full, in order: the colours (part 1), the fonts (part 2)
// and, after both, the colour variation. Returns the number of parts read (0, 1 or 2); a part
// that is cut short changes nothing. Fonts that were read are made safe to hand to the system
// (face name terminated, height and width bounded).
int ReadColorPrefs(const std::vector<uint8_t>& bytes, ColorPrefs& prefs);
std::vector<uint8_t> WriteColorPrefs(const ColorPrefs& prefs);

// Loads the file into prefs. With fewer than 2 parts (or no file) the fonts become
// `fallbackFonts`: the fixed font for fonts 0 and 1, the interface fonts for 2 and 3.
int LoadColorPrefsFile(const std::string& path, ColorPrefs& prefs,
                       const LogFontData (&fallbackFonts)[kPaneFontCount]);
// Writes the whole file through a temporary file; returns the number of parts written in full:
// 3, or 0 when the file could not be written (the old file then stays as it was).
int SaveColorPrefsFile(const std::string& path, const ColorPrefs& prefs);

// Largest font height or width, in pixels, taken from the file: a damaged value must not ask
// the system for a giant font or overflow the forecast font's arithmetic.
constexpr int32_t kMaxStoredFontPixels = 1000;
