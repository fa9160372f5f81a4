// Glyph sheets from the font resource, and drawing of mixed English and GBK Chinese text.
#pragma once

#include <windows.h>

#include "ShowState_win.h"
#include "TextRunLayout.h"

namespace tutorial {

// Inflates resource 110 into the four sheets. False only when the sheets cannot be created;
// a font that does not inflate leaves the program without Chinese glyphs.
bool LoadGlyphFont(GlyphSheets* sheets);
void FreeGlyphFont(GlyphSheets* sheets);

struct TextRunArgs {
    bool scaled = true;
    int cellWidth = 16;
    int cellHeight = 16;
    bool transparent = true;
    const RECT* wrapRect = nullptr;
    bool singleLine = false;
    COLORREF color = 0;
    bool measureOnly = false;
};

TextExtent DrawTextRun(HDC dc, int x, int y, const char* text, const TextRunArgs& args);
TextExtent MeasureTextRun(HDC dc, const char* text, bool scaled, int cellWidth, int cellHeight,
                          const RECT* wrapRect);

}  // namespace tutorial
