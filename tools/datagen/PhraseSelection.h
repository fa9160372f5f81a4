// Chooses the phrases of the phrase dictionary: corpus words of two characters or more in
// simplified GBK text, with readings, most frequent first, as many as the text budget holds.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CedictWords.h"
#include "ContentModel.h"
#include "DoubleByteCodePage.h"
#include "EssayReader.h"
#include "PhraseText.h"
#include "PhraseReadings.h"
#include "ScriptConverter.h"

namespace zlt::datagen {

using TextWeights = std::unordered_map<std::u32string, std::uint64_t>;

// The corpus converted to simplified script; texts GBK cannot encode are dropped and texts
// that become equal are merged by summing their weights.
TextWeights SimplifyCorpus(const std::vector<EssayEntry>& essay, const ScriptConverter& toSimplified,
                           const DoubleByteCodePage& gbk);

// Per character, the summed weight of the corpus texts that contain it.
std::unordered_map<char32_t, std::uint64_t> CharTextFrequencies(const TextWeights& corpus);

struct PhraseSelectionStats {
    std::size_t candidates = 0;      // texts of two characters or more
    std::size_t listedOnly = 0;      // kept words that only the listed words' dictionary has
    std::size_t technicalOnly = 0;   // kept terms that only the technical texts attest
    std::size_t withoutReading = 0;  // dropped: some character has no reading
    std::size_t overBudget = 0;      // dropped: past the text budget
    std::size_t piecedReadings = 0;  // with a reading pieced together from parts
    std::size_t lessUnderInitials = 0;   // kept texts weighed less under their initials
};

// Typing weights of the corpus texts and of the listed words the corpus lacks.
struct TypingWeights;

// The corpus phrases plus the known words it lacks (with their own weights) plus the listed
// words neither has (with their weights from `typed`) plus the technical terms none has, each
// with its readings and its technical weight added, heaviest first (at equal weight corpus
// texts, then known words, then listed words, then technical terms, each in text order),
// taken while their PhraseTextCost sum stays within `budgetBytes`; levels fitted to the
// weights of the kept corpus texts and known words; ordered under initials by
// OrderUnderInitials, which also weighs CC-CEDICT's `marks`.
std::vector<PhraseEntry> SelectPhrases(const TypingWeights& typed, const ReadingSources& sources,
                                       const CedictWordMarks& marks,
                                       const std::map<char32_t, CharEntry>& chars,
                                       const DoubleByteCodePage& gbk, std::size_t budgetBytes,
                                       PhraseSelectionStats* stats);

}  // namespace zlt::datagen
