/*
 * Converts two-byte GBK codes to Unicode code points through one iconv descriptor that lives as
 * long as the object, and decodes UTF-8 text to code points. Convert resets the descriptor before
 * each code so calls stay independent, and reports any failure as 0.
 */
#include "GbkToUnicode.h"

#include <iconv.h>

namespace glyphsheets {
namespace {

iconv_t AsIconv(void* handle) {
    return static_cast<iconv_t>(handle);
}

// The value iconv_open returns on failure; IsOpen compares the handle against it.
const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

}  // namespace

GbkToUnicode::GbkToUnicode() : m_handle(iconv_open("UTF-32LE", "GBK")) {}

GbkToUnicode::~GbkToUnicode() {
    if (IsOpen()) {
        iconv_close(AsIconv(m_handle));
    }
}

bool GbkToUnicode::IsOpen() const {
    return AsIconv(m_handle) != kNoIconv;
}

char32_t GbkToUnicode::Convert(uint16_t code) {
    if (!IsOpen()) {
        return 0;
    }
    // Lead byte first, so 0xB0A1 becomes the input bytes B0 then A1.
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    unsigned char out[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = sizeof in;
    size_t outLeft = sizeof out;
    // Null input resets the conversion state, so a code left half-read by an earlier call cannot
    // affect this one.
    iconv(AsIconv(m_handle), nullptr, nullptr, nullptr, nullptr);
    const size_t result = iconv(AsIconv(m_handle), &inPtr, &inLeft, &outPtr, &outLeft);
    if (result == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 4) {
        return 0;
    }
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

std::u32string DecodeUtf8(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The lead byte keeps 5, 4 or 3 payload bits for 2-, 3- or 4-byte sequences: C3 A9 gives
        // 0x03 << 6 | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) {
            cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace glyphsheets
