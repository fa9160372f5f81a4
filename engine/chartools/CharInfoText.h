// The information text of one character for the find-by-parts dialog: readings, definition,
// parts, stroke order, the common character set it belongs to, and its codes.
#pragma once

#include "AString.h"
#include "DictTop.h"

struct CharInfoText {
    AString text;             // GBK; the dialog shows it in its rich edit control
    int definitionStart = 0;  // UTF-16 position of the definition heading
    int codeLineStart = 0;    // UTF-16 position where the text before the code line ends
};

// The parts paragraph: a heading, then the parts with the stroke digits 1-5 named.
AString FormatPartsText(const AString& parts, bool chinese);
// The stroke-order paragraph: each part's strokes (in parentheses when more than one), and a
// note when a stroke is written with the mark "ｖ".
AString FormatStrokeOrderText(CDictTop& dict, const AString& parts, bool chinese);
