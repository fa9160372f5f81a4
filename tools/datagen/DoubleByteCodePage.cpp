// Double-byte code page tables built through iconv.
#include "DoubleByteCodePage.h"

#include <iconv.h>

namespace zlt::datagen {
namespace {

constexpr unsigned kFirstLead = 0x81;
constexpr unsigned kLastLead = 0xFE;
constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kLastTrail = 0xFE;
// Characters below this value are written as one byte.
constexpr unsigned kAsciiEnd = 0x80;

// Decodes one two-byte sequence; 0 when the code page has no single character for it.
char32_t DecodePair(iconv_t cd, unsigned lead, unsigned trail) {
    // The output has room for two characters, so a pair that decodes to more than one shows up as
    // a failure. A success must use both input bytes and fill exactly one char32_t.
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char32_t out[2] = {0, 0};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = sizeof(in);
    std::size_t outLeft = sizeof(out);
    // Resets iconv's conversion state, so a failed pair earlier cannot affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0 || outLeft != sizeof(char32_t))
        return 0;
    return out[0];
}

}  // namespace

bool DoubleByteCodePage::Load(const char* name, std::string* error) {
    iconv_t cd = iconv_open("UTF-32LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        *error = std::string("iconv has no code page ") + name;
        return false;
    }
    // Both tables are cleared, so loading again replaces the old tables instead of adding to them.
    m_chars.clear();
    m_codeOf.clear();
    for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
        for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            char32_t ch = DecodePair(cd, lead, trail);
            if (ch == 0)
                continue;
            // For example, lead 0x81 and trail 0x40 give 0x8140. Because the loops rise through
            // lead and then trail, m_chars ends up in increasing code order.
            auto code = static_cast<std::uint16_t>(lead << 8 | trail);
            m_chars.push_back({code, ch});
            m_codeOf.emplace(ch, code);  // a character decoded twice keeps its first code
        }
    }
    iconv_close(cd);
    return true;
}

std::uint16_t DoubleByteCodePage::CodeOf(char32_t ch) const {
    auto it = m_codeOf.find(ch);
    // 0 can mean "no code" because every real code has a lead byte of at least kFirstLead.
    return it == m_codeOf.end() ? 0 : it->second;
}

bool DoubleByteCodePage::Encode(std::u32string_view text, std::string* out) const {
    out->clear();
    for (char32_t ch : text) {
        if (ch < kAsciiEnd) {
            out->push_back(static_cast<char>(ch));
            continue;
        }
        std::uint16_t code = CodeOf(ch);
        // Encoding stops at the first character with no code; `out` keeps what was written before
        // it.
        if (code == 0)
            return false;
        out->push_back(static_cast<char>(code >> 8));
        out->push_back(static_cast<char>(code & 0xFF));
    }
    return true;
}

bool IsHanCharacter(char32_t ch) {
    // The ideograph ranges, plus U+3007 on its own.
    return ch == U'\u3007' || (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0x20000 && ch <= 0x3FFFF);
}

}  // namespace zlt::datagen
