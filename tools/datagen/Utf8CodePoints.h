// UTF-8 to code points and back: the sources are UTF-8, the model works on code points.
#pragma once

#include <string>
#include <string_view>

namespace zlt::datagen {

// Decodes well-formed UTF-8 (no overlongs, surrogates or values above U+10FFFF).
bool DecodeUtf8(std::string_view text, std::u32string* out);

void AppendUtf8(char32_t codePoint, std::string* out);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace zlt::datagen
