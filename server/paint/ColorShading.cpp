// Shading and gradient arithmetic of the pane backgrounds.
#include "ColorShading.h"

#include <algorithm>

namespace {

constexpr int kDarkenFrom = 128;
constexpr int kDarkenMoreFrom = 245;
// Any step beyond a full channel gives the same result; bounding it keeps step * 3 in range
// for a colour variation read from a damaged preferences file.
constexpr int kMaxStep = 256;

uint8_t BandChannel(int from, int to, int index, int count) {
    const int value = from + (to - from) * index / count;
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

uint8_t ShadeColorByte(int value, int step) {
    step = std::clamp(step, -kMaxStep, kMaxStep);
    int shaded;
    if (value < kDarkenFrom)
        shaded = value + step;
    else if (value < kDarkenMoreFrom)
        shaded = value - step;
    else
        shaded = value - step * 3 / 2;
    return static_cast<uint8_t>(std::clamp(shaded, 0, 255));
}

ColorRef ShadeColor(ColorRef color, int step) {
    return MakeRgb(ShadeColorByte(RedOf(color), step), ShadeColorByte(GreenOf(color), step),
                   ShadeColorByte(BlueOf(color), step));
}

int GradientBandCount(int extent, int band) {
    if (extent <= 0 || band <= 0)
        return 0;
    return extent / band + (extent % band != 0 ? 1 : 0);
}

ColorRef GradientBandColor(ColorRef from, ColorRef to, int index, int count) {
    if (count <= 0)
        return from;
    return MakeRgb(BandChannel(RedOf(from), RedOf(to), index, count),
                   BandChannel(GreenOf(from), GreenOf(to), index, count),
                   BandChannel(BlueOf(from), BlueOf(to), index, count));
}
