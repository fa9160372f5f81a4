// A small 24-bit picture to paint the tutorial's illustrations on, written out as a BMP file.
#pragma once

#include <cstdint>
#include <vector>

namespace glyphsheets {

struct Rgb {
    uint8_t r, g, b;
};

class RgbImage {
public:
    RgbImage(int width, int height, Rgb fill);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rgb At(int x, int y) const;

    void FillRect(int x, int y, int w, int h, Rgb color);
    void FrameRect(int x, int y, int w, int h, Rgb color);
    void FillCircle(int cx, int cy, int radius, Rgb color);
    // Mixes `color` into the pixel by coverage 0..255; pixels outside are ignored.
    void Blend(int x, int y, Rgb color, int coverage);

    // A complete bottom-up 24-bit BMP file (rows padded to 4 bytes).
    std::vector<uint8_t> ToBmpFile() const;
    // The same picture as an 8-bit BMP file with a palette of its colours; empty when it has
    // more than 256 colours.
    std::vector<uint8_t> ToPaletteBmpFile() const;

private:
    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

}  // namespace glyphsheets
