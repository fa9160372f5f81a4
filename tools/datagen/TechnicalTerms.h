// The weight technical writing adds to the phrase dictionary: the words of software,
// documents and settings, as often as the interface texts and manuals of programs use them.
#pragma once

#include "PhraseReadings.h"
#include "PhraseSelection.h"
#include "TechnicalTextCounts.h"

namespace zlt::datagen {

// Per text, the weight it gains from the technical texts, on the corpus scale: the corpus
// weight that holds the same rank among the corpus words met in the technical texts as the
// text's count holds among their counts, times a share (technical writing is one kind of
// writing among several, so a word frequent there does not rank as if it were as frequent
// everywhere).
// - Every dictionary word (the pinyin dictionary's or a listed one) met there gains it.
// - A term no dictionary lists gains it only when it is attested as a term, and then at most
//   the median corpus weight, so that it never outranks the commoner half of the corpus
//   words: an interface label (TechnicalTextCounts::Label) met at least kMinTermOccurrences
//   times in kMinTermFiles files, or a compound of two dictionary words of two characters
//   each met that often inside the texts in varied company (no single character precedes or
//   follows most of its occurrences).
TextWeights TechnicalWeightsOf(const TechnicalTextCounts& counts, const TextWeights& corpus,
                               const ReadingSources& words);

inline constexpr std::uint32_t kMinTermOccurrences = 3;
inline constexpr std::uint32_t kMinTermFiles = 2;

}  // namespace zlt::datagen
