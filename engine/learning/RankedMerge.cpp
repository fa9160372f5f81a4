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
    SortByFallingFrequency(merged);
    return merged;
}
