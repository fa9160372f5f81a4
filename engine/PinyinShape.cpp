// Shape classification of a letter run: an initial (one consonant, or zh/ch/sh), then the
// syllable tail decides. Where a tail could end a syllable in two ways ("n" before "g"),
// both readings of the rest are tried.
#include "PinyinShape.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kExaminedLetters = 15;

bool IsVowel(char c) {
    return c != '\0' && std::strchr("aeiouv", c) != nullptr;
}

bool IsDoubleInitial(char first, char second) {
    return second == 'h' && (first == 'z' || first == 'c' || first == 's');
}

// The rest of the text from position q, read as a new run that may start with an initial.
int RestFrom(const char* text, int textLength, int q) {
    if (q >= textLength) {
        return kShapeRegular;
    }
    return ClassifyPinyinShape(text + q, 0, true, false);
}

}  // namespace

int ClassifyPinyinShape(const char* text, int len, bool consonantStart, bool countIuv) {
    const int textLength = text == nullptr ? 0 : static_cast<int>(std::strlen(text));
    if (len <= 0 || len > textLength) {
        len = textLength;
    }
    if (len == 0) {
        return kShapeRegular;
    }
    const int examined = std::min(len, kExaminedLetters);
    int iuvCount = 0;
    for (int i = 0; countIuv && i < examined; ++i) {
        if (std::strchr("iuv", text[i]) != nullptr && ++iuvCount > 1) {
            return kShapeSeveralIuv;
        }
    }
    if (iuvCount == 1) {
        return kShapeOneIuv;
    }
    int p = 0;
    while (p < examined) {
        const char c = text[p];
        const bool consonantAllowed = p == 0 && consonantStart;
        if (!consonantAllowed) {
            return (c == 'a' || c == 'e' || c == 'o') ? ClassifySyllableTail(text, p, examined)
                                                      : kShapeIrregular;
        }
        if (IsVowel(c)) {
            return ClassifySyllableTail(text, p, examined);
        }
        const bool nextIsConsonant = p + 1 < examined && !IsVowel(text[p + 1]);
        if (nextIsConsonant) {
            if (!IsDoubleInitial(c, text[p + 1])) {
                return kShapeIrregular;
            }
            p += 2;
        } else {
            p += 1;
        }
    }
    return kShapeRegular;
}

int ClassifySyllableTail(const char* text, int p, int len) {
    const int textLength = static_cast<int>(std::strlen(text));
    len = std::min(len, textLength);
    const int last = len - 1;
    if (p >= last) {
        return kShapeRegular;
    }
    const char v = text[p];
    const char d = text[p + 1];
    if (v == 'o') {
        if (d == 'g') {
            return RestFrom(text, textLength, p + 2);
        }
        if (d != 'n') {
            return kShapeRegular;
        }
        return (p + 2 < len && text[p + 2] == 'g') ? RestFrom(text, textLength, p + 3)
                                                   : kShapeIrregular;
    }
    if (d != 'n' && d != 'g') {
        return RestFrom(text, textLength, p + 2);
    }
    if (p + 1 >= last) {
        return kShapeRegular;
    }
    int a = 0;
    int b = 0;
    if (d == 'n' && text[p + 2] == 'g') {
        a = p + 2;
        b = p + 3;
    } else if (d == 'n') {
        a = p + 1;
        b = p + 2;
    } else {
        a = p + 2;
        b = p + 1;
    }
    // Irregular only when the rest is irregular both ways.
    if (RestFrom(text, textLength, a) != kShapeIrregular) {
        return kShapeRegular;
    }
    return RestFrom(text, textLength, b) == kShapeIrregular ? kShapeIrregular : kShapeRegular;
}
