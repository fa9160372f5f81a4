// The rules of the find-by-parts dialog apart from its windows: the grid of parts grouped by
// stroke count, its geometry and hit test, the names of the parts, which parts text is
// searched, which character of the result is explained, and how its explanation is coloured.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AString.h"
#include "AStringArray.h"

constexpr int kPartsGridSide = 19;
constexpr int kPartsGridCells = kPartsGridSide * kPartsGridSide;
constexpr int kPartsScopeCount = 3;
// One part (two bytes) is the least that is searched.
constexpr int kMinPartsBytes = 2;

enum class PartsCellKind { Empty, Label, Part };

struct PartsCell {
    PartsCellKind kind = PartsCellKind::Empty;
    std::string text;  // the stroke count in decimal, or the part (two GBK bytes)
};

// Row by row: each group's label cell, then one cell per part.
std::vector<PartsCell> BuildPartsCells();

// The name shown for a part (GBK); "部首" for a part without a name of its own.
AString PartName(const std::string& part);

struct PartsGridGeometry {
    int left = 0;
    int top = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int textOffsetX = 0;
    int textOffsetY = 0;
    int Right() const { return left + cellWidth * kPartsGridSide; }
    int Bottom() const { return top + cellHeight * kPartsGridSide; }
};
// The grid in a client area of the given size: inset by a 45th of each side, reduced to whole
// cells and centred.
PartsGridGeometry ComputePartsGrid(int clientWidth, int clientHeight);

struct PartsHit {
    int column = -1;
    int row = -1;
    int cellLeft = 0;  // the hover rectangle, one cell large
    int cellTop = 0;
    bool IsCell() const { return column >= 0; }
    int Index() const { return row * kPartsGridSide + column; }
};
PartsHit HitTestPartsGrid(const PartsGridGeometry& grid, int x, int y);

// The parts of a typed parts text, two bytes each, or false when any character is not a
// two-byte GBK character or lies in an unassigned gap (the FE-row radicals among them).
bool SplitPartsText(const AString& text, AStringArray& parts);

// The character of the result to explain: the selection start, or with no selection the one
// after the caret, and at or past the end the last; -1 for an empty result.
int CharToExplain(int selectionStart, int selectionEnd, int length);

// A stretch of the explanation with its look.
struct InfoRun {
    int start = 0;
    int end = -1;  // -1: to the end of the text
    uint32_t color = 0;  // 0x00BBGGRR
    int twips = 0;
    bool bold = false;
};
// Heading, definition and code lines, then the character itself large and red.
std::vector<InfoRun> CharInfoRuns(int definitionStart, int codeLineStart);

// The scope list's texts (English; translated for the list) and the setting's index in it.
extern const char* const kPartsScopeTexts[kPartsScopeCount];
int PartsScopeIndex(int setting);
