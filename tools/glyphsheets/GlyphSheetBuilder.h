// Lays 16 x 16 glyphs out on the tutorial's four monochrome glyph sheets.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace glyphsheets {

// One glyph: 16 rows of 16 bits, bit 15 the leftmost pixel, a set bit is ink.
struct GlyphBits {
    uint16_t rows[16] = {};
};

// Renders the glyph of a two-byte GB2312 code; false when the code has no character.
using GlyphSource = std::function<bool(uint16_t code, GlyphBits* glyph)>;

// Every code that has a cell: the symbol rows 0xA1..0xA7, the character rows 0xB0..0xF7 and
// the two extra codes.
std::vector<uint16_t> SheetCodes();

// The four sheets back to back (241,664 bytes): 64 bytes a row, top row first, a set bit
// background and a clear bit ink, as the slide show's CreateBitmap expects.
std::vector<uint8_t> BuildGlyphSheets(const GlyphSource& source);

}  // namespace glyphsheets
