// Translation through section "UI_STR" of a small interface-language file.
#include <gtest/gtest.h>

#include <string>

#include "../common/TempFolder.h"
#include "UiTranslate.h"

namespace {

// "\xD6\xD0\xCE\xC4" is 中文 in GBK.
const char kUiFile[] =
    "[Config]\r\nForceLanguage=1\r\n"
    "[UI_STR]\r\n"
    "Done=Fertig\r\n"
    "Input Options=Optionen\r\n"
    "Settings=Einstellungen..\r\n"
    "Hotkey to Activate Controlbar=Hotkey\r\n"
    "Two Lines=Eins\\nZwei\r\n"
    "Clear Chinese Input Buffer Esc=Leeren Esc\r\n"
    "Up/Down=Hoch/Runter\r\n"
    "Both / Kept=Beide\r\n"
    "=Leer\r\n"
    "Empty=\r\n"
    "Case=Fall\r\n"
    "Chinese=\xD6\xD0\xCE\xC4\r\n";

struct TranslateCase {
    const char* text;
    int language;
    int force;
    const char* want;
};

const TranslateCase kTranslateCases[] = {
    // English stays untranslated unless the caller forces a lookup.
    {"Done", kUiEnglish, 0, "Done"},
    {"Done", kUiEnglish, 1, "Fertig"},
    {"Done", kUiChineseSimplified, 0, "Fertig"},
    {"Done", kUiChineseTraditional, 0, "Fertig"},
    {"CASE", kUiChineseSimplified, 0, "Fall"},
    {"Chinese", kUiChineseSimplified, 0, "\xD6\xD0\xCE\xC4"},
    {"", kUiChineseSimplified, 0, ""},
    {"Unknown...", kUiChineseSimplified, 0, "Unknown..."},
    {"Empty", kUiChineseSimplified, 0, "Empty"},  // an empty value is no translation
    // The normalised key: accelerator marks, dots, colon and tabs.
    {"&Done", kUiChineseSimplified, 0, "Fertig"},
    {"Input Options...", kUiChineseSimplified, 0, "Optionen..."},
    {"Input &Options..", kUiChineseSimplified, 0, "Optionen.."},
    {"Settings...", kUiChineseSimplified, 0, "Einstellungen.."},
    {"Hotkey to Activate Controlbar:", kUiChineseSimplified, 0, "Hotkey:"},
    {"Clear Chinese Input Buffer\tEsc", kUiChineseSimplified, 0, "Leeren Esc"},
    {"Up / Down", kUiChineseSimplified, 0, "Hoch/Runter"},
    {"Both / Kept", kUiChineseSimplified, 0, "Beide"},
    // A lone colon keeps its colon: its key is not the empty one.
    {":", kUiChineseSimplified, 0, ":"},
    // The line-break escape is expanded only for a normalised lookup.
    {"Two Lines", kUiChineseSimplified, 0, "Eins\\nZwei"},
    {"&Two Lines", kUiChineseSimplified, 0, "Eins \nZwei"},
};

UiLanguageState LanguageIn(const TempFolder& dir, int language) {
    UiLanguageState state;
    state.dataFolder = dir.File("").c_str();
    state.westernLanguageUsed = kUiEnglish;
    SetUiLanguage(state, language);
    return state;
}

TEST(UiTranslate, TranslatesThroughTheInterfaceLanguageFile) {
    TempFolder dir;
    dir.Write("vendrasi.ini", kUiFile);
    dir.Write("vendrasi_en.ini", kUiFile);
    for (const TranslateCase& c : kTranslateCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" language " << c.language
                                        << " force " << c.force);
        const UiLanguageState language = LanguageIn(dir, c.language);
        EXPECT_STREQ(c.want, TranslateUiText(language, c.text, c.force));
    }
}

TEST(UiTranslate, MissingFileLeavesTheEnglishText) {
    TempFolder dir;
    const UiLanguageState language = LanguageIn(dir, kUiGerman);
    for (const char* text : {"Done", "&Done", "Input Options...", "Hotkey:"})
        EXPECT_STREQ(text, TranslateUiText(language, text, 1)) << text;
}

TEST(UiTranslate, TranslationsAreCutAt511Bytes) {
    TempFolder dir;
    dir.Write("vendrasi.ini", "[UI_STR]\r\nLong=" + std::string(600, 'x') + "\r\n");
    const UiLanguageState language = LanguageIn(dir, kUiChineseSimplified);
    EXPECT_EQ(std::string(511, 'x'), TranslateUiText(language, "Long", 0).GetString());
    EXPECT_EQ(std::string(511, 'x') + "...",
              TranslateUiText(language, "Long...", 0).GetString());
}

TEST(UiTranslate, WideTextIsLookedUpAndReadAsGbk) {
    TempFolder dir;
    dir.Write("vendrasi.ini", kUiFile);
    const UiLanguageState language = LanguageIn(dir, kUiChineseTraditional);
    EXPECT_EQ(u"Fertig", TranslateUiTextW(language, u"&Done", 0, -1));
    EXPECT_EQ(u"\u4E2D\u6587", TranslateUiTextW(language, u"Chinese", 0, -1));
    // The Traditional Chinese texts are GBK too.
    EXPECT_EQ(u"\u4E2D\u6587", TranslateUiTextW(language, u"Chinese", 0, kCodePageBig5));
    // Untranslated text comes back as given, even where GBK lacks its characters.
    EXPECT_EQ(u"\uD55C\uAE00 Done?", TranslateUiTextW(language, u"\uD55C\uAE00 Done?", 0, -1));
    EXPECT_EQ(u"Nothing", TranslateUiTextW(language, u"Nothing", 0, -1));
}

}  // namespace
