/*
 * Edits the user-adjusted candidate order. LoadAdjustedOrder makes sure the adjusted file exists
 * by copying the fixed list, then loads it. The dialog takes a group's characters, reorders them
 * with MoveCharInGroup, writes them back with WriteGroupChars and saves with SaveAdjustedOrder.
 * ComputeCharGrid and HitTestCharCell turn mouse points into character indices.
 */
#include "CharOrderEditing.h"

#include <algorithm>
#include <cctype>

#include "AString.h"
#include "DataFileIo.h"
#include "FileBytes.h"
#include "PathFiles.h"
#include "PinyinText.h"

bool LoadAdjustedOrder(const std::string& adjustedPath, const std::string& fixedPath,
                       DataFileBuffer& list) {
    // The fixed list is copied only when no adjusted file exists, so earlier edits survive. A
    // failed copy shows up as a failed load, and the load's reason text is dropped.
    if (!PathExists(adjustedPath)) {
        CopyFileOver(fixedPath, adjustedPath);
    }
    std::string reason;
    return LoadDataFile(adjustedPath, kMinCharListSize, list, reason);
}

bool SaveAdjustedOrder(const std::string& adjustedPath, const DataFileBuffer& list) {
    return WriteFileBytes(adjustedPath, list.Data(), list.Size());
}

// For example, "ZHU" becomes "zhu" before NormalizePinyin. Input longer than 31 bytes is cut
// before lowercasing.
std::string SyllableFromInput(const std::string& typed) {
    std::string cut = typed.substr(0, kMaxTypedSyllable);
    std::transform(cut.begin(), cut.end(), cut.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    AString syllable(cut.c_str());
    NormalizePinyin(syllable);
    return syllable.GetString();
}

// Each record is kPlainRecordWidth bytes. Only its first two bytes, the lead and trail bytes, are
// rewritten. The count must equal the group's count, and the group must lie inside the list;
// otherwise nothing is written.
bool WriteGroupChars(DataFileBuffer& list, CharGroup group, const std::vector<GbkCode>& chars) {
    if (chars.size() != group.count || !GroupInList(list, kPlainRecordWidth, group)) {
        return false;
    }
    uint8_t* record = list.EditData() + size_t{group.first} * kPlainRecordWidth;
    for (GbkCode ch : chars) {
        record[0] = LeadByte(ch);
        record[1] = TrailByte(ch);
        record += kPlainRecordWidth;
    }
    return true;
}

// For example, with [A,B,C,D], from 0 to 2, the erase leaves [B,C,D] and the insert gives
// [B,C,A,D].
bool MoveCharInGroup(std::vector<GbkCode>& chars, int from, int to) {
    const int count = static_cast<int>(chars.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) {
        return false;
    }
    const GbkCode moved = chars[static_cast<size_t>(from)];
    chars.erase(chars.begin() + from);
    chars.insert(chars.begin() + to, moved);
    return true;
}

// For example, a 450×300 client area gives insets of 10 and 6, a grid of 10,6 to 440,294, and a
// cell width of 430/10 = 43. The width is held to at least 1, which keeps the division in
// HitTestCharCell safe.
CharGrid ComputeCharGrid(int clientWidth, int clientHeight) {
    CharGrid grid;
    const int insetX = clientWidth / kGridInsetDivisor;
    const int insetY = clientHeight / kGridInsetDivisor;
    grid.left = insetX;
    grid.top = insetY;
    grid.right = clientWidth - insetX;
    grid.bottom = clientHeight - insetY;
    grid.cellWidth = std::max(1, (grid.right - grid.left) / kGridColumns);
    return grid;
}

int HitTestCharCell(const CharGrid& grid, int count, int x, int y, bool halfShift) {
    if (count <= 0 || y < grid.top) {
        return -1;
    }
    const int shiftedX = halfShift ? x + grid.cellWidth / 2 : x;
    if (shiftedX < grid.left) {
        return -1;
    }
    const int row = (y - grid.top) / kGridRowHeight;
    const int column = (shiftedX - grid.left) / grid.cellWidth;
    const int rows = (count + kGridColumns - 1) / kGridColumns;
    if (row >= rows || column >= kGridColumns) {
        return -1;
    }
    // Only a partly filled last row has fewer cells. For example, with the 43-pixel grid, count 23
    // and the point 100,70: row = 64/30 = 2, column = 90/43 = 2, rows = 3, and the last row has 3
    // cells, so the result is 22.
    const int cellsInRow = row == rows - 1 && count % kGridColumns != 0 ? count % kGridColumns
                                                                         : kGridColumns;
    return column < cellsInRow ? row * kGridColumns + column : -1;
}
