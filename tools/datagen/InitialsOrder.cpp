// Initials weights and ranks of the phrases.
#include "InitialsOrder.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace zlt::datagen {
namespace {

// A text the lexicon lacks keeps 1/n of its weight under initials. Chosen among 1/2, 1/4
// and 1/10 on one half of the written words scripts/check-data rates (the other half held
// out): 1/2 leaves half the gain, 1/10 adds nothing to 1/4.
constexpr std::uint64_t kUnlistedInitialsDivisor = 4;

}  // namespace

std::size_t OrderUnderInitials(std::vector<PhraseEntry>& phrases, const ListedWords& lexicon,
                               const FrequencyScale& scale) {
    std::vector<std::uint64_t> weights(phrases.size());
    std::size_t lowered = 0;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        const bool listed = lexicon.count(phrases[i].text) != 0;
        weights[i] = listed ? phrases[i].weight : phrases[i].weight / kUnlistedInitialsDivisor;
        lowered += listed ? 0 : 1;
    }
    std::vector<std::size_t> order(phrases.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        PhraseEntry& phrase = phrases[order[rank]];
        phrase.initialsRank = static_cast<std::uint32_t>(rank);
        phrase.initialsLevel = LevelOf(weights[order[rank]], scale);
    }
    return lowered;
}

}  // namespace zlt::datagen
