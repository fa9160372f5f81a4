// A double-byte code page (GBK as CP936, Big5 as CP950) as a table in both directions, built
// once through iconv so the generator keeps exactly the characters the code page can encode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zlt::datagen {

struct DoubleByteChar {
    std::uint16_t code;  // lead byte high: lead * 256 + trail
    char32_t ch;
};

class DoubleByteCodePage {
public:
    // Decodes every lead/trail pair of the iconv code page `name`. False when iconv lacks it.
    bool Load(const char* name, std::string* error);

    // The double-byte code of `ch`, or 0 when the code page cannot encode it as one.
    std::uint16_t CodeOf(char32_t ch) const;
    // Every double-byte character, by increasing code.
    const std::vector<DoubleByteChar>& Chars() const { return m_chars; }

    // Encodes ASCII as single bytes and everything else as double-byte codes, lead first.
    // False when some character has no code.
    bool Encode(std::u32string_view text, std::string* out) const;

private:
    std::vector<DoubleByteChar> m_chars;
    std::unordered_map<char32_t, std::uint16_t> m_codeOf;
};

// Han ideographs as the dictionaries count them: the unified and compatibility blocks and 〇.
bool IsHanCharacter(char32_t ch);

}  // namespace zlt::datagen
