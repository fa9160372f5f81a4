// Key-string steps of the segment editing: the keys without what follows the pinyin, and
// a prefix counted in letters while the apostrophes between them come along.
#pragma once

#include "AString.h"

// keys up to their first tone digit, then up to their first separator key.
AString CutAtToneAndSeparators(const AString& keys);

// The shortest prefix of pinyin that holds n bytes other than the apostrophe; apostrophes
// inside it are copied, one right after the n-th counted byte is not. The whole text when
// it has fewer than n counted bytes; empty for n <= 0.
AString CopyPrefixIgnoringQuotes(const AString& pinyin, int n);
