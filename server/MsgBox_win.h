// The server's own message box: every line translated into the interface language and drawn
// in its fonts, with OK or Yes and No.
#pragma once

#include <windows.h>

constexpr int kMsgBoxOk = 0;
constexpr int kMsgBoxYesNo = 4;

// GBK `text` (lines split at "\n", at most 8 shown) in a modal box owned by the bar. With
// `preTranslated` 0 each line is looked up for translation. `defaultButton` IDNO makes No the
// default of a Yes/No box. A non-null `caption` replaces the box's own. Returns IDOK, IDYES,
// IDNO, or IDCANCEL when the box was closed otherwise. The box is owned by `owner`, or by the
// bar when none is given (a dialog passes itself, so that it stays disabled under the box).
int ChnMessageBox(const char* text, int type, int preTranslated = 0, int defaultButton = -1,
                  const wchar_t* caption = nullptr, HWND owner = nullptr);
