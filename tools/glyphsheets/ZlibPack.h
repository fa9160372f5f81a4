// zlib streams at the best compression, the form the tutorial's "TEXT" resources take.
#pragma once

#include <cstdint>
#include <vector>

namespace glyphsheets {

// An empty result means compression failed.
std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data);

}  // namespace glyphsheets
