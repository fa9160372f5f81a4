/*
 * Each function decides from its arguments alone and shares no state with the others, so the
 * caller gathers the system facts and may call them in any order.
 */
#include "LifecycleRules.h"

#include <cctype>

#include "CodePage.h"

bool IsRefusedUserName(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return true;
    }
    const char* system = "SYSTEM";
    size_t i = 0;
    // Upper-cases each byte (the cast keeps bytes above 127 valid for toupper); both strings must
    // end together, so "system" is refused while "SYS" or "SYSTEMS" pass.
    for (; name[i] != '\0' && system[i] != '\0'; ++i) {
        if (std::toupper(static_cast<unsigned char>(name[i])) != system[i]) {
            return false;
        }
    }
    return name[i] == '\0' && system[i] == '\0';
}

std::string FolderOfProgram(const std::string& programPath) {
    // Only a backslash splits: C:\A\b.exe gives C:\A\, and a path with forward slashes only gives
    // empty.
    const size_t slash = programPath.rfind('\\');
    return slash == std::string::npos ? std::string() : programPath.substr(0, slash + 1);
}

ScreenPoint SplashPosition(const WorkArea& workArea) {
    const int32_t width = workArea.right - workArea.left;
    const int32_t height = workArea.bottom - workArea.top;
    // A work area from 0,0 to 1600,900 gives x 400 and y 720.
    return {workArea.left + width / 4, workArea.bottom - height / 5};
}

bool IsChineseSystem(bool isDoubleByteSystem, uint16_t langId) {
    return isDoubleByteSystem && (langId & 0x3FF) == kPrimaryLanguageChinese;
}

StartLanguages ChooseStartLanguages(uint16_t systemLangId,
                                    bool settingsFileExists,
                                    int forcedLanguage) {
    StartLanguages languages;
    const int system = LangIdToUiLanguage(systemLangId);
    if (IsWesternUiLanguage(system)) {
        languages.defaultWestern = system;
    }
    if (!settingsFileExists && forcedLanguage >= 0) {
        languages.forced = forcedLanguage;
        if (IsWesternUiLanguage(forcedLanguage)) {
            languages.defaultWestern = forcedLanguage;
        }
    }
    return languages;
}

bool ShouldSaveOnExit(int64_t now, int64_t logoffSaveTime) {
    // Strictly greater: an exit exactly 200 seconds after the save still saves nothing.
    return now - logoffSaveTime > kLogoffSaveValidSeconds;
}
