// UTF-8 to code points and back.
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;

// Length of the sequence that starts with `lead` and the smallest value it may encode.
bool DescribeLead(unsigned char lead, std::size_t* length, char32_t* value, char32_t* minimum) {
    if (lead < 0x80) {
        *length = 1, *value = lead, *minimum = 0;
    } else if ((lead & 0xE0) == 0xC0) {
        *length = 2, *value = lead & 0x1F, *minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        *length = 3, *value = lead & 0x0F, *minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        *length = 4, *value = lead & 0x07, *minimum = 0x10000;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// On failure, `out` holds the code points decoded before the bad sequence.
bool DecodeUtf8(std::string_view text, std::u32string* out) {
    out->clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        // A sequence cut short by the end of the text fails here.
        if (!DescribeLead(static_cast<unsigned char>(text[pos]), &length, &value, &minimum) ||
            pos + length > text.size())
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            unsigned char next = static_cast<unsigned char>(text[pos + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            // E4 B8 AD builds 4 → 0x138 → 0x4E2D.
            value = (value << 6) | (next & 0x3F);
        }
        // This rejects overlong forms (C0 80 decodes 0, below 0x80), surrogates (ED A0 80 gives
        // 0xD800) and values past the range (F4 90 80 80 gives 0x110000).
        if (value < minimum || value > kMaxCodePoint ||
            (value >= kSurrogateFirst && value <= kSurrogateLast))
            return false;
        out->push_back(value);
        pos += length;
    }
    return true;
}

// The byte count follows from the value's range. Example: 0x4E2D takes three bytes, E4 B8 AD.
void AppendUtf8(char32_t c, std::string* out) {
    if (c < 0x80) {
        out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (c >> 12)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (c >> 18)));
        out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text)
        AppendUtf8(c, &out);
    return out;
}

}  // namespace zlt::datagen
