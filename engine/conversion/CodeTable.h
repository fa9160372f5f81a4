// The built-in code table of the numeral-unit lookup: ASCII key sequences and the unit
// words they stand for, in lookup order.
#pragma once

#include "AArray.h"
#include "AString.h"

struct CodeTableEntry {
    AString code;   // the ASCII key sequence
    AString text;   // GBK text
    int level = 0;  // 0, 10, 13, 15 or 99999
};

using CodeTable = AArray<CodeTableEntry>;

constexpr int kCodeTableEntryCount = 89;

// Empties the table and fills it with the built-in entries.
void FillCodeTable(CodeTable& table);
