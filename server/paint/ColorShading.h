// The colour arithmetic of the pane backgrounds: the shading step that derives a gradient's
// second colour from its first, and the colours and band count of a banded gradient.
#pragma once

#include "ColorRef.h"

// One colour byte moved by `step`: below 128 brighter (+step), from 128 to 244 darker
// (-step), from 245 darker by one and a half steps. The result is kept within 0..255, so a
// large step never wraps a light colour round to a dark one.
uint8_t ShadeColorByte(int value, int step);
// ShadeColorByte applied to the red, green and blue of a colour.
ColorRef ShadeColor(ColorRef color, int step);

// The number of bands of `band` pixels that cover `extent` pixels (a part band counts);
// 0 when there is nothing to cover or the band width is not positive.
int GradientBandCount(int extent, int band);
// The colour of band `index` of `count`: each channel from + (to - from) * index / count,
// truncated toward zero.
ColorRef GradientBandColor(ColorRef from, ColorRef to, int index, int count);
