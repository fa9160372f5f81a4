// Renders characters of one font face with FreeType: monochrome 16 x 16 glyphs for the glyph
// sheets, and anti-aliased text for the illustrations.
#pragma once

#include <string>

#include "GlyphSheetBuilder.h"
#include "RgbImage.h"

namespace glyphsheets {

class FontRenderer {
public:
    FontRenderer();
    ~FontRenderer();
    FontRenderer(const FontRenderer&) = delete;
    FontRenderer& operator=(const FontRenderer&) = delete;

    // False with a reason when the library or the face cannot be opened.
    bool Open(const std::string& fontPath, std::string* error);

    // The character in a 16 x 16 cell, baseline at row 13; false when the font lacks it.
    bool RenderCell(char32_t ch, GlyphBits* glyph);

    // Draws UTF-8 text with its baseline at y; returns the pen's x after the text.
    int DrawText(RgbImage* image, int x, int y, int pixelSize, const std::string& utf8, Rgb color);
    int MeasureText(int pixelSize, const std::string& utf8);

private:
    int WalkText(RgbImage* image, int x, int y, int pixelSize, const std::string& utf8, Rgb color);

    void* m_library = nullptr;
    void* m_face = nullptr;
};

}  // namespace glyphsheets
