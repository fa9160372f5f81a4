// Laying readings over typed letters, and the separator check. The laying tries the readings
// in order, the last character's fastest, and takes the first that fits. When the first k
// readings of a laying fail, no other choice for the characters after them is tried: the
// letters those k readings cover stay the same, so every such laying fails too.
#include "ReadingLaying.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "AStringArray.h"
#include "DictTop.h"
#include "GbkCharForms.h"

namespace {

// Index keys may spell a reading either way, so both forms of a shorthand are tried.
constexpr bool kExpandShorthands = true;

// The current choice of reading per character and where each character's letters start.
class Laying {
  public:
    // False when a character has no readings.
    bool FetchReadings(CDictTop& layer, const AString& phrase, int chars) {
        m_readings.resize(static_cast<size_t>(chars));
        m_choice.assign(static_cast<size_t>(chars), 0);
        m_start.assign(static_cast<size_t>(chars) + 1, 0);
        for (int k = 0; k < chars; ++k) {
            const GbkPairKey key = ReadGbkPairKey(phrase.GetString() + 2 * k);
            if (layer.GetReadings(key, m_readings[k], kExpandShorthands) <= 0) {
                return false;
            }
        }
        return true;
    }

    // Lays character k's current reading at its start when it fits below limit; returns the
    // position after it, or -1.
    int LayChar(int k, const char* target, int limit) {
        const AString& reading = m_readings[k][m_choice[k]];
        const int at = m_start[k];
        const int length = reading.GetByteLength();
        // An empty reading (damaged data) would end a syllable before its own first letter.
        if (length == 0 || at + length > limit ||
            std::memcmp(target + at, reading.GetString(), static_cast<size_t>(length)) != 0) {
            return -1;
        }
        m_start[k + 1] = at + length;
        return at + length;
    }

    // After character k failed: moves the rightmost character up to k that has a further
    // reading on to it and sends the ones after it back to their first. Returns that
    // character, or -1 when every laying has been tried.
    int MoveOn(int k) {
        while (k >= 0 && m_choice[k] + 1 >= m_readings[k].GetSize()) {
            m_choice[k] = 0;
            --k;
        }
        if (k >= 0) {
            ++m_choice[k];
        }
        return k;
    }

    int StartOf(int k) const { return m_start[k]; }

  private:
    std::vector<AStringArray> m_readings;
    std::vector<int> m_choice;
    std::vector<int> m_start;
};

// Letters of target that a laying may cover: up to its NUL, never past the flags.
int LayableLength(const char* target, int clearLen) {
    int length = 0;
    while (target != nullptr && length < clearLen && target[length] != '\0') {
        ++length;
    }
    return length;
}

void ClearFlags(uint8_t* ends, int from, int clearLen) {
    if (from < clearLen) {
        std::memset(ends + from, 0, static_cast<size_t>(clearLen - from));
    }
}

bool IsSyllableEnd(int j, int textLen, const uint8_t* ends) {
    return j >= 0 && j < textLen && ends[j] != 0;
}

// The syllable end that stands for a separator after letter i: the same place first, then
// one letter either way, then two, as a typo may have added or dropped letters before it.
int MatchingBoundary(int i, int textLen, const uint8_t* ends) {
    if (IsSyllableEnd(i, textLen, ends)) {
        return i;
    }
    if (IsSyllableEnd(i - 1, textLen, ends)) {
        return i - 1;
    }
    if (i < textLen - 2 && IsSyllableEnd(i + 1, textLen, ends)) {
        return i + 1;
    }
    if (IsSyllableEnd(i - 2, textLen, ends)) {
        return i - 2;
    }
    if (i < textLen - 3 && IsSyllableEnd(i + 2, textLen, ends)) {
        return i + 2;
    }
    return -1;
}

}  // namespace

bool EnumerateCharCombinations(CDictTop& layer,
                               AString phrase,
                               const char* target,
                               int clearLen,
                               uint8_t* ends) {
    clearLen = ends == nullptr ? 0 : std::max(clearLen, 0);
    ClearFlags(ends, 0, clearLen);
    const int chars = phrase.GetByteLength() / 2;
    Laying laying;
    if (chars > kMaxLaidPhraseChars || !laying.FetchReadings(layer, phrase, chars)) {
        return false;
    }
    const int limit = LayableLength(target, clearLen);
    int k = 0;
    for (int comparisons = 0; k >= 0 && k < chars; ++comparisons) {
        if (comparisons == kMaxLayingComparisons) {
            k = -1;
            break;
        }
        const int end = laying.LayChar(k, target, limit);
        if (end > 0) {
            ends[end - 1] = 1;
            ++k;
            continue;
        }
        k = laying.MoveOn(k);
        if (k >= 0) {
            ClearFlags(ends, laying.StartOf(k), clearLen);
        }
    }
    if (k < chars) {
        ClearFlags(ends, 0, clearLen);
        return false;
    }
    return true;
}

int SeparatorConflict(PinyinBuffer buffer, const char* text, int textLen, const uint8_t* ends) {
    if (text == nullptr || ends == nullptr) {
        textLen = 0;
    }
    const int length = std::clamp(buffer.length, 0, kPinyinBufferMaxKeys);
    for (int i = 0; i + 1 < length; ++i) {
        if (!buffer.marks[i]) {
            continue;
        }
        const int j = MatchingBoundary(i, textLen, ends);
        // A syllable end on the text's last letter has no letter after it to compare.
        if (j < 0 || j + 1 >= textLen) {
            return 1;
        }
        if (buffer.keys[i] != text[j] || buffer.keys[i + 1] != text[j + 1]) {
            return 1;
        }
    }
    return 0;
}
