// Shape classification of a letter run: an initial (one consonant, or zh/ch/sh), then the
// syllable tail decides. Where a tail could end a syllable in two ways ("n" before "g"),
// both readings of the rest are tried. The class of the rest from a position depends on
// that position only, so each is worked out once per classification: the two readings
// would otherwise double the work at every n and hang on a long run of them.
#include "PinyinShape.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kExaminedLetters = 15;
constexpr signed char kUnknownClass = -1;

bool IsVowel(char c) {
    return c != '\0' && std::strchr("aeiouv", c) != nullptr;
}

bool IsDoubleInitial(char first, char second) {
    return second == 'h' && (first == 'z' || first == 'c' || first == 's');
}

// One classification of a whole text, with the classes of its rests found so far.
class ShapeClassifier {
  public:
    explicit ShapeClassifier(const char* text)
        : m_text(text), m_length(static_cast<int>(std::strlen(text))),
          m_restClass(m_length + 1, kUnknownClass) {}

    int Length() const { return m_length; }

    // The class of the first len letters from start (len <= 0 or past the end: to the end).
    int Classify(int start, int len, bool consonantStart, bool countIuv) {
        const char* text = m_text + start;
        const int available = m_length - start;
        if (len <= 0 || len > available) {
            len = available;
        }
        if (len <= 0) {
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
                return (c == 'a' || c == 'e' || c == 'o') ? Tail(start, p, examined)
                                                          : kShapeIrregular;
            }
            if (IsVowel(c)) {
                return Tail(start, p, examined);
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

    // The class decided by the letters after the vowel at p of the run starting at start.
    int Tail(int start, int p, int len) {
        const char* text = m_text + start;
        len = std::min(len, m_length - start);
        const int last = len - 1;
        if (p >= last) {
            return kShapeRegular;
        }
        const char v = text[p];
        const char d = text[p + 1];
        if (v == 'o') {
            if (d == 'g') {
                return Rest(start + p + 2);
            }
            if (d != 'n') {
                return kShapeRegular;
            }
            return (p + 2 < len && text[p + 2] == 'g') ? Rest(start + p + 3) : kShapeIrregular;
        }
        if (d != 'n' && d != 'g') {
            return Rest(start + p + 2);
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
        if (Rest(start + a) != kShapeIrregular) {
            return kShapeRegular;
        }
        return Rest(start + b) == kShapeIrregular ? kShapeIrregular : kShapeRegular;
    }

  private:
    // The rest of the text from q, read as a new run that may start with an initial.
    int Rest(int q) {
        if (q >= m_length) {
            return kShapeRegular;
        }
        if (m_restClass[q] == kUnknownClass) {
            m_restClass[q] = static_cast<signed char>(Classify(q, 0, true, false));
        }
        return m_restClass[q];
    }

    const char* m_text;
    int m_length;
    std::vector<signed char> m_restClass;
};

}  // namespace

int ClassifyPinyinShape(const char* text, int len, bool consonantStart, bool countIuv) {
    if (text == nullptr) {
        return kShapeRegular;
    }
    ShapeClassifier classifier(text);
    return classifier.Classify(0, len, consonantStart, countIuv);
}

int ClassifySyllableTail(const char* text, int p, int len) {
    ShapeClassifier classifier(text);
    return classifier.Tail(0, p, len);
}
