// Cells without a character stay background, so an unassigned code draws as blank space.
#include "GlyphSheetBuilder.h"

#include "GlyphCell.h"

namespace glyphsheets {
namespace {

constexpr int kFirstByte = 0xA1;
constexpr int kLastByte = 0xFE;
constexpr int kLastSymbolLead = 0xA7;
constexpr int kFirstHanziLead = 0xB0;
constexpr int kLastHanziLead = 0xF7;

// Each lead byte yields 94 codes, trail bytes 0xA1 through 0xFE, in ascending order.
void AddRows(int firstLead, int lastLead, std::vector<uint16_t>* codes) {
    for (int lead = firstLead; lead <= lastLead; ++lead) {
        for (int trail = kFirstByte; trail <= kLastByte; ++trail) {
            codes->push_back(static_cast<uint16_t>(lead << 8 | trail));
        }
    }
}

// Writes one glyph into sheet `sheet` with its top left at pixel (x, y); the cell must lie inside
// the sheet buffer.
void PutGlyph(const GlyphBits& glyph, int x, int y, int sheet, std::vector<uint8_t>* sheets) {
    uint8_t* base = sheets->data() + sheet * tutorial::kSheetBytes;
    for (int row = 0; row < tutorial::kGlyphSize; ++row) {
        // Each byte holds eight pixels, so the row starts x / 8 bytes in; x = 32 starts at byte 4.
        uint8_t* line = base + (y + row) * tutorial::kSheetRowBytes + x / 8;
        // x is a multiple of 16, so a glyph row is exactly two bytes; ink clears bits.
        line[0] = static_cast<uint8_t>(~(glyph.rows[row] >> 8));
        // Inverting turns ink into clear bits: a row 0x8001 becomes the bytes 0x7F and 0xFE.
        line[1] = static_cast<uint8_t>(~(glyph.rows[row] & 0xFF));
    }
}

}  // namespace

std::vector<uint16_t> SheetCodes() {
    std::vector<uint16_t> codes;
    // 7 symbol rows and 72 character rows of 94 codes each give 7,426 codes; with the two extras,
    // 7,428.
    AddRows(kFirstByte, kLastSymbolLead, &codes);
    AddRows(kFirstHanziLead, kLastHanziLead, &codes);
    codes.push_back(tutorial::kExtraCodeA);
    codes.push_back(tutorial::kExtraCodeB);
    return codes;
}

std::vector<uint8_t> BuildGlyphSheets(const GlyphSource& source) {
    // Every byte starts as 0xFF, all background; a code is drawn only when the source renders it
    // and GlyphCell finds it a cell.
    std::vector<uint8_t> sheets(tutorial::kGlyphFontBytes, 0xFF);
    for (uint16_t code : SheetCodes()) {
        GlyphBits glyph;
        int x = 0, y = 0, sheet = 0;
        if (source(code, &glyph) && tutorial::GlyphCell(code, &x, &y, &sheet)) {
            PutGlyph(glyph, x, y, sheet, &sheets);
        }
    }
    return sheets;
}

}  // namespace glyphsheets
