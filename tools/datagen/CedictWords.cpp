// CC-CEDICT entries to phrase readings.
#include "CedictWords.h"

#include <algorithm>
#include <cctype>

#include "CedictText.h"
#include "PinyinSpelling.h"
#include "TextFields.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

// Words are counted in code points after UTF-8 decoding, so both readers leave out
// single-character entries; a word must decode to at least two code points.
constexpr std::size_t kMinWordChars = 2;
constexpr std::string_view kUmlautMark = "u:";
constexpr std::string_view kErhuaSyllable = "r";

// The engine writes ü as v except before e (lüe is typed lue).
std::string EngineSpelling(std::string syllable) {
    // The search resumes at the replaced position, so each "u:" in turn is rewritten: "lu:e"
    // becomes "lue" and "nu:" becomes "nv".
    for (std::size_t at = syllable.find(kUmlautMark); at != std::string::npos;
         at = syllable.find(kUmlautMark, at)) {
        // The bounds test makes a mark at the very end count as not before e: in "nu:" the mark is
        // at 1, and 1 + 2 is not below 3, so it becomes v.
        bool beforeE = at + kUmlautMark.size() < syllable.size() &&
                       syllable[at + kUmlautMark.size()] == 'e';
        syllable.replace(at, kUmlautMark.size(), beforeE ? "u" : "v");
    }
    return syllable;
}

constexpr char kGlossSeparator = '/';

// The pinyin of a raw entry line starts with a capital letter: the dictionary's mark of a name.
bool SpelledAsName(std::string_view line) {
    // The first '[' of the raw line opens the pinyin; a line with no '[', or with '[' as its last
    // character, is not taken as a name.
    std::size_t open = line.find('[');
    return open != std::string_view::npos && open + 1 < line.size() &&
           std::isupper(static_cast<unsigned char>(line[open + 1])) != 0;
}

// Glosses are counted as separators plus one, so "a/b/c" gives 3; an empty gloss text gives 0.
std::uint32_t GlossCount(std::string_view english) {
    if (english.empty())
        return 0;
    return 1 +
           static_cast<std::uint32_t>(std::count(english.begin(), english.end(), kGlossSeparator));
}

// The reading is cleared first because callers reuse one buffer across lines; any token that is
// not a typeable syllable fails the whole entry, and so does a syllable count that differs from
// the character count.
bool ReadingOf(std::string_view pinyin, std::size_t charCount, PhraseReading* reading) {
    reading->clear();
    for (std::string_view token : SplitWords(pinyin)) {
        std::string syllable = CedictSyllable(token);
        if (syllable.empty())
            return false;
        reading->push_back(std::move(syllable));
    }
    return reading->size() == charCount;
}

}  // namespace

std::string CedictSyllable(std::string_view token) {
    // Every syllable carries its tone digit; a bare letter is a Latin letter (卡拉OK).
    if (token.empty() || token.back() < '1' || token.back() > '5')
        return {};
    // The tone digit is dropped and letters are lowered, so Zhong1 becomes zhong.
    token.remove_suffix(1);
    std::string syllable;
    for (char c : token)
        syllable += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The erhua "r" is spelled "er" before the ü rewrite and before the table check, so it is
    // judged as that syllable.
    if (syllable == kErhuaSyllable)
        syllable = "er";
    syllable = EngineSpelling(std::move(syllable));
    return IsTableSyllable(syllable) ? syllable : std::string();
}

CedictWords ReadCedictWords(std::string_view cedict) {
    CedictWords words;
    CedictLine entry;
    // The buffers are reused for every line and are overwritten by each successful parse.
    std::u32string text;
    PhraseReading reading;
    for (std::string_view line : SplitFields(cedict, '\n')) {
        // The tests short-circuit in order, so the reading is only built for a word that parsed,
        // decoded and has at least two characters.
        if (!ParseCedictLine(line, entry) || !DecodeUtf8(entry.word, &text) ||
            text.size() < kMinWordChars || !ReadingOf(entry.pinyin, text.size(), &reading))
            continue;
        // The map entry is created only after every test has passed, so a word with no usable
        // reading never gets an empty list.
        std::vector<PhraseReading>& readings = words[text];
        // Repeated readings of the same word are dropped by a linear search, which keeps the order
        // in which they first appear.
        if (std::find(readings.begin(), readings.end(), reading) == readings.end())
            readings.push_back(reading);
    }
    return words;
}

CedictWordMarks ReadCedictMarks(std::string_view cedict) {
    CedictWordMarks marks;
    CedictLine entry;
    std::u32string text;
    for (std::string_view line : SplitFields(cedict, '\n')) {
        if (!ParseCedictLine(line, entry) || !DecodeUtf8(entry.word, &text) ||
            text.size() < kMinWordChars)
            continue;
        // Marks are kept for every word of two or more characters, whether or not its pinyin can
        // be typed.
        CedictMarks& mark = marks[text];
        mark.glosses += GlossCount(entry.english);
        // Once any entry spells the word as a name, the flag stays set; it is read from the raw
        // line rather than the parsed pinyin.
        mark.properNoun = mark.properNoun || SpelledAsName(line);
    }
    return marks;
}

}  // namespace zlt::datagen
