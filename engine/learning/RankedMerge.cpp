// Taking another copy's ranked list as the ground our own edits are done again on
// (RankedMerge.h).
#include "RankedMerge.h"

#include <algorithm>
#include <unordered_set>

namespace {

std::unordered_set<uint32_t> IdsOf(const std::vector<RankedItem>& items) {
    std::unordered_set<uint32_t> ids;
    for (const RankedItem& item : items) {
        ids.insert(item.id);
    }
    return ids;
}

}  // namespace

void AddRankedEdit(std::vector<RankedEdit>& edits, RankedEdit edit) {
    if (edits.size() >= kMaxRankedEdits) {
        // A quarter at once, so that a long run of choices does not move the rest every time.
        edits.erase(edits.begin(), edits.begin() + kMaxRankedEdits / 4);
    }
    edits.push_back(edit);
}

bool SameRankedItems(const std::vector<RankedItem>& a, const std::vector<RankedItem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const RankedItem& x, const RankedItem& y) {
                          return x.id == y.id && x.frequency == y.frequency;
                      });
}

std::vector<RankedItem> RebaseRankedItems(const std::vector<RankedItem>& ours,
                                          const std::vector<RankedItem>& before,
                                          const std::vector<RankedItem>& theirs) {
    const std::unordered_set<uint32_t> ourIds = IdsOf(ours);
    std::unordered_set<uint32_t> taken;
    std::vector<RankedItem> items;
    items.reserve(ours.size());
    for (const RankedItem& item : theirs) {
        if (ourIds.count(item.id) != 0 && taken.insert(item.id).second) {
            items.push_back(item);
        }
    }
    // Each item of before that theirs lacks goes after the last item before it in `before`
    // that the list holds (at the front when there is none).
    size_t after = 0;
    for (const RankedItem& item : before) {
        if (taken.count(item.id) != 0) {
            const auto at = std::find_if(items.begin(), items.end(),
                                         [&item](const RankedItem& x) { return x.id == item.id; });
            after = static_cast<size_t>(at - items.begin()) + 1;
            continue;
        }
        if (ourIds.count(item.id) == 0 || !taken.insert(item.id).second) {
            continue;
        }
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(after), item);
        ++after;
    }
    return items;
}

void AddMissingByFrequency(std::vector<RankedItem>& items, const std::vector<RankedItem>& ours) {
    std::unordered_set<uint32_t> held = IdsOf(items);
    for (const RankedItem& item : ours) {
        if (!held.insert(item.id).second) {
            continue;
        }
        const auto at = std::find_if(items.begin(), items.end(), [&item](const RankedItem& x) {
            return x.frequency < item.frequency;
        });
        items.insert(at, item);
    }
}
