// Phrase choice for the phrase dictionary.
#include "PhraseSelection.h"

#include <algorithm>
#include <unordered_set>

#include "FrequencyLevels.h"
#include "InitialsOrder.h"
#include "PhraseTypingWeights.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

constexpr std::size_t kMinPhraseChars = 2;

// Where a candidate phrase comes from; at equal weight the better attested source goes first.
enum class PhraseSource : std::uint8_t { kCorpus, kKnownWord, kListedWord, kTechnicalTerm };

struct Candidate {
    PhraseEntry phrase;
    PhraseSource source = PhraseSource::kCorpus;
};

// Every character is one the character tables know (a listed word may hold a Latin letter
// or a symbol with a reading of its own, 卡拉OK aside).
bool MadeOfKnownChars(const std::u32string& text, const std::map<char32_t, CharEntry>& chars) {
    // Checks only table membership, not readings, and is true for an empty text.
    return std::all_of(text.begin(), text.end(), [&](char32_t ch) { return chars.count(ch) != 0; });
}

// Sorts by weight descending, then by source in enum order (corpus first), then by text. Since
// candidate texts are unique, this gives a total order, and the result does not depend on the hash
// map's iteration order.
bool HeavierFirst(const Candidate& a, const Candidate& b) {
    if (a.phrase.weight != b.phrase.weight)
        return a.phrase.weight > b.phrase.weight;
    if (a.source != b.source)
        return a.source < b.source;
    return a.phrase.text < b.phrase.text;
}

}  // namespace

// Entries that fail to decode are dropped. Traditional texts that convert to the same simplified
// text add their weights into one entry. `encoded` only receives the GBK bytes to test
// encodability.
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
            // `seen` counts each character once per text, so 谢谢 with weight 10 adds 10 to 谢, not
            // 20.
            if (seen.insert(ch).second)
                frequencies[ch] += weight;
        }
    }
    return frequencies;
}

std::vector<PhraseEntry> SelectPhrases(const TypingWeights& typed, const ReadingSources& sources,
                                       const CedictWordMarks& marks,
                                       const std::map<char32_t, CharEntry>& chars,
                                       const DoubleByteCodePage& gbk, std::size_t budgetBytes,
                                       PhraseSelectionStats* stats) {
    // `emplace` never overwrites, so a text keeps the weight and source of the first source that
    // has it: corpus, then known words, then listed words.
    std::unordered_map<std::u32string, std::pair<std::uint64_t, PhraseSource>> candidates;
    for (const auto& [text, weight] : typed.corpus) {
        if (text.size() >= kMinPhraseChars)
            candidates.emplace(text, std::pair(weight, PhraseSource::kCorpus));
    }
    // Each kept only where an earlier source lacks the text.
    for (const auto& [text, word] : sources.known.words)
        candidates.emplace(text, std::pair(word.weight, PhraseSource::kKnownWord));
    for (const auto& [text, weight] : typed.listedOnly)
        candidates.emplace(text, std::pair(weight, PhraseSource::kListedWord));
    for (const auto& [text, gain] : typed.technical) {
        auto [found, added] = candidates.emplace(text, std::pair(gain, PhraseSource::kTechnicalTerm));
        // A text that is already present keeps its source and gains the technical weight. For
        // example, corpus 5000 plus technical 200 gives 5200, still a corpus text.
        if (!added)
            found->second.first += gain;
    }

    std::vector<Candidate> phrases;
    for (const auto& [text, weighed] : candidates) {
        ++stats->candidates;
        Candidate candidate;
        candidate.source = weighed.second;
        PhraseEntry& phrase = candidate.phrase;
        phrase.text = text;
        phrase.weight = weighed.first;
        // `gbk.Encode` also stores the bytes in `phrase.gbk`, which the budget loop prices.
        phrase.readings = PhraseReadingsOf(text, sources, chars);
        if (phrase.readings.empty() || !MadeOfKnownChars(text, chars) ||
            !gbk.Encode(text, &phrase.gbk)) {
            ++stats->withoutReading;
            continue;
        }
        // Counts readings that came from the cover search rather than from an exact dictionary
        // entry.
        if (sources.known.words.count(text) == 0 && sources.listed.count(text) == 0)
            ++stats->piecedReadings;
        phrases.push_back(std::move(candidate));
    }
    std::sort(phrases.begin(), phrases.end(), HeavierFirst);

    std::size_t used = 0;
    std::size_t kept = 0;
    // Takes a prefix of the sorted list and stops at the first phrase that does not fit. With
    // budget 100 and costs 40, 40, 30, 10, it keeps two phrases and counts the other two as over
    // budget.
    while (kept < phrases.size() && used + PhraseTextCost(phrases[kept].phrase.gbk) <= budgetBytes)
        used += PhraseTextCost(phrases[kept++].phrase.gbk);
    stats->overBudget = phrases.size() - kept;
    phrases.resize(kept);

    // Only corpus texts and known words set the percentiles. Listed words and technical terms are
    // still placed on that scale.
    std::vector<std::uint64_t> corpusWeights;
    for (const Candidate& candidate : phrases) {
        if (candidate.source == PhraseSource::kCorpus || candidate.source == PhraseSource::kKnownWord)
            corpusWeights.push_back(candidate.phrase.weight);
    }
    FrequencyScale scale = FitFrequencyScale(corpusWeights);
    std::vector<PhraseEntry> selected;
    selected.reserve(phrases.size());
    for (Candidate& candidate : phrases) {
        stats->listedOnly += candidate.source == PhraseSource::kListedWord ? 1 : 0;
        stats->technicalOnly += candidate.source == PhraseSource::kTechnicalTerm ? 1 : 0;
        candidate.phrase.level = LevelOf(candidate.phrase.weight, scale);
        selected.push_back(std::move(candidate.phrase));
    }
    // The lexicon is `sources.listed` and the known words are `sources.known`. The technical
    // weights are those already added to the candidates' weights.
    const InitialsSignals signals{sources.listed, sources.known, marks, typed.technical};
    // Runs last, on the final kept set in heavier-first order. That order breaks ties among equal
    // scaled weights. Only rank and level fields change; the vector is not reordered.
    stats->lessUnderInitials = OrderUnderInitials(selected, signals, scale);
    return selected;
}

}  // namespace zlt::datagen
