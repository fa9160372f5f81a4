// The toned vowels lie in the pinyin row of GB2312: lead byte A8, trail byte a base per
// vowel plus the tone.
#include "PinyinText.h"

#include <cstring>
#include <string>

namespace {

constexpr uint8_t kPinyinRowLead = 0xA8;
constexpr int kNeutralTone = 5;

struct ToneVowelBase {
    char vowel;
    uint8_t base;
};

constexpr ToneVowelBase kToneVowelBases[] = {
    {'A', 0xA0}, {'E', 0xA4}, {'I', 0xA8}, {'O', 0xAC}, {'U', 0xB0}, {'V', 0xB4},
};

bool IsPinyinVowel(char c) {
    return c != '\0' && std::strchr("aoeiuv", c) != nullptr;
}

char ToUpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void AppendGbk(std::string& out, GbkCode code) {
    out += static_cast<char>(LeadByte(code));
    out += static_cast<char>(TrailByte(code));
}

}  // namespace

GbkCode ToneVowelGbk(char vowel, int tone) {
    for (const ToneVowelBase& v : kToneVowelBases) {
        if (v.vowel != vowel) {
            continue;
        }
        // Only V has a fifth form, so ToneVowelGbk('A', 5) gives GbkCode{} while ('V', 5) gives
        // lead 0xA8 and trail 0xB4 + 5 = 0xB9.
        const int maxTone = vowel == 'V' ? kNeutralTone : kNeutralTone - 1;
        if (tone < 1 || tone > maxTone) {
            return GbkCode{};
        }
        return MakeGbkCode(kPinyinRowLead, static_cast<uint8_t>(v.base + tone));
    }
    return GbkCode{};
}

int AddToneMarkToVowel(AString& syllable, int tone) {
    std::string text(syllable.GetString(), syllable.GetByteLength());
    if (text == "lue" || text == "nue") {
        text[1] = 'v';  // ü is spelled u after l and n only in these two
    }
    const size_t first = text.find_first_of("aoeiuv");
    // Tone 5 leaves the syllable unchanged unless its first vowel is v, since only ü has an
    // unmarked GBK form; a syllable with no vowel also returns 0.
    if (first == std::string::npos || tone < 1 || tone > kNeutralTone ||
        (tone == kNeutralTone && text[first] != 'v')) {
        return 0;
    }
    std::string out = text.substr(0, first);
    size_t marked = first;
    // The first vowel takes the mark when it is a, o or e, ends the syllable, or is followed by a
    // consonant. For "hao", tone 3 marks a; for "liu", tone 2 marks u.
    const bool takesMarkItself = std::strchr("aoe", text[first]) != nullptr ||
                                 first + 1 == text.size() || !IsPinyinVowel(text[first + 1]);
    if (!takesMarkItself) {
        // iu, ui, ve ...: the second vowel carries the mark.
        if (text[first] == 'v' && first == 1) {
            AppendGbk(out, ToneVowelGbk('V', kNeutralTone));
        } else {
            out += text[first];
        }
        marked = first + 1;
    }
    if (tone == kNeutralTone && marked != first) {
        out += text[marked];  // the neutral tone has no mark to pass on
    } else {
        AppendGbk(out, ToneVowelGbk(ToUpperAscii(text[marked]), tone));
    }
    out += text.substr(marked + 1);
    syllable = out.c_str();
    return 1;
}

const PinyinShorthand kPinyinShorthands[kPinyinShorthandCount] = {
    {"ag", "ang", false}, {"eg", "eng", false},  {"ig", "ing", false}, {"og", "ong", false},
    {"jv", "ju", false},  {"qv", "qu", false},   {"xv", "xu", false},  {"yv", "yu", false},
    {"io", "iao", true},  {"ug", "uang", false},
};

int NormalizePinyin(AString& pinyin) {
    constexpr int kMinEndingInOLength = 3;
    int count = 0;
    for (const PinyinShorthand& s : kPinyinShorthands) {
        if (s.onlyEndingInO) {
            const int length = pinyin.GetByteLength();
            // The io rule sees the text as the earlier shorthands left it: "xio" (three bytes,
            // ending in o) becomes "xiao", while "xion" is skipped.
            if (length < kMinEndingInOLength || pinyin.GetString()[length - 1] != 'o') {
                continue;
            }
        }
        count += pinyin.Replace(s.find, s.replacement);
    }
    return count;
}
