// Text tests of forecast matching. The matched text holds two-byte GBK characters only, and
// every position is an even byte offset into it.
#pragma once

#include <cstdint>
#include <functional>

#include "AString.h"
#include "AStringArray.h"
#include "ForecastRule.h"
#include "GbkCharForms.h"

constexpr int kForecastCharBytes = 2;

// The quotation marks that matching takes as one: a closing mark is looked up, and compared,
// as its opening one.
constexpr uint8_t kQuoteLead = 0xA1;
constexpr uint8_t kOpenDoubleQuote = 0xB0;
constexpr uint8_t kCloseDoubleQuote = 0xB1;
constexpr uint8_t kOpenSingleQuote = 0xAE;
constexpr uint8_t kCloseSingleQuote = 0xAF;

// The character at byte pos as a pair key, a closing quotation mark turned into its opening one.
GbkPairKey ForecastKeyAt(const char* text, int pos);

// True when the two texts of length bytes are equal, the closing double and single quotation
// marks counting as the opening ones (compared at character boundaries).
bool ForecastTextEqual(const char* a, const char* b, int length);

// True when the two-byte character at text is one of the end characters of a part. ASCII end
// characters stand for their full-width form (fullWidth gives it, lead byte low; 0 = none);
// anySentenceEnd admits every full-width sentence mark for an ASCII one among them.
using FullWidthOf = std::function<uint16_t(char)>;
bool IsPartSeparator(const char* character,
                     const char* endChars,
                     bool anySentenceEnd,
                     const FullWidthOf& fullWidth);

// The number of the word of words equal to the bytes, or -1.
int FindInWordClass(const StoredTextList& words, const char* bytes, int length);

// True when a match may begin at pos: at the start of the text or right after a double-byte
// symbol that is not a character.
bool IsAtForecastBoundary(const char* text, int pos);

// True when text[start..end) holds a GBK punctuation mark.
bool HoldsPunctuation(const char* text, int start, int end);
// True when every character of text[start..end) is a numeral.
bool HoldsOnlyNumerals(const char* text, int start, int end);
