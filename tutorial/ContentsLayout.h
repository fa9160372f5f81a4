// Where the contents page puts its entries, and which entry a point hits.
#pragma once

#include <functional>

#include "PageSet.h"
#include "TextRunLayout.h"

namespace tutorial {

constexpr int kContentsRowsPerColumn = 13;
constexpr int kContentsLeftX = 12;
constexpr int kContentsRightX = 332;
constexpr int kContentsFirstY = 44;
constexpr int kContentsRowStep = 27;

struct ContentsOrigin {
    int x;
    int y;
};

// Bullet position of entry `index` (0-based): 13 entries in the left column, the rest right.
ContentsOrigin ContentsEntryOrigin(int index);

// Size of a title in 16 x 16 cells on one line.
using TitleMeasure = std::function<TextExtent(const char* title)>;

// The page the entry under (x, y) leads to; 0 when no entry is hit or its chapter is empty.
int HitTestContents(const PageSet& pages, int x, int y, const TitleMeasure& measure);

}  // namespace tutorial
