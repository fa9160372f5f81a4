// Counting and taking the characters of GBK text, where a lead byte and the byte after it
// form one character and every other byte is a character of its own.
#pragma once

#include "AString.h"

// Bytes of the character that starts at byte pos of text.
int GbkCharBytesAt(const AString& text, int pos);
int CountGbkChars(const AString& text);
// The character with that index (empty when there is none).
AString GbkCharAt(const AString& text, int index);
