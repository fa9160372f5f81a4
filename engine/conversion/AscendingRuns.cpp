#include "AscendingRuns.h"

#include <algorithm>
#include <cstddef>

void SortAscendingRuns(std::vector<uint32_t>& values, std::vector<uint32_t>& scratch) {
    // Where each maximal ascending run begins, and the end.
    std::vector<size_t> bounds{0};
    for (size_t i = 1; i < values.size(); ++i) {
        if (values[i] < values[i - 1]) {
            bounds.push_back(i);
        }
    }
    bounds.push_back(values.size());
    scratch.resize(values.size());
    std::vector<size_t> merged;
    while (bounds.size() > 2) {
        merged.assign(1, 0);
        size_t run = 0;
        for (; run + 2 < bounds.size(); run += 2) {
            std::merge(values.begin() + static_cast<std::ptrdiff_t>(bounds[run]),
                       values.begin() + static_cast<std::ptrdiff_t>(bounds[run + 1]),
                       values.begin() + static_cast<std::ptrdiff_t>(bounds[run + 1]),
                       values.begin() + static_cast<std::ptrdiff_t>(bounds[run + 2]),
                       scratch.begin() + static_cast<std::ptrdiff_t>(bounds[run]));
            merged.push_back(bounds[run + 2]);
        }
        if (run + 1 < bounds.size()) {  // an odd run left over
            std::copy(values.begin() + static_cast<std::ptrdiff_t>(bounds[run]),
                      values.begin() + static_cast<std::ptrdiff_t>(bounds[run + 1]),
                      scratch.begin() + static_cast<std::ptrdiff_t>(bounds[run]));
            merged.push_back(bounds[run + 1]);
        }
        values.swap(scratch);
        bounds.swap(merged);
    }
}
