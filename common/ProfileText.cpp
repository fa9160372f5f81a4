/*
 * Profile text helpers: blank trimming, a name comparison that folds ASCII case but keeps
 * double-byte GBK or Big5 characters whole, and a number parser with sign and base prefixes.
 * ProfileCharLengthAt sets the character width that SameProfileName steps by.
 */
#include "ProfileText.h"

#include "CodePage.h"

bool IsProfileBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string_view TrimProfileLeft(std::string_view s) {
    while (!s.empty() && IsProfileBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view TrimProfileRight(std::string_view s) {
    while (!s.empty() && IsProfileBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view TrimProfileBlanks(std::string_view s) {
    return TrimProfileRight(TrimProfileLeft(s));
}

size_t ProfileCharLengthAt(std::string_view s, size_t i) {
    // A pair needs both bytes present, so a lone lead byte at the end counts as one character.
    const bool isPair = i + 1 < s.size() && IsGbkOrBig5Byte(static_cast<uint8_t>(s[i]), 1, 0) &&
                        IsGbkOrBig5Byte(static_cast<uint8_t>(s[i + 1]), 0, 0);
    return isPair ? 2 : 1;
}

namespace {

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

bool SameProfileName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size();) {
        const size_t n = ProfileCharLengthAt(a, i);
        // Widths come from a alone, and pairs are compared byte for byte, so a trail byte that is
        // an ASCII letter is never case-folded.
        if (n == 2 ? a.substr(i, 2) != b.substr(i, 2) : FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
        i += n;
    }
    return true;
}

int32_t ParseProfileNumber(std::string_view s) {
    // Every byte up to the space is skipped, control characters included.
    while (!s.empty() && static_cast<uint8_t>(s.front()) <= ' ')
        s.remove_prefix(1);
    bool isNegative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        isNegative = s.front() == '-';
        s.remove_prefix(1);
    }
    uint32_t base = 10;
    // Only lower-case b, o and x switch the base; "0x1F" gives 31.
    if (s.size() >= 2 && s[0] == '0') {
        if (s[1] == 'b')
            base = 2;
        else if (s[1] == 'o')
            base = 8;
        else if (s[1] == 'x')
            base = 16;
        if (base != 10)
            s.remove_prefix(2);
    }
    uint32_t total = 0;
    for (char c : s) {
        const int digit = DigitValue(c);
        // Parsing stops at the first byte that is not a digit of the base: "12ab" gives 12.
        if (digit < 0 || static_cast<uint32_t>(digit) >= base)
            break;
        total = total * base + static_cast<uint32_t>(digit);
    }
    // Negation is done unsigned: "-5" gives 0u - 5, which converts back to -5.
    return static_cast<int32_t>(isNegative ? 0u - total : total);
}
