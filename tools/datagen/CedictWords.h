// The words of CC-CEDICT with their readings, as the phrase dictionary takes them: the
// simplified form of each entry of two characters or more whose pinyin gives every
// character one syllable the engine can type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PhraseReadings.h"

namespace zlt::datagen {

// Per simplified word, its readings in the order of the entries that give them (a word can
// have several entries, 行长 as hang zhang and xing zhang).
using CedictWords = ListedWords;

// The toneless engine spelling of one CC-CEDICT pinyin token (lu:e4 -> lue, nu:3 -> nv,
// r5 -> er, Zhong1 -> zhong); empty when it is no syllable the engine can type (a comma, a
// Latin letter such as the A of A型, which carries no tone digit, a middle dot).
std::string CedictSyllable(std::string_view token);

// Reads the dictionary text (UTF-8, one entry a line); lines that give no word are skipped.
CedictWords ReadCedictWords(std::string_view cedict);

// What the dictionary's entries tell of a word beyond its readings: how many glosses its
// entries give together, and whether an entry spells it as a name (capitalised pinyin, as
// 智利 [Zhi4 li4] and 北京 [Bei3 jing1]).
struct CedictMarks {
    std::uint32_t glosses = 0;
    bool properNoun = false;
};
using CedictWordMarks = std::unordered_map<std::u32string, CedictMarks>;

// The marks of every simplified form of two characters or more, whatever its pinyin.
CedictWordMarks ReadCedictMarks(std::string_view cedict);

}  // namespace zlt::datagen
