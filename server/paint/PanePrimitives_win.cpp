// The pane drawing primitives.
#include "PanePrimitives.h"

#include <algorithm>
#include <map>
#include <utility>

#include "ColorShading.h"
#include "MixedText.h"
#include "SystemLibrary_win.h"
#include "UiFonts.h"
#include "UiTranslate.h"

namespace {

// The transparent copy lives in a library that is not one of the system's known ones: taken
// from the system folder when first needed, never from the program's folder.
BOOL TransparentBlitFromSystem(HDC dc,
                               int x,
                               int y,
                               int width,
                               int height,
                               HDC source,
                               int sourceX,
                               int sourceY,
                               int sourceWidth,
                               int sourceHeight,
                               UINT transparent) {
    using TransparentBltFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
    // The static makes the lookup run once. If the library or function is missing, blit stays null
    // and every transparent draw returns FALSE without painting.
    static const auto blit = SystemFunction<TransparentBltFn>(L"msimg32.dll", "TransparentBlt");
    return blit != nullptr && blit(dc, x, y, width, height, source, sourceX, sourceY,
                                   sourceWidth, sourceHeight, transparent);
}

constexpr int kPointsPerInch = 72;
constexpr int kCheckBoxPoints = 10;
// Serves as both cell and line height when the label is measured, and as the line height when no
// UI fonts are given.
constexpr int kLabelMeasureCell = 16;
// The colour key for transparent blits: pixels of pure white in the bitmap are not copied.
constexpr COLORREF kTransparentWhite = RGB(255, 255, 255);

using BitmapKey = std::pair<HINSTANCE, int>;

// A loaded bitmap, kept selected into a memory context of its own: selecting a bitmap asks the
// window system about the display each time, and the panes draw theirs at every paint.
struct LoadedBitmapDc {
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    HGDIOBJ oldBitmap = nullptr;
};

std::map<BitmapKey, LoadedBitmapDc>& LoadedBitmaps() {
    // A function-local static, so the cache is built on first use and lasts until
    // ForgetLoadedBitmaps empties it.
    static std::map<BitmapKey, LoadedBitmapDc> bitmaps;
    return bitmaps;
}

// The bitmap in its memory context, loaded and selected on first use; null when either
// cannot be had.
const LoadedBitmapDc* LoadedBitmap(HINSTANCE module, int id) {
    std::map<BitmapKey, LoadedBitmapDc>& bitmaps = LoadedBitmaps();
    // The key pairs the module with the id, so the same id in two modules is cached twice.
    const BitmapKey key(module, id);
    const auto found = bitmaps.find(key);
    if (found != bitmaps.end())
        return &found->second;
    LoadedBitmapDc loaded;
    loaded.bitmap = static_cast<HBITMAP>(
        LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    // A failed load is not cached, so each later paint tries the resource again.
    if (loaded.bitmap == nullptr)
        return nullptr;
    loaded.dc = CreateCompatibleDC(nullptr);
    if (loaded.dc == nullptr) {
        DeleteObject(loaded.bitmap);
        return nullptr;
    }
    // The context's original bitmap is kept so it can be selected back before the context and
    // bitmap are deleted; GDI does not delete a bitmap that is still selected into a context.
    loaded.oldBitmap = SelectObject(loaded.dc, loaded.bitmap);
    // std::map keeps element addresses across later inserts, so the returned pointer stays valid
    // until ForgetLoadedBitmaps clears the map.
    return &bitmaps.emplace(key, loaded).first->second;
}

}  // namespace

void ForgetLoadedBitmaps() {
    for (const auto& [key, loaded] : LoadedBitmaps()) {
        // Order matters: the original bitmap is selected back first, then the context is deleted,
        // then the freed bitmap.
        SelectObject(loaded.dc, loaded.oldBitmap);
        DeleteDC(loaded.dc);
        DeleteObject(loaded.bitmap);
    }
    // Every pointer LoadedBitmap has returned becomes dangling here.
    LoadedBitmaps().clear();
}

void DrawGradientBands(HDC dc, int left, int top, int right, int bottom, const COLORREF colors[2],
                       int band, bool horizontal) {
    const int start = horizontal ? left : top;
    const int count = GradientBandCount(horizontal ? right - left : bottom - top, band);
    if (count < 1)
        return;
    const COLORREF oldBackground = GetBkColor(dc);
    for (int i = 0; i < count; ++i) {
        // Each band runs to the far edge; the next one paints over the rest of it.
        const int p = start + i * band;
        const RECT rect = horizontal ? RECT{p, top, std::max(right, p + band), bottom}
                                     : RECT{left, p, right, std::max(bottom, p + band)};
        SetBkColor(dc, GradientBandColor(colors[0], colors[1], i, count));
        // ETO_OPAQUE with no text fills the rectangle with the background colour, so no brush has
        // to be made for each band.
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    }
    SetBkColor(dc, oldBackground);
}

void DrawCheckFrame(HDC dc, const TextPaintContext& context, int x, int y, int size,
                    const char* label, bool selected) {
    // Converts 10 points into device pixels; at 96 dots per inch, 96 * 10 / 72 = 13 after integer
    // division.
    const int box = GetDeviceCaps(dc, LOGPIXELSY) * kCheckBoxPoints / kPointsPerInch;
    // Centres the box in the square of `size`; when `size` is smaller than the box, the inset is 0
    // and the box overflows to the right and bottom.
    const int inset = std::max((size - box) / 2, 0);
    RECT square{x + inset, y + inset, x + inset + box, y + inset + box};
    DrawFrameControl(dc, &square, DFC_BUTTON,
                     DFCS_BUTTONRADIO | (selected ? DFCS_CHECKED : 0));

    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const AString text = context.language != nullptr
                             ? TranslateUiText(*context.language, label, 0)
                             : AString(label);
    // Only the height of the returned size is used, to centre the label vertically against the
    // square.
    const SIZE labelSize = DrawMixedTextSimple(dc, context, text.GetString(), 0, kLabelMeasureCell,
                                               kLabelMeasureCell, TextScript::Automatic, true);
    const int lineHeight =
        context.uiFonts != nullptr ? context.uiFonts->GbkFontHeight() : kLabelMeasureCell;
    MixedTextArgs args;
    // The label starts after the whole `size` square, not after the smaller box inside it.
    args.x = x + size;
    // For example, size 20 and a label 16 high put the text at y + 2.
    args.y = y + (size - labelSize.cy) / 2;
    args.text = text.GetString();
    args.cell = lineHeight;
    args.lineHeight = lineHeight;
    args.transparent = true;
    args.interfaceText = true;
    DrawMixedText(dc, context, args);
    // Font and text colour are put back in the reverse order of selection.
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldText);
}

void DrawArrow(HDC dc, int x1, int y1, int x2, int y2, bool horizontal) {
    // Horizontal with (0, 0) and (8, 10) gives (0, 0), (8, 5), (0, 10), a triangle pointing right.
    // Otherwise the apex is the midpoint of x1 and x2 at y2.
    const POINT corners[3] = {
        {x1, y1},
        horizontal ? POINT{x2, (y1 + y2) / 2} : POINT{x2, y1},
        horizontal ? POINT{x1, y2} : POINT{(x1 + x2) / 2, y2},
    };
    // The stock black pen and brush are selected only for the Polygon call and then replaced by
    // the previous objects.
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Polygon(dc, corners, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

namespace {

struct BitmapGeometry {
    int bitmapWidth;
    int bitmapHeight;
    int width;  // drawn size
    int height;
    int x;
    int y;
};

int WidthOf(const RECT& r) {
    return r.right - r.left;
}
int HeightOf(const RECT& r) {
    return r.bottom - r.top;
}

// Given keeps the caller's size, which BlitBitmap later stretches to. Cropped with neither a
// source nor an area also keeps the caller's size.
void SizeBitmap(const BitmapDrawArgs& args, BitmapGeometry& g) {
    g.width = args.width;
    g.height = args.height;
    if (args.sizeMode == BitmapSizeMode::Natural) {
        g.width = g.bitmapWidth;
        g.height = g.bitmapHeight;
    } else if (args.sizeMode == BitmapSizeMode::Cropped) {
        if (args.source != nullptr) {
            g.width = WidthOf(*args.source);
            g.height = HeightOf(*args.source);
        } else if (args.area != nullptr) {
            // Clamps to the area: a 40×30 bitmap in a 32×32 area is drawn 32×30.
            g.width = std::min(g.bitmapWidth, WidthOf(*args.area));
            g.height = std::min(g.bitmapHeight, HeightOf(*args.area));
        }
    }
}

void PlaceBitmap(const BitmapDrawArgs& args, BitmapGeometry& g) {
    g.x = args.x;
    g.y = args.y;
    if (args.placeMode == BitmapPlaceMode::CentreInArea && args.area != nullptr) {
        // Halves the spare room; a bitmap wider than the area gets 0, not a negative amount. For
        // example, area width 100 and bitmap width 40 give left + 30. The offset applies only in
        // this mode.
        g.x = args.area->left + std::max((WidthOf(*args.area) - g.width) >> 1, 0);
        g.y = args.area->top + std::max((HeightOf(*args.area) - g.height) >> 1, 0);
        if (args.offset != nullptr) {
            g.x += args.offset->x;
            g.y += args.offset->y;
        }
    } else if (args.placeMode == BitmapPlaceMode::AlignBottom && g.bitmapHeight <= args.height) {
        g.y = args.height - g.bitmapHeight;
    }
}

void BlitBitmap(HDC dc, HDC memory, const BitmapDrawArgs& args, const BitmapGeometry& g) {
    const DWORD rop = args.rasterOperation;
    // The transparent path ignores the size mode and the raster operation and always draws the
    // whole bitmap at its natural size.
    if (args.transparent) {
        TransparentBlitFromSystem(dc, g.x, g.y, g.bitmapWidth, g.bitmapHeight, memory, 0, 0,
                                  g.bitmapWidth, g.bitmapHeight, kTransparentWhite);
    } else if (args.sizeMode == BitmapSizeMode::Natural) {
        BitBlt(dc, g.x, g.y, g.bitmapWidth, g.bitmapHeight, memory, 0, 0, rop);
    } else if (args.sizeMode == BitmapSizeMode::Cropped) {
        if (args.source != nullptr) {
            BitBlt(dc, g.x, g.y, g.width, g.height, memory, args.source->left, args.source->top,
                   rop);
        } else if (args.area != nullptr) {
            // A bitmap larger than the area shows its middle.
            const int fromX = std::max((g.bitmapWidth - WidthOf(*args.area)) / 2, 0);
            const int fromY = std::max((g.bitmapHeight - HeightOf(*args.area)) / 2, 0);
            BitBlt(dc, g.x, g.y, g.width, g.height, memory, fromX, fromY, rop);
        }
    } else {
        // Given mode, and any unknown size mode, stretches the whole bitmap into the computed
        // width and height.
        StretchBlt(dc, g.x, g.y, g.width, g.height, memory, 0, 0, g.bitmapWidth, g.bitmapHeight,
                   rop);
    }
}

}  // namespace

int DrawBitmapFile(HDC dc, const BitmapDrawArgs& args) {
    // A null module means the program's own executable module.
    HINSTANCE module = args.module != nullptr ? args.module : GetModuleHandleW(nullptr);
    const LoadedBitmapDc* loaded = LoadedBitmap(module, args.bitmapId);
    if (loaded == nullptr)
        return 0;
    BITMAP info{};
    // The return value is not checked; info starts zeroed, so a failed query gives a 0×0 geometry.
    GetObjectW(loaded->bitmap, sizeof info, &info);
    BitmapGeometry g{info.bmWidth, info.bmHeight, 0, 0, 0, 0};
    SizeBitmap(args, g);
    PlaceBitmap(args, g);
    BlitBitmap(dc, loaded->dc, args, g);
    // Returns 1 once the bitmap is available, whether or not the blit itself succeeded.
    return 1;
}
