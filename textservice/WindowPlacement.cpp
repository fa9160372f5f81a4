// Two candidates in order: below the text, then above it. A candidate that crosses the top or
// the bottom is skipped; one that only crosses a side is pulled inside.
#include "WindowPlacement.h"

namespace {

PlacementRect RectAt(int x, int y, int width, int height) {
    return PlacementRect{x, y, x + width, y + height};
}

bool CrossesVertically(unsigned edges) {
    return (edges & (kCrossesTop | kCrossesBottom | kCrossesTopAndBottom)) != 0;
}

}  // namespace

unsigned ClassifyAgainstWorkArea(const PlacementRect& candidate, const PlacementRect& workArea) {
    unsigned edges = 0;
    const bool left = candidate.left < workArea.left;
    const bool right = candidate.right > workArea.right;
    const bool top = candidate.top < workArea.top;
    const bool bottom = candidate.bottom > workArea.bottom;
    if (left && right) {
        edges |= kCrossesBothSides;
    } else if (left) {
        edges |= kCrossesLeft;
    } else if (right) {
        edges |= kCrossesRight;
    }
    if (top && bottom) {
        edges |= kCrossesTopAndBottom;
    } else if (top) {
        edges |= kCrossesTop;
    } else if (bottom) {
        edges |= kCrossesBottom;
    }
    return edges;
}

PlacementPoint PlaceWindowNearRect(const PlacementRect& text,
                                   int width,
                                   int height,
                                   const PlacementRect& workArea) {
    const PlacementPoint candidates[] = {{text.left, text.bottom}, {text.left, text.top - height}};
    for (const PlacementPoint& at : candidates) {
        const unsigned edges = ClassifyAgainstWorkArea(RectAt(at.x, at.y, width, height), workArea);
        if (CrossesVertically(edges) || (edges & kCrossesBothSides)) {
            continue;
        }
        // A side crossing is pulled to the work area's own edge: on a monitor that does not
        // start at x = 0 the screen's left edge lies on another monitor.
        if (edges & kCrossesLeft) {
            return {workArea.left, at.y};
        }
        if (edges & kCrossesRight) {
            return {workArea.right - width, at.y};
        }
        return at;
    }
    const unsigned first =
        ClassifyAgainstWorkArea(RectAt(text.left, text.bottom, width, height), workArea);
    PlacementPoint at{text.left, (first & kCrossesTop) ? workArea.top : workArea.bottom - height};
    if (first & kCrossesLeft) {
        at.x = workArea.left;
    } else if (first & kCrossesRight) {
        at.x = workArea.right - width;
    }
    return at;
}
