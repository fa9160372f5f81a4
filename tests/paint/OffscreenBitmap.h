// A white 32-bit bitmap selected into a memory context, whose pixels the tests read back.
#pragma once

#include <windows.h>

#include <cstdint>

// Owns a memory context, a DIB section and the bitmap the context held before; the pixel pointer
// points straight into the DIB's memory, so reads need no copy but must follow GdiFlush.
class OffscreenBitmap {
  public:
    OffscreenBitmap(int width, int height) : m_width(width), m_height(height) {
        m_dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Thirty-two bits per pixel leaves rows without padding, so pixel (x, y) is at index y *
        // width + x.
        m_pixels = static_cast<const uint32_t*>(bits);
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        Fill(RGB(255, 255, 255));
    }
    ~OffscreenBitmap() {
        // The earlier bitmap is reselected first because GDI will not delete a bitmap still
        // selected into a context.
        SelectObject(m_dc, m_oldBitmap);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    // A copy would delete the same handles a second time.
    OffscreenBitmap(const OffscreenBitmap&) = delete;
    OffscreenBitmap& operator=(const OffscreenBitmap&) = delete;

    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Fill(COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        RECT all{0, 0, m_width, m_height};
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
        // GDI may batch calls; flushing makes the fill reach the pixel memory before anything
        // reads it.
        GdiFlush();
    }
    // The pixel as a COLORREF.
    COLORREF Pixel(int x, int y) const {
        GdiFlush();
        // A 32-bit BI_RGB pixel read as a little-endian uint32 is 0x00RRGGBB, while a COLORREF
        // keeps red in the low byte; the shifts reorder the channels.
        const uint32_t bgr = m_pixels[y * m_width + x];
        return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
    }
    // Pixels in [left, right) x [top, bottom) that differ from `background`.
    int CountInked(int left, int top, int right, int bottom,
                   COLORREF background = RGB(255, 255, 255)) const {
        int inked = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                inked += Pixel(x, y) != background;
        return inked;
    }
    int CountInked() const { return CountInked(0, 0, m_width, m_height); }

  private:
    int m_width;
    int m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_oldBitmap;
    const uint32_t* m_pixels;
};
