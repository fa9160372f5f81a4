// The three phrase files read and checked apart from the engine, each into a result that the
// engine then takes over (or refuses, naming the file). Nothing here touches engine state, so
// the pinyin index, the largest file with the longest check, can load on a thread of its own
// while the rest of the dictionaries load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DataFileBuffer.h"
#include "KeyBlocks.h"
#include "PhraseText.h"

struct PhraseTextLoad {
    bool loaded = false;
    std::string error;  // why it was refused
    DataFileBuffer text;
};

struct PhraseIndexLoad {
    bool fits = false;
    std::string error;  // why it was refused, naming the file
    DataFileBuffer index;
    uint16_t width = 0;
    std::unique_ptr<BucketTable> buckets;
    // The pinyin index's key starts (the first-letter index's are dropped after its check).
    KeyStarts starts;
    // Phrases of the texts that the pinyin index lacks (when it was checked against them).
    std::vector<uint32_t> unlisted;
};

PhraseTextLoad ReadPhraseTextFile(const std::string& path);
// The phrase starts of the texts, or null when there are none (not loaded).
std::unique_ptr<const PhraseStartBits> FindPhraseStarts(const DataFileBuffer& text);
// Each index is checked against the phrase starts of the texts unless there are none: there
// is then nothing to learn into nor to find. `textPath` names the texts in a refusal.
// `width` is the entry width kept when the file cannot be read.
PhraseIndexLoad ReadPinyinIndexFile(const std::string& path,
                                    uint16_t width,
                                    const PhraseStartBits* phraseStarts,
                                    const std::string& textPath);
PhraseIndexLoad ReadInitialsIndexFile(const std::string& path,
                                      const PhraseStartBits* phraseStarts,
                                      const std::string& textPath);
