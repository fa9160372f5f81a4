// The decisions of the server's start-up and shut-down that need no window: who may run it,
// where its folders are, where the splash goes, which interface languages it starts with and
// whether the exit saves.
#pragma once

#include <cstdint>
#include <string>

#include "SettingsFile.h"

// The server runs for a logged-on person only: never for an empty name or the "SYSTEM"
// account (any letter case).
bool IsRefusedUserName(const char* name);

// The folder of a program file, with its trailing backslash; empty when the path holds none.
std::string FolderOfProgram(const std::string& programPath);

// The splash window's size and where it goes: a quarter into the work area from the left,
// a fifth of it above the bottom.
constexpr int kSplashWidth = 131;
constexpr int kSplashHeight = 24;
struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
};
ScreenPoint SplashPosition(const WorkArea& workArea);

// LANG_CHINESE, the primary language of a Chinese system's LANGID (its low 10 bits).
constexpr int kPrimaryLanguageChinese = 4;
bool IsChineseSystem(bool isDoubleByteSystem, uint16_t langId);

struct StartLanguages {
    int defaultWestern = 0;  // the Western interface language used when none is stored
    int forced = -1;         // the interface language forced on a first start; -1 none
};
// The system's Western language (English for every other system); a first start (no settings
// file yet) takes the forced language of the interface-language file, which also replaces the
// default Western language when it is a Western one.
StartLanguages ChooseStartLanguages(uint16_t systemLangId,
                                    bool settingsFileExists,
                                    int forcedLanguage);

// A save at the end of the logon counts for this long: an exit soon after it saves nothing.
constexpr int64_t kLogoffSaveValidSeconds = 200;
// logoffSaveTime 0 means no save happened at the end of the logon.
bool ShouldSaveOnExit(int64_t now, int64_t logoffSaveTime);
