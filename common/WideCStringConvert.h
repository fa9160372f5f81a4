// Framework wide strings (UTF-16) to narrow strings in a code page, for the interface
// texts read through the language files.
#pragma once

#include <string>

#include "AString.h"

// out becomes text converted to the code page (negative: GBK, 936); empty when nothing
// converts.
void WideCStringToNarrow(AString& out, const std::u16string& text, int codePage);
