// A font description with the fields and widths of a Windows LOGFONTW, portable so that the
// stored colour preferences and the font choices can be read and tested without Windows.
#pragma once

#include <cstdint>
#include <string>

constexpr int kFaceNameUnits = 32;

struct LogFontData {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char16_t lfFaceName[kFaceNameUnits] = {};
};
// The same layout as LOGFONTW, so the Windows side may copy one into the other.
static_assert(sizeof(LogFontData) == 92);

// Font character sets and pitch values the panes use.
constexpr uint8_t kAnsiCharset = 0;
constexpr uint8_t kGb2312Charset = 134;
constexpr uint8_t kChineseBig5Charset = 136;
constexpr uint8_t kModernFixedPitch = 0x31;  // FF_MODERN | FIXED_PITCH
constexpr int32_t kNormalWeight = 400;

// The face name up to its terminator, never beyond the 32 units.
std::u16string FaceNameOf(const LogFontData& font);
// Sets the face name, cut to 31 units so that it stays terminated.
void SetFaceName(LogFontData& font, std::u16string_view name);
