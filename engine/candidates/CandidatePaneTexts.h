// The texts and row values of the candidate panes that the engine's candidate rebuild
// writes and the window side lays out and paints. The window side owns the record (beside
// its pixel layout) and lends it to the engine through the host.
#pragma once

#include "AStringArray.h"

constexpr int kCandidatePaneExtraRows = 2;

struct CandidatePaneTexts {
    AStringArray labels;                                  // labels of the page on display
    AStringArray texts;                                   // texts of the page on display
    AStringArray extraRowTexts[kCandidatePaneExtraRows];  // texts of the following pages
    int multiRow = 0;   // 1: the single bar shows extra rows of single characters
    int rowCount = 0;   // number of extra rows
    int rowOffset = 0;  // row on display, 0 to rowCount

    // Empties the four text arrays and the row values, as every rebuild and reset begins.
    void Clear() {
        labels.RemoveAll();
        texts.RemoveAll();
        for (AStringArray& row : extraRowTexts) {
            row.RemoveAll();
        }
        multiRow = 0;
        rowCount = 0;
        rowOffset = 0;
    }
};
