// Tone digit and stroke-filter suffix at the end of a key string.
#include "ToneSuffix.h"

#include "KeyChars.h"

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

int SplitToneSuffix(const char* text,
                    int length,
                    const char* separatorKeys,
                    int* remaining,
                    AString* suffix) {
    // With a null text, n is 0, so the count is 0, the suffix is empty and remaining is 0.
    const int n = text == nullptr ? 0 : BoundedKeyLength(text, length);
    int start = n;
    while (start > 0 && IsKeyInSet(text[start - 1], separatorKeys)) {
        --start;
    }
    if (suffix != nullptr) {
        *suffix = AString(n - start, text + start);
    }
    // With separators "ab" and text "ma3ab", start is 3 and text[2] is a tone digit, so remaining
    // is 2 and the return value is 2.
    if (remaining != nullptr) {
        *remaining = start > 0 && IsKeyInSet(text[start - 1], kToneDigits) ? start - 1 : start;
    }
    return n - start;
}

int EndsWithToneDigit(const char* text, int length) {
    if (text == nullptr) {
        return 0;
    }
    const int n = BoundedKeyLength(text, length < 1 ? -1 : length);
    // The scan stops before index 0. Characters that are neither digits nor letters are passed
    // over.
    for (int i = n - 1; i >= 1; --i) {
        if (IsKeyInSet(text[i], kToneDigits)) {
            return text[i] - '0';
        }
        if (IsAsciiLetter(text[i])) {
            return 0;
        }
    }
    return 0;
}
