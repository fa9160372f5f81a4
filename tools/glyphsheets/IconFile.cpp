// Layout: a 6-byte directory header, one 16-byte entry, then the image as a BITMAPINFOHEADER
// (height doubled for the mask), 32-bit BGRA rows bottom-up and a 1-bit AND mask.
#include "IconFile.h"

#include "ByteAppend.h"

namespace glyphsheets {
namespace {

constexpr uint32_t kDirectoryBytes = 6 + 16;
constexpr uint32_t kInfoHeaderBytes = 40;

bool IsTransparent(const RgbImage& image, int x, int y, const IconOptions& options) {
    const Rgb p = image.At(x, y);
    return options.blackIsTransparent && p.r == 0 && p.g == 0 && p.b == 0;
}

}  // namespace

std::vector<uint8_t> MakeIconFile(const RgbImage& image, const IconOptions& options) {
    const int w = image.Width(), h = image.Height();
    const uint32_t maskRowBytes = static_cast<uint32_t>((w + 31) / 32 * 4);
    const uint32_t imageBytes = kInfoHeaderBytes + static_cast<uint32_t>(w * h * 4) + maskRowBytes * h;
    std::vector<uint8_t> out;
    AppendLE16(&out, 0);
    AppendLE16(&out, options.isCursor ? 2 : 1);
    AppendLE16(&out, 1);
    out.push_back(static_cast<uint8_t>(w));
    out.push_back(static_cast<uint8_t>(h));
    out.push_back(0);  // no palette
    out.push_back(0);
    AppendLE16(&out, options.isCursor ? options.hotX : 1);  // planes, or the hot spot's x
    AppendLE16(&out, options.isCursor ? options.hotY : 32);  // bit count, or the hot spot's y
    AppendLE32(&out, imageBytes);
    AppendLE32(&out, kDirectoryBytes);

    AppendLE32(&out, kInfoHeaderBytes);
    AppendLE32(&out, static_cast<uint32_t>(w));
    AppendLE32(&out, static_cast<uint32_t>(h * 2));
    AppendLE16(&out, 1);
    AppendLE16(&out, 32);
    AppendLE32(&out, 0);
    AppendLE32(&out, static_cast<uint32_t>(w * h * 4) + maskRowBytes * h);
    AppendLE32(&out, 0);
    AppendLE32(&out, 0);
    AppendLE32(&out, 0);
    AppendLE32(&out, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Rgb p = image.At(x, y);
            const bool clear = IsTransparent(image, x, y, options);
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
            out.push_back(clear ? 0 : 255);
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskRowBytes, 0);
        for (int x = 0; x < w; ++x) {
            if (IsTransparent(image, x, y, options)) {
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace glyphsheets
