// ShuangPin: every syllable typed with an initial key and a final key. The expansion turns
// such keys into full pinyin with apostrophes between the syllables, so that the search
// after it only ever sees ordinary pinyin.
#pragma once

#include "AString.h"

// Values of the "ShuangPinScheme" setting. Schemes 0 and 2 share the final-key table
// ShuangPinFinalsA (they differ in the keys r and y, and in how 'e' starts a syllable);
// scheme 1 has a table of its own. Any other value is taken as scheme 0.
constexpr int kShuangPinScheme0 = 0;
constexpr int kShuangPinScheme1 = 1;
constexpr int kShuangPinScheme2 = 2;

// The initial letters of an initial key: "ch", "sh" or "zh" for i, u and v (i and u swap
// in scheme 1), the key itself otherwise.
AString ShuangPinInitial(int scheme, char initialKey);

// out := the final that finalKey stands for after initialKey (the key typed before it,
// as typed: 'i' for ch in scheme 0, 'o' for a syllable without initial). Scheme is 0 or 2.
void ShuangPinFinalsA(int scheme, char initialKey, char finalKey, AString& out);
// The same for scheme 1.
void ShuangPinFinalsB(char initialKey, char finalKey, AString& out);

// Rewrites keys as full pinyin, an apostrophe after every syllable but the last. A '?'
// (wildcard) anywhere makes every '?' an apostrophe and expands nothing. A lone key other
// than a, e and o stays as it is; an initial key at the end stays as its initial letters.
// The output grows at most 4 bytes per key.
void ExpandShuangPin(AString& keys, int scheme);
