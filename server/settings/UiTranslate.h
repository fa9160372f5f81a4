// Translation of the program's English texts into the interface language, through section
// "UI_STR" of the interface-language file: key = the English text, value = its translation.
#pragma once

#include <string>

#include "AString.h"
#include "CodePage.h"
#include "ProfileFile.h"

class GbkBig5Converter;

constexpr char kUiTextSection[] = "UI_STR";

// The reader of the interface-language files: the profile functions' rules on the file's own
// bytes. The system's narrow profile functions would carry every value through the system's
// code page, which garbles GBK, Japanese and Korean texts on any system whose code page is
// another one.
const ProfileApi& UiTextFileApi();

// Where the Traditional interface gets the converter that gives it its traditional characters:
// its texts are the simplified GBK ones, converted where they are shown. The function is asked
// at each conversion (the converter may be made anew); none set, or a null converter, leaves
// the texts as they are.
using TraditionalConverterSource = GbkBig5Converter* (*)();
void SetTraditionalUiConverter(TraditionalConverterSource source);

// The code page the interface-language file of `language` is written in: 932 Japanese, 949
// Korean, GBK for the others (the Traditional interface reads the Chinese file).
int UiTextFileCodePage(int language);

// The translation of the narrow (GBK) text, or the text itself when the file, the key or its
// value is missing. With English in effect texts stay as they are unless `force` is nonzero.
AString TranslateUiText(const UiLanguageState& language,
                        const char* text,
                        int force,
                        const ProfileApi& api = UiTextFileApi());

// The same for UTF-16 text: looked up as GBK, the translation read in `codePage` (a negative
// value means the code page of the language's file; 950 means 936: the Traditional Chinese
// texts are stored as GBK too, and come back in traditional characters when a converter is
// set). A text with no translation comes back exactly as given.
std::u16string TranslateUiTextW(const UiLanguageState& language,
                                const std::u16string& text,
                                int force,
                                int codePage,
                                const ProfileApi& api = UiTextFileApi());
