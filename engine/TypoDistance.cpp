// Keyboard-neighbour table and the edit distance with adjacent swaps (optimal string
// alignment). The distance keeps only the three matrix rows that a swap looks back over,
// so it needs no shared matrix and no allocation for the lengths the callers pass.
#include "TypoDistance.h"

#include <algorithm>
#include <array>
#include <cstring>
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

void AddNeighbours(char x, char y) {
    KeyNeighbourTable()[PairKey(x, y)] = nullptr;
    KeyNeighbourTable()[PairKey(y, x)] = nullptr;
}

// Fills the rows of the matrix; row i of the full matrix lives in rows[i % 3].
int DistanceInRows(const char* a, int la, const char* b, int lb, bool useNeighbours, int* rows[3]) {
    for (int j = 0; j <= lb; ++j) {
        rows[0][j] = kTypoEditCost * j;
    }
    for (int i = 1; i <= la; ++i) {
        int* d = rows[i % 3];
        const int* up = rows[(i - 1) % 3];
        const int* upUp = rows[(i + 1) % 3];  // row i - 2
        d[0] = kTypoEditCost * i;
        for (int j = 1; j <= lb; ++j) {
            int replace = kTypoEditCost;
            if (a[i - 1] == b[j - 1]) {
                replace = 0;
            } else if (useNeighbours && AreKeyNeighbours(b[j - 1], a[i - 1])) {
                replace = kTypoNeighbourCost;
            }
            d[j] = std::min(up[j - 1] + replace, std::min(d[j - 1], up[j]) + kTypoEditCost);
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[j] = std::min(d[j], upUp[j - 2] + kTypoEditCost);
            }
        }
    }
    return rows[la % 3][lb];
}

}  // namespace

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
    void* unused;
    return KeyNeighbourTable().Lookup(PairKey(x, y), unused);
}

int TypoEditDistance(const char* a, int la, const char* b, int lb, bool useNeighbours) {
    // Texts of very different lengths are far apart anyway; skip the matrix.
    constexpr int kCutOffLength = 16;
    constexpr int kCutOffRatio = 5;
    if (la > kCutOffLength && kCutOffRatio * lb < la) {
        return kTypoEditCost * (lb / 2 + la - lb);
    }
    if (lb > kCutOffLength && kCutOffRatio * la < lb) {
        return kTypoEditCost * (la / 2 + lb - la);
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
