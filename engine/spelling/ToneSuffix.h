// What the user may type after the pinyin: one tone digit, then stroke-filter keys (the
// separator key set). Both tests look at the end of the key string only.
#pragma once

#include "AString.h"

// The tone digits, tones 1 to 5.
constexpr const char* kToneDigits = "12345";

// Counts the trailing keys of the first `length` bytes of text (negative: up to the NUL;
// the count never reads past a NUL) that are in separatorKeys. When suffix is given it
// receives those keys in order; when remaining is given it receives the length without
// them and without one tone digit right before them. Returns the count.
int SplitToneSuffix(const char* text,
                    int length,
                    const char* separatorKeys,
                    int* remaining,
                    AString* suffix);

// The tone (1-5) of the tone digit met first when text is scanned from its last character
// back to its second one; 0 when a letter comes first or no digit is met. The first
// character is never looked at. length below 1: up to the NUL.
int EndsWithToneDigit(const char* text, int length);
