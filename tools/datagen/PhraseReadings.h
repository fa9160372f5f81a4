// Readings of phrases: taken from a pinyin dictionary's word rows where it has the phrase,
// otherwise pieced together from the words and characters the phrase is made of.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ContentModel.h"
#include "RimeDictReader.h"

namespace zlt::datagen {

using PhraseReading = std::vector<std::string>;  // one toneless syllable per character

struct KnownWord {
    std::vector<PhraseReading> readings;  // heaviest row first
    std::uint64_t weight = 0;             // the heaviest row's weight
};

struct KnownWords {
    std::unordered_map<std::u32string, KnownWord> words;
    std::size_t longest = 0;  // characters in the longest word
};

// Word rows (two characters or more) whose syllables match the characters one to one and are
// all syllables the engine can type.
KnownWords KnownWordsOf(const std::vector<RimeDictRow>& rows);

// Words whose readings a dictionary lists, without weights (CC-CEDICT).
using ListedWords = std::unordered_map<std::u32string, std::vector<PhraseReading>>;

// Where phrase readings come from, in order of trust.
struct ReadingSources {
    const KnownWords& known;    // the pinyin dictionary's words
    const ListedWords& listed;  // a dictionary's words without weights
    std::size_t longest = 0;    // characters in the longest word of either
};

ReadingSources ReadingSourcesOf(const KnownWords& known, const ListedWords& listed);

// The readings of `text`: those of the known word itself, else those the listed words give
// it, or else one reading made of the fewest words (known first) and single characters (each
// character's first reading). Empty when some character has no reading.
std::vector<PhraseReading> PhraseReadingsOf(const std::u32string& text,
                                            const ReadingSources& sources,
                                            const std::map<char32_t, CharEntry>& chars);

}  // namespace zlt::datagen
