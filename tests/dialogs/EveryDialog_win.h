// Every dialog of the server, opened on empty stand-ins for what it works on, and the six
// interface languages as the program ships them: what the tests of the dialogs' texts in every
// language go through.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../common/TempFolder.h"
#include "AboutDlg_win.h"
#include "CikuManageDlg_win.h"
#include "FindByPartsDlg_win.h"
#include "FindSayingDlg_win.h"
#include "InputOptDlg_win.h"
#include "PaneGdiSet.h"
#include "ServerState_win.h"
#include "SysOpt_win.h"
#include "ZiOrder_win.h"

// An interface language: its setting, its file as the build makes it, and the column of the
// table of interface texts that it shows (the Traditional interface reads the Chinese one).
struct ShippedLanguage {
    const char* name;
    int language;
    const char* file;
    const char* column;
};

inline const std::vector<ShippedLanguage>& ShippedLanguages() {
    static const std::vector<ShippedLanguage> languages = {
        {"English", kUiEnglish, "vendrasi_en.ini", "en"},
        {"German", kUiGerman, "vendrasi_German.ini", "de"},
        {"Chinese", kUiChineseSimplified, "vendrasi.ini", "zh"},
        {"Traditional Chinese", kUiChineseTraditional, "vendrasi.ini", "zh"},
        {"Japanese", kUiJapanese, "vendrasi_Japanese.ini", "ja"},
        {"Korean", kUiKorean, "vendrasi_Korean.ini", "ko"},
    };
    return languages;
}

// Copies the shipped file of `language` from `shipped` into `folder` and makes it the
// interface language in effect; false when the file could not be copied.
inline bool UseShippedLanguage(const TempFolder& folder,
                               const std::string& shipped,
                               const ShippedLanguage& language) {
    if (!CopyFileA((shipped + language.file).c_str(), folder.File(language.file).c_str(), FALSE))
        return false;
    static std::string dataFolder;
    dataFolder = folder.Folder();
    g_uiSettings.language.dataFolder = dataFolder.c_str();
    g_imeSettings[ImeIndex::ChnUI] = language.language;
    SetUiLanguage(g_uiSettings.language, language.language);
    return true;
}

// Each dialog opened on empty stand-ins for what it works on (the candidate order dialog
// reads "gbkflat.dic" from `folder`): its own texts are what the tests look at.
inline std::vector<std::pair<const char*, std::unique_ptr<UiDialog>>> EveryDialog(
    const TempFolder& folder,
    InputOptionsValues& options,
    SysPrefsValues& prefs,
    PaneGdiSet& panes) {
    std::vector<std::pair<const char*, std::unique_ptr<UiDialog>>> dialogs;
    dialogs.emplace_back("input options", std::make_unique<CInputOptDlg>(nullptr, options));
    dialogs.emplace_back("interface preferences", std::make_unique<CSysOpt>(nullptr, prefs, panes));
    WordBaseContext wordBase;
    wordBase.backupFolder = folder.Folder();
    wordBase.current = BackupFilesIn(folder.Folder());
    wordBase.environment = DefaultBackupEnvironment();
    wordBase.saveLearned = [] {};
    wordBase.flushLearned = [] { return true; };
    wordBase.reload = [] {};
    wordBase.now = [] { return int64_t{2000000000}; };
    dialogs.emplace_back("word-base backups",
                         std::make_unique<CCikuManageDlg>(nullptr, std::move(wordBase)));
    SayingSources sayings;
    sayings.findPhrases = [](const AString&, AStringArray&) { return 0; };
    sayings.findInCategory = [](const AString&, AStringArray&, int, int) { return 0; };
    dialogs.emplace_back("find a saying",
                         std::make_unique<CFindSayingDlg>(nullptr, std::move(sayings), false));
    PartsSources parts;
    parts.findZiByParts = [](AString&, const AStringArray&, int) {};
    parts.charInfo = [](const AString&) { return CharInfoText(); };
    dialogs.emplace_back("find by parts", std::make_unique<CPart2ZiDlg>(nullptr, std::move(parts)));
    CharOrderContext order;
    order.adjustedPath = folder.File("flatAdjust.dic");
    order.fixedPath = folder.File("gbkflat.dic");
    order.findGroup = [](const std::string&, CharGroup&) { return false; };
    order.useList = [](const DataFileBuffer&) {};
    dialogs.emplace_back("candidate order", std::make_unique<CZiOrder>(nullptr, std::move(order)));
    dialogs.emplace_back("about", std::make_unique<CAboutDlg>(nullptr));
    return dialogs;
}
