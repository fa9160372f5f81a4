/*
 * Draws text with FreeType through a library and face held as untyped pointers, created by Open
 * and released in the destructor. RenderCell turns one character into a one-bit 16 by 16 cell
 * stored as row bitmasks, while DrawText and MeasureText share WalkText, which either blends
 * anti-aliased glyphs into an image or only adds up their advances. Each call sets the face's
 * pixel size itself, so cell and text calls can be mixed in any order, but every one of them reads
 * the face and so needs a successful Open first.
 */
#include "FontRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "GbkToUnicode.h"

namespace glyphsheets {
namespace {

constexpr int kCellPixels = 16;
// Rows above the baseline in a 16-pixel cell; leaves room below for descending strokes.
constexpr int kCellBaseline = 13;
// The 16-pixel strike of a CJK face fills its em square edge to edge; one pixel less keeps
// neighbouring glyphs from touching.
constexpr int kCellPixelSize = 15;

FT_Library Lib(void* p) {
    return static_cast<FT_Library>(p);
}
FT_Face Face(void* p) {
    return static_cast<FT_Face>(p);
}

}  // namespace

FontRenderer::FontRenderer() = default;

FontRenderer::~FontRenderer() {
    if (m_face) {
        FT_Done_Face(Face(m_face));
    }
    if (m_library) {
        FT_Done_FreeType(Lib(m_library));
    }
}

bool FontRenderer::Open(const std::string& fontPath, std::string* error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        *error = "FreeType cannot be initialised";
        return false;
    }
    m_library = library;
    FT_Face face = nullptr;
    // If the face fails to open, the library is already kept in m_library, so the destructor still
    // releases it.
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        *error = "cannot open font " + fontPath;
        return false;
    }
    m_face = face;
    return true;
}

// Bits are ORed into glyph->rows and never cleared here, so the caller passes rows that start at
// zero.
bool FontRenderer::RenderCell(char32_t ch, GlyphBits* glyph) {
    FT_Face face = Face(m_face);
    const FT_UInt index = FT_Get_Char_Index(face, ch);
    if (index == 0 || FT_Set_Pixel_Sizes(face, 0, kCellPixelSize) != 0 ||
        FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // The advance is 26.6 fixed point; shifting right by six gives whole pixels.
    const int advance = static_cast<int>(face->glyph->advance.x >> 6);
    // Centre the advance box in the cell so full-width signs and ideographs sit alike.
    const int left = (kCellPixels - advance) / 2 + face->glyph->bitmap_left;
    const int top = kCellBaseline - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= kCellPixels) {
            continue;
        }
        const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + static_cast<int>(col);
            // A monochrome bitmap packs eight pixels per byte, high bit first; in the cell, column
            // 0 is bit 0x8000 of the row, and pixels outside the cell are dropped.
            if (x >= 0 && x < kCellPixels && (line[col / 8] & (0x80 >> (col % 8)))) {
                glyph->rows[y] |= static_cast<uint16_t>(0x8000 >> x);
            }
        }
    }
    return true;
}

int FontRenderer::DrawText(RgbImage* image, int x, int y, int pixelSize, const std::string& utf8,
                           Rgb color) {
    return WalkText(image, x, y, pixelSize, utf8, color);
}

int FontRenderer::MeasureText(int pixelSize, const std::string& utf8) {
    return WalkText(nullptr, 0, 0, pixelSize, utf8, Rgb{0, 0, 0});
}

int FontRenderer::WalkText(RgbImage* image, int x, int y, int pixelSize, const std::string& utf8,
                           Rgb color) {
    // Returns the pen position after the last glyph; MeasureText starts at 0, so this is the
    // text's width, and if the size cannot be set it returns x unchanged, giving 0 for a measure.
    FT_Face face = Face(m_face);
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) {
        return x;
    }
    for (char32_t ch : DecodeUtf8(utf8)) {
        const FT_UInt index = FT_Get_Char_Index(face, ch);
        // A glyph that fails to load is skipped without advancing the pen.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        if (image) {
            for (unsigned row = 0; row < slot->bitmap.rows; ++row) {
                const unsigned char* line = slot->bitmap.buffer + row * slot->bitmap.pitch;
                for (unsigned col = 0; col < slot->bitmap.width; ++col) {
                    // y is the baseline: bitmap_top counts rows above it, and each byte of the
                    // grey bitmap is the coverage used to blend the colour.
                    image->Blend(x + slot->bitmap_left + static_cast<int>(col),
                                 y - slot->bitmap_top + static_cast<int>(row), color, line[col]);
                }
            }
        }
        x += static_cast<int>(slot->advance.x >> 6);
    }
    return x;
}

}  // namespace glyphsheets
