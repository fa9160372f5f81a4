// The item change (Alt+I): after a choice, each press offers another item of the same list
// in place of the one committed - first its neighbours, then the first item, then every
// item in turn. A pure step over the progress state and the index, so tests can walk it.
#pragma once

// The progress states of a stored selection.
constexpr int kSelectionNone = -1;      // nothing stored
constexpr int kSelectionStored = 0;     // a list item was chosen
constexpr int kSelectionCharStart = 4;  // states 4-8 walk the characters of the chosen text
constexpr int kSelectionCharPick = 5;   // one character of the chosen text was picked
constexpr int kSelectionForecast = 99;  // a word-forecast item was chosen

// The index the reverse walk returns to, and whether it is set.
struct ItemChangeMemory {
    int index = 0;
    bool isSet = false;
};

// Moves state and index one step through count items (count >= 1); state -1 stays as it
// is. The index stays within 0..count-1.
void AdvanceItemChange(int& state, int& index, int count, bool reverse, ItemChangeMemory& memory);
