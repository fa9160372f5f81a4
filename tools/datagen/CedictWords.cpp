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

constexpr std::size_t kMinWordChars = 2;
constexpr std::string_view kUmlautMark = "u:";
constexpr std::string_view kErhuaSyllable = "r";

// The engine writes ü as v except before e (lüe is typed lue).
std::string EngineSpelling(std::string syllable) {
    for (std::size_t at = syllable.find(kUmlautMark); at != std::string::npos;
         at = syllable.find(kUmlautMark, at)) {
        bool beforeE = at + kUmlautMark.size() < syllable.size() &&
                       syllable[at + kUmlautMark.size()] == 'e';
        syllable.replace(at, kUmlautMark.size(), beforeE ? "u" : "v");
    }
    return syllable;
}

// The first syllable of a raw entry line's pinyin is capitalised: the dictionary's mark of a
// name (a capital Latin letter, as in A型 [A xing2], carries no tone digit and is none).
bool SpelledAsName(std::string_view line) {
    const std::size_t open = line.find('[');
    if (open == std::string_view::npos)
        return false;
    const std::string_view pinyin = line.substr(open + 1);
    const std::string_view first = pinyin.substr(0, pinyin.find_first_of(" ]"));
    return !first.empty() && std::isupper(static_cast<unsigned char>(first.front())) != 0 &&
           !CedictSyllable(first).empty();
}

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
    token.remove_suffix(1);
    std::string syllable;
    for (char c : token)
        syllable += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (syllable == kErhuaSyllable)
        syllable = "er";
    syllable = EngineSpelling(std::move(syllable));
    return IsTableSyllable(syllable) ? syllable : std::string();
}

CedictWords ReadCedictWords(std::string_view cedict) {
    CedictWords words;
    CedictLine entry;
    std::u32string text;
    PhraseReading reading;
    for (std::string_view line : SplitFields(cedict, '\n')) {
        if (!ParseCedictLine(line, entry) || !DecodeUtf8(entry.word, &text) ||
            text.size() < kMinWordChars || !ReadingOf(entry.pinyin, text.size(), &reading))
            continue;
        std::vector<PhraseReading>& readings = words[text];
        if (std::find(readings.begin(), readings.end(), reading) == readings.end())
            readings.push_back(reading);
    }
    return words;
}

std::unordered_set<std::u32string> ReadCedictNames(std::string_view cedict) {
    std::unordered_set<std::u32string> names;
    CedictLine entry;
    std::u32string text;
    for (std::string_view line : SplitFields(cedict, '\n')) {
        if (SpelledAsName(line) && ParseCedictLine(line, entry) &&
            DecodeUtf8(entry.word, &text) && text.size() >= kMinWordChars)
            names.insert(text);
    }
    return names;
}

}  // namespace zlt::datagen
