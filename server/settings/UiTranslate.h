// Translation of the program's English texts into the interface language, through section
// "UI_STR" of the interface-language file: key = the English text, value = its translation.
#pragma once

#include <string>

#include "AString.h"
#include "CodePage.h"
#include "ProfileFile.h"

constexpr char kUiTextSection[] = "UI_STR";

// The translation of the narrow (GBK) text, or the text itself when the file, the key or its
// value is missing. With English in effect texts stay as they are unless `force` is nonzero.
AString TranslateUiText(const UiLanguageState& language, const char* text, int force,
                        const ProfileApi& api = SystemProfileApi());

// The same for UTF-16 text: looked up as GBK, the translation read in `codePage` (a negative
// value or 950 means 936: the Traditional Chinese texts are stored as GBK too). A text with
// no translation comes back exactly as given.
std::u16string TranslateUiTextW(const UiLanguageState& language, const std::u16string& text,
                                int force, int codePage,
                                const ProfileApi& api = SystemProfileApi());
