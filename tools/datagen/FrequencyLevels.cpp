// Corpus weights to phrase frequency levels.
#include "FrequencyLevels.h"

#include <algorithm>
#include <cmath>

#include "ContentModel.h"

namespace zlt::datagen {
namespace {

constexpr double kLowPercentile = 0.05;
constexpr double kHighPercentile = 0.999;
constexpr std::uint64_t kRareWeight = 1;  // weights up to this are noise in the corpus
constexpr std::uint8_t kFirstScaledLevel = kLowestGeneratedLevel + 1;

// The vector must not be empty; the index is truncated, so 0.05 of 101 weights picks index 5.
std::uint64_t Percentile(const std::vector<std::uint64_t>& sorted, double fraction) {
    auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

}  // namespace

// Weights of kRareWeight and below are left out; when none remain, the default scale is returned
// unchanged.
FrequencyScale FitFrequencyScale(const std::vector<std::uint64_t>& weights) {
    std::vector<std::uint64_t> sorted;
    for (std::uint64_t weight : weights) {
        if (weight > kRareWeight)
            sorted.push_back(weight);
    }
    FrequencyScale scale;
    if (sorted.empty())
        return scale;
    std::sort(sorted.begin(), sorted.end());
    scale.low = Percentile(sorted, kLowPercentile);
    // Keeping high at least low + 1 keeps the logarithm in LevelOf's divisor above zero.
    scale.high = std::max(Percentile(sorted, kHighPercentile), scale.low + 1);
    return scale;
}

std::uint8_t LevelOf(std::uint64_t weight, const FrequencyScale& scale) {
    if (weight <= kRareWeight)
        return kLowestGeneratedLevel;
    if (weight <= scale.low)
        return kFirstScaledLevel;
    constexpr double kSpan = kTopLevel - kFirstScaledLevel;
    // The position is 0 at low and 1 at high on a log scale; for example, with low 10 and high
    // 1000 a weight of 100 gives 0.5, so the level is kFirstScaledLevel + round(kSpan / 2).
    double position = std::log(static_cast<double>(weight) / static_cast<double>(scale.low)) /
                      std::log(static_cast<double>(scale.high) / static_cast<double>(scale.low));
    double level = kFirstScaledLevel + std::round(kSpan * position);
    // Weights above high give a position over 1, and their level is capped at kTopLevel.
    return static_cast<std::uint8_t>(std::min<double>(level, kTopLevel));
}

}  // namespace zlt::datagen
