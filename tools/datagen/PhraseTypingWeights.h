// How often a phrase is typed, the weight the phrase dictionary ranks by. The corpus counts a
// word only where its segmentation kept the word alone: 长城 inside 万里长城 or 长城汽车 counts
// for the compound, not for 长城. A person typing word by word enters 长城 in many of those
// texts too, so a dictionary word gains part of the weight of the longer texts holding it.
#pragma once

#include "PhraseReadings.h"
#include "PhraseSelection.h"

namespace zlt::datagen {

// Per corpus text, its weight w plus, for a word of the pinyin dictionary (`known`), half of
// min(L, w), where L sums the weights of the longer corpus texts that contain it.
TextWeights TypingWeights(const TextWeights& corpus, const KnownWords& known);

}  // namespace zlt::datagen
