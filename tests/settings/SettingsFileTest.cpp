// Loading and saving "ZeltaIME.ini": defaults, a round trip of every key, bad values, the
// start-up rules, and the guard that keeps an unloaded record from overwriting the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/TempFolder.h"
#include "PortableProfile.h"
#include "SettingsFile.h"

namespace {

// Every numeric key of section "Config" that is read, where it lives, its default and a
// valid value other than the default.
struct NumberKey {
    // Name of the key as it is written under [Config].
    const char* key;
    // Ignored for rows that set ui; those rows leave it value-initialized.
    ImeIndex ime;
    int32_t UiSettings::*ui;  // null: the value lives in ImeSettings
    // Value Load must give when the key is absent or the file cannot be read.
    int32_t fallback;
    // A valid value written into fixture files. Every row except fuzziPY has one that differs from
    // fallback, so a round trip shows the key was really written and read back rather than
    // defaulted.
    int32_t other;
};

// The rows with a member pointer are checked through UiSettings; all other rows go through
// ImeSettings indexing. The same table drives the defaults, the round trip and the whole-file
// comparison, so a key added here is checked by all three.
const NumberKey kNumberKeys[] = {
    {"FanTi", ImeIndex::FanTi, nullptr, 0, 1},
    {"AddSpaceInOutput", ImeIndex::AddSpaceInOutput, nullptr, 0, 1},
    {"ShuangPin", ImeIndex::ShuangPin, nullptr, 0, 1},
    {"ShuangPinScheme", ImeIndex::ShuangPinScheme, nullptr, 0, 2},
    {"candidateOrderChoice", ImeIndex::candidateOrderChoice, nullptr, 0, 2},
    {"NumberOfCandidatesShown", ImeIndex::NumberOfCandidatesShown, nullptr, 10, 7},
    {"PinYinSelectionNum1SameAsNum2", ImeIndex::PinYinSelectionNum1SameAsNum2, nullptr, 0, 1},
    {"ShowTip", ImeIndex::ShowTip, nullptr, 1, 0},
    {"useFloatPromptPane", ImeIndex::useFloatPromptPane, nullptr, 1, 0},
    {"useZiCiForecast", ImeIndex::useZiCiForecast, nullptr, 1, 0},
    {"ExcludeLevel", ImeIndex::ExcludeLevel, nullptr, 1000, 1500},
    {"generalFuzzyMatchDegree", ImeIndex::generalFuzzyMatchDegree, nullptr, 0, 2},
    {"UseChnPunctMark", ImeIndex::UseChnPunctMark, nullptr, 1, 0},
    {"FullSize", ImeIndex::FullSize, nullptr, 0, 1},
    {"ChnUI", ImeIndex::ChnUI, nullptr, 1, 2},
    {"TipNum", ImeIndex::TipNum, nullptr, 0, -12345},
    {"ChnEnglshSwitchKey", ImeIndex::ChnEnglshSwitchKey, nullptr, 0, 1},
    {"ChnEngSwitchKeyCtrlSpace", ImeIndex::ChnEngSwitchKeyCtrlSpace, nullptr, 1, 0},
    {"Allow_uMode", ImeIndex::Allow_uMode, nullptr, 1, 0},
    {"fuzziPY", ImeIndex::fuzziPY, nullptr, 0, 0},  // ShuangPin on turns it off; see StartUpRules
    {"chc_fuzzy", ImeIndex::chc_fuzzy, nullptr, 1, 0},
    {"zhz_fuzzy", ImeIndex::zhz_fuzzy, nullptr, 1, 0},
    {"shs_fuzzy", ImeIndex::shs_fuzzy, nullptr, 1, 0},
    {"lr_fuzzy", ImeIndex::lr_fuzzy, nullptr, 0, 1},
    {"ln_fuzzy", ImeIndex::ln_fuzzy, nullptr, 0, 1},
    {"in_fuzzy", ImeIndex::in_fuzzy, nullptr, 0, 1},
    {"en_fuzzy", ImeIndex::en_fuzzy, nullptr, 0, 1},
    {"an_fuzzy", ImeIndex::an_fuzzy, nullptr, 0, 1},
    {"ChnEnglshSwitchByShiftAlpha", ImeIndex::ChnEnglshSwitchByShiftAlpha, nullptr, 0, 1},
    {"PYSingleCharShowMultiRow", ImeIndex::PYSingleCharShowMultiRow, nullptr, 0, 1},
    {"PromptParallelSel", ImeIndex::PromptParallelSel, nullptr, 0, 1},
    {"CurSymbolPage", ImeIndex::CurSymbolPage, nullptr, 0, 16},
    {"FourthRdoBtnPageNumber", ImeIndex::FourthRdoBtnPageNumber, nullptr, 3, 16},
    {"InputSymbolOnlyUseMouse", ImeIndex::InputSymbolOnlyUseMouse, nullptr, 1, 0},
    {"InputSymbolPairwise", ImeIndex::InputSymbolPairwise, nullptr, 1, 0},
    {"CloseSymbolWndAfterInput", ImeIndex::CloseSymbolWndAfterInput, nullptr, 0, 1},
    {"CandidateBarStyle", {}, &UiSettings::CandidateBarStyle, 0, 2},
    {"BackgroundOfInputBars", {}, &UiSettings::BackgroundOfInputBars, 0, 2},
    {"findYunjioZiScope", {}, &UiSettings::findYunjioZiScope, 1, 77},
    {"findZiByPartsZiScope", {}, &UiSettings::findZiByPartsZiScope, 0, 2},
    {"DefHotkey", {}, &UiSettings::DefHotkey, 0, 1},
    {"DefHotkeyUseLeftAlt", {}, &UiSettings::DefHotkeyUseLeftAlt, 0, 1},
    {"DefHotkeyLastKeyGrp", {}, &UiSettings::DefHotkeyLastKeyGrp, 0, 5},
    {"SoundPlayLoop", {}, &UiSettings::SoundPlayLoop, 0, 4},
    {"SoundPlayReadType", {}, &UiSettings::SoundPlayReadType, 3, 1},
    {"SoundPlaySpeed", {}, &UiSettings::SoundPlaySpeed, -9999, 250},
    {"SoundPlayVol", {}, &UiSettings::SoundPlayVol, -9999, -80},
    {"SoundPaySyncWord_Dialog", {}, &UiSettings::SoundPaySyncWord_Dialog, 1, 0},
};

// Reads through the member pointer when the row names a UiSettings field, otherwise indexes
// ImeSettings. For UiSettings rows the ime index is never used.
int32_t ValueOf(const NumberKey& k, const ImeSettings& ime, const UiSettings& ui) {
    return k.ui ? ui.*k.ui : ime[k.ime];
}

// Origin (0, 0), 1024 wide and 738 high. The bar expectations below are offsets from these edges;
// for example, the default top is 738 - 80 = 658.
const WorkArea kWorkArea{0, 0, 1024, 738};

// Only the work area and data folder are set. Tests that need other fields copy this and change
// them. The data folder ends in a backslash, and the expected interface file path is that folder
// with the file name appended directly.
SettingsEnvironment TestEnvironment() {
    SettingsEnvironment environment;
    environment.workArea = kWorkArea;
    environment.dataFolder = "C:\\ZLT\\";
    return environment;
}

struct Loaded {
    ImeSettings ime;
    UiSettings ui;
};

// Builds a throwaway SettingsFile for the path, so nothing one load learns carries over to the
// next.
Loaded LoadFrom(const std::string& path, const SettingsEnvironment& environment) {
    Loaded loaded;
    SettingsFile(ProfileFile(path)).Load(environment, loaded.ime, loaded.ui);
    return loaded;
}

// Adds only the section header and its CRLF. Callers supply their own line endings, so a last line
// may be left unterminated on purpose. The header is 10 bytes, a length the read-once size check
// relies on.
std::string ConfigFile(const std::string& lines) {
    return "[Config]\r\n" + lines;
}

// Three ways of having nothing to read: no file, a zero-byte file, and a file whose only section
// is another one, so its FanTi=1 must not be picked up. Each must give every table default plus
// the derived values: interface texts from vendrasi.ini in the data folder, empty voice texts,
// ShowTipOnStatusbar on, and the bar 10 from the left and 80 above the bottom of the work area.
TEST(SettingsFile, MissingOrEmptyFileGivesTheDefaults) {
    TempFolder dir;
    const std::string paths[] = {dir.File("missing.ini"), dir.Write("empty.ini", ""),
                                 dir.Write("other.ini", "[Other]\r\nFanTi=1\r\n")};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Loaded loaded = LoadFrom(path, TestEnvironment());
        for (const NumberKey& k : kNumberKeys)
            EXPECT_EQ(k.fallback, ValueOf(k, loaded.ime, loaded.ui)) << k.key;
        EXPECT_EQ(kUiEnglish, loaded.ui.language.westernLanguageUsed);
        EXPECT_EQ(kUiChineseSimplified, loaded.ui.language.effectiveLanguage);
        EXPECT_STREQ("C:\\ZLT\\vendrasi.ini", loaded.ui.language.iniPath);
        EXPECT_STREQ("", loaded.ui.SoundVoiceEng);
        EXPECT_STREQ("", loaded.ui.SoundVoiceChn);
        EXPECT_EQ(1, loaded.ime[ImeIndex::ShowTipOnStatusbar]);
        EXPECT_EQ(10, loaded.ui.barLeft);
        EXPECT_EQ(738 - 80, loaded.ui.barTop);
    }
}

// A profile that counts what is asked of it and holds nothing.
class CountingEmptyProfile final : public ProfileApi {
  public:
    // Mutable because the read overrides are const. Counts string and integer reads alike.
    mutable int reads = 0;
    std::string ReadString(const char*,
                           const char*,
                           const char*,
                           const char* fallback,
                           uint32_t) const override {
        ++reads;
        // Returns the caller's fallback, or empty text when none is given, just as a profile
        // without the key would.
        return fallback != nullptr ? fallback : "";
    }
    int32_t ReadInt(const char*, const char*, const char*, int32_t fallback) const override {
        ++reads;
        return fallback;
    }
    bool WriteString(const char*, const char*, const char*, const char*) const override {
        // Reports success without storing anything; this profile is only read from.
        return true;
    }
};

// A first start knows the file is not there: the same defaults as a missing file read key by
// key, without asking for any key.
TEST(SettingsFile, AFileKnownToBeMissingGivesTheSameDefaultsUnread) {
    TempFolder dir;
    SettingsEnvironment known = TestEnvironment();
    known.isFileMissing = true;
    known.defaultWesternLanguage = kUiGerman;
    // The reference run differs only in isFileMissing, so any difference in results comes from
    // skipping the reads. Both runs use German as the default Western language, and the last check
    // shows that this default still applies when nothing is read.
    SettingsEnvironment looked = known;
    looked.isFileMissing = false;
    const Loaded asRead = LoadFrom(dir.File("missing.ini"), looked);
    CountingEmptyProfile counting;
    Loaded unread;
    // The counting profile holds no keys, so its reads would also give defaults. Only the zero
    // read count shows the reads were skipped.
    SettingsFile(ProfileFile(dir.File("missing.ini"), counting)).Load(known, unread.ime, unread.ui);
    EXPECT_EQ(0, counting.reads);
    for (const NumberKey& k : kNumberKeys)
        EXPECT_EQ(ValueOf(k, asRead.ime, asRead.ui), ValueOf(k, unread.ime, unread.ui)) << k.key;
    EXPECT_EQ(asRead.ui.language.westernLanguageUsed, unread.ui.language.westernLanguageUsed);
    EXPECT_EQ(asRead.ui.language.effectiveLanguage, unread.ui.language.effectiveLanguage);
    EXPECT_STREQ(asRead.ui.SoundVoiceEng, unread.ui.SoundVoiceEng);
    EXPECT_STREQ(asRead.ui.SoundVoiceChn, unread.ui.SoundVoiceChn);
    EXPECT_EQ(asRead.ui.barLeft, unread.ui.barLeft);
    EXPECT_EQ(asRead.ui.barTop, unread.ui.barTop);
    EXPECT_EQ(kUiGerman, unread.ui.language.westernLanguageUsed);
}

// The system's profile functions behind an object of their own: Load then reads key by key.
class KeyByKeyProfile final : public ProfileApi {
  public:
    // Builds a temporary SystemProfileApi on each call and forwards the arguments unchanged, so
    // every value comes from the system's own lookup of that one key.
    std::string ReadString(const char* path,
                           const char* section,
                           const char* key,
                           const char* fallback,
                           uint32_t bufferSize) const override {
        return SystemProfileApi().ReadString(path, section, key, fallback, bufferSize);
    }
    int32_t ReadInt(const char* path,
                    const char* section,
                    const char* key,
                    int32_t fallback) const override {
        return SystemProfileApi().ReadInt(path, section, key, fallback);
    }
    bool WriteString(const char* path,
                     const char* section,
                     const char* key,
                     const char* value) const override {
        return SystemProfileApi().WriteString(path, section, key, value);
    }
};

// Every value Load gives, one line each, so that two loads compare as a whole.
std::vector<std::string> LoadedValues(const Loaded& loaded) {
    // Lists the ImeSettings entries by index, then the UiSettings numbers, then the three texts.
    // Comparing two such vectors with EXPECT_EQ then points at the first value that differs.
    std::vector<std::string> values;
    for (int i = 0; i < kImeSettingCount; ++i)
        values.push_back("ime " + std::to_string(i) + " " + std::to_string(loaded.ime.values[i]));
    const UiSettings& ui = loaded.ui;
    const int32_t numbers[] = {ui.CandidateBarStyle,
                               ui.BackgroundOfInputBars,
                               ui.findYunjioZiScope,
                               ui.barLeft,
                               ui.barTop,
                               ui.findZiByPartsZiScope,
                               ui.DefHotkey,
                               ui.DefHotkeyUseLeftAlt,
                               ui.DefHotkeyLastKeyGrp,
                               ui.SoundPlayLoop,
                               ui.SoundPlayReadType,
                               ui.SoundPlaySpeed,
                               ui.SoundPlayVol,
                               ui.SoundPaySyncWord_Dialog,
                               ui.language.westernLanguageUsed,
                               ui.language.effectiveLanguage};
    for (int32_t number : numbers)
        values.push_back("ui " + std::to_string(values.size()) + " " + std::to_string(number));
    values.push_back(std::string("ini ") + ui.language.iniPath.GetString());
    values.push_back(std::string("eng ") + ui.SoundVoiceEng.GetString());
    values.push_back(std::string("chn ") + ui.SoundVoiceChn.GetString());
    return values;
}

// Settings files as people's machines hold them. A plain file is read once; any other is read
// key by key, as the system converts its other bytes through the code page.
struct WholeFileCase {
    const char* name;
    std::string bytes;
    // Whether ReadPlainProfileOnce is expected to accept the bytes. It is false only for the four
    // cases with GBK text, a UTF-8 mark, zero bytes or high bytes.
    bool isReadOnce;
};

std::vector<WholeFileCase> WholeFileCases() {
    using namespace std::string_literals;
    // Every table key at its non-default value, plus the interface language, an English voice and
    // a bar position, so both sections hold values.
    std::string every;
    for (const NumberKey& k : kNumberKeys)
        every += std::string(k.key) + "=" + std::to_string(k.other) + "\r\n";
    every += "WesternLanguageUsed=3\r\nSoundVoiceEng=Anna\r\n[TOPFRAME]\r\nLeft=300\r\nTop=200\r\n";
    // "damaged lines" mixes an unclosed header, a lower-case section and key, tabs around '=', a
    // commented key, a repeated section, bare CR and LF endings, control bytes and a last line
    // without '='. "zero bytes" uses the s suffix so the embedded NUL stays in the std::string
    // instead of ending the literal there.
    return {
        {"every key", ConfigFile(every), true},
        {"as saved",
         "[Config]\r\nInputMode=0\r\nFanTi=1\r\nShowTipOnStatusbar=1\r\n"
         "[TOPFRAME]\r\nLeft=12\r\nTop=640\r\n",
         true},
        {"keys missing", ConfigFile("ShuangPin=1\r\nChnUI=0\r\n"), true},
        {"out of range",
         ConfigFile("ShuangPinScheme=7\r\nNumberOfCandidatesShown=11\r\nChnUI=9\r\n"
                    "CurSymbolPage=-1\r\nFourthRdoBtnPageNumber=2\r\nTipNum=40000\r\n"
                    "WesternLanguageUsed=8\r\nCandidateBarStyle=3\r\nExcludeLevel=99999999999\r\n"
                    "[TOPFRAME]\r\nLeft=-5\r\nTop=5000\r\n"),
         true},
        {"damaged values",
         ConfigFile("FanTi=12abc\r\nShuangPin=abc\r\nExcludeLevel= 0x1F \r\nTipNum=\"3\"\r\n"
                    "SoundPlaySpeed='4\r\nSoundPlayVol=-0\r\nDefHotkeyLastKeyGrp=0b11\r\n"
                    "SoundVoiceEng=\"quoted\"\r\nSoundVoiceChn=  two words  \r\n"),
         true},
        {"damaged lines",
         "junk before\r\n[Config\r\nFanTi=1\r\n[config]\r\nfanti = 1\r\n\tShowTip\t=\t0\r\n"
         "no equals sign\r\n;FullSize=1\r\n[Config]\r\nFullSize=1\r\nfanti=0\rUseChnPunctMark=0\r"
         "ChnUI=2\n\x0b[TOPFRAME] x\r\nLeft=7\x1a\r\nTop",
         true},
        {"cut short", ConfigFile("FanTi=1\r\nShuangPinSch"), true},
        {"empty", "", true},
        {"GBK voice text", ConfigFile("FanTi=1\r\nSoundVoiceChn=\xC6\xD5\xCD\xA8\xBB\xB0\r\n"),
         false},
        {"UTF-8 mark", "\xEF\xBB\xBF" + ConfigFile("FanTi=1\r\nChnUI=2\r\n"), false},
        {"zero bytes", ConfigFile("FanTi=1\r\nCh\0nUI=2\r\nShowTip=0\r\n"s), false},
        {"high bytes", ConfigFile("FanTi=1\r\n\xFF\xFE=3\r\nShowTip=0\r\n"), false},
    };
}

// For each case, the full list of loaded values read key by key must equal what the default
// ProfileFile gives. The first check pins which files take the read-once path, so a comparison
// cannot pass just because both sides read key by key.
TEST(SettingsFile, AWholeFileReadOnceGivesWhatKeyByKeyReadsGive) {
    TempFolder dir;
    const KeyByKeyProfile keyByKey;
    for (const WholeFileCase& c : WholeFileCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.WriteNext(c.bytes);
        EXPECT_EQ(c.isReadOnce, ReadPlainProfileOnce(path) != nullptr);
        // -1 leaves the language to the file; forcing German also runs the step that rewrites
        // ChnUI after reading.
        for (const int forced : {-1, static_cast<int>(kUiGerman)}) {
            SettingsEnvironment environment = TestEnvironment();
            environment.forcedLanguage = forced;
            Loaded byKey;
            SettingsFile(ProfileFile(path, keyByKey)).Load(environment, byKey.ime, byKey.ui);
            EXPECT_EQ(LoadedValues(byKey), LoadedValues(LoadFrom(path, environment)));
        }
    }
}

TEST(SettingsFile, ReadOnceRefusesFilesItCannotReadAlike) {
    TempFolder dir;
    EXPECT_EQ(nullptr, ReadPlainProfileOnce(dir.File("missing.ini")));
    EXPECT_EQ(nullptr, ReadPlainProfileOnce(dir.Folder()));
    // Worked sizes: this text is the 10-byte header plus kPlainProfileMaxBytes semicolons and is
    // refused. Dropping the first 10 bytes leaves exactly kPlainProfileMaxBytes bytes, which is
    // accepted, so the limit includes its end value.
    const std::string large = "[Config]\r\n" + std::string(kPlainProfileMaxBytes, ';');
    EXPECT_EQ(nullptr, ReadPlainProfileOnce(dir.Write("large.ini", large)));
    EXPECT_NE(nullptr, ReadPlainProfileOnce(dir.Write("fits.ini", large.substr(10))));
}

TEST(SettingsFile, DefaultsThatDependOnTheSystem) {
    TempFolder dir;
    SettingsEnvironment environment = TestEnvironment();
    // On a pre-NT5 system the useZiCiForecast default drops from 1 to 0. With no language in the
    // file, the German default Western language is taken.
    environment.isNt5OrLater = false;
    environment.defaultWesternLanguage = kUiGerman;
    const Loaded loaded = LoadFrom(dir.File("missing.ini"), environment);
    EXPECT_EQ(0, loaded.ime[ImeIndex::useZiCiForecast]);
    EXPECT_EQ(kUiGerman, loaded.ui.language.westernLanguageUsed);
}

TEST(SettingsFile, EveryKeySurvivesALoadAndASave) {
    // GBK voice texts: 中文 and 普通话.
    const std::string voiceEng = "Voice \xD6\xD0\xCE\xC4";
    const std::string voiceChn = "\xC6\xD5\xCD\xA8\xBB\xB0";
    std::string lines;
    for (const NumberKey& k : kNumberKeys)
        lines += std::string(k.key) + "=" + std::to_string(k.other) + "\r\n";
    lines += "WesternLanguageUsed=3\r\nSoundVoiceEng=" + voiceEng +
             "\r\nSoundVoiceChn=" + voiceChn + "\r\n";
    TempFolder dir;
    const std::string path = dir.Write("all.ini", ConfigFile(lines));

    // The first load reads the hand-written file; each key must come back as its other value.
    Loaded loaded;
    SettingsFile file{ProfileFile(path)};
    file.Load(TestEnvironment(), loaded.ime, loaded.ui);
    for (const NumberKey& k : kNumberKeys)
        EXPECT_EQ(k.other, ValueOf(k, loaded.ime, loaded.ui)) << k.key;
    EXPECT_EQ(3, loaded.ui.language.westernLanguageUsed);
    EXPECT_EQ(voiceEng, loaded.ui.SoundVoiceEng.GetString());
    EXPECT_EQ(voiceChn, loaded.ui.SoundVoiceChn.GetString());

    const std::string savedPath = dir.File("saved.ini");
    // Save is refused until a file has been loaded. The target, which does not exist yet, is
    // therefore loaded into a record that is thrown away, and the values saved are those from the
    // first file.
    SettingsFile saved{ProfileFile(savedPath)};
    Loaded unused;
    saved.Load(TestEnvironment(), unused.ime, unused.ui);
    ASSERT_TRUE(saved.Save(loaded.ime, loaded.ui));
    const Loaded reloaded = LoadFrom(savedPath, TestEnvironment());
    for (const NumberKey& k : kNumberKeys)
        EXPECT_EQ(k.other, ValueOf(k, reloaded.ime, reloaded.ui)) << k.key;
    EXPECT_EQ(3, reloaded.ui.language.westernLanguageUsed);
    EXPECT_EQ(voiceEng, reloaded.ui.SoundVoiceEng.GetString());
    EXPECT_EQ(voiceChn, reloaded.ui.SoundVoiceChn.GetString());
    // Neither InputMode nor ShowTipOnStatusbar was in the source file, yet the saved text holds
    // InputMode=0 and ShowTipOnStatusbar=1.
    const std::string text = TempFolder::Read(savedPath);
    EXPECT_NE(std::string::npos, text.find("InputMode=0\r\n"));
    EXPECT_NE(std::string::npos, text.find("ShowTipOnStatusbar=1\r\n"));
}

TEST(SettingsFile, SaveWritesTheKeysInItsOrder) {
    TempFolder dir;
    const std::string path = dir.File("order.ini");
    SettingsFile file{ProfileFile(path)};
    Loaded loaded;
    // Saving right after loading a missing file writes the defaults, which is enough to see the
    // key order.
    file.Load(TestEnvironment(), loaded.ime, loaded.ui);
    ASSERT_TRUE(file.Save(loaded.ime, loaded.ui));
    const std::string text = TempFolder::Read(path);
    const char* const order[] = {"[Config]",
                                 "InputMode=",
                                 "FanTi=",
                                 "in_fuzzy=",
                                 "CandidateBarStyle=",
                                 "ShowTip=",
                                 "ShowTipOnStatusbar=",
                                 "TipNum=",
                                 "WesternLanguageUsed=",
                                 "findYunjioZiScope=",
                                 "SoundVoiceEng=",
                                 "SoundVoiceChn=",
                                 "SoundPaySyncWord_Dialog="};
    // Each search starts where the previous line was found, so the list must appear as an ordered
    // subsequence with other keys allowed in between. ShowTip= cannot match inside
    // ShowTipOnStatusbar= because of the '=' after it.
    size_t at = 0;
    for (const char* line : order) {
        const size_t found = text.find(line, at);
        ASSERT_NE(std::string::npos, found) << line << " after offset " << at;
        at = found;
    }
}

// A value out of the range of an index or divisor falls back to the default; flags and
// kept-only numbers keep what the profile functions make of the text.
struct BadValueCase {
    const char* line;
    ImeIndex ime;
    int32_t UiSettings::*ui;
    // Value expected after loading a file holding only that one line.
    int32_t want;
};

// NumberOfCandidatesShown keeps 2 but not 0, 1 or 11. Other rows go one step past a value accepted
// elsewhere: CurSymbolPage keeps 16 in the round trip but 17 falls back, and
// FourthRdoBtnPageNumber keeps 16 while 2 gives its default 3. Text parses to its leading digits,
// as ExcludeLevel=12abc giving 12 shows.
const BadValueCase kBadValueCases[] = {
    {"NumberOfCandidatesShown=1", ImeIndex::NumberOfCandidatesShown, nullptr, 10},
    {"NumberOfCandidatesShown=11", ImeIndex::NumberOfCandidatesShown, nullptr, 10},
    {"NumberOfCandidatesShown=0", ImeIndex::NumberOfCandidatesShown, nullptr, 10},
    {"NumberOfCandidatesShown=abc", ImeIndex::NumberOfCandidatesShown, nullptr, 10},
    {"NumberOfCandidatesShown=2", ImeIndex::NumberOfCandidatesShown, nullptr, 2},
    {"ShuangPinScheme=3", ImeIndex::ShuangPinScheme, nullptr, 0},
    {"candidateOrderChoice=-1", ImeIndex::candidateOrderChoice, nullptr, 0},
    {"generalFuzzyMatchDegree=3", ImeIndex::generalFuzzyMatchDegree, nullptr, 0},
    {"CurSymbolPage=17", ImeIndex::CurSymbolPage, nullptr, 0},
    {"FourthRdoBtnPageNumber=2", ImeIndex::FourthRdoBtnPageNumber, nullptr, 3},
    {"FourthRdoBtnPageNumber=0x7fffffff", ImeIndex::FourthRdoBtnPageNumber, nullptr, 3},
    {"ChnUI=6", ImeIndex::ChnUI, nullptr, 1},
    {"ChnUI=-1", ImeIndex::ChnUI, nullptr, 1},
    {"TipNum=70000", ImeIndex::TipNum, nullptr, 0},
    {"CandidateBarStyle=3", {}, &UiSettings::CandidateBarStyle, 0},
    {"BackgroundOfInputBars=-2", {}, &UiSettings::BackgroundOfInputBars, 0},
    {"findZiByPartsZiScope=3", {}, &UiSettings::findZiByPartsZiScope, 0},
    // Flags and kept-only numbers: no range to check.
    {"FanTi=abc", ImeIndex::FanTi, nullptr, 0},
    {"FanTi=7", ImeIndex::FanTi, nullptr, 7},
    {"ExcludeLevel=12abc", ImeIndex::ExcludeLevel, nullptr, 12},
    {"SoundPlaySpeed=", {}, &UiSettings::SoundPlaySpeed, -9999},
};

TEST(SettingsFile, BadValuesOfIndicesFallBackToTheirDefaults) {
    TempFolder dir;
    for (const BadValueCase& c : kBadValueCases) {
        SCOPED_TRACE(c.line);
        // Only [Config] and the one line are in the file, so every other key stays at its default.
        const std::string path = dir.WriteNext(ConfigFile(c.line));
        const Loaded loaded = LoadFrom(path, TestEnvironment());
        EXPECT_EQ(c.want, c.ui ? loaded.ui.*c.ui : loaded.ime[c.ime]);
    }
}

TEST(SettingsFile, BadInterfaceLanguagesFallBack) {
    TempFolder dir;
    SettingsEnvironment environment = TestEnvironment();
    environment.defaultWesternLanguage = kUiGerman;
    // ChnUI=0 selects the Western interface, so the out-of-range WesternLanguageUsed=6 is replaced
    // by the environment's default. That default, German, also becomes the effective language and
    // picks the German interface file.
    const std::string path =
        dir.Write("lang.ini", ConfigFile("ChnUI=0\r\nWesternLanguageUsed=6\r\n"));
    Loaded loaded = LoadFrom(path, environment);
    EXPECT_EQ(kUiGerman, loaded.ui.language.westernLanguageUsed);
    EXPECT_EQ(kUiGerman, loaded.ui.language.effectiveLanguage);
    EXPECT_STREQ("C:\\ZLT\\vendrasi_German.ini", loaded.ui.language.iniPath);

    environment.defaultWesternLanguage = 9;  // a default out of the table means English
    // Same file, loaded again with only the default Western language changed.
    loaded = LoadFrom(path, environment);
    EXPECT_EQ(kUiEnglish, loaded.ui.language.westernLanguageUsed);
    EXPECT_STREQ("C:\\ZLT\\vendrasi_en.ini", loaded.ui.language.iniPath);
}

TEST(SettingsFile, VoiceTextsAreCutTo256Bytes) {
    TempFolder dir;
    // 300 bytes are written; only the first 256 may be kept.
    const std::string path =
        dir.Write("voice.ini", ConfigFile("SoundVoiceEng=" + std::string(300, 'v') + "\r\n"));
    const Loaded loaded = LoadFrom(path, TestEnvironment());
    EXPECT_EQ(std::string(256, 'v'), loaded.ui.SoundVoiceEng.GetString());
}

struct StartRuleCase {
    const char* lines;
    ImeIndex ime;
    int32_t want;
};

// Each row pairs the file's lines with one value a start-up rule decides. A saved InputMode=1
// still starts with WesternMode 0, and ShowTipOnStatusbar is turned back on. ShuangPin clears
// fuzziPY, and so does having every single fuzzy flag off; chc, zhz and shs default to on, and
// an_fuzzy=1 alone keeps fuzziPY.
const StartRuleCase kStartRuleCases[] = {
    {"InputMode=1", ImeIndex::WesternMode, 0},
    {"ShowTipOnStatusbar=0", ImeIndex::ShowTipOnStatusbar, 1},
    {"ShuangPin=1\r\nfuzziPY=1", ImeIndex::fuzziPY, 0},
    {"fuzziPY=1\r\nchc_fuzzy=0\r\nzhz_fuzzy=0\r\nshs_fuzzy=0", ImeIndex::fuzziPY, 0},
    {"fuzziPY=1\r\nchc_fuzzy=0\r\nzhz_fuzzy=0\r\nshs_fuzzy=0\r\nan_fuzzy=1", ImeIndex::fuzziPY, 1},
    {"fuzziPY=1", ImeIndex::fuzziPY, 1},
};

TEST(SettingsFile, StartUpRules) {
    TempFolder dir;
    for (const StartRuleCase& c : kStartRuleCases) {
        SCOPED_TRACE(c.lines);
        const std::string path = dir.WriteNext(ConfigFile(c.lines));
        EXPECT_EQ(c.want, LoadFrom(path, TestEnvironment()).ime[c.ime]);
    }
}

struct ForcedLanguageCase {
    int forced;
    const char* chnUI;
    int32_t wantChnUI;
    int wantLanguage;
};

// The rows show the ChnUI values in use: 0 means Western, 1 Simplified Chinese, 2 Traditional
// Chinese and 5 Korean. Forcing German or English writes 0, and with TestEnvironment's default
// Western language the effective language is English.
const ForcedLanguageCase kForcedLanguageCases[] = {
    {-1, "1", 1, kUiChineseSimplified},
    {kUiGerman, "1", 0, kUiEnglish},  // Western: the default Western language
    {kUiEnglish, "2", 0, kUiEnglish},
    {kUiChineseTraditional, "1", 2, kUiChineseTraditional},
    {kUiJapanese, "5", 5, kUiKorean},    // other languages leave the value read
    {7, "2", 2, kUiChineseTraditional},  // no such language: nothing forced
};

TEST(SettingsFile, ForcedLanguageDecidesChnUI) {
    TempFolder dir;
    for (const ForcedLanguageCase& c : kForcedLanguageCases) {
        SCOPED_TRACE(testing::Message() << "forced " << c.forced << " ChnUI " << c.chnUI);
        const std::string path =
            dir.WriteNext(ConfigFile(std::string("ChnUI=") + c.chnUI));
        SettingsEnvironment environment = TestEnvironment();
        environment.forcedLanguage = c.forced;
        const Loaded loaded = LoadFrom(path, environment);
        EXPECT_EQ(c.wantChnUI, loaded.ime[ImeIndex::ChnUI]);
        EXPECT_EQ(c.wantLanguage, loaded.ui.language.effectiveLanguage);
    }
}

TEST(SettingsFile, ReadsTheForcedLanguageOfTheInterfaceFile) {
    const struct {
        const char* value;
        int want;
    } cases[] = {{"", -1}, {"3", 3}, {"0", 0}, {"6", -1}, {"-1", -1}, {"2x", -1}, {"abc", -1}};
    TempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string path =
            dir.WriteNext(ConfigFile(std::string("ForceLanguage=") + c.value));
        EXPECT_EQ(c.want, ReadForcedUiLanguage(ProfileFile(path)));
    }
    EXPECT_EQ(-1, ReadForcedUiLanguage(ProfileFile(dir.File("none.ini"))));
}

struct BarCase {
    const char* lines;
    int32_t wantLeft;
    int32_t wantTop;
};

// Work area 1024 x 738 at (0, 0).
const BarCase kBarCases[] = {
    {"", 10, 658},
    {"Left=300\r\nTop=200", 300, 200},
    {"Left=-5\r\nTop=-1", 1024 - 70, 738 - 40},
    {"Left=1014\r\nTop=730", 1024 - 70, 738 - 40},
    {"Left=1013\r\nTop=729", 1013, 729},
};

// Positions inside the work area stay as read: 1013 and 729 are kept. Negative values, or 1014 and
// 730, move the bar 70 from the right edge and 40 above the bottom (954, 698). With no TOPFRAME
// keys the bar sits 10 from the left and 80 above the bottom (10, 658).
TEST(SettingsFile, BarPositionStaysInTheWorkArea) {
    TempFolder dir;
    for (const BarCase& c : kBarCases) {
        SCOPED_TRACE(c.lines);
        const std::string path =
            dir.WriteNext(std::string("[TOPFRAME]\r\n") + c.lines + "\r\n");
        const Loaded loaded = LoadFrom(path, TestEnvironment());
        EXPECT_EQ(c.wantLeft, loaded.ui.barLeft);
        EXPECT_EQ(c.wantTop, loaded.ui.barTop);
    }
}

TEST(SettingsFile, NothingIsWrittenBeforeTheSettingsWereLoaded) {
    TempFolder dir;
    const std::string original = ConfigFile("NumberOfCandidatesShown=5\r\nFanTi=1\r\n") +
                                 "[TOPFRAME]\r\nLeft=300\r\nTop=200\r\n";
    const std::string path = dir.Write("user.ini", original);
    // Constructed but never loaded, and const: every save method must be callable on a const
    // SettingsFile and refuse.
    const SettingsFile file{ProfileFile(path)};
    const ImeSettings ime;
    const UiSettings ui;
    EXPECT_FALSE(file.IsLoaded());
    EXPECT_FALSE(file.Save(ime, ui));
    EXPECT_FALSE(file.SaveBarPosition(0, 0));
    EXPECT_FALSE(file.SaveChnUI(0));
    // The file must match what was written byte for byte, so a refused save left no partial write
    // behind.
    EXPECT_EQ(original, TempFolder::Read(path));
}

TEST(SettingsFile, SavesTheBarPositionAndChnUIAfterLoading) {
    TempFolder dir;
    const std::string path = dir.File("user.ini");
    SettingsFile file{ProfileFile(path)};
    Loaded loaded;
    // Loading the missing file creates nothing. The expected text shows that each save writes only
    // its own keys, in call order, so TOPFRAME comes before Config.
    file.Load(TestEnvironment(), loaded.ime, loaded.ui);
    EXPECT_TRUE(file.SaveBarPosition(123, 45));
    EXPECT_TRUE(file.SaveChnUI(2));
    EXPECT_EQ("[TOPFRAME]\r\nLeft=123\r\nTop=45\r\n[Config]\r\nChnUI=2\r\n", TempFolder::Read(path));
}

// A file that cannot be written (its folder removed under the running program) must not be
// reported as saved: the caller would take the user's settings as kept.
TEST(SettingsFile, AFileThatCannotBeWrittenIsNotReportedAsSaved) {
    TempFolder dir;
    // The subfolder is never created, so every write under it fails. Load still works on the
    // missing file and unlocks the saves, so each false result must come from the failed write.
    const std::string path = dir.File("removed/user.ini");
    SettingsFile file{ProfileFile(path)};
    Loaded loaded;
    file.Load(TestEnvironment(), loaded.ime, loaded.ui);
    EXPECT_FALSE(file.Save(loaded.ime, loaded.ui));
    EXPECT_FALSE(file.SaveBarPosition(123, 45));
    EXPECT_FALSE(file.SaveChnUI(2));
}

}  // namespace
