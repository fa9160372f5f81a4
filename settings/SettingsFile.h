// Loading and saving of the settings file "ZeltaIME.ini": every key of sections "Config" and
// "TOPFRAME" with its default, the range checks of the values used as indices or divisors, and
// the rules applied at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "ImeSettings.h"
#include "ProfileFile.h"
#include "UiSettings.h"

constexpr char kSettingsFileName[] = "ZeltaIME.ini";
constexpr char kConfigSection[] = "Config";
constexpr char kBarPositionSection[] = "TOPFRAME";

// The screen's work area, in which the bar is placed.
struct WorkArea {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// What start-up knows before the settings are read.
struct SettingsEnvironment {
    WorkArea workArea;
    bool isNt5OrLater = true;          // default of "useZiCiForecast"
    int defaultWesternLanguage = 0;    // default of "WesternLanguageUsed"
    int forcedLanguage = -1;           // "ForceLanguage" of the interface-language file; -1 none
    AString dataFolder;                // the server folder, ending in a backslash
    // The settings file is known not to exist (a first start): every key takes its default
    // without the file being looked for at each one.
    bool isFileMissing = false;
};

// "ForceLanguage" of section "Config" of the interface-language file: the interface language
// it names, or -1 when it names none of the six.
int ReadForcedUiLanguage(const ProfileFile& uiLanguageFile);

class SettingsFile {
public:
    explicit SettingsFile(ProfileFile file) : m_file(std::move(file)) {}

    // Reads every setting (defaults for what is missing or out of range) and applies the
    // start-up rules: Chinese input mode, the derived fuzzy and interface-language values, the
    // interface-language file path and the bar position within the work area.
    void Load(const SettingsEnvironment& environment, ImeSettings& ime, UiSettings& ui);
    bool IsLoaded() const { return m_isLoaded; }

    // Writes every setting of section "Config"; a failed write does not stop the others, and
    // the result is true only when every one was written. Nothing is written before Load has
    // run, so that a start that failed part-way never replaces the user's settings with
    // defaults; then the result is false.
    bool Save(const ImeSettings& ime, const UiSettings& ui) const;
    // "Left" and "Top" of section "TOPFRAME", under the same guard and with the same result.
    bool SaveBarPosition(int32_t left, int32_t top) const;
    // "ChnUI" alone, as the interface-language commands store it at once.
    bool SaveChnUI(int32_t chnUI) const;

private:
  // Where Load reads: nothing for a file known to be missing, one reading of a plain file
  // (kept in `readOnce`), else the file key by key.
  ProfileFile ReadingSource(const SettingsEnvironment& environment,
                            std::unique_ptr<ProfileApi>& readOnce) const;

  ProfileFile m_file;
  bool m_isLoaded = false;
};
