// The keys of "ZeltaIME.ini", in the order in which they are saved, and the start-up rules.
#include "SettingsFile.h"

#include <climits>
#include <cstdlib>
#include <iterator>

#include "PortableProfile.h"

namespace {

// Ranges of the values used as indices or divisors.
constexpr int32_t kShuangPinSchemeCount = 3;
constexpr int32_t kCandidateOrderCount = 3;
constexpr int32_t kMinCandidatesPerPage = 2;
constexpr int32_t kMaxCandidatesPerPage = 10;
constexpr int32_t kFuzzyMatchDegreeCount = 3;
constexpr int32_t kSymbolPageCount = 17;
constexpr int32_t kFirstMoreSymbolPage = 3;  // the fourth page button shows a page from here on
constexpr int32_t kBarStyleCount = 3;
constexpr int32_t kBackgroundCount = 3;
constexpr int32_t kPartsScopeCount = 3;

// The voice texts are read through a buffer of 256 characters and their terminating zero.
constexpr uint32_t kVoiceTextBufferSize = 257;
// "ForceLanguage" is read through a buffer of 64 characters.
constexpr uint32_t kForceLanguageBufferSize = 65;

// Bar placement: distances from the work area's edges.
constexpr int32_t kBarDefaultLeftOffset = 10;
// LoadBarPosition reads with the default offsets; the margins and fallback offsets feed
// PlaceBarCoordinate.
constexpr int32_t kBarDefaultBottomOffset = 80;
constexpr int32_t kBarRightMargin = 10;
constexpr int32_t kBarLeftFallbackOffset = 70;
constexpr int32_t kBarBottomMargin = 8;
constexpr int32_t kBarTopFallbackOffset = 40;

// Where a key's value lives: a slot of ImeSettings, an int field of UiSettings, a text field of
// UiSettings, or ui.language.westernLanguageUsed. LoadKey and SaveKey branch on it.
enum class Place : uint8_t { Ime, Ui, UiText, WesternLanguage };

// One row of the key table. Only the member that matches place is used; the others are null or
// ImeIndex{}. A read value outside the inclusive range min..max is replaced by the default.
struct ConfigKey {
    const char* name;
    Place place;
    ImeIndex ime;
    int32_t UiSettings::*uiNumber;
    AString UiSettings::*uiText;
    int32_t fallback;
    int32_t min;
    int32_t max;
    bool isSavedOnly;  // written on save, never read: start-up sets the value
};

// Without a range, every int32 value read is kept.
constexpr ConfigKey ImeKey(const char* name, ImeIndex index, int32_t fallback,
                           int32_t min = INT32_MIN, int32_t max = INT32_MAX) {
    return {name, Place::Ime, index, nullptr, nullptr, fallback, min, max, false};
}

// Its fallback and range are never used, because Load skips rows marked isSavedOnly.
constexpr ConfigKey SavedOnlyKey(const char* name, ImeIndex index) {
    return {name, Place::Ime, index, nullptr, nullptr, 0, INT32_MIN, INT32_MAX, true};
}

constexpr ConfigKey UiKey(const char* name, int32_t UiSettings::*field, int32_t fallback,
                          int32_t min = INT32_MIN, int32_t max = INT32_MAX) {
    return {name, Place::Ui, ImeIndex{}, field, nullptr, fallback, min, max, false};
}

// The range 0..0 is never checked: LoadKey returns for text keys before any range test.
constexpr ConfigKey UiTextKey(const char* name, AString UiSettings::*field) {
    return {name, Place::UiText, ImeIndex{}, nullptr, field, 0, 0, 0, false};
}

// Its default comes from the system language; see SettingsEnvironment.
constexpr ConfigKey WesternLanguageKey() {
    // The fallback 0 is not used; DefaultOf supplies this key's default. Values outside the known
    // languages are rejected by the range.
    return {"WesternLanguageUsed", Place::WesternLanguage, ImeIndex{}, nullptr, nullptr, 0,
            0, kUiLanguageCount - 1, false};
}

// "useZiCiForecast" defaults to 1 only on NT 5.0 or later; Load sets that default itself.
const ConfigKey kConfigKeys[] = {
    SavedOnlyKey("InputMode", ImeIndex::WesternMode),
    ImeKey("FanTi", ImeIndex::FanTi, 0),
    ImeKey("AddSpaceInOutput", ImeIndex::AddSpaceInOutput, 0),
    ImeKey("ShuangPin", ImeIndex::ShuangPin, 0),
    ImeKey("ShuangPinScheme", ImeIndex::ShuangPinScheme, 0, 0, kShuangPinSchemeCount - 1),
    ImeKey("candidateOrderChoice", ImeIndex::candidateOrderChoice, 0, 0,
           kCandidateOrderCount - 1),
    ImeKey("NumberOfCandidatesShown", ImeIndex::NumberOfCandidatesShown, 10,
           kMinCandidatesPerPage, kMaxCandidatesPerPage),
    ImeKey("PinYinSelectionNum1SameAsNum2", ImeIndex::PinYinSelectionNum1SameAsNum2, 0),
    ImeKey("ChnEnglshSwitchByShiftAlpha", ImeIndex::ChnEnglshSwitchByShiftAlpha, 0),
    ImeKey("PYSingleCharShowMultiRow", ImeIndex::PYSingleCharShowMultiRow, 0),
    ImeKey("PromptParallelSel", ImeIndex::PromptParallelSel, 0),
    ImeKey("CurSymbolPage", ImeIndex::CurSymbolPage, 0, 0, kSymbolPageCount - 1),
    ImeKey("FourthRdoBtnPageNumber", ImeIndex::FourthRdoBtnPageNumber, 3, kFirstMoreSymbolPage,
           kSymbolPageCount - 1),
    ImeKey("InputSymbolOnlyUseMouse", ImeIndex::InputSymbolOnlyUseMouse, 1),
    ImeKey("InputSymbolPairwise", ImeIndex::InputSymbolPairwise, 1),
    ImeKey("CloseSymbolWndAfterInput", ImeIndex::CloseSymbolWndAfterInput, 0),
    ImeKey("ChnEnglshSwitchKey", ImeIndex::ChnEnglshSwitchKey, 0),
    ImeKey("ChnEngSwitchKeyCtrlSpace", ImeIndex::ChnEngSwitchKeyCtrlSpace, 1),
    ImeKey("Allow_uMode", ImeIndex::Allow_uMode, 1),
    ImeKey("fuzziPY", ImeIndex::fuzziPY, 0),
    ImeKey("chc_fuzzy", ImeIndex::chc_fuzzy, 1),
    ImeKey("zhz_fuzzy", ImeIndex::zhz_fuzzy, 1),
    ImeKey("shs_fuzzy", ImeIndex::shs_fuzzy, 1),
    ImeKey("lr_fuzzy", ImeIndex::lr_fuzzy, 0),
    ImeKey("ln_fuzzy", ImeIndex::ln_fuzzy, 0),
    ImeKey("an_fuzzy", ImeIndex::an_fuzzy, 0),
    ImeKey("en_fuzzy", ImeIndex::en_fuzzy, 0),
    ImeKey("in_fuzzy", ImeIndex::in_fuzzy, 0),
    UiKey("CandidateBarStyle", &UiSettings::CandidateBarStyle, 0, 0, kBarStyleCount - 1),
    UiKey("BackgroundOfInputBars", &UiSettings::BackgroundOfInputBars, 0, 0,
          kBackgroundCount - 1),
    ImeKey("ShowTip", ImeIndex::ShowTip, 1),
    SavedOnlyKey("ShowTipOnStatusbar", ImeIndex::ShowTipOnStatusbar),
    ImeKey("useFloatPromptPane", ImeIndex::useFloatPromptPane, 1),
    ImeKey("useZiCiForecast", ImeIndex::useZiCiForecast, 1),
    ImeKey("FullSize", ImeIndex::FullSize, 0),
    ImeKey("UseChnPunctMark", ImeIndex::UseChnPunctMark, 1),
    ImeKey("ChnUI", ImeIndex::ChnUI, 1, 0, kUiLanguageCount - 1),
    ImeKey("ExcludeLevel", ImeIndex::ExcludeLevel, 1000),
    ImeKey("generalFuzzyMatchDegree", ImeIndex::generalFuzzyMatchDegree, 0, 0,
           kFuzzyMatchDegreeCount - 1),
    ImeKey("TipNum", ImeIndex::TipNum, 0, INT16_MIN, INT16_MAX),
    WesternLanguageKey(),
    UiKey("findYunjioZiScope", &UiSettings::findYunjioZiScope, 1),
    UiKey("DefHotkey", &UiSettings::DefHotkey, 0),
    UiKey("DefHotkeyUseLeftAlt", &UiSettings::DefHotkeyUseLeftAlt, 0),
    UiKey("DefHotkeyLastKeyGrp", &UiSettings::DefHotkeyLastKeyGrp, 0),
    UiKey("findZiByPartsZiScope", &UiSettings::findZiByPartsZiScope, 0, 0,
          kPartsScopeCount - 1),
    UiKey("SoundPlayLoop", &UiSettings::SoundPlayLoop, 0),
    UiKey("SoundPlayReadType", &UiSettings::SoundPlayReadType, 3),
    UiKey("SoundPlaySpeed", &UiSettings::SoundPlaySpeed, -9999),
    UiKey("SoundPlayVol", &UiSettings::SoundPlayVol, -9999),
    UiTextKey("SoundVoiceEng", &UiSettings::SoundVoiceEng),
    UiTextKey("SoundVoiceChn", &UiSettings::SoundVoiceChn),
    UiKey("SoundPaySyncWord_Dialog", &UiSettings::SoundPaySyncWord_Dialog, 1),
};

// The eight pair flags that ApplyFuzzyRule looks at; fuzziPY itself and generalFuzzyMatchDegree
// are not among them.
constexpr ImeIndex kFuzzyPairKeys[] = {
    ImeIndex::chc_fuzzy, ImeIndex::zhz_fuzzy, ImeIndex::shs_fuzzy, ImeIndex::lr_fuzzy,
    ImeIndex::ln_fuzzy,  ImeIndex::in_fuzzy,  ImeIndex::en_fuzzy,  ImeIndex::an_fuzzy,
};

// A language is known when it lies in 0..kUiLanguageCount-1; -1, which ReadForcedUiLanguage
// returns for none, is not.
bool IsKnownUiLanguage(int language) {
    return language >= 0 && language < kUiLanguageCount;
}

// Gives ime[key.ime] for Place::Ime and the UiSettings field through uiNumber otherwise. LoadKey
// calls it only for Ime and Ui rows, after text and Western-language rows have taken their own
// paths.
int32_t& NumberOf(const ConfigKey& key, ImeSettings& ime, UiSettings& ui) {
    return key.place == Place::Ime ? ime[key.ime] : ui.*key.uiNumber;
}

// The table's default is replaced in two cases. useZiCiForecast follows isNt5OrLater. The Western
// language takes the environment's default when it is known, and kUiEnglish otherwise; for
// example, a default of -1 gives kUiEnglish.
int32_t DefaultOf(const ConfigKey& key, const SettingsEnvironment& environment) {
    if (key.place == Place::Ime && key.ime == ImeIndex::useZiCiForecast)
        return environment.isNt5OrLater ? 1 : 0;
    if (key.place == Place::WesternLanguage)
        return IsKnownUiLanguage(environment.defaultWesternLanguage)
                   ? environment.defaultWesternLanguage
                   : kUiEnglish;
    return key.fallback;
}

// Text keys are read whole through the 257-byte buffer. Number keys are read with their default
// and then range-checked. For example, NumberOfCandidatesShown stored as 12 is outside 2..10, so
// it becomes 10; ShuangPinScheme stored as 5 becomes 0.
void LoadKey(const ProfileFile& file, const ConfigKey& key, const SettingsEnvironment& env,
             ImeSettings& ime, UiSettings& ui) {
    if (key.place == Place::UiText) {
        ui.*key.uiText =
            file.ReadString(kConfigSection, key.name, "", kVoiceTextBufferSize).c_str();
        return;
    }
    const int32_t fallback = DefaultOf(key, env);
    // A missing or empty value gives the fallback. Text that does not start with a number gives 0,
    // which the range test below may still reject.
    int32_t value = file.ReadInt(kConfigSection, key.name, fallback);
    if (value < key.min || value > key.max)
        value = fallback;
    // The Western language is kept in an int16_t field, so it is narrowed here.
    if (key.place == Place::WesternLanguage)
        ui.language.westernLanguageUsed = static_cast<int16_t>(value);
    else
        NumberOf(key, ime, ui) = value;
}

// Writes every row, saved-only ones included, as decimal text, or as the string for text keys. The
// result is the write's success.
bool SaveKey(const ProfileFile& file,
             const ConfigKey& key,
             const ImeSettings& ime,
             const UiSettings& ui) {
    switch (key.place) {
        case Place::Ime:
            return file.WriteInt(kConfigSection, key.name, ime[key.ime]);
        case Place::Ui:
            return file.WriteInt(kConfigSection, key.name, ui.*key.uiNumber);
        case Place::UiText:
            return file.WriteString(kConfigSection, key.name, ui.*key.uiText);
        case Place::WesternLanguage:
            return file.WriteInt(kConfigSection, key.name, ui.language.westernLanguageUsed);
    }
    // Reached only for a place value outside the enum's four.
    return false;
}

// Fuzzy pinyin is off with ShuangPin, and off when no pair of fuzzy spellings is on.
void ApplyFuzzyRule(ImeSettings& ime) {
    bool isAnyPairOn = false;
    for (ImeIndex pair : kFuzzyPairKeys)
        isAnyPairOn = isAnyPairOn || ime[pair] != 0;
    // For example, with ShuangPin 0 and all eight pairs 0, a stored fuzziPY of 1 becomes 0. With
    // ShuangPin 1, it becomes 0 whatever the pairs are.
    if (ime[ImeIndex::ShuangPin] != 0 || !isAnyPairOn)
        ime[ImeIndex::fuzziPY] = 0;
}

// A forced Western language makes the interface Western; a forced Traditional Chinese one
// makes it Traditional; other forced languages leave "ChnUI" as read.
void ApplyForcedLanguage(int forcedLanguage, ImeSettings& ime) {
    // -1 or any unknown value means no language is forced, and ChnUI stays as read.
    if (!IsKnownUiLanguage(forcedLanguage))
        return;
    if (IsWesternUiLanguage(forcedLanguage))
        ime[ImeIndex::ChnUI] = 0;
    else if (forcedLanguage == kUiChineseTraditional)
        ime[ImeIndex::ChnUI] = kUiChineseTraditional;
}

// A value is kept when it lies in 0..extent-margin-1; otherwise it becomes extent - fallback. For
// example, with width 1920, a left of 1915 is at least 1910, so it becomes 1850, and -5 also gives
// 1850. The check is made against the extent, not against area.left.
int32_t PlaceBarCoordinate(int32_t value, int32_t extent, int32_t margin, int32_t fallback) {
    return (value < 0 || value >= extent - margin) ? extent - fallback : value;
}

// For a work area of 0,0,1920,1040 with no stored position, left is 10 and top is 960. Both lie
// below their limits of 1910 and 1032, so both are kept.
void LoadBarPosition(const ProfileFile& file, const WorkArea& area, UiSettings& ui) {
    const int32_t width = area.right - area.left;
    const int32_t height = area.bottom - area.top;
    const int32_t left =
        file.ReadInt(kBarPositionSection, "Left", area.left + kBarDefaultLeftOffset);
    const int32_t top =
        file.ReadInt(kBarPositionSection, "Top", area.bottom - kBarDefaultBottomOffset);
    ui.barLeft = PlaceBarCoordinate(left, width, kBarRightMargin, kBarLeftFallbackOffset);
    ui.barTop = PlaceBarCoordinate(top, height, kBarBottomMargin, kBarTopFallbackOffset);
}

}  // namespace

// Returns -1 when the value is empty, has anything after the digits, or names an unknown language.
// For example, "12abc" gives -1; "1" gives 1 only if 1 is below kUiLanguageCount.
int ReadForcedUiLanguage(const ProfileFile& uiLanguageFile) {
    const std::string text =
        uiLanguageFile.ReadString(kConfigSection, "ForceLanguage", "", kForceLanguageBufferSize);
    if (text.empty())
        return -1;
    char* end = nullptr;
    const long language = std::strtol(text.c_str(), &end, 10);
    // With no digits, strtol leaves end at the start, so "abc" fails this test unless it is empty.
    // The test requires that the whole text was consumed.
    return (*end == '\0' && IsKnownUiLanguage(static_cast<int>(language)))
               ? static_cast<int>(language)
               : -1;
}

// There are three sources. A missing file answers with defaults without touching disk. A file
// using the system api is read once when it is plain. Otherwise, m_file is read key by key.
// readOnce owns the once-read api, and the returned ProfileFile points at it, so readOnce must
// outlive that ProfileFile.
ProfileFile SettingsFile::ReadingSource(const SettingsEnvironment& environment,
                                        std::unique_ptr<ProfileApi>& readOnce) const {
    if (environment.isFileMissing)
        return ProfileFile(m_file.Path(), MissingFileProfileApi());
    // Key by key, the system looks for the file and checks it again at each of some 55 reads;
    // a plain file gives the same values from one reading of it.
    if (&m_file.Api() == &SystemProfileApi()) {
        readOnce = ReadPlainProfileOnce(m_file.Path());
        if (readOnce)
            return ProfileFile(m_file.Path(), *readOnce);
    }
    return m_file;
}

// The order matters. The rules run after every key is read: the fuzzy rule needs ShuangPin and the
// pairs, and the forced language must adjust ChnUI before SetUiLanguage uses it. The bar position
// is read from the same source, so a missing file gives its default placement.
void SettingsFile::Load(const SettingsEnvironment& environment, ImeSettings& ime,
                        UiSettings& ui) {
    // Resets both settings objects, so no value from an earlier load survives; fields outside the
    // table keep their default-constructed values.
    ime = ImeSettings{};
    ui = UiSettings{};
    ui.language.dataFolder = environment.dataFolder;
    // Declared before source, so the api that source may point to is destroyed after it.
    std::unique_ptr<ProfileApi> readOnce;
    const ProfileFile source = ReadingSource(environment, readOnce);
    for (const ConfigKey& key : kConfigKeys) {
        if (!key.isSavedOnly)
            LoadKey(source, key, environment, ime, ui);
    }
    // WesternMode and ShowTipOnStatusbar are saved-only keys, so start-up sets them here;
    // EngineOption11 has no key at all.
    ime[ImeIndex::WesternMode] = 0;
    ime[ImeIndex::ShowTipOnStatusbar] = 1;
    ime[ImeIndex::EngineOption11] = 0;
    ApplyFuzzyRule(ime);
    ApplyForcedLanguage(environment.forcedLanguage, ime);
    // "ChnUI" 0 stands for the Western language.
    SetUiLanguage(ui.language, ime[ImeIndex::ChnUI]);
    LoadBarPosition(source, environment.workArea, ui);
    // Until this is set, Save, SaveBarPosition and SaveChnUI write nothing and return false.
    m_isLoaded = true;
}

// Writes through m_file and its own api, never through the read-once source, which cannot write.
bool SettingsFile::Save(const ImeSettings& ime, const UiSettings& ui) const {
    if (!m_isLoaded)
        return false;
    // Every key is tried even after one failed: a file that takes some values keeps them.
    bool isEveryKeyWritten = true;
    for (const ConfigKey& key : kConfigKeys)
        isEveryKeyWritten = SaveKey(m_file, key, ime, ui) && isEveryKeyWritten;
    return isEveryKeyWritten;
}

bool SettingsFile::SaveBarPosition(int32_t left, int32_t top) const {
    if (!m_isLoaded)
        return false;
    // Both writes happen before the results are combined, so Top is still written when Left fails.
    const bool isLeftWritten = m_file.WriteInt(kBarPositionSection, "Left", left);
    const bool isTopWritten = m_file.WriteInt(kBarPositionSection, "Top", top);
    return isLeftWritten && isTopWritten;
}

bool SettingsFile::SaveChnUI(int32_t chnUI) const {
    // The && stops at an unloaded file, so no write is attempted before Load.
    return m_isLoaded && m_file.WriteInt(kConfigSection, "ChnUI", chnUI);
}
