// What the candidate rebuild learned about the typed keys while taking their lookup form,
// shared by its steps (lookup, filters and candidate line, tips).
#pragma once

#include "ChnChars.h"

// The colour value the rebuild passes with the candidate line (the panes keep their own).
constexpr int kCandidateLineColour = 0x50212C;
// A search state in which the search's second list holds the results.
constexpr int kSearchStateSecondList = 2;

struct CChnChars::RebuildForm {
    int tone = 0;         // tone digit typed after the pinyin, 1 to 5, or 0
    int strokeCount = 0;  // stroke-filter keys typed after the pinyin (and the tone)
    AString strokes;      // those keys
    bool hasWildcard = false;
    bool isOneSyllable = false;  // the lookup form is one pinyin syllable
    bool isVMode = false;        // the lookup form starts with the v-mode letter
    int pageSize = kMaxCandidatesPerPage;
};
