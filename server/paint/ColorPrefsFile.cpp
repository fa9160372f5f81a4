// Layout of "clrprefs.dat", 396 bytes, every field little-endian:
//   0    six colours C0..C5, 32-bit COLORREF each
//   24   four font records of 92 bytes (keys, candidate, GBK and Big5 pane fonts):
//        lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight (32-bit signed),
//        lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision,
//        lfQuality, lfPitchAndFamily (one byte each), lfFaceName (32 UTF-16 units)
//   392  colour variation, 32-bit signed
#include "ColorPrefsFile.h"

#include <algorithm>

#include "ByteOrder.h"
#include "FileBytes.h"

namespace {

// The count a full save reports: colours, fonts and variation. A read reports at most 2, since the
// variation adds nothing to its count.
constexpr int kPartsAll = 3;

// Reinterprets the little-endian word as two's complement: stored bytes F6 FF FF FF give -10.
int32_t ReadSigned32(const uint8_t* p) {
    return static_cast<int32_t>(ReadLE32(p));
}

void WriteSigned32(uint8_t* p, int32_t value) {
    WriteLE32(p, static_cast<uint32_t>(value));
}

// Height and width stay within ±kMaxStoredFontPixels: a stored -5000 becomes -1000, 1200 becomes
// 1000, 12 stays 12.
int32_t BoundFontPixels(int32_t value) {
    return std::clamp(value, -kMaxStoredFontPixels, kMaxStoredFontPixels);
}

// Offsets follow the 92-byte record: five 32-bit fields at 0 to 16, eight flag bytes at 20 to 27,
// the face name from 28. Only height and width are bounded; the other fields pass as stored.
LogFontData ReadStoredLogFont(const uint8_t* p) {
    LogFontData font;
    font.lfHeight = BoundFontPixels(ReadSigned32(p));
    font.lfWidth = BoundFontPixels(ReadSigned32(p + 4));
    font.lfEscapement = ReadSigned32(p + 8);
    font.lfOrientation = ReadSigned32(p + 12);
    font.lfWeight = ReadSigned32(p + 16);
    font.lfItalic = p[20];
    font.lfUnderline = p[21];
    font.lfStrikeOut = p[22];
    font.lfCharSet = p[23];
    font.lfOutPrecision = p[24];
    font.lfClipPrecision = p[25];
    font.lfQuality = p[26];
    font.lfPitchAndFamily = p[27];
    for (int i = 0; i < kFaceNameUnits; ++i)
        font.lfFaceName[i] = static_cast<char16_t>(ReadLE16(p + 28 + 2 * i));
    // The system reads a face name up to its terminator: a stored name without one would
    // take it past the record.
    font.lfFaceName[kFaceNameUnits - 1] = u'\0';
    return font;
}

// The exact inverse of ReadStoredLogFont's layout; nothing is bounded here, so a value is clamped
// only when it is read back.
void WriteStoredLogFont(uint8_t* p, const LogFontData& font) {
    WriteSigned32(p, font.lfHeight);
    WriteSigned32(p + 4, font.lfWidth);
    WriteSigned32(p + 8, font.lfEscapement);
    WriteSigned32(p + 12, font.lfOrientation);
    WriteSigned32(p + 16, font.lfWeight);
    const uint8_t bytes[] = {font.lfItalic,      font.lfUnderline,     font.lfStrikeOut,
                             font.lfCharSet,     font.lfOutPrecision,  font.lfClipPrecision,
                             font.lfQuality,     font.lfPitchAndFamily};
    std::copy(std::begin(bytes), std::end(bytes), p + 20);
    for (int i = 0; i < kFaceNameUnits; ++i)
        WriteLE16(p + 28 + 2 * i, font.lfFaceName[i]);
}

}  // namespace

// Each size check comes before its part is read, so a short buffer leaves the later fields of
// prefs as they were: 30 bytes give the colours and 1, 392 bytes colours and fonts and 2, 396
// bytes everything and still 2.
int ReadColorPrefs(const std::vector<uint8_t>& bytes, ColorPrefs& prefs) {
    if (bytes.size() < kStoredColorsSize)
        return 0;
    for (int i = 0; i < kCustomColorCount; ++i)
        prefs.colors[i] = ReadLE32(bytes.data() + 4 * i);
    if (bytes.size() < kStoredColorsSize + kStoredFontsSize)
        return 1;
    for (int i = 0; i < kPaneFontCount; ++i)
        prefs.fonts[i] = ReadStoredLogFont(bytes.data() + kStoredColorsSize + i * kStoredLogFontSize);
    // The variation needs all 396 bytes; with fewer it keeps the value prefs already held.
    if (bytes.size() >= kColorPrefsFileSize)
        prefs.colorVariation = ReadSigned32(bytes.data() + kStoredColorsSize + kStoredFontsSize);
    return 2;
}

std::vector<uint8_t> WriteColorPrefs(const ColorPrefs& prefs) {
    // Sized to the full file and filled field by field, so the result is always 396 bytes.
    std::vector<uint8_t> bytes(kColorPrefsFileSize);
    for (int i = 0; i < kCustomColorCount; ++i)
        WriteLE32(bytes.data() + 4 * i, prefs.colors[i]);
    for (int i = 0; i < kPaneFontCount; ++i)
        WriteStoredLogFont(bytes.data() + kStoredColorsSize + i * kStoredLogFontSize, prefs.fonts[i]);
    WriteSigned32(bytes.data() + kStoredColorsSize + kStoredFontsSize, prefs.colorVariation);
    return bytes;
}

int LoadColorPrefsFile(const std::string& path, ColorPrefs& prefs,
                       const LogFontData (&fallbackFonts)[kPaneFontCount]) {
    std::vector<uint8_t> bytes;
    int parts = 0;
    // When the read fails, parts stays 0 and prefs keeps its colours and variation.
    if (ReadFileBytes(path, kColorPrefsFileSize, bytes))
        parts = ReadColorPrefs(bytes, prefs);
    // Fewer than 2 means the fonts were not read; all four are replaced, while colours read as
    // part 1 stay.
    if (parts < 2)
        std::copy(std::begin(fallbackFonts), std::end(fallbackFonts), prefs.fonts);
    return parts;
}

int SaveColorPrefsFile(const std::string& path, const ColorPrefs& prefs) {
    return WriteFileBytes(path, WriteColorPrefs(prefs)) ? kPartsAll : 0;
}
