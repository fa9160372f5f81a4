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

// `text` as `font` draws it in `ink` on white, with a margin all round.
inline std::unique_ptr<OffscreenBitmap> RenderText(HFONT font,
                                                   const std::wstring& text,
                                                   COLORREF ink) {
    constexpr int kMargin = 4;
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    SIZE size = {};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    auto rendered = std::make_unique<OffscreenBitmap>(size.cx + 2 * kMargin, size.cy + 2 * kMargin);
    old = SelectObject(rendered->Dc(), font);
    SetBkMode(rendered->Dc(), TRANSPARENT);
    SetTextColor(rendered->Dc(), ink);
    TextOutW(rendered->Dc(), kMargin, kMargin, text.c_str(), static_cast<int>(text.size()));
    SelectObject(rendered->Dc(), old);
    GdiFlush();
    return rendered;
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
