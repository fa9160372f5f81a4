// Pinyin spelling helpers: a syllable written with its tone mark in GBK, the GBK codes of
// the toned vowels, and the expansion of the engine's pinyin shorthands.
#pragma once

#include "AString.h"
#include "GbkCharForms.h"

// The toned vowel of the GBK pinyin row (lead byte A8): vowel is an upper-case A E I O U
// or V (for ü), tone 1-4, or 5 for V alone (ü without a mark). GbkCode{} otherwise.
GbkCode ToneVowelGbk(char vowel, int tone);

// Rewrites the syllable (lower-case, v for ü) with the toned vowel in GBK; returns 1 when
// a vowel was written in GBK, 0 when the syllable stays as it was.
int AddToneMarkToVowel(AString& syllable, int tone);

// One shorthand: every `find` is replaced by `replacement`; with onlyEndingInO, only when
// the text is longer than two bytes and ends in o at that step.
struct PinyinShorthand {
    const char* find;
    const char* replacement;
    bool onlyEndingInO;
};

// The shorthands in the order NormalizePinyin applies them.
constexpr int kPinyinShorthandCount = 10;
extern const PinyinShorthand kPinyinShorthands[kPinyinShorthandCount];

// Expands the shorthands (ag -> ang, jv -> ju, final io -> iao, ug -> uang ...); returns
// the number of replacements.
int NormalizePinyin(AString& pinyin);
