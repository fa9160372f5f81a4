/*
 * Sorts a vector by marking where each ascending run begins, then merging neighbouring runs pair
 * by pair into a kept scratch vector, swapping the two vectors after every round until one run
 * remains.
 */
#include "AscendingRuns.h"

#include <algorithm>

void AscendingRunsSorter::Sort(std::vector<uint32_t>& values) {
    if (values.size() < 2) {
        return;  // most lists a typo search sorts
    }
    // Where each maximal ascending run begins, and the end.
    m_bounds.assign(1, 0);
    for (size_t i = 1; i < values.size(); ++i) {
        // A run ends only where a value drops below the one before it, so equal values stay in one
        // run; for 3 5 1 4 2 the bounds become 0, 2, 4 and 5.
        if (values[i] < values[i - 1]) {
            m_bounds.push_back(i);
        }
    }
    m_bounds.push_back(values.size());
    if (m_bounds.size() <= 2) {
        return;  // one run: sorted already
    }
    m_scratch.resize(values.size());
    // Each round merges pairs of runs: for bounds 0, 2, 4 and 5 the first round merges [0,2) with
    // [2,4) and copies [4,5), giving 1 3 4 5 2 with bounds 0, 4 and 5, and the second gives 1 2 3
    // 4 5.
    while (m_bounds.size() > 2) {
        m_merged.assign(1, 0);
        size_t run = 0;
        for (; run + 2 < m_bounds.size(); run += 2) {
            std::merge(values.begin() + static_cast<std::ptrdiff_t>(m_bounds[run]),
                       values.begin() + static_cast<std::ptrdiff_t>(m_bounds[run + 1]),
                       values.begin() + static_cast<std::ptrdiff_t>(m_bounds[run + 1]),
                       values.begin() + static_cast<std::ptrdiff_t>(m_bounds[run + 2]),
                       m_scratch.begin() + static_cast<std::ptrdiff_t>(m_bounds[run]));
            m_merged.push_back(m_bounds[run + 2]);
        }
        // The unpaired run is still copied, so that scratch holds every value before it is swapped
        // in.
        if (run + 1 < m_bounds.size()) {  // an odd run left over
            std::copy(values.begin() + static_cast<std::ptrdiff_t>(m_bounds[run]),
                      values.begin() + static_cast<std::ptrdiff_t>(m_bounds[run + 1]),
                      m_scratch.begin() + static_cast<std::ptrdiff_t>(m_bounds[run]));
            m_merged.push_back(m_bounds[run + 1]);
        }
        // The vectors are swapped, not copied: the old values, of the same size, become the next
        // round's scratch.
        values.swap(m_scratch);
        m_bounds.swap(m_merged);
    }
}
