/*
 * Compresses a buffer at the best compression level in one zlib call, into a buffer sized by
 * compressBound and then trimmed to the bytes written.
 */
#include "ZlibPack.h"

#include <zlib.h>

namespace glyphsheets {

std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    out.resize(size);
    return out;
}

}  // namespace glyphsheets
