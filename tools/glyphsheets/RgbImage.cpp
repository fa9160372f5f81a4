/*
 * Keeps a row-major vector of Rgb pixels and writes it out as a BMP file in 24-bit or 8-bit
 * palette form. FillRect, FrameRect and FillCircle all paint through Blend at full coverage, so
 * any part of a shape that falls outside the picture is dropped rather than written out of range.
 * Both writers share AppendBmpHeaders, store rows from the bottom up and pad each row to a
 * multiple of 4 bytes.
 */
#include "RgbImage.h"

#include "ByteAppend.h"

#include <algorithm>

#include <cstddef>

namespace glyphsheets {
namespace {

// Sizes of the BMP file header and the 40-byte info header. Pixel data, or the palette, starts
// right after them.
constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;

}  // namespace

// The pixel count is computed in size_t, so a large width times height is not multiplied as int.
RgbImage::RgbImage(int width, int height, Rgb fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, fill) {}

// Unlike Blend, At does no clipping, so x and y must lie inside the picture.
Rgb RgbImage::At(int x, int y) const {
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

// A zero or negative w or h paints nothing. Coverage 255 makes Blend's mix equal to `color`, so
// this replaces pixels rather than tinting them.
void RgbImage::FillRect(int x, int y, int w, int h, Rgb color) {
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            Blend(col, row, color, 255);
        }
    }
}

// The four one-pixel edges overlap at the corners, which is harmless at full coverage.
void RgbImage::FrameRect(int x, int y, int w, int h, Rgb color) {
    FillRect(x, y, w, 1, color);
    FillRect(x, y + h - 1, w, 1, color);
    FillRect(x, y, 1, h, color);
    FillRect(x + w - 1, y, 1, h, color);
}

// Takes every pixel whose squared distance is at most radius². For radius 4, the offset (4,0) is
// inside, but (3,3) is not, since 18 > 16.
void RgbImage::FillCircle(int cx, int cy, int radius, Rgb color) {
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const int dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= radius * radius) {
                Blend(x, y, color, 255);
            }
        }
    }
}

// Each channel is mixed linearly and truncated. For example, under 0, over 255 and coverage 128
// give (0*127 + 255*128)/255 = 128.
void RgbImage::Blend(int x, int y, Rgb color, int coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0) {
        return;
    }
    Rgb& p = m_pixels[static_cast<std::size_t>(y) * m_width + x];
    auto mix = [coverage](uint8_t under, uint8_t over) {
        return static_cast<uint8_t>((under * (255 - coverage) + over * coverage) / 255);
    };
    p = {mix(p.r, color.r), mix(p.g, color.g), mix(p.b, color.b)};
}

namespace {

void AppendBmpHeaders(std::vector<uint8_t>* out, int width, int height, int bitsPerPixel,
                      uint32_t paletteColors, uint32_t imageBytes) {
    // The palette takes 4 bytes per colour, so 256 colours put the pixels at 54 + 1024 = 1078.
    const uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes + 4 * paletteColors;
    out->push_back('B');
    out->push_back('M');
    AppendLE32(out, offset + imageBytes);
    AppendLE32(out, 0);
    AppendLE32(out, offset);
    AppendLE32(out, kInfoHeaderBytes);
    AppendLE32(out, static_cast<uint32_t>(width));
    // A positive height marks the rows as stored bottom-up, which both writers follow.
    AppendLE32(out, static_cast<uint32_t>(height));
    AppendLE16(out, 1);  // planes
    AppendLE16(out, static_cast<uint32_t>(bitsPerPixel));
    AppendLE32(out, 0);  // BI_RGB
    AppendLE32(out, imageBytes);
    AppendLE32(out, 2835);  // 72 dpi
    AppendLE32(out, 2835);
    // This is the number of palette colours used; the 24-bit file passes 0.
    AppendLE32(out, paletteColors);
    AppendLE32(out, 0);
}

constexpr size_t kMaxPaletteColors = 256;

// Packs the colour as 0x00RRGGBB. Written little-endian, this becomes the B, G, R, 0 order of a
// BMP palette entry, so the same key serves both for lookup and for output.
uint32_t ColorKey(Rgb p) {
    return static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b;
}

}  // namespace

// Indexes are given in the order colours are first met. The search is linear, so the cost grows
// with the number of colours.
std::vector<uint8_t> RgbImage::ToPaletteBmpFile() const {
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indexes;
    indexes.reserve(m_pixels.size());
    for (const Rgb& p : m_pixels) {
        const uint32_t key = ColorKey(p);
        auto found = std::find(palette.begin(), palette.end(), key);
        if (found == palette.end()) {
            // A 257th distinct colour cannot fit in an 8-bit index, so the whole file is given up.
            if (palette.size() == kMaxPaletteColors) {
                return {};
            }
            found = palette.insert(palette.end(), key);
        }
        indexes.push_back(static_cast<uint8_t>(found - palette.begin()));
    }
    // One byte per pixel, rounded up to 4. For example, width 11 gives 12, with one pad byte per
    // row.
    const int rowBytes = (m_width + 3) / 4 * 4;
    const uint32_t imageBytes = static_cast<uint32_t>(rowBytes) * m_height;
    std::vector<uint8_t> out;
    AppendBmpHeaders(&out, m_width, m_height, 8, static_cast<uint32_t>(palette.size()), imageBytes);
    for (uint32_t key : palette) {
        AppendLE32(&out, key);  // blue, green, red, reserved
    }
    for (int y = m_height - 1; y >= 0; --y) {
        const uint8_t* row = indexes.data() + static_cast<size_t>(y) * m_width;
        out.insert(out.end(), row, row + m_width);
        out.insert(out.end(), static_cast<size_t>(rowBytes - m_width), 0);
    }
    return out;
}

std::vector<uint8_t> RgbImage::ToBmpFile() const {
    // Three bytes per pixel, rounded up to 4. For example, width 11 gives 33, rounded to 36, so
    // each row gets 3 pad bytes.
    const int rowBytes = (m_width * 3 + 3) / 4 * 4;
    const uint32_t imageBytes = static_cast<uint32_t>(rowBytes) * m_height;
    std::vector<uint8_t> out;
    out.reserve(kFileHeaderBytes + kInfoHeaderBytes + imageBytes);
    AppendBmpHeaders(&out, m_width, m_height, 24, 0, imageBytes);
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x) {
            const Rgb p = At(x, y);
            // BMP stores each pixel as blue, green, red.
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
        for (int pad = m_width * 3; pad < rowBytes; ++pad) {
            out.push_back(0);
        }
    }
    return out;
}

}  // namespace glyphsheets
