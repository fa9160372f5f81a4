// The prefix search's score matrices, kept from one keystroke to the next. A long input's
// prefix search scores much the same groups again at every key: the typed keys have grown by
// one letter, and a group of the same index key and prefix has the same rest, so its distance
// to the typed rest needs one more matrix row, not the whole matrix. The distance is
// symmetric, so the matrix is laid out with a row per typed letter, and the last two rows of
// each large one are kept with the search's keys. Index key offsets name the groups, so what
// was kept over other data is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GenerationalCache.h"
#include "TypoSearchCache.h"

class PrefixScoreRows {
  public:
    // Matrices of fewer cells cost less than keeping their rows.
    static constexpr int kMinKeptCells = 16;
    // Kept cells in each generation, a group's place counted as kGroupCells: the searches
    // of one key with every fuzzy pair on fit, so the next key finds them.
    static constexpr size_t kMaxCells = 128 * 1024;
    static constexpr size_t kGroupCells = 12;

    // Whether the score of a typed rest and a group rest of these lengths goes through here.
    static bool Keeps(int typedRestLength, int groupRestLength);

    // Starts the scores of a search of keys over data: the rows kept by the search of the
    // same keys less their last letter are looked up.
    void Begin(std::string_view keys, const TypoSearchData& data);
    // TypoEditDistance(groupRest, the keys from prefix on) with neighbours, for the group of
    // the index key at keyOffset (Keeps must hold for the two rests).
    int Distance(int prefix, size_t keyOffset, std::string_view groupRest);
    // Keeps the rows of this search for the next key's.
    void End();
    void Clear() { m_searches.Clear(); }
    size_t Size() const { return m_searches.Size(); }

  private:
    struct Group {
        size_t keyOffset;
        int prefix;
        size_t rowsAt;  // rows typed rest - 1 and typed rest, group rest length + 1 cells each
    };
    struct Search {
        std::vector<Group> groups;  // by prefix, then key offset, once End sorted them
        std::vector<int16_t> rows;  // the cells are below 3 x 2 x 255
    };

    const int16_t* KeptRows(int prefix, size_t keyOffset) const;
    void FillAllRows(std::string_view typedRest, std::string_view groupRest);
    void KeepLastRows(int prefix, size_t keyOffset, int typedRestLength, int width);

    TypoSearchData m_data;  // what the kept searches' key offsets point into
    GenerationalCache<std::string, Search> m_searches{kMaxCells};
    std::string m_keys;                // of the search under way
    const Search* m_before = nullptr;  // kept by the search of m_keys less its last letter
    Search m_search;                   // the rows of the search under way
    std::vector<int> m_work;           // three rows: row i at i % 3
};
