// Initials weights and ranks of the phrases.
#include "InitialsOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace zlt::datagen {
namespace {

// Natural logarithms of the factors InitialsOrder.h gives (fitted on one half of the word
// tables scripts/check-data rates).
constexpr double kListedWordLog = 0.3;
constexpr double kKnownWordLog = -0.3;
constexpr double kNameLog = 0.7;
constexpr double kGlossesExponent = 0.4;
constexpr double kTechnicalLog = 0.3;

// Sums the natural logarithms of the factors that apply, so the factors multiply. A phrase in none
// of the four tables gets 0 and keeps its weight. Each lookup is by the exact phrase text.
double InitialsFactorLog(const PhraseEntry& phrase, const InitialsSignals& signals) {
    double factorLog = 0;
    if (signals.lexicon.count(phrase.text) != 0)
        factorLog += kListedWordLog;
    if (signals.known.words.count(phrase.text) != 0)
        factorLog += kKnownWordLog;
    if (auto mark = signals.marks.find(phrase.text); mark != signals.marks.end()) {
        factorLog += mark->second.properNoun ? kNameLog : 0;
        // The term for g glosses is 0.4·ln(1+g), which gives the factor (1+g)^0.4. With no glosses
        // it adds 0; with g = 3 it adds about 0.55, a factor of about 1.74.
        factorLog += kGlossesExponent * std::log1p(static_cast<double>(mark->second.glosses));
    }
    // A technical entry whose weight is 0 does not count as having been met.
    if (auto technical = signals.technical.find(phrase.text);
        technical != signals.technical.end() && technical->second > 0)
        factorLog += kTechnicalLog;
    return factorLog;
}

// Rounds weight·e^factorLog, so weight 1000 with factorLog 1.0 becomes 2718. Weight 0 stays 0. The
// clamp at half the uint64 maximum keeps the double inside the integer range before the cast.
std::uint64_t ScaledWeight(std::uint64_t weight, double factorLog) {
    const double scaled = std::round(static_cast<double>(weight) * std::exp(factorLog));
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::uint64_t>::max() / 2);
    return static_cast<std::uint64_t>(std::min(scaled, kMax));
}

}  // namespace

std::size_t OrderUnderInitials(std::vector<PhraseEntry>& phrases,
                               const InitialsSignals& signals,
                               const FrequencyScale& scale) {
    std::vector<std::uint64_t> weights(phrases.size());
    std::size_t lowered = 0;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        weights[i] = ScaledWeight(phrases[i].weight, InitialsFactorLog(phrases[i], signals));
        // Counts phrases whose factors multiply to less than 1, such as a word only the pinyin
        // dictionary lists (e^−0.3).
        lowered += weights[i] < phrases[i].weight ? 1 : 0;
    }
    // Sorts indices rather than the phrases, so the caller's order of `phrases` stays untouched.
    // Stable sorting lets ties keep that order.
    std::vector<std::size_t> order(phrases.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        PhraseEntry& phrase = phrases[order[rank]];
        phrase.initialsRank = static_cast<std::uint32_t>(rank);
        // The level uses the scaled weight on the same scale as the full-key level, so the two
        // levels can be compared.
        phrase.initialsLevel = LevelOf(weights[order[rank]], scale);
    }
    return lowered;
}

}  // namespace zlt::datagen
