// GBK (and so GB2312) two-byte codes to Unicode, through iconv.
#pragma once

#include <cstdint>
#include <string>

namespace glyphsheets {

class GbkToUnicode {
public:
    GbkToUnicode();
    ~GbkToUnicode();
    GbkToUnicode(const GbkToUnicode&) = delete;
    GbkToUnicode& operator=(const GbkToUnicode&) = delete;

    bool IsOpen() const;
    // The code point of a two-byte code (lead byte high), 0 when it maps to nothing.
    char32_t Convert(uint16_t code);

private:
    void* m_handle;
};

// UTF-8 text to code points (the text is our own and well formed).
std::u32string DecodeUtf8(const std::string& utf8);

}  // namespace glyphsheets
