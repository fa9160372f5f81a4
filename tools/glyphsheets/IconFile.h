// Icon (.ico) and cursor (.cur) files with one 32-bit image, for the program's resources.
#pragma once

#include <cstdint>
#include <vector>

#include "RgbImage.h"

namespace glyphsheets {

struct IconOptions {
    bool isCursor = false;
    int hotX = 0;
    int hotY = 0;
    bool blackIsTransparent = false;  // pure black pixels get alpha 0 and a set mask bit
};

std::vector<uint8_t> MakeIconFile(const RgbImage& image, const IconOptions& options);

}  // namespace glyphsheets
