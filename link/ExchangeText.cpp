// Both directions of the "str" value: the server marks, the text service unmarks.
#include "ExchangeText.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;

// Bytes 0x20 to 0x7E pass unchanged, except the percent sign. Every other byte, and the percent
// sign itself, becomes an escape, so a stored value holds printable ASCII only.
bool TravelsAsItIs(unsigned char byte) {
    return byte >= kFirstPrintable && byte <= kLastPrintable && byte != kServerTextEscape;
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

}  // namespace

// Worked example: the GBK bytes 0xC4 0xE3 become "%C4%E3@", and the text "a%" becomes "a%25@".
// Reading stops at the first NUL, CR or LF even when length reaches further.
std::string MarkServerText(const char* text, int length) {
    std::string value;
    for (int i = 0; text != nullptr && i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\0' || byte == '\r' || byte == '\n') {
            break;  // a line break would start a key of its own
        }
        if (TravelsAsItIs(byte)) {
            value += static_cast<char>(byte);
        } else {
            value += kServerTextEscape;
            // The high nibble is written first: byte 0xC4 gives 'C' then '4', each taken from
            // kHexDigits.
            value += kHexDigits[byte >> 4];
            value += kHexDigits[byte & 0x0F];
        }
    }
    value += kServerTextMarker;
    return value;
}

std::string UnmarkServerText(std::string_view value, bool isCut) {
    // A one-byte value is taken as the lone at sign, whatever that byte is.
    if (value.size() == 1) {
        return " ";
    }
    if (!value.empty()) {
        value.remove_suffix(1);  // the at sign, or on a cut value its last byte read
    }
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != kServerTextEscape) {
            text += value[i];
            continue;
        }
        // Each digit's position is checked against the view before it is read, so an escape near
        // the end yields -1 instead of reading past it. Lowercase digits are accepted too.
        const int high = i + 1 < value.size() ? HexValue(value[i + 1]) : -1;
        const int low = i + 2 < value.size() ? HexValue(value[i + 2]) : -1;
        if (high >= 0 && low >= 0) {
            text += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (isCut && i + 2 >= value.size()) {
            break;  // the cut fell inside this escape
        } else {
            text += value[i];  // no escape: kept as written
        }
    }
    // The decoded bytes may end on the lead byte of a GBK pair, so the text is shortened to whole
    // characters.
    if (isCut) {
        text.resize(
            static_cast<size_t>(WholeGbkLength(text.data(), static_cast<int>(text.size()))));
    }
    return text;
}

// Walks forward in character widths. For 'a', 0xC4, 0xE3, 0xC4 with length 4: 'a' takes 1, the
// pair takes 2, and the last lead byte needs 2 with only 1 left, giving 3. The trail byte's value
// is not checked.
int WholeGbkLength(const char* text, int length) {
    int whole = 0;
    while (whole < length) {
        const bool isLead = static_cast<unsigned char>(text[whole]) >= 0x81;
        const int width = isLead ? 2 : 1;
        if (whole + width > length) {
            break;
        }
        whole += width;
    }
    return whole;
}
