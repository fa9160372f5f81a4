// Screenshots of the server's windows checked against the text they should show: the client
// area of a shown window as painted, the expected text rendered by a given font, and a search
// for that rendering among the window's pixels.
//
// A text matches where every pixel of the rendering that is fully in the ink colour is in the
// ink colour on the screen too, and no other pixel of the rendering's box is: pixels on the
// edge of a smoothed glyph blend with whatever lies under them, but a fully inked pixel does
// not, so the window's own background (hatched, shaded) does not matter.
#pragma once

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "OffscreenBitmap.h"

// The client area of a shown window, painted afresh, as the screen holds it.
inline std::unique_ptr<OffscreenBitmap> ShootClient(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client = {};
    GetClientRect(window, &client);
    auto shot = std::make_unique<OffscreenBitmap>(client.right, client.bottom);
    HDC dc = GetDC(window);
    BitBlt(shot->Dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    GdiFlush();
    return shot;
}

// `text` as `font` draws it in `ink` on `background` (white unless given), with a margin all
// round.
inline std::unique_ptr<OffscreenBitmap> RenderText(HFONT font,
                                                   const std::wstring& text,
                                                   COLORREF ink,
                                                   COLORREF background = RGB(255, 255, 255)) {
    constexpr int kMargin = 4;
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    SIZE size = {};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    auto rendered = std::make_unique<OffscreenBitmap>(size.cx + 2 * kMargin, size.cy + 2 * kMargin);
    rendered->Fill(background);
    old = SelectObject(rendered->Dc(), font);
    SetBkMode(rendered->Dc(), TRANSPARENT);
    SetTextColor(rendered->Dc(), ink);
    TextOutW(rendered->Dc(), kMargin, kMargin, text.c_str(), static_cast<int>(text.size()));
    SelectObject(rendered->Dc(), old);
    GdiFlush();
    return rendered;
}

// An owner-drawn menu item as `owner` measures it.
inline MEASUREITEMSTRUCT MeasureOwnerDrawnItem(HWND owner, UINT id, ULONG_PTR data) {
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    measure.itemID = id;
    measure.itemData = data;
    SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    return measure;
}

// An owner-drawn menu item as `owner` draws it (not selected, not checked), as wide as it
// measures or, in a popup whose widest item is wider, as `popupWidth`.
inline std::unique_ptr<OffscreenBitmap> DrawOwnerDrawnItem(HWND owner,
                                                           UINT id,
                                                           ULONG_PTR data,
                                                           int popupWidth = 0) {
    const MEASUREITEMSTRUCT measure = MeasureOwnerDrawnItem(owner, id, data);
    const int width = std::max(static_cast<int>(measure.itemWidth), popupWidth);
    auto drawn = std::make_unique<OffscreenBitmap>(width, static_cast<int>(measure.itemHeight));
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_MENU;
    draw.itemID = id;
    draw.hDC = drawn->Dc();
    draw.rcItem = {0, 0, width, static_cast<LONG>(measure.itemHeight)};
    draw.itemData = data;
    SendMessageW(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    GdiFlush();
    return drawn;
}

// Whether `shot` holds every drawn pixel of `rendering` (those not of the colour of its
// corner, its background) in the same colours and places relative to each other, with the
// background between them as in the rendering: the text is there, whole. For text drawn on
// the same background as the rendering, smoothed edges and all.
inline bool ShowsExactly(const OffscreenBitmap& shot, const OffscreenBitmap& rendering) {
    const COLORREF background = rendering.Pixel(0, 0);
    RECT box = {rendering.Width(), rendering.Height(), -1, -1};
    for (int y = 0; y < rendering.Height(); ++y)
        for (int x = 0; x < rendering.Width(); ++x)
            if (rendering.Pixel(x, y) != background) {
                box.left = x < box.left ? x : box.left;
                box.top = y < box.top ? y : box.top;
                box.right = x + 1 > box.right ? x + 1 : box.right;
                box.bottom = y + 1 > box.bottom ? y + 1 : box.bottom;
            }
    if (box.right < 0)
        return false;
    for (int top = 0; top + (box.bottom - box.top) <= shot.Height(); ++top)
        for (int left = 0; left + (box.right - box.left) <= shot.Width(); ++left) {
            bool same = true;
            for (int y = box.top; same && y < box.bottom; ++y)
                for (int x = box.left; same && x < box.right; ++x)
                    same =
                        rendering.Pixel(x, y) == shot.Pixel(left + x - box.left, top + y - box.top);
            if (same)
                return true;
        }
    return false;
}

// Where the fully inked pixels of `rendering` stand in `shot` exactly (see the top of the
// file); {-1, -1} when nowhere, or when the rendering has no fully inked pixel.
inline POINT FindRendering(const OffscreenBitmap& shot,
                           const OffscreenBitmap& rendering,
                           COLORREF ink) {
    RECT box = {rendering.Width(), rendering.Height(), -1, -1};
    for (int y = 0; y < rendering.Height(); ++y)
        for (int x = 0; x < rendering.Width(); ++x)
            if (rendering.Pixel(x, y) == ink) {
                box.left = x < box.left ? x : box.left;
                box.top = y < box.top ? y : box.top;
                box.right = x + 1 > box.right ? x + 1 : box.right;
                box.bottom = y + 1 > box.bottom ? y + 1 : box.bottom;
            }
    if (box.right < 0)
        return {-1, -1};
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    for (int top = 0; top + height <= shot.Height(); ++top)
        for (int left = 0; left + width <= shot.Width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < height; ++y)
                for (int x = 0; same && x < width; ++x)
                    same = (rendering.Pixel(box.left + x, box.top + y) == ink) ==
                           (shot.Pixel(left + x, top + y) == ink);
            if (same)
                return {left, top};
        }
    return {-1, -1};
}

inline bool ShowsRendering(const OffscreenBitmap& shot,
                           const OffscreenBitmap& rendering,
                           COLORREF ink) {
    return FindRendering(shot, rendering, ink).x >= 0;
}
