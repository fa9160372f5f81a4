// Initials weights and ranks of the phrases.
#include "InitialsOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zlt::datagen {
namespace {

// Natural logarithms of the factors InitialsOrder.h gives (fitted on one half of the word
// tables scripts/check-data rates).
constexpr double kLabelFilesExponent = 0.2;
constexpr std::uint32_t kCommonLabelFiles = 2;
constexpr double kCommonLabelLog = 1.2;
constexpr double kNameLog = 0.4;
constexpr double kListedWordLog = 0.1;
constexpr double kTechnicalLog = -0.05;
constexpr double kKnownWordLog = -0.2;
constexpr double kGrammarCombinationLog = -1.0;

// Particles, pronouns, auxiliaries, demonstratives, negations and the like: a text holding
// one that CC-CEDICT does not list is mostly a free combination (我的, 是在, 就不, 问他).
constexpr std::u32string_view kGrammarChars =
    U"的了我你他她它们在是很都也就还吗呢吧啊着过个这那有不没";

bool IsGrammarCombination(const PhraseEntry& phrase, bool listed) {
    return !listed && std::any_of(phrase.text.begin(), phrase.text.end(), [](char32_t ch) {
        return kGrammarChars.find(ch) != std::u32string_view::npos;
    });
}

double InitialsFactorLog(const PhraseEntry& phrase, const InitialsSignals& signals) {
    const std::uint32_t labelFiles = signals.technicalTexts.Label(phrase.text).files;
    double factorLog = kLabelFilesExponent * std::log1p(static_cast<double>(labelFiles));
    if (labelFiles >= kCommonLabelFiles)
        factorLog += kCommonLabelLog;
    if (signals.names.count(phrase.text) != 0)
        factorLog += kNameLog;
    const bool listed = signals.lexicon.count(phrase.text) != 0;
    if (listed)
        factorLog += kListedWordLog;
    if (auto technical = signals.technicalWeights.find(phrase.text);
        technical != signals.technicalWeights.end() && technical->second > 0)
        factorLog += kTechnicalLog;
    if (signals.known.words.count(phrase.text) != 0)
        factorLog += kKnownWordLog;
    if (IsGrammarCombination(phrase, listed))
        factorLog += kGrammarCombinationLog;
    return factorLog;
}

std::uint64_t ScaledWeight(std::uint64_t weight, double factorLog) {
    const double scaled = std::round(static_cast<double>(weight) * std::exp(factorLog));
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::uint64_t>::max() / 2);
    return static_cast<std::uint64_t>(std::min(scaled, kMax));
}

// The first-letter index files the phrases of two and three characters under their initials.
constexpr std::size_t kMinInitialsKeyChars = 2;
constexpr std::size_t kMaxInitialsKeyChars = 3;
// Under each initials key, the phrases heaviest by their typing weight (a text CC-CEDICT lacks
// counting 1/kUnlistedPlainDivisor of it) keep the first kKeptPlaces places, so that the
// signals above reorder only the rest of the first page and beyond: 知道 stays first under
// "zd" though 自动 is a label. Chosen among 0 to 8 on the fitting half: up to 4 the rates
// stay, above 4 they fall.
constexpr std::size_t kKeptPlaces = 4;
constexpr std::uint64_t kUnlistedPlainDivisor = 4;

std::vector<std::string> InitialsKeysOf(const PhraseEntry& phrase) {
    std::vector<std::string> keys;
    if (phrase.text.size() < kMinInitialsKeyChars || phrase.text.size() > kMaxInitialsKeyChars)
        return keys;
    for (const std::vector<std::string>& reading : phrase.readings) {
        std::string key;
        for (const std::string& syllable : reading)
            key += syllable.empty() ? '?' : syllable.front();
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(std::move(key));
    }
    return keys;
}

// Raises the kKeptPlaces phrases of each key heaviest by `plain` to the weight of the key's
// heaviest phrase (their order then follows `plain`); returns which phrases keep a place so.
std::vector<bool> KeepFirstPlaces(const std::vector<PhraseEntry>& phrases,
                                  const std::vector<std::uint64_t>& plain,
                                  std::vector<std::uint64_t>& weights) {
    std::unordered_map<std::string, std::vector<std::size_t>> blocks;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        for (std::string& key : InitialsKeysOf(phrases[i]))
            blocks[std::move(key)].push_back(i);
    }
    std::vector<bool> kept(phrases.size(), false);
    std::vector<std::uint64_t> raised = weights;
    for (auto& [key, members] : blocks) {
        std::stable_sort(members.begin(), members.end(),
                         [&](std::size_t a, std::size_t b) { return plain[a] > plain[b]; });
        const std::size_t keptCount = std::min(kKeptPlaces, members.size());
        std::uint64_t top = 0;
        for (std::size_t member : members)
            top = std::max(top, weights[member]);
        for (std::size_t j = 0; j < keptCount; ++j) {
            kept[members[j]] = true;
            raised[members[j]] = std::max(raised[members[j]], top);
        }
    }
    weights = std::move(raised);
    return kept;
}

}  // namespace

std::size_t OrderUnderInitials(std::vector<PhraseEntry>& phrases,
                               const InitialsSignals& signals,
                               const FrequencyScale& scale) {
    std::vector<std::uint64_t> weights(phrases.size());
    std::vector<std::uint64_t> plain(phrases.size());
    std::size_t lowered = 0;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        const bool listed = signals.lexicon.count(phrases[i].text) != 0;
        plain[i] = listed ? phrases[i].weight : phrases[i].weight / kUnlistedPlainDivisor;
        weights[i] = ScaledWeight(phrases[i].weight, InitialsFactorLog(phrases[i], signals));
        lowered += weights[i] < phrases[i].weight ? 1 : 0;
    }
    const std::vector<bool> kept = KeepFirstPlaces(phrases, plain, weights);
    std::vector<std::size_t> order(phrases.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // At equal weight a kept place goes first, then the heavier plain weight.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (weights[a] != weights[b])
            return weights[a] > weights[b];
        if (kept[a] != kept[b])
            return static_cast<bool>(kept[a]);
        return plain[a] > plain[b];
    });
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        PhraseEntry& phrase = phrases[order[rank]];
        phrase.initialsRank = static_cast<std::uint32_t>(rank);
        phrase.initialsLevel = LevelOf(weights[order[rank]], scale);
    }
    return lowered;
}

}  // namespace zlt::datagen
