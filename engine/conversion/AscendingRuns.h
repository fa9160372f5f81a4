// Sorting a list that is already a few ascending runs one after the other (the positions of
// keys of a few lengths, each length in key order): the runs are merged pairwise, which
// costs a fraction of a sort that does not know them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Sorts values ascending. The working room is kept from one sort to the next: a typo search
// sorts a dozen short lists, and making the room afresh for each cost more than merging.
class AscendingRunsSorter {
  public:
    void Sort(std::vector<uint32_t>& values);

  private:
    std::vector<uint32_t> m_scratch;
    std::vector<size_t> m_bounds;  // where each run begins, and the end
    std::vector<size_t> m_merged;  // the same after a round of merges
};
