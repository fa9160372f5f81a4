// Appending little-endian fields to a growing file image (BMP, ICO and CUR headers).
#pragma once

#include <cstdint>
#include <vector>

#include "ByteOrder.h"

namespace glyphsheets {

inline void AppendLE16(std::vector<uint8_t>* out, uint32_t value) {
    uint8_t bytes[2];
    WriteLE16(bytes, static_cast<uint16_t>(value));
    out->insert(out->end(), bytes, bytes + 2);
}

inline void AppendLE32(std::vector<uint8_t>* out, uint32_t value) {
    uint8_t bytes[4];
    WriteLE32(bytes, value);
    out->insert(out->end(), bytes, bytes + 4);
}

}  // namespace glyphsheets
