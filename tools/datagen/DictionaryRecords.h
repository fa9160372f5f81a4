// The records of the dictionary files, made from the content: the phrase dictionary
// ("CiZuFlat.igb", "pycizudic.idx", "py2_3ZiCi1stZuMu.idx"), the character order list and
// its key table ("gbkflat.dic", "pykeys.dic") and the one-key list ("py_1key.dic").
#pragma once

#include <vector>

#include "ContentModel.h"
#include "DictWriter.h"
#include "OneKeyListWriter.h"

namespace zlt::datagen {

// The phrases in content order (most frequent first), their level as the frequency.
std::vector<PhraseRecord> PhraseRecordsOf(const DataContent& content);

// Each syllable with its characters in candidate order.
std::vector<SyllableRecord> SyllableRecordsOf(const DataContent& content);

// The letters b to z that have characters; a has no list.
std::vector<OneKeyListEntry> OneKeyEntriesOf(const DataContent& content);

}  // namespace zlt::datagen
