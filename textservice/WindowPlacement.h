// Where the service's small key window goes beside the composition's text: below it when it
// fits the work area, else above it, else pushed inside the work area.
#pragma once

struct PlacementRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct PlacementPoint {
    int x = 0;
    int y = 0;
};

// How a candidate rectangle crosses the work area; 0 is inside.
enum PlacementEdge : unsigned {
    kCrossesLeft = 0x02,
    kCrossesTop = 0x04,
    kCrossesRight = 0x08,
    kCrossesBottom = 0x10,
    kCrossesBothSides = 0x20,
    kCrossesTopAndBottom = 0x40,
};

unsigned ClassifyAgainstWorkArea(const PlacementRect& candidate, const PlacementRect& workArea);
// Top-left corner for a window of width x height beside `text` inside `workArea`.
PlacementPoint PlaceWindowNearRect(const PlacementRect& text,
                                   int width,
                                   int height,
                                   const PlacementRect& workArea);
