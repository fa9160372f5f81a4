// Cells from the left: menu, input mode, keymap, full width, punctuation, preferences, grip.
// A state cell says its state in one glyph (中/英, 全/半, Chinese or Western marks) on a
// coloured face; a cell without state is the same in both rows.
#include "BarPictures.h"

#include <string>

namespace glyphsheets {
namespace {

constexpr Rgb kFace{236, 236, 228};
constexpr Rgb kEdge{150, 150, 140};
constexpr Rgb kInk{40, 40, 40};
constexpr Rgb kChinese{200, 40, 40};
constexpr Rgb kWestern{30, 80, 190};
constexpr Rgb kOff{120, 120, 120};
constexpr Rgb kWhite{255, 255, 255};
constexpr int kGlyph = 15;

void Face(RgbImage* image, int x, int y, int width) {
    image->FillRect(x, y, width, kBarCell, kFace);
    image->FrameRect(x, y, width, kBarCell, kEdge);
}

// One glyph centred in the cell at (x, y) on a coloured square.
void GlyphCell(RgbImage* image, FontRenderer* font, int x, int y, const char* glyph, Rgb back) {
    Face(image, x, y, kBarCell);
    image->FillRect(x + 2, y + 2, kBarCell - 4, kBarCell - 4, back);
    const int width = font->MeasureText(kGlyph, glyph);
    font->DrawText(image, x + (kBarCell - width) / 2, y + 15, kGlyph, glyph, kWhite);
}

void MenuCell(RgbImage* image, int x, int y) {
    Face(image, x, y, kBarCell);
    for (int bar = 0; bar < 3; ++bar)
        image->FillRect(x + 4, y + 5 + bar * 4, 12, 2, kInk);
}

// A keyboard: a frame with two rows of keys and a space bar.
void KeymapCell(RgbImage* image, int x, int y) {
    Face(image, x, y, kBarCell);
    image->FrameRect(x + 2, y + 5, 16, 11, kInk);
    for (int key = 0; key < 5; ++key) {
        image->FillRect(x + 4 + key * 3, y + 7, 2, 2, kInk);
        image->FillRect(x + 4 + key * 3, y + 10, 2, 2, kInk);
    }
    image->FillRect(x + 6, y + 13, 8, 1, kInk);
}

// Chinese marks (a hollow full stop and a comma) or Western ones (a comma and a dot), drawn
// larger than the font would at this size.
void PunctuationCell(RgbImage* image, int x, int y, bool chinese) {
    Face(image, x, y, kBarCell);
    if (chinese) {
        image->FillCircle(x + 6, y + 11, 3, kChinese);
        image->FillCircle(x + 6, y + 11, 1, kFace);
        image->FillCircle(x + 14, y + 10, 2, kChinese);
        image->FillRect(x + 14, y + 12, 1, 2, kChinese);
        image->FillRect(x + 13, y + 14, 1, 1, kChinese);
    } else {
        image->FillRect(x + 5, y + 11, 3, 3, kOff);
        image->FillRect(x + 6, y + 14, 1, 2, kOff);
        image->FillRect(x + 5, y + 16, 1, 1, kOff);
        image->FillRect(x + 13, y + 13, 3, 3, kOff);
    }
}

// A gear: a ring with eight teeth around a hole.
void PreferencesCell(RgbImage* image, int x, int y) {
    Face(image, x, y, kBarCell);
    const int cx = x + kBarCell / 2, cy = y + kBarCell / 2;
    image->FillCircle(cx, cy, 6, kInk);
    const int teeth[8][2] = {{0, -8}, {0, 7}, {-8, 0}, {7, 0}, {-6, -6}, {5, -6}, {-6, 5}, {5, 5}};
    for (const auto& tooth : teeth)
        image->FillRect(cx + tooth[0], cy + tooth[1], 2, 2, kInk);
    image->FillCircle(cx, cy, 2, kFace);
}

void GripCell(RgbImage* image, int x, int y) {
    Face(image, x, y, kBarGripWidth);
    for (int dot = 0; dot < 5; ++dot)
        image->FillRect(x + 3, y + 3 + dot * 3, 2, 2, kEdge);
}

}  // namespace

RgbImage PaintBarStrip(FontRenderer* font) {
    RgbImage image(kBarCells * kBarCell + kBarGripWidth, 2 * kBarCell, kFace);
    for (int row = 0; row < 2; ++row) {
        const bool on = row == 0;
        const int y = row * kBarCell;
        MenuCell(&image, 0, y);
        GlyphCell(&image, font, kBarCell, y, on ? "中" : "英", on ? kChinese : kWestern);
        KeymapCell(&image, 2 * kBarCell, y);
        GlyphCell(&image, font, 3 * kBarCell, y, on ? "全" : "半", on ? kChinese : kOff);
        PunctuationCell(&image, 4 * kBarCell, y, on);
        PreferencesCell(&image, 5 * kBarCell, y);
        GripCell(&image, 6 * kBarCell, y);
    }
    return image;
}

RgbImage PaintTrayIcon(FontRenderer* font) {
    RgbImage image(16, 16, kChinese);
    image.FrameRect(0, 0, 16, 16, Rgb{140, 20, 20});
    const int width = font->MeasureText(13, "中");
    font->DrawText(&image, (16 - width) / 2, 13, 13, "中", kWhite);
    return image;
}

RgbImage PaintSymbolPaneMark(FontRenderer* font) {
    RgbImage image(30, 26, Rgb{240, 240, 240});
    image.FillRect(2, 1, 26, 24, kWhite);
    image.FrameRect(2, 1, 26, 24, kEdge);
    const int width = font->MeasureText(18, "※");
    font->DrawText(&image, 2 + (26 - width) / 2, 20, 18, "※", kWestern);
    return image;
}

// A stack of three discs with a green arrow into it.
RgbImage PaintBackupMark() {
    RgbImage image(32, 32, Rgb{240, 240, 240});
    for (int disc = 0; disc < 3; ++disc) {
        const int top = 8 + disc * 7;
        image.FillRect(3, top, 20, 6, kWestern);
        image.FillRect(3, top, 20, 2, Rgb{120, 160, 230});
        image.FrameRect(3, top, 20, 6, Rgb{20, 50, 120});
    }
    const Rgb green{30, 150, 60};
    image.FillRect(26, 3, 3, 16, green);
    for (int row = 0; row < 5; ++row)
        image.FillRect(23 + row, 19 + row, 9 - 2 * row, 1, green);
    return image;
}

// A character between an up and a down arrow: the order of the candidates.
RgbImage PaintOrderMark(FontRenderer* font) {
    RgbImage image(32, 32, Rgb{240, 240, 240});
    image.FillRect(1, 6, 20, 20, kWhite);
    image.FrameRect(1, 6, 20, 20, kEdge);
    font->DrawText(&image, 3, 22, 16, "字", kInk);
    for (int row = 0; row < 4; ++row) {
        image.FillRect(26 - row, 4 + row, 1 + 2 * row, 1, kChinese);   // up
        image.FillRect(26 - row, 27 - row, 1 + 2 * row, 1, kChinese);  // down
    }
    image.FillRect(26, 8, 1, 16, kChinese);
    return image;
}

}  // namespace glyphsheets
