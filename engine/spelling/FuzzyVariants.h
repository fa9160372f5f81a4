// Fuzzy spelling variants: every spelling of a typed key string that the switched-on sound
// pairs (z/zh, c/ch, s/sh, l/n, l/r, an/ang, en/eng, in/ing) allow, in the order in which
// the candidate rebuild converts and merges them.
#pragma once

#include <vector>

#include "AString.h"
#include "AStringArray.h"
#include "PinyinShape.h"

// The eight sound pairs, each switched by its own setting.
struct FuzzySwitches {
    bool zhz = false;  // "zhz_fuzzy"
    bool chc = false;  // "chc_fuzzy"
    bool shs = false;  // "shs_fuzzy"
    bool ln = false;   // "ln_fuzzy"
    bool lr = false;   // "lr_fuzzy"
    bool an = false;   // "an_fuzzy"
    bool en = false;   // "en_fuzzy"
    bool in = false;   // "in_fuzzy"
};

// Every applicable position doubles the list (an 'l' with both l pairs on triples it), so
// 200 keys of "zhzh..." would ask for 2^100 variants, and the rebuild converts each one.
// The list stops growing at this many entries, the key string included; the entries kept
// are exactly the first ones of the uncapped list, in the same order. With all eight pairs
// on, 4096 holds every variant of any input of up to three syllables (a syllable gives at
// most 12: "lan" as l/n/r, an/ang, and n/l), of four-syllable phrases such as
// "nanlanranlan" (2916) and of sentences such as "zhongguorenminchangcheng" (256), whose
// several i, u and v keep an n from turning into l before a consonant.
constexpr int kMaxFuzzyVariants = 4096;

// Positions at or past this one are not expanded; it is the most letters the typed-key
// buffer holds, and it bounds the depth of the expansion's recursion.
constexpr int kMaxFuzzyKeys = 200;

// What an expansion reads besides the text: fixed for the whole key string.
struct FuzzyContext {
    FuzzySwitches switches;
    // Shape class of the whole key string: ClassifyPinyinShape(keys, length, consonant
    // start, count iuv). Class 3 (does not start like a syllable) turns off the z, c, s and
    // n-g pairs.
    int shapeClass = kShapeRegular;
    // The whole key string is one pinyin syllable (IsPinyinSyllable): then only an n at
    // the first position may become l.
    bool isWholeSyllable = false;
};

// True for 'z', 'c' and 's' when their pair with zh, ch or sh is on.
bool IsFuzzyHLetter(char c, const FuzzySwitches& switches);

// Empties list and fills it with the key string (its first `length` letters; negative:
// up to the NUL) followed by its variants in the order they are found. Repeats are kept.
// A key string of fewer than 2 letters gets no variants. Returns false when the list
// stopped at kMaxFuzzyVariants entries. changeCounts (when given) is filled in parallel:
// how many fuzzy changes each entry makes to the key string (0 for the key string).
bool ExpandFuzzySpellings(const char* keys,
                          int length,
                          const FuzzyContext& context,
                          AStringArray& list,
                          std::vector<int>* changeCounts = nullptr);

// The recursive step: appends the variants of text that differ from it at `position` or
// later, looking at letters before `length` only; stops adding when list holds
// kMaxFuzzyVariants entries.
void ExpandFuzzySpellingsFrom(const AString& text,
                              int position,
                              int length,
                              const FuzzyContext& context,
                              AStringArray& list);

// The entries of a variant list that a conversion converts: the first of each distinct
// spelling, at most maxConverted of them, those with the fewest changes chosen first (in
// list order within a count, so the key string always). Returns their positions in list
// order, in which their candidates are merged. An entry without a change count comes last.
std::vector<int> ChooseVariantsToConvert(const AStringArray& list,
                                         const std::vector<int>& changeCounts,
                                         int maxConverted);
