// V-mode: a 'v' (or 'V' with ShuangPin) and a short key offer symbols, punctuation and unit
// words from "vmodewords.dic". The engine's members live in VModeWords.cpp; the steps that
// the data build shares with the lookup are here.
#pragma once

#include <vector>

#include "AString.h"
#include "VModeWordTable.h"

// The full-pinyin key as the key list files it: a final "ng" loses its 'n', and the whole
// keys ju, qu, xu and yu are spelled with v. ShuangPin keys are filed as typed.
AString NormalizeVModeKey(const AString& key);

// The key list searched for the ShuangPin settings: 0 for full pinyin, 1 + scheme otherwise;
// -1 for a scheme that is none of 0 to 2.
int VModeKeyListFor(bool shuangPin, int scheme);

// The elements of a sorted key list that a typed key finds: the first one equal to it, or
// else those sharing the longest common prefix with it (at least one character), one per
// line, in list order.
void FindVModeKeys(const VModeKeyList& list,
                   const AString& key,
                   std::vector<const typVModeKey2Index*>& hits);
