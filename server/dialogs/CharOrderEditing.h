// The candidate order dialog apart from its window: its copy of the user-adjusted order list,
// the characters of one syllable taken out of it and put back, the move of one character,
// and the hit test of the character grid.
#pragma once

#include <string>
#include <vector>

#include "CharOrderList.h"
#include "DataFileBuffer.h"
#include "GbkCharForms.h"
#include "PyKeyTable.h"

// The syllable typed is cut to this many bytes.
constexpr size_t kMaxTypedSyllable = 31;

// Reads the adjusted list, first copying the fixed one to it when it is missing; false when
// it cannot be read or is too short to be a list.
bool LoadAdjustedOrder(const std::string& adjustedPath, const std::string& fixedPath,
                       DataFileBuffer& list);
// Writes the list over the file through a temporary file; false when it cannot.
bool SaveAdjustedOrder(const std::string& adjustedPath, const DataFileBuffer& list);

// The typed text as a syllable key: cut, lower-cased, shorthands expanded.
std::string SyllableFromInput(const std::string& typed);

// Puts the characters back over the group; false when they do not fit it exactly.
bool WriteGroupChars(DataFileBuffer& list, CharGroup group, const std::vector<GbkCode>& chars);
// Takes the character at `from` out and inserts it at `to`; false (nothing moved) when the
// two are the same or either is outside the list.
bool MoveCharInGroup(std::vector<GbkCode>& chars, int from, int to);

// The character grid: ten cells a row, rows of 30 pixels, inside the client area less a
// 45th of its size on each side.
constexpr int kGridColumns = 10;
constexpr int kGridRowHeight = 30;
constexpr int kGridInsetDivisor = 45;
struct CharGrid {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int cellWidth = 1;
};
CharGrid ComputeCharGrid(int clientWidth, int clientHeight);
// The index of the cell under the point, -1 for none. With halfShift every cell is moved
// left by half a cell, so that cell c covers the gap before character c.
int HitTestCharCell(const CharGrid& grid, int count, int x, int y, bool halfShift);
