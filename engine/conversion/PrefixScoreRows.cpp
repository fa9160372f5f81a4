/*
 * Scores prefix groups by edit distance over three matrix rows, and keeps each group's last two
 * rows under the search's keys. Begin finds the search of the keys less their last letter.
 * Distance either resumes a group from there with one new row or fills its whole matrix. End sorts
 * and stores what Distance queued.
 */
#include "PrefixScoreRows.h"

#include <algorithm>
#include <utility>

#include "TypoDistance.h"

namespace {

// This is the order End sorts groups into and the order KeptRows binary-searches: prefix first,
// then key offset.
bool GroupBefore(int prefixA, size_t offsetA, int prefixB, size_t offsetB) {
    return prefixA != prefixB ? prefixA < prefixB : offsetA < offsetB;
}

}  // namespace

bool PrefixScoreRows::Keeps(int typedRestLength, int groupRestLength) {
    // Distance needs a row lt - 2, so lt is at least two. Lengths 5 and 4 give 4 x 4 = 16 cells
    // and are kept; lengths 3 and 4 give 8 and are not.
    return typedRestLength > 1 && typedRestLength <= kTypoMaxTextLength && groupRestLength > 0 &&
           groupRestLength <= kTypoMaxTextLength &&
           (typedRestLength - 1) * groupRestLength >= kMinKeptCells;
}

void PrefixScoreRows::Begin(std::string_view keys, const TypoSearchData& data) {
    // Kept key offsets point into the old data, so new data drops every kept search.
    if (data != m_data) {
        m_searches.Clear();
        m_data = data;
    }
    m_search.groups.clear();
    m_search.rows.clear();
    m_before = nullptr;
    if (!keys.empty()) {
        // These are the keys of the previous keystroke's search.
        m_keys.assign(keys.substr(0, keys.size() - 1));
        m_before = m_searches.Find(m_keys);
    }
    m_keys.assign(keys);
}

const int16_t* PrefixScoreRows::KeptRows(int prefix, size_t keyOffset) const {
    if (m_before == nullptr) {
        return nullptr;
    }
    const std::vector<Group>& groups = m_before->groups;
    const auto found =
        std::lower_bound(groups.begin(), groups.end(), std::make_pair(prefix, keyOffset),
                         [](const Group& g, const std::pair<int, size_t>& want) {
                             return GroupBefore(g.prefix, g.keyOffset, want.first, want.second);
                         });
    // A group that the previous search did not keep resumes nothing.
    if (found == groups.end() || found->prefix != prefix || found->keyOffset != keyOffset) {
        return nullptr;
    }
    return m_before->rows.data() + found->rowsAt;
}

int PrefixScoreRows::Distance(int prefix, size_t keyOffset, std::string_view groupRest) {
    const std::string_view typedRest = std::string_view(m_keys).substr(static_cast<size_t>(prefix));
    const int lt = static_cast<int>(typedRest.size());
    const int lg = static_cast<int>(groupRest.size());
    const int cutOff = TypoDistanceCutOff(lg, lt);
    // A cut-off answer keeps no rows, so this group's next search fills its whole matrix.
    if (cutOff >= 0) {
        return cutOff;
    }
    const int width = lg + 1;
    m_work.resize(3 * static_cast<size_t>(width));
    int* rows[3] = {m_work.data(), m_work.data() + width, m_work.data() + 2 * width};
    const int16_t* kept = KeptRows(prefix, keyOffset);
    if (kept == nullptr) {
        FillAllRows(typedRest, groupRest);
    } else {
        // The kept rows were the last two of a typed rest one letter shorter, which are rows lt -
        // 2 and lt - 1 here. For lt = 5, rows 3 and 4 go in slots 0 and 1, and row 5 goes in slot
        // 2.
        std::copy(kept, kept + width, rows[(lt - 2) % 3]);
        std::copy(kept + width, kept + 2 * width, rows[(lt - 1) % 3]);
        FillTypoDistanceRow(typedRest.data(), lt, groupRest.data(), lg, rows[lt % 3],
                            rows[(lt - 1) % 3], rows[(lt - 2) % 3]);
    }
    KeepLastRows(prefix, keyOffset, lt, width);
    return rows[lt % 3][lg];
}

void PrefixScoreRows::FillAllRows(std::string_view typedRest, std::string_view groupRest) {
    const int lt = static_cast<int>(typedRest.size());
    const int lg = static_cast<int>(groupRest.size());
    const int width = lg + 1;
    int* rows[3] = {m_work.data(), m_work.data() + width, m_work.data() + 2 * width};
    FillFirstTypoDistanceRow(lg, rows[0]);
    for (int i = 1; i <= lt; ++i) {
        // (i + 1) % 3 is the slot of row i - 2.
        FillTypoDistanceRow(typedRest.data(), i, groupRest.data(), lg, rows[i % 3],
                            rows[(i - 1) % 3], rows[(i + 1) % 3]);
    }
}

void PrefixScoreRows::KeepLastRows(int prefix, size_t keyOffset, int typedRestLength, int width) {
    m_search.groups.push_back(Group{keyOffset, prefix, m_search.rows.size()});
    for (const int i : {typedRestLength - 1, typedRestLength}) {
        const int* row = m_work.data() + static_cast<size_t>(i % 3 * width);
        m_search.rows.insert(m_search.rows.end(), row, row + width);
    }
}

void PrefixScoreRows::End() {
    m_before = nullptr;
    // A search that kept no group stores nothing.
    if (m_search.groups.empty()) {
        return;
    }
    std::sort(m_search.groups.begin(), m_search.groups.end(), [](const Group& a, const Group& b) {
        return GroupBefore(a.prefix, a.keyOffset, b.prefix, b.keyOffset);
    });
    // Each group adds kGroupCells, so many small groups still count against kMaxCells.
    const size_t weight = m_search.rows.size() + kGroupCells * m_search.groups.size();
    m_searches.Store(m_keys, std::move(m_search), weight);
    m_search = Search{};
}
