// The three-way merge of a ranked list (RankedMerge.h).
#include "RankedMerge.h"

#include <algorithm>
#include <unordered_map>

namespace {

std::unordered_map<uint32_t, int> FrequenciesOf(const std::vector<RankedItem>& items) {
    std::unordered_map<uint32_t, int> frequencies;
    for (const RankedItem& item : items) {
        frequencies.emplace(item.id, item.frequency);
    }
    return frequencies;
}

std::unordered_map<uint32_t, size_t> RanksOf(const std::vector<RankedItem>& items) {
    std::unordered_map<uint32_t, size_t> ranks;
    for (size_t rank = 0; rank < items.size(); ++rank) {
        ranks.emplace(items[rank].id, rank);
    }
    return ranks;
}

// Whether a side moved the item up since base: a higher frequency or an earlier place. An
// item base lacks was learned since, and counts as moved up.
bool MovedUp(uint32_t id, const std::unordered_map<uint32_t, int>& frequencies,
             const std::unordered_map<uint32_t, size_t>& ranks,
             const std::unordered_map<uint32_t, int>& baseFrequencies,
             const std::unordered_map<uint32_t, size_t>& baseRanks) {
    const auto frequency = frequencies.find(id);
    if (frequency == frequencies.end()) {
        return false;
    }
    const auto before = baseFrequencies.find(id);
    if (before == baseFrequencies.end()) {
        return true;
    }
    return frequency->second > before->second || ranks.at(id) < baseRanks.at(id);
}

void SortByFallingFrequency(std::vector<RankedItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const RankedItem& a, const RankedItem& b) {
        return a.frequency > b.frequency;
    });
}

}  // namespace

bool SameRankedItems(const std::vector<RankedItem>& a, const std::vector<RankedItem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const RankedItem& x, const RankedItem& y) {
                          return x.id == y.id && x.frequency == y.frequency;
                      });
}

std::vector<RankedItem> MergeRankedItems(const std::vector<RankedItem>& ours,
                                         const std::vector<RankedItem>& base,
                                         const std::vector<RankedItem>& theirs,
                                         FrequencyRange range) {
    if (SameRankedItems(theirs, base)) {
        return ours;
    }
    const std::unordered_map<uint32_t, int> ourFrequencies = FrequenciesOf(ours);
    const std::unordered_map<uint32_t, int> theirFrequencies = FrequenciesOf(theirs);
    std::vector<RankedItem> merged;
    merged.reserve(ours.size());
    if (SameRankedItems(ours, base)) {
        // Only theirs changed: their order, then what only ours holds (placed by the sort,
        // which keeps their already falling order).
        for (const RankedItem& item : theirs) {
            if (ourFrequencies.count(item.id) != 0) {
                merged.push_back(item);
            }
        }
        for (const RankedItem& item : ours) {
            if (theirFrequencies.count(item.id) == 0) {
                merged.push_back(item);
            }
        }
        SortByFallingFrequency(merged);
        return merged;
    }
    const std::unordered_map<uint32_t, int> baseFrequencies = FrequenciesOf(base);
    for (const RankedItem& item : ours) {
        const auto their = theirFrequencies.find(item.id);
        if (their == theirFrequencies.end()) {
            merged.push_back(item);
            continue;
        }
        const auto before = baseFrequencies.find(item.id);
        const int frequency = before == baseFrequencies.end()
                                  ? std::max(item.frequency, their->second)
                                  : item.frequency + their->second - before->second;
        merged.push_back({item.id, std::clamp(frequency, range.lowest, range.highest)});
    }
    // Among equal frequencies (most often at the top of the range, where raising only moves a
    // phrase forward) what either side moved up since base goes first, ours before theirs:
    // otherwise the other side's raise would fall behind everything ours left in place.
    const std::unordered_map<uint32_t, size_t> ourRanks = RanksOf(ours);
    const std::unordered_map<uint32_t, size_t> theirRanks = RanksOf(theirs);
    const std::unordered_map<uint32_t, size_t> baseRanks = RanksOf(base);
    std::unordered_map<uint32_t, bool> movedUp;
    for (const RankedItem& item : merged) {
        movedUp[item.id] =
            MovedUp(item.id, ourFrequencies, ourRanks, baseFrequencies, baseRanks) ||
            MovedUp(item.id, theirFrequencies, theirRanks, baseFrequencies, baseRanks);
    }
    std::stable_sort(merged.begin(), merged.end(),
                     [&movedUp](const RankedItem& a, const RankedItem& b) {
                         if (a.frequency != b.frequency) {
                             return a.frequency > b.frequency;
                         }
                         return movedUp.at(a.id) && !movedUp.at(b.id);
                     });
    return merged;
}
