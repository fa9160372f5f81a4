// Tone-mark parsing and the engine's syllable set.
#include "PinyinSpelling.h"

#include <string>
#include <unordered_set>

#include "DictTop.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

struct MarkedLetter {
    char32_t ch;
    char base;  // 'v' stands for ü
    std::uint8_t tone;
};

// Table of precomposed letters. ê and ü carry tone 0, so they only change the letter (ê to e, ü to
// v) and set no tone. ḿ, ń, ň and ǹ give the syllabic nasals m and n with their tones.
constexpr MarkedLetter kMarkedLetters[] = {
    {U'ā', 'a', 1}, {U'á', 'a', 2}, {U'ǎ', 'a', 3}, {U'à', 'a', 4},
    {U'ē', 'e', 1}, {U'é', 'e', 2}, {U'ě', 'e', 3}, {U'è', 'e', 4},
    {U'ê', 'e', 0}, {U'ế', 'e', 2}, {U'ề', 'e', 4},
    {U'ī', 'i', 1}, {U'í', 'i', 2}, {U'ǐ', 'i', 3}, {U'ì', 'i', 4},
    {U'ō', 'o', 1}, {U'ó', 'o', 2}, {U'ǒ', 'o', 3}, {U'ò', 'o', 4},
    {U'ū', 'u', 1}, {U'ú', 'u', 2}, {U'ǔ', 'u', 3}, {U'ù', 'u', 4},
    {U'ü', 'v', 0}, {U'ǖ', 'v', 1}, {U'ǘ', 'v', 2}, {U'ǚ', 'v', 3}, {U'ǜ', 'v', 4},
    {U'ḿ', 'm', 2}, {U'ń', 'n', 2}, {U'ň', 'n', 3}, {U'ǹ', 'n', 4},
};

// Combining marks used where no precomposed letter exists (m̄, ê̄, ê̌).
constexpr MarkedLetter kCombiningMarks[] = {
    {0x0304, 0, 1}, {0x0301, 0, 2}, {0x030C, 0, 3}, {0x0300, 0, 4},
};
constexpr char32_t kCombiningDiaeresis = 0x0308;

// The engine also accepts tei, which its syllable table leaves out.
constexpr std::string_view kExtraSyllable = "tei";

// Linear search over [begin, end). It returns null when no entry has `ch`, which lets the caller
// go on to the next table.
const MarkedLetter* FindMarked(char32_t ch, const MarkedLetter* begin, const MarkedLetter* end) {
    for (const MarkedLetter* it = begin; it != end; ++it) {
        if (it->ch == ch)
            return it;
    }
    return nullptr;
}

// Sets the tone once; a second mark makes the syllable invalid.
bool TakeTone(std::uint8_t tone, std::uint8_t* current) {
    // A tone of 0 (ê or ü) leaves the tone unset, so a later mark can still give it, as in "ü"
    // followed by a combining grave.
    if (tone == 0)
        return true;
    // A second tone mark fails the parse. For example, "ǎǒ" stops at ǒ because the tone is already
    // 3.
    if (*current != 0)
        return false;
    *current = tone;
    return true;
}

}  // namespace

// Trace of "lüè": l is copied, ü gives v with no tone, and è gives e with tone 4. That makes
// "lve", which is rewritten to "lue" with tone 4. Nothing is written to `out` unless the whole
// string parses.
bool ParseTonedPinyin(std::string_view utf8, TonedSyllable* out) {
    std::u32string chars;
    if (!DecodeUtf8(utf8, &chars) || chars.empty())
        return false;
    std::string letters;
    std::uint8_t tone = 0;
    for (char32_t ch : chars) {
        // Only lower-case ASCII letters are copied as they are. Capitals, digits, spaces and
        // apostrophes reach the final else and fail.
        if (ch >= U'a' && ch <= U'z') {
            letters.push_back(static_cast<char>(ch));
        } else if (ch == kCombiningDiaeresis && !letters.empty() && letters.back() == 'u') {
            letters.back() = 'v';
        } else if (const MarkedLetter* mark = FindMarked(ch, std::begin(kCombiningMarks),
                                                         std::end(kCombiningMarks))) {
            // A combining mark needs a letter before it. It only sets the tone and adds no letter.
            if (letters.empty() || !TakeTone(mark->tone, &tone))
                return false;
        } else if (const MarkedLetter* letter = FindMarked(ch, std::begin(kMarkedLetters),
                                                           std::end(kMarkedLetters))) {
            letters.push_back(letter->base);
            if (!TakeTone(letter->tone, &tone))
                return false;
        } else {
            return false;
        }
    }
    // The engine writes lüe and nüe with u, as the keyboard spells them.
    if (letters == "lve" || letters == "nve")
        letters[1] = 'u';
    // Every successful branch either adds a letter or needs one already there, so `letters` is
    // never empty here.
    out->syllable = letters;
    // A tone of 0 means no tone mark was met, so the syllable is stored with the neutral tone 5.
    out->tone = tone == 0 ? kNeutralTone : tone;
    return true;
}

bool IsTableSyllable(std::string_view syllable) {
    // The set is built once, on the first call, from the syllable table plus kExtraSyllable. Later
    // calls only look up.
    static const std::unordered_set<std::string_view> kSet = [] {
        std::unordered_set<std::string_view> set;
        for (int i = 0; i < kSyllableCount; ++i)
            set.insert(SyllableTable[i].syllable);
        set.insert(kExtraSyllable);
        return set;
    }();
    return kSet.count(syllable) != 0;
}

}  // namespace zlt::datagen
