// The engine's lifecycle: initialisation, loading every dictionary in its order, closing,
// reloading the pinyin index and following the input mode and the forecast setting.
// Learned data whose save failed (its dirty flag still set) is never freed or replaced by
// the copy on disk: it waits for the next save.
#include <algorithm>

#include "ChnChars.h"
#include "DataNotices.h"
#include "ImeSettings.h"
#include "SeparatorKeys.h"
#include "TypoDistance.h"
#include "UserDataCopies.h"

namespace {

constexpr const char* kPhraseFileName = "CiZuFlat.igb";
constexpr const char* kPyIndexFileName = "pycizudic.idx";
constexpr const char* kFixedOrderFileName = "gbkflat.dic";
constexpr const char* kAdjustedOrderFileName = "flatAdjust.dic";
constexpr const char* kAutoOrderFileName = "flatAuto.dic";
constexpr const char* kPyKeysFileName = "pykeys.dic";
constexpr const char* kInitialsIndexFileName = "py2_3ZiCi1stZuMu.idx";
constexpr const char* kOneKeyFileName = "py_1key.dic";

constexpr uint16_t kDefaultPyIndexWidth = 3;
constexpr int kDefaultCharRecordWidth = 2;

}  // namespace

int CandidatesPerPage(const ImeSettings& settings) {
    return std::clamp(settings[ImeIndex::NumberOfCandidatesShown], kMinCandidatesPerPage,
                      kMaxCandidatesPerPage);
}

CChnChars::CChnChars(EngineHost& host, ImeSettings& settings)
    : m_host(host), m_settings(settings) {
    LoadReport().SetListener(
        [this](const DataLoadProblem& problem) { m_host.Trace(problem.reason.c_str()); });
}

bool CChnChars::NoteLoad(bool loaded, const char* fileName, const std::string& error,
                         DataFileNeed need) {
    if (loaded) {
        LoadReport().Forget(fileName);
    } else {
        LoadReport().Add(fileName, error, need);
    }
    return loaded;
}

CChnChars::~CChnChars() = default;

bool CChnChars::IsLoaded() const {
    return m_settings[ImeIndex::EngineLoaded] != 0;
}

bool CChnChars::HoldsAnyDictionary() const {
    return !m_phraseData.IsEmpty() || !m_pyIndex.IsEmpty() || !m_charList.IsEmpty() ||
           !m_pyKeys.IsEmpty() || m_ziInfoMap.GetCount() > 0;
}

bool CChnChars::IsWesternMode() const {
    return m_settings[ImeIndex::WesternMode] != 0;
}

void CChnChars::Init() {
    if (IsLoaded()) {
        return;
    }
    const AString folder = m_host.DataFolder();
    SetDataFolder(folder);
    CDictTop::Init();
    // The tables start empty; a table still held here was kept after a failed save and
    // keeps its own width.
    if (m_pyIndex.IsEmpty()) {
        m_pyIndexWidth = kDefaultPyIndexWidth;
    }
    m_buildingKeys = 0;
    ResetInputState();
    SetDataPaths(folder, m_host.UserFolder());
    ResetForecastState();
    m_learnedPhrase.Empty();
    m_segmentMode = 0;
    m_segments.RemoveAll();
    m_curSegment = 0;
    m_enterAsIs = 0;
}

void CChnChars::ResetInputState() {
    m_uMode[0] = 0;
    m_uMode[1] = 0;
    m_doubleQuoteFlag = 1;
    m_singleQuoteFlag = 1;
    m_keyFlags = 0;
    m_lastKey = 0;
    m_prevKey = 0;
    m_digitGuard = 0;
    m_leftAltState = 0;
    m_loneAlt = 0;
    m_escRecord = EscRecord{};
    m_page = 0;
    m_selIndex = -1;
    m_selState = -1;
    m_selFocus = 0;
    m_snapshotTime = 0;
    m_tipLifetime = 0;
    m_perPage = CandidatesPerPage(m_settings);
    m_pageCount = 1;
    m_caret = 0;
}

// The files the engine rewrites are the user's copies; the rest are read where they were
// shipped.
void CChnChars::SetDataPaths(const AString& folder, const AString& userFolder) {
    m_phrasePath = userFolder + kPhraseFileName;
    m_pyIndexPath = userFolder + kPyIndexFileName;
    m_fixedOrderPath = folder + kFixedOrderFileName;
    m_adjustedOrderPath = userFolder + kAdjustedOrderFileName;
    m_autoOrderPath = userFolder + kAutoOrderFileName;
    m_pyKeysPath = folder + kPyKeysFileName;
    m_depend1Path = userFolder + kDepend1FileName;
    m_depend2Path = userFolder + kDepend2FileName;
    m_forecastPath = folder + kForecastFileName;
    m_initialsIndexPath = userFolder + kInitialsIndexFileName;
    // An unsaved learned order stays with the width of its records.
    if (!HoldsUnsavedCharOrder()) {
        m_charRecordWidth = kDefaultCharRecordWidth;
    }
}

void CChnChars::LoadDictionaries() {
    WaitCursorScope waitCursor(m_host);
    const AString folder = m_host.DataFolder();
    SetDataFolder(folder);
    RecoverInterruptedSaves();
    CopyMissingUserFiles(folder.GetString(), m_host.UserFolder().GetString());
    // The phrase set and the forecast rules load on threads of their own beside the character
    // data, the order lists, the one-key strings and the word dependencies, which never read
    // them; each is taken over where the start-up message keeps its order: the refused files
    // the conversion needs first, then the ones features need, each group as before.
    PhraseSetLoad phraseSet;
    if (!HoldsUnsavedPhrases()) {
        StartPhraseSetLoad(phraseSet);
    }
    std::future<ForecastLoad> forecast = StartForecastLoad();
    LoadZiData(folder);
    m_perPage = CandidatesPerPage(m_settings);
    m_pageCount = 1;
    SaveAutoAdjust();
    if (!HoldsUnsavedCharOrder()) {
        LoadCharOrderDict();
    }
    MergeKeptCharOrder();
    BuildKeyNeighbourTable();
    LoadOneKeyFile(folder);
    // Only the stroke filter reads the stroke table: it is loaded on its first use.
    m_pendingStrokeFolder = folder;
    LoadDependMap();
    if (forecast.valid()) {
        AdoptForecastData(forecast.get());
    } else {
        FollowForecastSetting();
    }
    FreeForecastTrees();
    LoadPhraseTables(phraseSet);
    IndexUnlistedPhrases();
    MergeKeptLearning();
    FillCodeTable(m_codeTable);
    if (!HoldsUnsavedPhrases()) {
        m_pyIndexDirty = 0;
        m_phraseDirty = 0;
        m_dictChangeTime = 0;
    }
    SelectSeparatorSet(m_settings);
    m_vmodeWordsPending = true;
    ReleaseCheckedPhraseFiles();
    m_settings[ImeIndex::EngineLoaded] = 1;
}

void CChnChars::LoadPhraseTables(PhraseSetLoad& pending) {
    if (HoldsUnsavedPhrases()) {
        return;  // newer than the files (the first-letter index too): kept for the next save
    }
    // A refusal now may come from another server replacing the files one after the other:
    // only the second reading, with its saves kept out, tells.
    LoadReport().SetQuiet(true);
    const bool loaded = FinishPhraseSetLoad(pending);
    LoadReport().SetQuiet(false);
    if (loaded) {
        return;
    }
    const SaveLockWait wait =
        OpenSaveLock() ? m_saveLock->Wait(kSaveLockWaitMs) : SaveLockWait::Failed;
    // A set that may be in the middle of a save is never set aside.
    const bool locked = wait == SaveLockWait::Acquired || wait == SaveLockWait::Abandoned;
    if (!LoadPhraseSet() && locked && HoldsSalvageablePhraseSet()) {
        SalvageUserPhrases();
    }
    if (locked) {
        m_saveLock->Release();
    }
}

bool CChnChars::LoadPhraseSet() {
    PhraseSetLoad pending;
    StartPhraseSetLoad(pending);
    return FinishPhraseSetLoad(pending);
}

// Only a set of the user's own, beside a shipped one, is set aside: a host that reads one
// folder for both (tools, tests) never has its files moved.
bool CChnChars::HoldsSalvageablePhraseSet() {
    return !IsSameFolder(m_host.DataFolder().GetString(), m_host.UserFolder().GetString());
}

void CChnChars::LoadOneKeyFile(const AString& folder) {
    for (AString& entry : m_oneKeyStrings) {
        entry.Empty();
    }
    const AString path = folder + kOneKeyFileName;
    NoteLoad(LoadOneKeyStrings(path.GetString(), m_oneKeyStrings), kOneKeyFileName,
             std::string(path.GetString()) + ": cannot be read (one-key input offers nothing)",
             DataFileNeed::Optional);
}

void CChnChars::FollowForecastSetting() {
    const bool wanted = m_settings[ImeIndex::useZiCiForecast] != 0;
    if (wanted && !IsForecastLoaded()) {
        LoadForecastData();
    } else if (!wanted && IsForecastLoaded()) {
        FreeForecastData();
    }
}

void CChnChars::Close() {
    CDictTop::Release();
    if (!m_learnedPhrase.IsEmpty()) {
        m_learnedPhrase += m_phraseTail;
        AddPhrase(m_learnedPhrase, m_learnedPhrase.GetByteLength(), kNewPhraseOffset);
        m_learnedPhrase.Empty();
    }
    m_isClosing = true;
    if (FlushNewPhrases() == 0) {
        SaveDictionaries(kSaveLockWaitMs);
    }
    // Links of unsaved phrases come back with them when the phrases kept aside are learned
    // again: only links left over after a complete save are lost.
    if (m_dependDirty != 0 && !m_dependFileRefused && !HoldsUnsavedPhrases()) {
        NoteLearnedFileSaveRefused(kLinksNotSavedText, m_toldLinksSaveRefused);
    }
    if (SaveAutoAdjust() == 0 && HoldsUnsavedCharOrder()) {
        KeepUnsavedCharOrder();
    }
    m_isClosing = false;
    if (HoldsUnsavedPhrases()) {
        KeepUnsavedLearning();
    }
    if (!HoldsUnsavedCharOrder()) {
        FreeCharKeyTables();
    }
    if (!HoldsUnsavedPhrases()) {
        FreePhraseTables();
    }
    FreeForecastData();
    FreeForecastTrees();
    m_settings[ImeIndex::EngineLoaded] = 0;
}

bool CChnChars::HoldsUnsavedPhrases() const {
    return m_pyIndexDirty != 0 || m_phraseDirty != 0;
}

bool CChnChars::HoldsUnsavedCharOrder() const {
    return m_charOrderDirty != 0;
}

void CChnChars::FreePhraseTables() {
    m_pyBuckets.reset();
    m_pyIndex.Free();
    m_pyIndexSize = 0;
    m_phraseData.Free();
    m_phraseSize = 0;
    m_initialsIndex.Free();
    m_initialsIndexSize = 0;
    m_initialsBuckets.reset();
}

void CChnChars::ReleaseCheckedPhraseFiles() {
    m_phraseData.ReleaseUneditedMapping();
    m_pyIndex.ReleaseUneditedMapping();
    m_initialsIndex.ReleaseUneditedMapping();
}

void CChnChars::FreeCharKeyTables() {
    m_charList.Free();
    m_charListSize = 0;
    m_pyKeyBuckets.reset();
    m_pyKeys.Free();
}

int CChnChars::ReloadCharData(int withPhrases) {
    if (!IsLoaded()) {
        return 1;  // closed: the next LoadDictionaries loads everything
    }
    if (withPhrases) {
        ReloadWordBase();
        return 1;
    }
    if (HoldsUnsavedPhrases()) {
        if (FlushNewPhrases() == 0) {
            SaveDictionaries(kSaveLockWaitMs);
        }
        if (HoldsUnsavedPhrases()) {
            return 1;  // the index in memory is the only copy of what was learned
        }
    }
    m_pyBuckets.reset();
    m_pyIndex.Free();
    m_pyIndexSize = 0;
    if (IsWesternMode()) {
        return 1;
    }
    if (FlushNewPhrases() == 0) {
        SaveDictionaries(kSaveLockWaitMs);
    }
    LoadFile(1);
    return 1;
}

// Another word base was put in place of the files. Everything that points into the phrase
// texts is replaced at once: both indexes (a first-letter index kept from the old texts
// would offer wrong phrases, and the next save would write it beside the new files), the
// word links (they hold phrase offsets) and the lookups found in the old tables. The texts
// are loaded in Western mode too, so that nothing stays absent until a restart; the pinyin
// index follows when Chinese mode returns.
bool CChnChars::ReloadWordBase() {
    // What was learned into the old base is in its files (or in the backup kept of it).
    m_newPhrases.RemoveAll();
    m_unsavedPhrases.clear();
    m_learnedPhrase.Empty();
    m_pyIndexDirty = 0;
    m_phraseDirty = 0;
    m_dictChangeTime = 0;
    m_dependDirty = 0;
    m_lastChoice = MakeCandidateRecord(CAND_NONE);
    m_candidates.RemoveAll();
    m_secondList.RemoveAll();
    m_selList.RemoveAll();
    m_selRecord = MakeCandidateRecord(CAND_NONE);
    const bool loaded = LoadPhraseSet();
    IndexUnlistedPhrases();
    LoadDependMap();
    ReleaseCheckedPhraseFiles();
    return loaded;
}

void CChnChars::OnInputModeSwitched(int reload, int quiet) {
    if (!quiet) {
        ResetInput(1, 0, 0);
    }
    if (reload == 0 || (!IsWesternMode() && m_pyIndex.IsEmpty())) {
        ReloadCharData(0);
    }
    m_lastChoice.kind = CAND_NONE;
    m_lastChoice.fromForecast = 0;
    m_perPage = CandidatesPerPage(m_settings);
    m_pageCount = 1;
}

void CChnChars::UpdateForecastLoad() {
    FollowForecastSetting();
}
