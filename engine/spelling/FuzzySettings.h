// Fuzzy expansion under the engine's settings: the pair switches they hold and the shape
// class they keep for the search, for callers that want more than the variant list.
#pragma once

#include <vector>

#include "AStringArray.h"
#include "ImeSettings.h"

// What CChnChars::ExpandFuzzySpellings does, with the change count of each entry filled in
// parallel when changeCounts is given (see the free ExpandFuzzySpellings). Stores the shape
// class of the keys in settings.
bool ExpandFuzzySpellingsUnder(ImeSettings& settings, const char* keys, int length,
                               AStringArray& list, std::vector<int>* changeCounts);
