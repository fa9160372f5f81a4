// Both directions of the "str" value: the server marks, the text service trims.
#include "ExchangeText.h"

std::string MarkServerText(const char* text, int length) {
    std::string value;
    for (int i = 0; text != nullptr && i < length; ++i) {
        const char c = text[i];
        if (c == '\0' || c == '\r' || c == '\n') {
            break;
        }
        value += c;
    }
    value += kServerTextMarker;
    return value;
}

int TrimServerText(char* text, size_t length, size_t size) {
    if (text == nullptr || size == 0) {
        return 0;
    }
    if (length >= size) {
        length = size - 1;  // never trust a length past the buffer
    }
    if (length == 1) {
        text[0] = ' ';
    } else if (length >= 2) {
        --length;
    }
    text[length] = '\0';
    return static_cast<int>(length);
}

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
