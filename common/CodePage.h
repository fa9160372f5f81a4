// Code pages, interface languages and double-byte tests: which code page and font character
// set goes with each interface language, which bytes form GBK or Big5 characters, and the
// conversions between GBK/Big5 and UTF-16.
#pragma once

#include <cstdint>
#include <string>

#include "AString.h"

constexpr int kCodePageGbk = 936;
constexpr int kCodePageBig5 = 950;
constexpr int kCodePageShiftJis = 932;
constexpr int kCodePageKorean = 949;
constexpr int kCodePageWestern = 1252;
constexpr int kCodePageUtf8 = 65001;

// ---- interface languages ----

enum UiLanguage : int {
    kUiEnglish = 0,
    kUiChineseSimplified = 1,
    kUiChineseTraditional = 2,
    kUiGerman = 3,
    kUiJapanese = 4,
    kUiKorean = 5,
};
constexpr int kUiLanguageCount = 6;

struct UiLanguageRow {
    const char* displayName;
    int isListed;            // 1: chosen through WesternLanguageUsed; 0: the two Chinese interfaces
    const char* fileSuffix;  // empty: none
};
extern const UiLanguageRow UiLanguageTable[kUiLanguageCount];

// The interface-language part of the settings that the path functions read and write. The
// settings own one of these; keeping it here lets the code-page layer stay portable.
struct UiLanguageState {
    AString dataFolder;  // the server folder, ending in a backslash
    int16_t westernLanguageUsed = kUiEnglish;
    int16_t effectiveLanguage = kUiChineseSimplified;
    AString iniPath;  // interface-language file of the effective language
};

void SetUiLanguage(UiLanguageState& state, int language);
AString UiIniPathForLanguage(const UiLanguageState& state, int language);  // negative: effective
AString UiLanguageSuffix(const UiLanguageState& state, int language);
bool IsWesternUiLanguage(int language);
int LangIdToUiLanguage(uint16_t langId);
int UiLanguageCodePage(int value, int isLanguage);
int UiLanguageCharset(int value, int isLanguage);
bool IsDbcsCodePage(int codePage);
bool IsSbcsCodePage(int codePage);
bool IsDbcsSystem();
int DetectScriptLanguage(const char16_t* units, int count);

// ---- byte and character tests ----
// Two-byte characters come in two 16-bit forms: the code (lead byte high, lead * 256 + trail)
// and the pair key (the bytes as they lie in the text read little-endian, lead byte low).

int IsGbkOrBig5Byte(uint8_t byte, int isLead, int big5);
int IsDbcsPair(uint8_t lead, uint8_t trail, int codePage);
int IsGb2312Gap(uint8_t lead, uint8_t trail);
int IsDbcsNonHanzi(uint8_t lead, uint8_t trail, int big5);
int IsDbcsGap(uint8_t lead, uint8_t trail, int big5);
int IsBlankDbcsSymbol(uint8_t lead, uint8_t trail, int big5);
int HasDbcsChar(const char* text, int big5);
int IsWidenedGbkText(const char16_t* units, int count);
int IsFullWidthAlnumGbk(uint16_t code);
int IsGbkPunctuation(uint16_t pairKey);
int CountByte(const char* text, int length, char byte);

// ---- conversions ----
// A code page of 0 or less means the system's narrow text, which is GBK (936) whatever the
// machine's own code page is.

int EffectiveCodePage(int codePage);
uint16_t WideCharToGbk(char16_t unit);  // pair key; 0 when it cannot be converted
char16_t GbkToWideChar(const char* twoBytes);
// Each returns 1 when text was converted; on an empty text or a failed conversion the out
// string becomes empty and the result is 0.
int WideToMultiByte(const char16_t* units, int count, AString& out, int codePage);
int WideToCodePageString(const AString& wide, AString& out, int codePage);
int MultiByteToWide(const char* text, int count, AString& out, int codePage);
std::u16string GbkToWideCString(const char* text, int count);
std::u16string GbkToWideString(const char* text, int count, int codePage = -1);
