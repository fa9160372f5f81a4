// Keyboard-neighbour table and the edit distance with adjacent swaps (optimal string
// alignment). The distance keeps only the three matrix rows that a swap looks back over,
// so it needs no shared matrix and no allocation for the lengths the callers pass.
#include "TypoDistance.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "AMapPtrMaps.h"

namespace {

constexpr int kNeighbourNodesPerBlock = 100;

// Rows 1 to 3 begin with a filler, and row 3 ends with one, so that the columns line up
// with the staggered keys: the key below-left of row r[i] is row r+1[i - 1].
constexpr const char* kKeyboardRows[] = {
    "`1234567890-=",
    "!qwertyuiop[]",
    "@asdfghjkl;'",
    "#zxcvbnm,./$",
};
constexpr int kKeyboardRowCount = 4;

uint16_t PairKey(char x, char y) {
    return static_cast<uint16_t>(static_cast<unsigned char>(x) * 256 +
                                 static_cast<unsigned char>(y));
}

// The same pairs as the table, one bit per ordered pair: the distance asks for a pair in
// every cell of its matrix, and a bit test costs a fraction of a map lookup.
constexpr size_t kPairBitsPerWord = 64;
std::array<uint64_t, 256 * 256 / kPairBitsPerWord> g_neighbourBits{};

void SetNeighbourBit(uint16_t pair) {
    g_neighbourBits[pair / kPairBitsPerWord] |= uint64_t{1} << (pair % kPairBitsPerWord);
}

void AddNeighbours(char x, char y) {
    KeyNeighbourTable()[PairKey(x, y)] = nullptr;
    KeyNeighbourTable()[PairKey(y, x)] = nullptr;
    SetNeighbourBit(PairKey(x, y));
    SetNeighbourBit(PairKey(y, x));
}

// The neighbours of key x, one bit per key: the pairs are entered in both orders, so row x
// holds (x, y) for every y, and a matrix row tests its letter against this row only.
const uint64_t* NeighbourRow(char x) {
    return g_neighbourBits.data() + static_cast<unsigned char>(x) * (256 / kPairBitsPerWord);
}

bool InNeighbourRow(const uint64_t* row, char y) {
    const unsigned char key = static_cast<unsigned char>(y);
    return (row[key / kPairBitsPerWord] >> (key % kPairBitsPerWord) & 1) != 0;
}

// The cost of replacing a by b.
int ReplaceCost(char a, char b, const uint64_t* neighboursOfA) {
    if (a == b) {
        return 0;
    }
    return neighboursOfA != nullptr && InNeighbourRow(neighboursOfA, b) ? kTypoNeighbourCost
                                                                        : kTypoEditCost;
}

// Fills row i of the matrix of a against b from the two rows above it (upUp is only read
// when i > 1).
void FillRow(const char* a, int i, const char* b, int lb, const uint64_t* neighbours, int* d,
             const int* up, const int* upUp) {
    const char letter = a[i - 1];
    d[0] = kTypoEditCost * i;
    for (int j = 1; j <= lb; ++j) {
        int cell = std::min(up[j - 1] + ReplaceCost(letter, b[j - 1], neighbours),
                            std::min(d[j - 1], up[j]) + kTypoEditCost);
        if (i > 1 && j > 1 && letter == b[j - 2] && a[i - 2] == b[j - 1]) {
            cell = std::min(cell, upUp[j - 2] + kTypoEditCost);
        }
        d[j] = cell;
    }
}

void FillFirstRow(int lb, int* d) {
    for (int j = 0; j <= lb; ++j) {
        d[j] = kTypoEditCost * j;
    }
}

// Fills the rows of the matrix; row i of the full matrix lives in rows[i % 3].
int DistanceInRows(const char* a, int la, const char* b, int lb, bool useNeighbours, int* rows[3]) {
    FillFirstRow(lb, rows[0]);
    for (int i = 1; i <= la; ++i) {
        const uint64_t* neighbours = useNeighbours ? NeighbourRow(a[i - 1]) : nullptr;
        FillRow(a, i, b, lb, neighbours, rows[i % 3], rows[(i - 1) % 3], rows[(i + 1) % 3]);
    }
    return rows[la % 3][lb];
}

// How many leading letters a shares with the kept text, counting no further than `rows`.
int SharedLeadingLetters(const std::string& kept, int rows, const char* a, int la) {
    const int most = std::min({la, rows, static_cast<int>(kept.size())});
    int shared = 0;
    while (shared < most && kept[static_cast<size_t>(shared)] == a[shared]) {
        ++shared;
    }
    return shared;
}

// The distance from a to the one letter c, without the matrix: its column for c holds
// kTypoEditCost * (i - 1) plus the cheapest replacement of one of a's first i letters by c
// (a replacement never costs more than one edit, so dropping every letter but the best one
// is never beaten), and no swap fits in one letter.
int DistanceToOneLetter(const char* a, int la, char c) {
    if (la == 0) {
        return kTypoEditCost;
    }
    int cheapest = kTypoEditCost;
    for (int i = 0; i < la && cheapest > 0; ++i) {
        cheapest = std::min(cheapest, ReplaceCost(a[i], c, NeighbourRow(a[i])));
    }
    return kTypoEditCost * (la - 1) + cheapest;
}

// The limits of the cut-off for texts of very different lengths.
constexpr int kCutOffLength = 16;
constexpr int kCutOffRatio = 5;

// The distance given by the cut-off, or -1 when the lengths are close enough for the matrix.
int CutOffDistance(int la, int lb) {
    if (la > kCutOffLength && kCutOffRatio * lb < la) {
        return kTypoEditCost * (lb / 2 + la - lb);
    }
    if (lb > kCutOffLength && kCutOffRatio * la < lb) {
        return kTypoEditCost * (la / 2 + lb - la);
    }
    return -1;
}

}  // namespace

void FillFirstTypoDistanceRow(int lb, int* row) {
    FillFirstRow(lb, row);
}

void FillTypoDistanceRow(const char* a,
                         int i,
                         const char* b,
                         int lb,
                         int* row,
                         const int* up,
                         const int* upUp) {
    FillRow(a, i, b, lb, NeighbourRow(a[i - 1]), row, up, upUp);
}

int TypoDistanceCutOff(int la, int lb) {
    return CutOffDistance(la, lb);
}

AMapWordToPtr& KeyNeighbourTable() {
    static AMapWordToPtr table(kNeighbourNodesPerBlock);
    return table;
}

void BuildKeyNeighbourTable() {
    for (int r = 0; r < kKeyboardRowCount; ++r) {
        const char* row = kKeyboardRows[r];
        const int length = static_cast<int>(std::strlen(row));
        for (int i = 0; i < length; ++i) {
            if (i + 1 < length) {
                AddNeighbours(row[i], row[i + 1]);
            }
            if (r + 1 < kKeyboardRowCount) {
                const char* below = kKeyboardRows[r + 1];
                const int belowLength = static_cast<int>(std::strlen(below));
                if (i > 0) {
                    AddNeighbours(row[i], below[i - 1]);
                }
                if (i < belowLength) {
                    AddNeighbours(row[i], below[i]);
                }
            }
        }
    }
}

bool AreKeyNeighbours(char x, char y) {
    const uint16_t pair = PairKey(x, y);
    return (g_neighbourBits[pair / kPairBitsPerWord] >> (pair % kPairBitsPerWord) & 1) != 0;
}

int TypoEditDistance(const char* a, int la, const char* b, int lb, bool useNeighbours) {
    // Texts of very different lengths are far apart anyway; skip the matrix.
    const int cutOff = CutOffDistance(la, lb);
    if (cutOff >= 0) {
        return cutOff;
    }
    if (la <= 0 && lb <= 0) {
        return 0;
    }
    la = std::max(la, 0);
    lb = std::max(lb, 0);
    constexpr int kRowLength = kTypoMaxTextLength + 1;
    if (lb < kRowLength) {
        std::array<int, 3 * kRowLength> stackRows;
        int* rows[3] = {stackRows.data(), stackRows.data() + kRowLength,
                        stackRows.data() + 2 * kRowLength};
        return DistanceInRows(a, la, b, lb, useNeighbours, rows);
    }
    std::vector<int> heapRows(3 * static_cast<size_t>(lb + 1));
    int* rows[3] = {heapRows.data(), heapRows.data() + lb + 1, heapRows.data() + 2 * (lb + 1)};
    return DistanceInRows(a, la, b, lb, useNeighbours, rows);
}

namespace {
constexpr int kOutsideBand = 1 << 20;  // a cell outside the band
}  // namespace

void TypoDistanceBound::Reset(const char* text, int length) {
    m_text.assign(text, static_cast<size_t>(std::max(length, 0)));
    std::fill(std::begin(m_letterCounts), std::end(m_letterCounts), 0);
    for (const char c : m_text) {
        const unsigned lane = static_cast<unsigned char>(c) - unsigned{'a'};
        if (lane < kLetters && m_letterCounts[lane] < UINT16_MAX) {
            ++m_letterCounts[lane];
        }
    }
}

// The letters the other text has in common with this one when it is all lower-case letters
// (as every index key is), or -1. Counting into a small table and summing the smaller counts
// costs a fraction of counting every byte value.
int TypoDistanceBound::LettersInCommon(const char* other, int length) const {
    if (length >= UINT16_MAX) {
        return -1;
    }
    uint16_t counts[kLetterLanes] = {};
    for (int i = 0; i < length; ++i) {
        const unsigned lane = static_cast<unsigned char>(other[i]) - unsigned{'a'};
        if (lane >= kLetters) {
            return -1;
        }
        ++counts[lane];
    }
    int common = 0;
    for (int lane = 0; lane < kLetterLanes; ++lane) {
        common += std::min(counts[lane], m_letterCounts[lane]);
    }
    return common;
}

// The bytes of any value the two texts have in common.
int TypoDistanceBound::BytesInCommon(const char* other, int length) const {
    std::array<int, 256> left{};
    for (const char c : m_text) {
        ++left[static_cast<unsigned char>(c)];
    }
    int common = 0;
    for (int i = 0; i < length; ++i) {
        int& count = left[static_cast<unsigned char>(other[i])];
        if (count > 0) {
            --count;
            ++common;
        }
    }
    return common;
}

int TypoDistanceBound::Of(const char* other, int length) const {
    const int textLength = static_cast<int>(m_text.size());
    // Far apart in length, every distance is the cut-off's.
    const int cutOff = CutOffDistance(length, textLength);
    if (cutOff >= 0) {
        return cutOff;
    }
    length = std::max(length, 0);
    // Letters in common are the smaller of the two counts of each letter.
    int common = LettersInCommon(other, length);
    if (common < 0) {
        common = BytesInCommon(other, length);
    }
    return kTypoEditCost * std::abs(length - textLength) +
           kTypoNeighbourCost * (std::min(length, textLength) - common);
}

int TypoEditDistanceBelow(const char* a, int la, const char* b, int lb, int limit) {
    return TypoDistanceBelowToText(a, la, limit).Distance(b, lb);
}

TypoDistanceToText::TypoDistanceToText(const char* text, int length)
    : m_text(text, static_cast<size_t>(std::max(length, 0))) {
    const int lb = static_cast<int>(m_text.size());
    m_rows.assign(static_cast<size_t>(lb + 1), 0);
    FillFirstRow(lb, m_rows.data());
}

int TypoDistanceToText::Distance(const char* a, int la) {
    const int lb = static_cast<int>(m_text.size());
    const int cutOff = CutOffDistance(la, lb);
    if (cutOff >= 0) {
        return cutOff;
    }
    la = std::max(la, 0);
    // Against an empty text every letter of a is one edit: the matrix's first column. The
    // prefix search asks this of every key that holds all the typed keys, and the kept rows
    // stay those of the last a.
    if (lb == 0) {
        return kTypoEditCost * la;
    }
    if (lb == 1) {
        return DistanceToOneLetter(a, la, m_text[0]);
    }
    const size_t width = static_cast<size_t>(lb + 1);
    const int kept = SharedLeadingLetters(m_last, static_cast<int>(m_last.size()), a, la);
    m_last.assign(a, static_cast<size_t>(la));
    if (m_rows.size() < (static_cast<size_t>(la) + 1) * width) {
        m_rows.resize((static_cast<size_t>(la) + 1) * width);
    }
    const char* b = m_text.data();
    for (int i = kept + 1; i <= la; ++i) {
        int* d = m_rows.data() + static_cast<size_t>(i) * width;
        const int* up = d - width;
        const int* upUp = i > 1 ? up - width : up;
        FillRow(m_last.data(), i, b, lb, NeighbourRow(m_last[i - 1]), d, up, upUp);
    }
    return m_rows[static_cast<size_t>(la) * width + static_cast<size_t>(lb)];
}

void TypoDistanceBelowToText::Reset(const char* text, int length, int limit) {
    m_text.assign(text, static_cast<size_t>(std::max(length, 0)));
    m_limit = limit;
    m_band = (limit + kTypoEditCost - 1) / kTypoEditCost - 1;
    m_last.clear();
    m_rowsFilled = 0;
    m_stopped = false;
    const int lb = static_cast<int>(m_text.size());
    m_rows.assign(static_cast<size_t>(lb + 2), kOutsideBand);
    m_rowMins.assign(1, 0);
    for (int j = 0; j <= std::min(m_band, lb); ++j) {
        m_rows[static_cast<size_t>(j)] = kTypoEditCost * j;
    }
}

// Fills row i of the band from the rows above it; returns the row's least cell.
int TypoDistanceBelowToText::FillBandRow(int i) {
    const int lb = static_cast<int>(m_text.size());
    const size_t width = static_cast<size_t>(lb + 2);
    int* d = m_rows.data() + static_cast<size_t>(i) * width;
    const int* up = d - width;
    const int* upUp = i > 1 ? up - width : up;
    const char* a = m_last.data();
    const char* b = m_text.data();
    const int low = std::max(1, i - m_band);
    const int high = std::min(lb, i + m_band);
    d[low - 1] = i <= m_band ? kTypoEditCost * i : kOutsideBand;
    int rowMin = d[low - 1];
    const char letter = a[i - 1];
    const uint64_t* neighbours = NeighbourRow(letter);
    for (int j = low; j <= high; ++j) {
        int cell = std::min(up[j - 1] + ReplaceCost(letter, b[j - 1], neighbours),
                            std::min(d[j - 1], up[j]) + kTypoEditCost);
        if (i > 1 && j > 1 && letter == b[j - 2] && a[i - 2] == b[j - 1]) {
            cell = std::min(cell, upUp[j - 2] + kTypoEditCost);
        }
        d[j] = cell;
        rowMin = std::min(rowMin, cell);
    }
    if (high + 1 <= lb) {
        d[high + 1] = kOutsideBand;
    }
    return rowMin;
}

int TypoDistanceBelowToText::Distance(const char* a, int la) {
    const int lb = static_cast<int>(m_text.size());
    const int cutOff = CutOffDistance(lb, la);
    if (cutOff >= 0) {
        return cutOff;
    }
    la = std::max(la, 0);
    if (m_limit <= 0 || lb > kTypoMaxTextLength) {
        return TypoEditDistance(m_text.data(), lb, a, la, true);
    }
    if (std::abs(la - lb) > m_band) {
        return m_limit;
    }
    const int kept = SharedLeadingLetters(m_last, m_rowsFilled, a, la);
    // The row that reached the limit last time is shared: it reaches it again.
    if (m_stopped && kept == m_rowsFilled) {
        return m_limit;
    }
    m_last.assign(a, static_cast<size_t>(la));
    const size_t width = static_cast<size_t>(lb + 2);
    if (m_rows.size() < (static_cast<size_t>(la) + 1) * width) {
        m_rows.resize((static_cast<size_t>(la) + 1) * width);
        m_rowMins.resize(static_cast<size_t>(la) + 1);
    }
    m_rowsFilled = kept;
    m_stopped = false;
    for (int i = kept + 1; i <= la; ++i) {
        const int rowMin = FillBandRow(i);
        m_rowMins[static_cast<size_t>(i)] = rowMin;
        m_rowsFilled = i;
        // Every path to the end passes through this row or jumps over it from the last.
        if (std::min(rowMin, m_rowMins[static_cast<size_t>(i) - 1]) >= m_limit) {
            m_stopped = true;
            return m_limit;
        }
    }
    return m_rows[static_cast<size_t>(la) * width + static_cast<size_t>(lb)];
}
