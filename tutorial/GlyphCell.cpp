// The sheets hold the symbol rows 0xA1..0xA7 first, then the 6,763 characters from 0xB0A1
// on, 32 cells a row and 59 rows a sheet; rows 0xA8..0xAF are not on the sheets.
#include "GlyphCell.h"

namespace tutorial {
namespace {

constexpr int kFirstByte = 0xA1;
constexpr int kFirstHanziLead = 0xB0;

}  // namespace

int GlyphIndex(uint16_t code) {
    const int lead = code >> 8;
    const int trail = code & 0xFF;
    if (lead < kFirstByte || trail < kFirstByte) {
        return -1;
    }
    if (lead < kFirstHanziLead) {
        return (lead - kFirstByte) * kCellsPerRow94 + (trail - kFirstByte);
    }
    return kSymbolCells + (lead - kFirstHanziLead) * kCellsPerRow94 + (trail - kFirstByte);
}

bool GlyphCell(uint16_t code, int* x, int* y, int* sheet) {
    if (code == kExtraCodeA || code == kExtraCodeB) {
        *x = (code == kExtraCodeA ? 0 : 1) * kGlyphSize;
        *y = kExtraCellRow * kGlyphSize;
        *sheet = kExtraCellSheet;
        return true;
    }
    const int index = GlyphIndex(code);
    if (index < 0) {
        return false;
    }
    const int globalRow = index / kSheetColumns;
    *sheet = globalRow / kSheetRows;
    if (*sheet > kSheetCount - 1) {
        *sheet = kSheetCount - 1;
    }
    *x = (index % kSheetColumns) * kGlyphSize;
    *y = (globalRow % kSheetRows) * kGlyphSize;
    return true;
}

}  // namespace tutorial
