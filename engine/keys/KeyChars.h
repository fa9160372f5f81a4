// Small tests on typed key text shared by the pure conversion steps.
#pragma once

#include <cstring>

// c is one of the characters of set; NUL never is.
inline bool IsKeyInSet(char c, const char* set) {
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// The length of text up to its NUL, but at most maxLength when that is not negative, so a
// caller's length never leads past the end of the text.
inline int BoundedKeyLength(const char* text, int maxLength) {
    int n = 0;
    while ((maxLength < 0 || n < maxLength) && text[n] != '\0') {
        ++n;
    }
    return n;
}
