// Comparison and concatenation of AStrings.
#include <cstring>

#include "AString.h"

// Equality is by byte length and bytes only; the wide flag and code page are not compared, so wide
// "ab" (4 bytes) never equals narrow "ab" (2 bytes).
bool operator==(const AString& a, const AString& b) {
    const int length = a.GetByteLength();
    return length == b.GetByteLength() && std::memcmp(a.GetString(), b.GetString(), length) == 0;
}

bool operator==(const AString& a, const char* text) {
    // A null pointer counts as the empty text.
    if (!text)
        return a.IsEmpty();
    const size_t length = std::strlen(text);
    return length == static_cast<size_t>(a.GetByteLength()) &&
           std::memcmp(a.GetString(), text, length) == 0;
}

bool operator==(const char* text, const AString& b) {
    return b == text;
}

AString operator+(const AString& a, const AString& b) {
    AString result(a);
    result += b;  // carries a's flags and reconciles wide/narrow and code pages
    return result;
}

AString operator+(const AString& a, const char* text) {
    // A wide a gets the C text widened onto a copy of itself.
    if (a.IsWide()) {
        AString result(a);
        result.AppendWidened(text, 0);
        return result;
    }
    const int textLength = text ? static_cast<int>(std::strlen(text)) : 0;
    const int length = a.GetByteLength();
    // Two empty operands give the shared empty string without allocating a block.
    if (length + textLength == 0)
        return AString();
    // A new narrow string: a's code page is not carried.
    AString result(length + textLength);
    result.ConcatInPlace(a.GetString(), length);
    result.ConcatInPlace(text, textLength);
    return result;
}

AString operator+(const char* text, const AString& b) {
    // Insert turns each byte of text into one UTF-16 unit before it goes in front.
    if (b.IsWide()) {
        AString result(b);
        if (text && *text)
            result.Insert(0, text);
        return result;
    }
    AString result(text);
    result += b;
    return result;
}
