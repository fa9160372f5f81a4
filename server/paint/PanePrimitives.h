// Small painting functions of the input panes and the symbol pane: the banded background
// gradient, a radio-button mark with a translated label, a paging arrow and the blitting of
// a bitmap resource. Windows builds only.
#pragma once

#include <windows.h>

struct TextPaintContext;

// Paints a gradient from colors[0] to colors[1] over the rectangle in bands of `band`
// pixels, left to right when `horizontal`, else top to bottom; the last band's colour is
// the end colour less one band.
void DrawGradientBands(HDC dc, int left, int top, int right, int bottom, const COLORREF colors[2],
                       int band, bool horizontal);

// A radio-button mark centred in a square of `size` at (x, y), and the translated label to
// its right.
void DrawCheckFrame(HDC dc, const TextPaintContext& context, int x, int y, int size,
                    const char* label, bool selected);

// A black triangle: on the edge (x1, y1)-(x2, y1) pointing toward y2, or with `horizontal`
// on the edge (x1, y1)-(x1, y2) pointing toward x2.
void DrawArrow(HDC dc, int x1, int y1, int x2, int y2, bool horizontal);

enum class BitmapSizeMode : int { Given = 0, Natural = 1, Cropped = 2 };
enum class BitmapPlaceMode : int { AtPoint = 0, CentreInArea = 1, AlignBottom = 2 };

struct BitmapDrawArgs {
    HINSTANCE module = nullptr;  // whose bitmap resources are drawn; null: the program's
    int bitmapId = 0;
    int x = 0;
    int y = 0;
    int width = 0;   // the drawn size for the given size mode; the bottom for AlignBottom
    int height = 0;
    BitmapSizeMode sizeMode = BitmapSizeMode::Given;
    DWORD rasterOperation = SRCCOPY;
    BitmapPlaceMode placeMode = BitmapPlaceMode::AtPoint;
    const RECT* area = nullptr;
    const RECT* source = nullptr;
    const POINT* offset = nullptr;
    bool transparent = false;  // white is left out
};

// Returns 0 when the bitmap or a memory context cannot be had, else 1. Each bitmap resource is
// loaded once (its 3-D greys mapped to the system colours) and kept for later paints.
int DrawBitmapFile(HDC dc, const BitmapDrawArgs& args);
// Deletes the kept bitmaps: at exit, and when the system colours changed (the next paint
// loads them again with the new colours).
void ForgetLoadedBitmaps();
