// Colours as the panes store them: the value of a Windows COLORREF (0x00BBGGRR), kept in a
// plain 32-bit integer so that the colour tables and the shading arithmetic stay portable.
#pragma once

#include <cstdint>

using ColorRef = uint32_t;

constexpr ColorRef MakeRgb(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<ColorRef>(red) | static_cast<ColorRef>(green) << 8 |
           static_cast<ColorRef>(blue) << 16;
}
constexpr uint8_t RedOf(ColorRef color) {
    return static_cast<uint8_t>(color);
}
constexpr uint8_t GreenOf(ColorRef color) {
    return static_cast<uint8_t>(color >> 8);
}
constexpr uint8_t BlueOf(ColorRef color) {
    return static_cast<uint8_t>(color >> 16);
}
