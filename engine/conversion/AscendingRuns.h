// Sorting a list that is already a few ascending runs one after the other (the positions of
// keys of a few lengths, each length in key order): the runs are merged pairwise, which
// costs a fraction of a sort that does not know them.
#pragma once

#include <cstdint>
#include <vector>

// Sorts values ascending; scratch is working room (its contents are lost).
void SortAscendingRuns(std::vector<uint32_t>& values, std::vector<uint32_t>& scratch);
