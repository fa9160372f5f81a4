// How often a phrase is typed, the weight the phrase dictionary ranks by. The corpus counts a
// word only where its segmentation kept the word alone: 长城 inside 万里长城 or 长城汽车 counts
// for the compound, not for 长城. A person typing word by word enters 长城 in many of those
// texts too, so a dictionary word gains part of the weight of the longer texts holding it.
#pragma once

#include "PhraseReadings.h"
#include "PhraseSelection.h"

namespace zlt::datagen {

struct TypingWeights {
    // Per corpus text of weight w: for a word of a dictionary (the pinyin dictionary's or a
    // listed one), w plus half of min(L, w), where L sums the weights of the longer corpus
    // texts that contain it; for a text of two characters or more that no dictionary lists,
    // half of w; for a single character, w.
    TextWeights corpus;
    // Per listed word that neither the corpus (as a text of its own) nor the known words have, half of L, at most the
    // median weight of the corpus texts of two characters or more: such a word is only met
    // inside compounds, and that evidence never lifts it above the commoner half of the corpus
    // words. A word never met gets 0.
    TextWeights listedOnly;
    // Per text, the weight technical writing adds (TechnicalWeightsOf): added to the text's
    // weight from the sources above, or the whole weight of a term none of them has.
    TextWeights technical;
};

TypingWeights TypingWeightsOf(const TextWeights& corpus, const ReadingSources& words);

// The median weight of the corpus texts of two characters or more (0 for none).
std::uint64_t MedianWeight(const TextWeights& corpus);

}  // namespace zlt::datagen
