// The symbol pane's pages: 17 pages of four keyboard rows of symbols (two-byte GBK codes, the
// lead byte high; 0 an empty cell), four of them with a shifted variant, and the opening and
// closing symbols that may be entered as a pair.
#pragma once

#include <cstdint>

constexpr int kSymbolPageCount = 17;
constexpr int kSymbolRows = 4;
constexpr int kSymbolColumns = 13;
constexpr int kSymbolRowLengths[kSymbolRows] = {13, 13, 11, 10};

using SymbolPage = uint16_t[kSymbolRows][kSymbolColumns];

// The page's name (the page-button label and menu item), null past the last page.
const char* SymbolPageName(int page);
// The symbol in a cell of the page, shifted or not; 0 for an empty cell, a cell outside the
// rows, an unknown page, or a value that is no two-byte code.
uint16_t SymbolAt(int page, int row, int column, bool shifted);
// True when the page has a shifted variant.
bool HasShiftedPage(int page);
// The closing partner of an opening symbol of the pairs list, else 0.
uint16_t ClosingPartner(uint16_t symbol);
