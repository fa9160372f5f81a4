// Phrase choice for the phrase dictionary.
#include "PhraseSelection.h"

#include <algorithm>
#include <unordered_set>

#include "FrequencyLevels.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

constexpr std::size_t kMinPhraseChars = 2;

bool HeavierFirst(const PhraseEntry& a, const PhraseEntry& b) {
    return a.weight != b.weight ? a.weight > b.weight : a.text < b.text;
}

}  // namespace

TextWeights SimplifyCorpus(const std::vector<EssayEntry>& essay, const ScriptConverter& toSimplified,
                           const DoubleByteCodePage& gbk) {
    TextWeights corpus;
    std::u32string traditional;
    std::string encoded;
    for (const EssayEntry& entry : essay) {
        if (!DecodeUtf8(entry.text, &traditional))
            continue;
        std::u32string simplified = toSimplified.Convert(traditional);
        if (gbk.Encode(simplified, &encoded))
            corpus[simplified] += entry.weight;
    }
    return corpus;
}

std::unordered_map<char32_t, std::uint64_t> CharTextFrequencies(const TextWeights& corpus) {
    std::unordered_map<char32_t, std::uint64_t> frequencies;
    std::unordered_set<char32_t> seen;
    for (const auto& [text, weight] : corpus) {
        seen.clear();
        for (char32_t ch : text) {
            if (seen.insert(ch).second)
                frequencies[ch] += weight;
        }
    }
    return frequencies;
}

std::vector<PhraseEntry> SelectPhrases(const TextWeights& corpus, const KnownWords& known,
                                       const std::map<char32_t, CharEntry>& chars,
                                       const DoubleByteCodePage& gbk, std::size_t budgetBytes,
                                       PhraseSelectionStats* stats) {
    TextWeights candidates;
    for (const auto& [text, weight] : corpus) {
        if (text.size() >= kMinPhraseChars)
            candidates.emplace(text, weight);
    }
    for (const auto& [text, word] : known.words)
        candidates.emplace(text, word.weight);  // kept only where the corpus lacks the text

    std::vector<PhraseEntry> phrases;
    for (const auto& [text, weight] : candidates) {
        ++stats->candidates;
        PhraseEntry phrase;
        phrase.text = text;
        phrase.weight = weight;
        phrase.readings = PhraseReadingsOf(text, known, chars);
        if (phrase.readings.empty() || !gbk.Encode(text, &phrase.gbk)) {
            ++stats->withoutReading;
            continue;
        }
        if (known.words.count(text) == 0)
            ++stats->piecedReadings;
        phrases.push_back(std::move(phrase));
    }
    std::sort(phrases.begin(), phrases.end(), HeavierFirst);

    std::size_t used = 0;
    std::size_t kept = 0;
    while (kept < phrases.size() && used + PhraseTextCost(phrases[kept].gbk) <= budgetBytes)
        used += PhraseTextCost(phrases[kept++].gbk);
    stats->overBudget = phrases.size() - kept;
    phrases.resize(kept);

    std::vector<std::uint64_t> weights;
    for (const PhraseEntry& phrase : phrases)
        weights.push_back(phrase.weight);
    FrequencyScale scale = FitFrequencyScale(weights);
    for (PhraseEntry& phrase : phrases)
        phrase.level = LevelOf(phrase.weight, scale);
    return phrases;
}

}  // namespace zlt::datagen
