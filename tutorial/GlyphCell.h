// Where a GB2312 character's 16 x 16 glyph lies on the tutorial's four glyph sheets.
// Shared by the slide show, which copies glyphs from the sheets, and by the build tool that
// renders the sheets, so that both agree on the layout.
#pragma once

#include <cstdint>

namespace tutorial {

constexpr int kGlyphSize = 16;
constexpr int kSheetCount = 4;
constexpr int kSheetColumns = 32;
constexpr int kSheetRows = 59;
constexpr int kSheetWidth = kSheetColumns * kGlyphSize;   // 512 pixels
constexpr int kSheetHeight = kSheetRows * kGlyphSize;     // 944 pixels
constexpr int kSheetRowBytes = kSheetWidth / 8;           // monochrome, 64 bytes a row
constexpr int kSheetBytes = kSheetRowBytes * kSheetHeight;  // 60,416
constexpr int kGlyphFontBytes = kSheetBytes * kSheetCount;  // 241,664

constexpr int kCellsPerRow94 = 94;          // a GB2312 row holds 94 codes, trail 0xA1..0xFE
constexpr int kSymbolCells = 7 * 94;        // symbol rows 0xA1..0xA7: cells 0..657
constexpr int kLastHanziCell = 7425;        // 0xF7FE

// Two codes outside the regular rows have cells of their own on the last sheet.
constexpr uint16_t kExtraCodeA = 0xE946;
constexpr uint16_t kExtraCodeB = 0xA9A4;
constexpr int kExtraCellSheet = 3;
constexpr int kExtraCellRow = 56;

// Index of a two-byte code (lead byte in the high 8 bits) by the row formula; negative for
// bytes below 0xA1, which have no cell.
int GlyphIndex(uint16_t code);

// Pixel position (x, y) and sheet of the glyph of `code`. False, and nothing to draw, for a
// code whose index is negative (a lead or trail byte below 0xA1).
bool GlyphCell(uint16_t code, int* x, int* y, int* sheet);

}  // namespace tutorial
