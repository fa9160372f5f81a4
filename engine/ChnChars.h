// CChnChars: the conversion engine. One instance lives in the server; it is built with its
// host (the window side and the system) and the input options it reads. Its members are
// grouped by the concern that owns them; each concern defines its members in its own file.
#pragma once

#include <cstdint>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "AString.h"
#include "AStringArray.h"
#include "CandidatePaneTexts.h"
#include "CandidateRecord.h"
#include "CharInfoText.h"
#include "CharOrderMerge.h"
#include "CodeTable.h"
#include "DataFileBuffer.h"
#include "DependMapFile.h"
#include "DictTop.h"
#include "EngineHost.h"
#include "ExactPhraseCache.h"
#include "ForecastCapture.h"
#include "ForecastLoad.h"
#include "ForecastProgress.h"
#include "IndexKeyEntries.h"
#include "ItemChange.h"
#include "KeptCharChoices.h"
#include "KeyBlocks.h"
#include "KeyLetterSignature.h"
#include "KeyPos.h"
#include "OneKeyStrings.h"
#include "PhraseFileLoads.h"
#include "PhraseOffsetMap.h"
#include "PhraseText.h"
#include "PhraseTextFinder.h"
#include "PinyinBuffer.h"
#include "PrefixScoreRows.h"
#include "PrefixSlots.h"
#include "RankedMerge.h"
#include "RebuildTips.h"
#include "SaveLock.h"
#include "SearchWork.h"
#include "SegmentItem.h"
#include "StrokeData.h"
#include "SyllableCharsCache.h"
#include "TypoKeyPlans.h"
#include "TypoSearchCache.h"
#include "TypoSearchWork.h"
#include "VModeWordTable.h"

struct ImeSettings;
struct DictFileSave;

// Taken just before an Esc goes to the key processing, which may clear both: whether no keys
// were typed and whether the status pane was on screen.
struct EscRecord {
    int keysEmpty = 0;
    int statusVisible = 0;
};

// Candidates per page: the setting, held within what the panes can show.
constexpr int kMinCandidatesPerPage = 2;
constexpr int kMaxCandidatesPerPage = 10;
int CandidatesPerPage(const ImeSettings& settings);

// How long a save waits for the save lock when the engine closes or reloads.
constexpr int kSaveLockWaitMs = 7000;

class CChnChars : public CDictTop {
  public:
    CChnChars(EngineHost& host, ImeSettings& settings);
    ~CChnChars() override;

    // ---- lifecycle (EngineLifecycle.cpp) ----
    // Prepares for loading; nothing while the engine is loaded.
    void Init() override;
    // Loads every dictionary and table in order and marks the engine loaded. A file that
    // cannot be read leaves its data empty; loading goes on.
    void LoadDictionaries();
    // Saves what was learned and frees the loaded data; marks the engine not loaded. May run
    // again (end of the logon, then exit). Data whose save failed is kept for the next save.
    void Close();
    // The base's release slot closes the whole engine.
    void Release() override { Close(); }
    // Frees the pinyin index and loads it again; with withPhrases the whole word base is
    // taken from the files: texts, both indexes and the word links.
    int ReloadCharData(int withPhrases);
    // The engine side of a switch between Chinese and Western mode.
    void OnInputModeSwitched(int reload, int quiet);
    // Loads or frees the forecast data after the forecast setting changed.
    void UpdateForecastLoad();
    bool IsLoaded() const;
    // True while learned phrases are only in memory (their save has not succeeded yet).
    bool HoldsUnsavedPhrases() const;
    // The GBK text with its characters in their traditional forms where they have one, as
    // traditional output commits and shows it (the process-wide converter of CDictTop).
    static AString TraditionalText(const AString& text);
    // True when any part of the dictionary loaded: a folder without any (a server started
    // outside an installation) has nothing to report to the user.
    bool HoldsAnyDictionary() const;

    // ---- texts of characters and candidates (CandidateText.cpp) ----
    // Every pinyin reading of the two-byte GBK character, short forms of iao/uag included.
    virtual int GetPinyinsOfChar(const char* gbkChar, AStringArray& out);
    int GetZiReadings(const char* gbkChar, AStringArray& out) override {
        return GetPinyinsOfChar(gbkChar, out);
    }
    void BuildCandidateText(const CandidateRecord& record, AString& out) const;

    // ---- conversion and candidate search (CandidateSearch.cpp) ----
    // Converts typed keys (at most the first 46) into ranked candidates; true when the search
    // is complete and found something. The pointer is passed on and not consulted.
    bool Convert(PinyinBuffer buffer, CandidateArray& out, int beep, void* unused, int noSpecial);
    bool SearchCandidates(PinyinBuffer buffer, CandidateArray& out, void* unused, int noSpecial);
    // The lookup of the candidate rebuild: the key string as typed (apostrophes between
    // syllables, ShuangPin when that is on) through every fuzzy variant into out.
    bool LookupCandidates(const AString& typedKeys, CandidateArray& out);
    // The two halves of it: the keys trimmed of outer apostrophes and ShuangPin expanded,
    // then looked up (the apostrophes between syllables counted and taken out).
    void PrepareLookupKeys(AString& keys) const;
    bool LookupPreparedKeys(AString keys, CandidateArray& out);
    // Removes the apostrophes at the start and at the end of a key string.
    static void TrimApostrophes(AString& keys);

    // ---- longest-prefix search (PrefixSearch.cpp) ----
    // Fills the prefix tables of the phrase index (or of the syllable table); true when the
    // result table holds a group. limit: candidates after which no group is taken (<= 0 none).
    // taken: the texts offered before, which no group offers again; the texts of every group
    // built join them (the search's own set and the one shared by every source, held as one).
    bool SearchPrefixMatches(const PinyinBuffer& buffer, bool phraseIndex,
                             CandidateTextSet& taken, int limit);
    const PrefixSearchTables* PrefixTables(int tableKind) const;
    // The entries of the pinyin index key at that offset; false when no key block lies there.
    // position, when given, is the key's place in the key starts, which tell where its block
    // ends without reading it.
    static bool EntriesOfIndexKey(const KeyBlockSpan& span,
                                  const KeyStarts& starts,
                                  size_t keyOffset,
                                  const size_t* position,
                                  IndexKeyEntries& key);
    // Adds to a group the phrases of an index key that no earlier group or source offered.
    void AddPhraseMembers(const PinyinBuffer& buffer,
                          const IndexKeyEntries& key,
                          CandidateTextSet& taken,
                          std::vector<PrefixGroupMember>& members);
    // The contents of the pinyin index and the phrase texts that what is kept was read from.
    TypoSearchData IndexDataRead() const;

    // ---- typo-tolerant phrase search (TypoPhraseSearch.cpp) ----
    // Appends phrases whose key lies a few keyboard slips from the typed keys; returns how many.
    int SearchPhraseIndex(const PinyinBuffer& buffer, CandidateArray& out, CandidateTextSet& taken);
    // Drops what the searches keep from one lookup to the next for the keystrokes of one
    // input: the typo search's finds, the exact-key phrases of the backward walk, and the
    // prefix search's kept distance rows. A lookup of one key, the first of an input, does it.
    // The syllables' character lists stay: a few hundred syllables make every input, and
    // each list keeps what its characters' readings answered.
    void ForgetKeptSearches() {
        m_typoSearchCache.Clear();
        m_exactPhraseCache.Clear();
        m_prefixScoreRows.Clear();
    }
    // Every phrase the typo search finds for the keys, in index order, before any is taken.
    std::vector<TypoMatch> FindTypoMatches(const PinyinBuffer& buffer);

    // ---- special inputs, exact keys, punctuation, hints (ExactKeysAndPunctuation.cpp) ----
    // mode: 0 characters and phrases, 1 characters only, 2 phrases only. taken may be null.
    bool LookupSpecialInput(PinyinBuffer buffer, CandidateArray& out, int mode,
                            CandidateTextSet* taken);
    // tableMode: 0 syllable characters, 1 phrase keys, 2 first letters, 3 first letters of
    // longer phrases. taken may be null.
    bool LookupExactKey(PinyinBuffer buffer, CandidateArray& out, int tableMode,
                        CandidateTextSet* taken);
    // The phrases LookupExactKey finds in a phrase table (tableMode 1 to 3) before any is
    // taken, in index order, with the key their records carry: read without making records,
    // for the searches that take few of them. false when there are none.
    bool ReadExactKeyPhrases(const PinyinBuffer& buffer, int tableMode, ExactKeyPhrases& found);
    // The keys as an exact lookup of that table searches them; empty when it finds nothing.
    std::string ExactLookupKeys(const PinyinBuffer& buffer, int tableMode);
    bool PromptInputError(AString keys, AString& tip);
    // The GBK code (low byte the lead byte) of the full-width mark of an ASCII key, or 0.
    // chineseMarks < 0: the setting "UseChnPunctMark". The quote keys alternate.
    uint16_t ToFullWidthPunct(char c, int chineseMarks);

    // ---- fuzzy spelling variants (FuzzySpelling.cpp) ----
    // list := the first length letters of keys (negative: up to the NUL), then their
    // variants by the eight pair settings, at most kMaxFuzzyVariants entries in all. Stores
    // the shape class of the keys in the settings (KeyShapeClass) for the search. Returns
    // false when the list stopped at the bound.
    bool ExpandFuzzySpellings(const char* keys, int length, AStringArray& list);
    // Appends the variants of text that change it at position or later, with the shape
    // class the settings hold; text is taken as the whole key string.
    void ExpandFuzzySpellingsFrom(const AString& text,
                                  int position,
                                  int length,
                                  AStringArray& list);

    // ---- candidate rebuild (CandidateRebuild.cpp, CandidateLine.cpp, RebuildTips.cpp) ----
    // Turns m_keys into m_candidates, the candidate line and the pane texts, picks a tip and
    // lays the panes out. paging: only the page changed (no lookup); continuing: a segment
    // was just converted and the input goes on (the selection is not finished).
    void RebuildCandidates(int paging, int continuing);
    // Candidates per page for a key string: ten for v-mode and wildcard input.
    int CandidatePageSize(const AString& keys) const;

    // ---- key dispatch and key processing ----
    // Every key message of the window side. kind: 1 Alt released, 2 key down with Alt, 3 key
    // down, 4 key up; data: the key message's data word; test: only asks whether the symbol
    // pane would take the key. 1 when the key was used, 0 when it goes on to the application.
    // Every key message; a key that runs out of memory drops the typed keys and is passed on.
    int ProcessKeyEvent(int kind, int vk, intptr_t data, int test);
    // The item change the text service's preserved keys ask for (Alt+I forwards, Alt+Shift+I
    // in reverse, with either Alt; the bar's command ID_ALT_MINUS_KEY). The framework took
    // that key from the application, so the rule that leaves left-Alt chords to the
    // application does not apply. The direction comes with the request: the keyboard may have
    // changed by the time the bar serves it. 1 when used.
    int ChangeItemOnRequest(bool reverse);
    // Records whether the keys were empty and the status pane visible before an Esc.
    int TrackPaneVisibility(int unused);
    // A typing or editing key: 1 used (the window side eats it), 0 passed on.
    int ProcessKey(int vk, FocusWindow focus, int keyFlags);
    // The ASCII character of a virtual key (lower: unshifted letters), 0 for none.
    int VirtualKeyToChar(int vk, int lower, int scan);
    // Emits one two-byte character and clears the input; returns 1.
    int CommitCharAndReset(FocusWindow focus, unsigned short gbkChar);
    // Told when the input mode changes; nothing in the engine depends on it.
    int OnInputModeChange(int mode, int previous, int spare);

    // ---- selection, commit and emission (Selection.cpp, CommitChoice.cpp, EmitText.cpp,
    // CommitTypedKeys.cpp, ItemChange.cpp) ----
    // Clears the typed keys and the panes; finishSegments also drops the segments and
    // finishes the input (not while an Alt pick emits).
    void ResetInput(int finishSegments, int keepStatus, int keepForecast);
    // Makes record the text of the current segment and either goes on with the pending keys
    // or emits the joined segments (with extra appended). partialStarted is not used.
    void CommitChoice(const CandidateRecord* record, int partialStarted, FocusWindow focus,
                      int finishNow, const AString* extra, int remember);
    // Learns the phrase of a finished multi-segment input, promotes what was chosen, and
    // forgets the stored selection.
    void FinishInput();
    int SetCandidateList(int index, FocusWindow focus, const CandidateArray& list);
    int IsSelectionFor(FocusWindow focus) const;
    // The whole typed key string of the composition.
    void GetConvertedText(AString& out) const;
    int GetPendingKeys(AString& out) const;
    int GetConvertedPrefix(AString& out) const;
    // The single exit of committed text: the exchange file's "Emit" and "str".
    void EmitText(FocusWindow focus, const char* text, int length, int traditional,
                  int spare = 0, int noTraditional = 0);
    void CommitRecord(FocusWindow focus, const CandidateRecord& record);
    // Emits the typed keys as they stand, or as one toned syllable; 0 when onlyToned and
    // the keys are no toned syllable.
    int CommitTypedKeys(FocusWindow focus, AString keys, int onlyToned);
    void CommitAsTyped();
    void RepeatLastChoice(FocusWindow focus);
    int TurnPage(int back);
    void EndComposition();
    // Offers another item of the stored selection in text; returns the characters of the
    // text committed before, which the caller deletes, or 0 when nothing changes.
    int ChangeSelectedItem(AString& text, int reverse);

    // ---- insert point and segment editing (CaretMoves.cpp, SegmentEditing.cpp,
    // SyllableTests.cpp) ----
    // Nonzero when the keys are one syllable or, with phrases, a key the dictionary knows;
    // whole (may be null) is set when the match covers the whole keys.
    int IsKeyConvertible(const char* keys, int length, int phrases, int* whole);
    // The longest convertible prefix (1 at least for keys that are not empty); whole: the
    // whole keys may be it. found (may be null): whether any convertible prefix was seen.
    int16_t MatchLongestPrefix(const char* keys, int length, int phrases, int whole, int* found);
    int CanSplitKeys(const char* keys, int length, int phrases);
    // One pinyin word forward or back (split: a split inside a long word is tried); 1 moved.
    int MoveCaretByWord(const char* keys, int length, int16_t* caret, int forward, int split);
    // Moves the insert point for a navigation key or deletes with Delete: 1 moved or deleted,
    // 0 nothing changed, -1 a backward key that could not move, -100 the same for Home.
    int ShowCaretHint(int vk);
    // Opens segment editing on the keys: for the first keyCount letters of a partial
    // choice, or (keyCount 0) for the whole keys or their first word.
    int ReopenSegment(int keyCount, int noRebuild, int wholeKeys);
    // Cuts the match window at the insert point; the keys right of it wait.
    int CommitLeftOfCaret();
    // Widens the match window from the waiting keys (PgDn/Down a word, End all, Right one).
    int HandleQuoteKey(int vk);
    void SnapshotKeyString();
    void StripTrailingWildcard(int clearLone);
    // ---- phrase learning, frequency promotion and saving (PhraseLearning.cpp,
    //      FrequencyPromotion.cpp, DictSaving.cpp) ----
    // Files a phrase under every key it can be typed with. offset -1: a new phrase, its text
    // is appended (-1 when the dictionary holds it already); offset >= 0: the text already
    // sits there and only its missing index entries are made. length <= 0: measured.
    // 1 when learned, 0 when not (one character, no readings, no room, no index).
    // The offset that tells AddPhrase its text is a new phrase, not stored yet.
    static constexpr int kNewPhraseOffset = -1;
    int AddPhrase(const char* text, int length, int offset);
    // The keys of a phrase for the pinyin index and for the first-letter index; true when
    // there is a pinyin key.
    bool BuildPhraseKeys(const char* text, AStringArray& fullKeys, AStringArray& initialKeys);
    // Moves a chosen phrase candidate up under its key: which 0 the pinyin index, 1 the
    // first-letter index. 1 when the index changed.
    int PromotePhrase(const CandidateRecord& record, int which);
    // Moves a chosen character candidate up in the group of the syllable it was found under.
    // 1 when the order changed.
    int PromoteChar(const CandidateRecord& record);
    // Files the phrases learned since the last flush again (after the pinyin index was read
    // back from disk) and saves; 1 when there were any (then it saved: a caller does not
    // save again).
    int FlushNewPhrases();
    // Writes the changed dictionary files, replacing them under the save lock (waiting at
    // most milliseconds for it). 1 after a complete save; 0 or -1 when nothing was saved or
    // a step failed: what is not saved stays marked for the next save.
    int SaveDictionaries(int milliseconds);
    // Opens the save lock once; false (traced) when it cannot be had.
    bool OpenSaveLock();
    // At start-up: finishes or undoes saves that a crash cut off, removes stale temporary
    // files (SaveRecovery.cpp).
    void RecoverInterruptedSaves();
    // Keeps the phrases learned since the last complete save in a side file (the save failed
    // at the end of the run), and merges such a file into the loaded dictionary.
    void KeepUnsavedLearning();
    void MergeKeptLearning();
    std::string KeptLearningPath();
    // The same for the choices of the learned character order since its last save
    // (KeptCharOrder.cpp): kept when the end of a run cannot save the order (or another
    // list takes its place), made again on the loaded learned order at the next start.
    void KeepUnsavedCharOrder();
    void MergeKeptCharOrder();
    std::string KeptCharOrderPath();

    EngineHost& Host() { return m_host; }
    ImeSettings& Settings() { return m_settings; }

    // ---- 1. phrase dictionary and character keys ----
    DataFileBuffer m_pyIndex;
    int m_pyIndexDirty = 0;
    DataFileBuffer m_phraseData;
    int m_phraseDirty = 0;
    int64_t m_dictChangeTime = 0;
    AString m_phrasePath;
    AString m_pyIndexPath;
    uint16_t m_pyIndexWidth = 3;
    int m_phraseSize = 0;
    int m_pyIndexSize = 0;
    std::unique_ptr<BucketTable> m_pyKeyBuckets;
    std::unique_ptr<BucketTable> m_pyBuckets;
    AString m_initialsIndexPath;
    int m_initialsIndexSize = 0;
    DataFileBuffer m_initialsIndex;
    std::unique_ptr<BucketTable> m_initialsBuckets;
    int m_buildingKeys = 0;
    DataFileBuffer m_pyKeys;
    DataFileBuffer m_charList;
    int m_charRecordWidth = 2;
    AString m_fixedOrderPath;
    AString m_adjustedOrderPath;
    AString m_autoOrderPath;
    AString m_pyKeysPath;
    int m_charListSize = 0;
    int m_charOrderDirty = 0;
    std::unique_ptr<SaveLock> m_saveLock;  // opened by the first save, kept from then on
    std::vector<std::string> m_unsavedPhrases;  // learned since the last complete save
    // The phrase texts as this process last loaded or saved them in the folder.
    FileStamp m_phraseTextOnDisk;
    // The three phrase files as they were when this process last loaded, merged or saved
    // them: while all three still are, no other process saved since, and a save need not
    // read them to find that out (SharedFolderMerge.cpp).
    FileIdentity m_phraseTextSeen;
    FileIdentity m_pyIndexSeen;
    FileIdentity m_initialsIndexSeen;
    // What this process last loaded or saved of the other learned files, so that a save
    // can tell and merge what another process saved since (SharedFolderMerge.cpp).
    FileStamp m_pyIndexOnDisk;
    FileStamp m_initialsIndexOnDisk;
    FileStamp m_depend1OnDisk;
    FileStamp m_depend2OnDisk;
    std::vector<uint8_t> m_charOrderOnDisk;  // "flatAuto.dic" as last loaded or saved
    // The key blocks changed since the indexes were last in step with the folder: each as it
    // was then and what was done to it since, keyed by index (0 pinyin, 1 first letters) and
    // key; done again on what another process saved when a save merges (SharedFolderMerge.cpp).
    std::map<std::pair<int, std::string>, RankedListEdits> m_blockEditsSinceSaved;
    // The choices made in each group of the learned character order since it was last in
    // step with the folder, keyed by the group's first character number.
    CharGroupRaises m_charRaisesSinceSaved;
    // The choices of "flatAuto.keep" are in m_charList: a save of the list removes the file.
    bool m_keptCharOrderInList = false;
    // An interrupted save that the start could not finish (another program held a file): its
    // record and new files stay, and this run's first save finishes it before it takes in
    // what is on disk, rather than write its own set over it.
    bool m_saveSetPending = false;
    bool m_isClosing = false;
    // The character order is about to be loaded afresh: a refused save is told by the load.
    bool m_charOrderChanging = false;
    bool m_toldSaveRefused = false;
    bool m_toldLearningRefused = false;
    bool m_toldLinksSaveRefused = false;
    bool m_toldOrderSaveRefused = false;

    // ---- 2. one-key strings ----
    OneKeyStrings m_oneKeyStrings;

    // ---- 3-12. typed keys, candidates and tips ----
    AString m_keys;       // the typed keys of the current input
    int16_t m_caret = 0;  // insert point in m_keys
    // A letter was refused at the key limit: the last segment may stand for a syllable the
    // person typed only in part, and is not learned.
    bool m_keysCutAtLimit = false;
    AString m_keysSnapshot;
    int64_t m_snapshotTime = 0;  // seconds since 1970
    CandidateRecord m_lastChoice = MakeCandidateRecord(CAND_NONE);
    AString m_candidateLine;
    int m_perPage = kMaxCandidatesPerPage;
    int m_pageCount = 1;
    AString m_specialText;
    AStringArray m_vmodeTexts;
    CodeTable m_codeTable;

    // ---- 13. stroke table, character readings and tones (CharReadingQueries.cpp) ----
    static constexpr int kStrokeMapNodesPerBlock = 64;  // about 400 syllables
    StrokeMap m_strokeMap{kStrokeMapNodesPerBlock};
    // The folder whose stroke table LoadDictionaries left to the first stroke filter; empty
    // once it is loaded.
    AString m_pendingStrokeFolder;
    using CDictTop::GetCharReadings;
    using CDictTop::HasReadingStartingWith;
    // The character's readings (from "ch2py.bin" first while phrase keys are built); expand
    // adds each shorthand's expansion after it, shorten the short form (xio, gug) before it.
    int GetCharReadings(GbkPairKey character, AStringArray& out, int expand, int shorten);
    bool HasReadingStartingWith(const char* character, char letter);
    // The stroke class 0-4 of a key under the ShuangPin settings, or -1.
    int StrokeKeyToClass(char key) const;
    // 1 when the character's strokes begin with the keys, 0 when not, -1 when undecidable.
    int MatchStrokePrefix(const AString& syllable, const char* character, const char* strokeKeys);

    // ---- candidate filters (CandidateFilters.cpp) ----
    // Each keeps the order of what stays and never empties the array: 0 when every
    // candidate failed (the array then stays, less what a shorter stroke retry removed).
    int FilterCandidates(CandidateArray& cands, AString key, char tone);
    int FilterCandidatesByStrokes(CandidateArray& cands, AString key, const char* strokeKeys);
    // Drops characters without a traditional form; false, with nothing dropped, when none has one.
    bool AdjustForTraditional(CandidateArray& cands, AString key);

    // ---- 14. conversion work state and search tables (candidate search) ----
    int m_shapeClass = 4;    // of the whole key string being searched
    int m_specialCount = 0;  // candidates of the special, exact and abbreviation lookups
    int m_isLongPhrase = 0;  // 4 keys found a phrase of 4+ characters: prefixes must cover all
    int m_isTypoOnly = 0;    // nothing but typo-tolerant phrases was found
    int m_searchState = 0;   // 3 when the search is complete
    int m_moreResults = 0;   // prefix groups the rebuild may ask for when not complete
    int m_bestPrefix = 0;
    int m_bestScore = kNoPrefixScore;
    int m_isCodeTableOn = 0;
    int m_foundCharsAndPhrases = 0;
    std::unique_ptr<PrefixSearchTables> m_prefixTables[2];  // syllable table, phrase index
    CandidateTextSet m_searchTexts;  // the texts one search took; its storage kept across searches
    CandidateTextSet m_variantTexts;  // the texts the fuzzy variants of one lookup gave, likewise
    // While the fuzzy variants of one lookup are converted: the syllable lists an earlier
    // variant gave whole, each character of which is among m_variantTexts. A later variant's
    // last passes, which would only append them again as repeats that the variants' merge
    // drops, leave them out; held, so that no other list can take a freed list's address.
    std::vector<std::shared_ptr<SyllableChars>> m_listsGivenWhole;
    bool m_isConvertingVariants = false;
    // Where each key of the pinyin index starts, for binary search (PinyinKeyStarts.cpp).
    KeyStarts m_pyKeyStarts;
    uint64_t m_pyKeyStartsGeneration = 0;  // of the index they were listed from
    KeySignatureCache m_pyKeySignatures;  // LetterSignature of each listed key, on first use
    KeyRunBounds m_pyKeyRunBounds;  // the prefix search's binary searches in those starts
    PrefixSlotFill m_prefixSlotFill{0, false, false};  // the prefix search's slots, refilled
    TypoKeyPlans m_typoKeyPlans;    // where the typo search's keys lie in those starts
    TypoSearchWork m_typoSearchWork;  // the typo search's room, kept across searches
    // Where each key of the first-letter index starts, for learning (PinyinKeyStarts.cpp).
    KeyStarts m_initialsKeyStarts;
    uint64_t m_initialsKeyStartsGeneration = 0;
    // The phrase texts by text, for learning's test whether a phrase is known.
    PhraseTextFinder m_phraseFinder;
    TypoSearchCache m_typoSearchCache;  // the typo search's finds, kept across lookups
    SyllableCharsCache m_syllableCharsCache;  // the walk's syllable lists, kept likewise
    PrefixScoreRows m_prefixScoreRows;        // the prefix search's scores' last matrix rows
    ExactPhraseCache m_exactPhraseCache;      // the walk's phrases of exact first keys
    ExactKeyPhrases m_abbreviationPhrases;    // the abbreviations' last lookup, its room kept
    // Each character's readings with shorthands expanded, as CharMayReadAs compares them: one
    // entry per character asked about, dropped when the character readings load again.
    std::unordered_map<uint16_t, std::vector<AString>> m_normalizedReadings;
    uint64_t m_normalizedReadingsLoads = 0;  // ZiReadingsLoads when they were listed

    // ---- 15-21. candidate rebuild ----
    int m_keysOffset = 0;
    AString m_tip;
    int m_tipLifetime = 0;  // 0 no expiry, negative never expires, positive seconds
    int64_t m_tipTime = 0;
    int m_lookupFound = 0;
    AStringArray m_fuzzyVariants;
    CandidateArray m_candidates;
    // The wildcard pinyin list of the candidate search goes here.
    int m_useSecondList = 0;     // the selection takes the search's second list
    CandidateArray m_secondList;  // the search's second list (its state 2)
    int m_itemsOnPage = 0;
    int m_separatorCount = 0;
    RebuildTipCounters m_tipCounters;

    // ---- 22. selection ----
    int m_selState = -1;
    int m_selIndex = -1;
    FocusWindow m_selFocus = 0;
    int m_pickBusy = 0;
    // Counts the texts EmitText wrote to the exchange file, so a chord can tell it emitted.
    uint32_t m_emitCount = 0;
    CandidateArray m_selList;
    CandidateRecord m_selRecord = MakeCandidateRecord(CAND_NONE);
    ItemChangeMemory m_itemChangeMemory;
    int m_rememberedTipCount = 0;  // "New Ci remembered." tips shown

    // ---- 23. segments ----
    int m_segmentMode = 0;
    int m_curSegment = 0;
    AString m_pendingKeys;
    SegmentArray m_segments;
    int m_enterAsIs = 0;
    AString m_learnedPhrase;
    AString m_phraseTail;
    int m_caretDirection = 0;  // of the last insert-point key: -1 back, 1 forward
    int m_caretTurns = 0;      // direction changes since the segment editing began
    KeyPosArray m_newPhrases;  // learned since the last flush

    // ---- 24. key history of the key dispatcher ----
    int m_keyFlags = 0;
    int m_lastKey = 0;
    int m_prevKey = 0;
    int m_digitGuard = 0;
    int m_leftAltState = 0;
    int m_loneAlt = 0;
    // The client window that had the focus when the window side handed over the last key
    // message; choices are kept for it, and the Alt chords act on a choice only there.
    FocusWindow m_clientFocus = 0;
    EscRecord m_escRecord;
    int m_wordPageHint = 0;  // the special lookup appended words: say how to page to them

    // ---- 25-27. u-mode, quotes, page ----
    int m_uMode[2] = {0, 0};  // numerals active, capital numerals
    int m_doubleQuoteFlag = 1;
    int m_singleQuoteFlag = 1;
    int m_page = 0;
    // Switches u-mode (not in Western mode) and shows its tip; returns 1. (DigitMode.cpp)
    int ToggleDigitMode();

    // ---- 28. v-mode key lists and words (VModeWords.cpp) ----
    VModeWordTable m_vmodeWords;  // the lines of "vmodewords.dic" and their four key lists
    // Set by LoadDictionaries: the words load at the first v-mode lookup, which few sessions
    // make (the file names nothing in the start-up message, so nothing shown changes).
    bool m_vmodeWordsPending = false;
    void EnsureVModeWords();

    // ---- 29. word forecast and word-dependency maps ----
    // Word forecast at run time (ForecastContext.cpp, ForecastTip.cpp, ForecastChoice.cpp):
    // Adds committed text to the forecast context (length <= 0: measured); leading
    // backspaces (0x08) take characters off its end. Called by the commit for every text
    // and by the key processor for Backspace and Enter while nothing is typed.
    void AddForecastContext(const char* text, int length);
    // Matches the end of the context and shows the forecast; 1 when one is shown. text: the
    // text just committed (already added to the context), or null after a key that passed.
    int ShowForecastTip(const char* text);
    // Hides the forecast; with keepContext 0 also forgets the context and the rule in progress.
    void ClearForecast(int keepContext);
    // Commits forecast item index (past the last: the last); 1 when an item was emitted.
    int ChooseForecast(FocusWindow client, int index);
    // Rule matching (ForecastApply.cpp, ForecastContinuation.cpp): 1 when a rule of the
    // first-character index matched text[position..end) and made m_forecastItems.
    int ForecastFromBuffer(const char* text, int position, int end);
    // 1 when the rule matched text[start..end) and made items; continuation 1 matches the
    // following part of the rule in progress against the newly committed stretch.
    int ApplyForecastRule(const char* text, int start, int end, AStringArray& items,
                          int section, int rule, int continuation);
    // The sayings of a category (0 two-part sayings, 2 sayings, 3 poems) that hold text
    // (empty: all) added to results; returns how many (ForecastCategories.cpp). With `clause`
    // an entry is listed as the stretch between punctuation marks that holds the text (the
    // matched line of a poem) rather than whole.
    int FindInForecastCategory(const AString& text, AStringArray& results, int category,
                               int clause = 0);
    // The information text of a character for the find-by-parts dialog; the definitions are
    // loaded on first use (CharInfoText.cpp).
    CharInfoText BuildCharInfoText(const AString& character);
    // The common character set a character belongs to, as an English interface text.
    const char* CommonSetOf(const AString& character, uint16_t definitionFlags);
    // The full-width form (lead byte low, 0 = none) of an ASCII mark as the forecast sees it:
    // a quote as its opening mark, without turning the quote keys' alternation.
    uint16_t ForecastMarkOf(char c, int chineseMarks);

    int m_forecastShown = 0;
    AStringArray m_forecastItems;
    // The recent committed text, two-byte characters only (at most kForecastContextChars), and
    // the same less blank symbol slots as matched (at most kForecastTextChars).
    AString m_forecastContext;
    AString m_forecastText;
    int m_forecastMatchEnd = -1;   // byte position in m_forecastText where a match ended
    int m_forecastLastAdded = 0;   // bytes the last commit added to m_forecastText
    ForecastProgress m_forecastState;
    int m_forecastKeepRequest = 0;  // a failed continuation asks to keep the rule
    uint16_t m_forecastRuleFlags = 0;
    int m_choosingForecast = 0;
    // The items of the last choice when there were several, to change it afterwards (the
    // stored selection then says kSelectionForecast and holds the chosen index).
    AStringArray m_lastForecastItems;
    // The loaded "fccdic.bin" (null while the forecast is not loaded) and the capture slots
    // that matching fills and GetForecastResult reads.
    std::unique_ptr<ForecastData> m_forecast;
    CaptureSlots m_captures;
    AString m_forecastPath;
    // The forecast texts of a rule from part firstPart on, added to items (ForecastLoading.cpp).
    bool GetForecastResult(const ForecastRule* rule, int firstPart, AStringArray& items,
                           int section);
    AString m_depend1Path;
    AString m_depend2Path;
    CharDependMap m_dependByChar{kDependMapNodesPerBlock};
    PhraseDependMap m_dependByPhrase{kDependMapNodesPerBlock};
    int m_dependDirty = 0;  // the maps hold what the files do not (WordDependencies.cpp)
    // A map file that did not load and could not be set aside: never written over.
    bool m_dependFileRefused = false;
    // The word-dependency step of the candidate rebuild: moves the candidates that followed
    // the last choice (m_lastChoice) in learned phrases to the front of the first
    // m_specialCount candidates and marks them (fromForecast); returns how many moved. The
    // rebuild calls it with m_candidates right after the lookup, while m_keys holds the
    // lookup form of the keys, when m_keys has at least 2 characters, except with
    // candidateOrderChoice 1 or 2 while m_keys is one syllable.
    int ForecastFromCandidates(CandidateArray& candidates);

    // The candidate-order settings change in two steps around the new values: the automatic
    // order is saved under the old ones (SaveAutoAdjustBeforeChange), the order lists are
    // loaded for the new ones.
    int SaveAutoAdjust();
    // SaveAutoAdjust without telling of a refusal: the load that follows keeps the unsaved
    // choices aside and tells the user once where they are.
    int SaveAutoAdjustBeforeChange();
    bool LoadCharOrderDict();

  private:
    // ---- steps of the key dispatch (KeyDispatch.cpp, AltChords.cpp, ItemChangeKey.cpp) ----
    int DispatchKeyDown(int vk, intptr_t data, int test);
    // The steps of a key-down before the key history moves: 1 used, 0 passed, -1 go on.
    int DispatchKeyDownFirst(int vk, intptr_t data, int test);
    int HandleEnterKey(intptr_t data);
    // The steps after the key history moved: 1 used, 0 passed.
    int DispatchKeyDownRest(int vk, intptr_t data);
    bool IsRolledDigit(int vk);
    void KeepSelectingDigit(int vk);
    bool IsPassedUntouched(int vk);
    int DispatchKeyEvent(int kind, int vk, intptr_t data, int test);
    int DropInputWithoutMemory();
    int DispatchAltKeyDown(int vk, intptr_t data);
    int DispatchAltChord(int vk, intptr_t data);
    // Alt+I and Alt+'-': the item change, when there is a choice in this window to change.
    int ItemChangeChord(intptr_t data, bool reverse);
    // Alt+1..8 and Alt+Caps Lock: runs the key processing's Alt rule for the chord.
    int RunAltChordRule(int vk);
    bool HasAltRuleInput(int vk) const;
    int DispatchAltRelease(intptr_t data);
    int DispatchKeyUp(int vk);
    // Hands Enter to the key processing when more than two keys are typed, then tells how to
    // enter the keys as they stand; the key is used.
    int DiscardKeysWithTip(intptr_t data);
    // Steps the rows of single characters after a right-Alt press; 1 when it stepped.
    int StepCharacterRows();
    bool IsForecastWithItemsShown() const;
    bool ShowsCharacterRows();
    int ChangeItemByKey(bool reverse);
    int ChangeForecastItem(AString& text);
    void ChangeSegmentItem(const AString& text, int oldIndex);

    // ---- steps of loading, saving and closing (EngineLifecycle.cpp) ----
    void ResetInputState();
    void SetDataPaths(const AString& folder, const AString& userFolder);
    // Notes in the load report whether a data file loaded (its earlier problem is then
    // forgotten) or was refused, and why.
    bool NoteLoad(bool loaded, const char* fileName, const std::string& error, DataFileNeed need);
    // The phrase set being read: the texts at once, the pinyin index on a thread of its own
    // (none in Western mode), the first-letter index when it is finished. It stays where it
    // was made while the thread reads its texts.
    struct PhraseSetLoad {
        PhraseSetLoad() = default;
        PhraseSetLoad(const PhraseSetLoad&) = delete;
        PhraseSetLoad& operator=(const PhraseSetLoad&) = delete;

        PhraseTextLoad text;
        // Found once for the checks of both indexes (never when the record spares both).
        std::unique_ptr<PhraseStartsOnce> phraseStarts;
        // The check record made from these texts, if one is found.
        std::unique_ptr<PhraseCheckRecord> record;
        std::future<PhraseIndexLoad> pinyin;  // declared last: waited for before the texts go
    };
    // Frees the phrase tables and starts reading the set.
    void StartPhraseSetLoad(PhraseSetLoad& pending);
    // The record of the last full check of these texts, from the user's folder or else from
    // the shipped data's; null when neither has one that fits them, or when the host has no
    // folder of its own to write one into (the record only spares writing it again).
    // A record that names the texts by identity gives them their content stamp.
    std::unique_ptr<PhraseCheckRecord> FindPhraseCheckRecord(PhraseTextLoad& text);
    // Writes the record of a set loaded in full into the user's folder, when the host has one
    // of its own; a record that cannot be written only costs the next start a full load.
    void RecordPhraseChecks(const PhraseTextLoad& text,
                            const PhraseIndexLoad& pinyin,
                            const PhraseIndexLoad& initials);
    // Reads the first-letter index, waits for the pinyin index and takes the set over; false
    // when one of the files was refused or missing.
    bool FinishPhraseSetLoad(PhraseSetLoad& pending);
    bool AdoptPhraseText(PhraseTextLoad load);
    bool AdoptPinyinIndex(PhraseIndexLoad load);
    bool AdoptInitialsIndex(PhraseIndexLoad load);
    // Takes over the set started beside the other loading (none while unsaved phrases are
    // held), with the shipped set in place of a refused one.
    void LoadPhraseTables(PhraseSetLoad& pending);
    // Loads the three phrase files; false when one of them was refused or missing.
    bool LoadPhraseSet();
    bool ReloadWordBase();
    // A refused user copy of the phrase set is set aside and the shipped set copied in its
    // place and loaded; the learned phrases that can still be read from the refused texts are
    // learned into it and saved, and the user is told (PhraseSalvage.cpp). True when the
    // shipped set took its place.
    bool SalvageUserPhrases();
    bool HoldsSalvageablePhraseSet();
    // Learns the phrases the loaded texts lack; returns how many were learned.
    int LearnMissingPhrases(const std::vector<std::string>& phrases);
    // A line of a notice: a text of DataNotices.h looked up in the interface language and
    // formatted printf-style; and the notice of those lines told to the user.
    AString NoticeLine(const char* format, ...);
    void TellUser(std::initializer_list<AString> lines);
    // A save or a learning was refused: the user is told once per run (at the end of a run
    // KeepUnsavedLearning tells what became of the unsaved phrases instead).
    void NoteSaveRefused();
    void NoteLearningRefused(const char* why, const std::string& phrase);
    // A save of the word links or the character order was refused: told once per run, at
    // the end of a run as lost.
    void NoteLearnedFileSaveRefused(const char* what, bool& told);
    // Sets a refused file of the user's folder aside and tells the user where it lies, or
    // that it could not be set aside (then it must stay as it is); true when it was moved.
    bool SetAsideRefusedUserFile(const std::string& path,
                                 const char* setAsideText,
                                 const char* notSetAsideText);
    // Learns into the loaded set the phrases that another process saved into the folder
    // since this one loaded or last saved it (under the save lock, before a save writes the
    // set whole); returns how many were learned (SharedFolderMerge.cpp).
    int MergePhrasesSavedElsewhere(const PhraseTextLoad& theirs);
    // The texts in the folder cannot be read (removed or damaged by another program while
    // this process ran): what can still be read of them is learned, and the save writes the
    // whole set (SharedFolderMerge.cpp).
    void RewriteUnreadablePhraseText();
    // Under the save lock, before a save: takes in the phrases, promoted frequencies and
    // word links that another process saved into the folder since this one last loaded or
    // saved them (SharedFolderMerge.cpp).
    void MergeSavedElsewhere();
    bool PhraseFilesAsLastSeen() const;
    // Notes the identity of a dictionary file this save has just put in place.
    void NoteFileSaved(const std::string& realPath);
    void MergeFrequenciesSavedElsewhere(int which, const PhraseTextLoad& theirs);
    // Gives each key block of index `which` (0 pinyin, 1 first letters) that the other copy
    // `theirSpan` also holds the order and frequencies that copy learned (phrases matched
    // through `offsets`); true when a block changed.
    bool TakeInBlockOrders(int which, const KeyBlockSpan& theirSpan, const PhraseOffsetMap& offsets);
    // After a salvage: the frequencies of the set-aside indexes, as far as they read.
    void TakeInSetAsideFrequencies(const std::string& setAsideText,
                                   const std::vector<uint8_t>& damagedText);
    void MergeDependMapsSavedElsewhere(const PhraseTextLoad& theirs);
    // Notes a change of a key block (entries: its entries before it, null for a key not yet
    // in the index); the first change since the last save also keeps the block as it was.
    void NoteBlockEdit(int which,
                       std::string_view key,
                       const uint8_t* entries,
                       size_t count,
                       RankedEdit edit);
    // Notes the learning of the phrase at `offset` under the keys of index `which`, before
    // its entries are put in; the index's key starts list its keys (the learning planned
    // with them).
    void NoteLearnedEntries(int which, const std::vector<std::string>& keys, uint32_t offset);
    // Notes the indexes as in step with the folder (loaded or saved).
    void NoteIndexesOnDisk();
    // Under the save lock, before "flatAuto.dic" is written: takes in the learned order
    // another process saved since this one last loaded or saved it (SharedCharOrder.cpp).
    void MergeCharOrderSavedElsewhere();
    std::vector<KeptCharChoice> UnsavedCharChoices();
    // The order is saved with the kept choices in it: their file goes.
    void ForgetKeptCharOrder();
    void NoteCharOrderSaveRefused();
    void LoadOneKeyFile(const AString& folder);
    void FollowForecastSetting();
    void FreePhraseTables();
    // Hands back the memory of the mapped phrase files that the load checks read whole: the
    // searches then bring in only the parts they read.
    void ReleaseCheckedPhraseFiles();
    void FreeCharKeyTables();
    bool HoldsUnsavedCharOrder() const;
    bool IsWesternMode() const;

    // ---- steps of learning (PhraseLearning.cpp) ----
    // Notes the time of an unsaved change of the phrase dictionary (never 0: nothing).
    void MarkDictChanged();
    // Puts one staged file in its real file's place (under the save lock).
    bool ReplaceRealFile(const DictFileSave& save);
    // Puts the staged files in their real files' places, all or none (under the save lock);
    // which of them were replaced.
    std::vector<bool> ReplaceRealFiles(const std::vector<DictFileSave>& files);
    // The steps of a save under the save lock: stage, record and replace the changed files.
    int WriteDictionaryFiles();


    // Steps whose work other concerns supply (EngineSteps.cpp until they exist).
    bool LoadPhraseData();
    bool LoadFile(int buildBuckets);
    // Files again the phrases of the texts that the pinyin index lacks, so that they can be
    // found and learned; they stay marked for the next save.
    void IndexUnlistedPhrases();
    // What the pinyin index's load check found unlisted, while the index and the texts are
    // still the ones it looked at (a walk over the whole index is not made twice).
    struct UnlistedAtLoad {
        std::vector<uint32_t> offsets;
        uint64_t indexGeneration = 0;
        uint64_t indexEdits = 0;
        uint64_t textGeneration = 0;
        uint64_t textEdits = 0;
    };
    UnlistedAtLoad m_unlistedAtLoad;
    bool HoldsUnlistedAtLoad() const;
    bool LoadDependMap();
    bool IsForecastLoaded() const;
    bool LoadForecastData();
    // The forecast rules read on a thread of their own while the other dictionaries load,
    // when the forecast is on and not loaded yet (else nothing is started).
    std::future<ForecastLoad> StartForecastLoad();
    bool AdoptForecastData(ForecastLoad load);
    void FreeForecastData();
    void FreeForecastTrees();
    void ResetForecastState();
    // Steps of the forecast context (ForecastContext.cpp).
    void AppendForecastChar(uint8_t lead, uint8_t trail);
    void RemoveLastForecastChar();
    // Showing and hiding the forecast (ForecastTip.cpp); each returns what ShowForecastTip does.
    int ShowForecastItems();
    int HideForecast();
    bool LoadVModeWords();
    void LearnPhraseDependencies(const char* text, int length, int firstPair, int lastPair);
    void SaveDependMap();
    // The follower list of m_lastChoice in the dependency maps, or null (WordDependencies.cpp).
    ADWordArray* FollowersOfLastChoice();

    // ---- steps of the candidate rebuild (CandidateRebuild.cpp, CandidateLine.cpp,
    // RebuildTipChoice.cpp) ----
    struct RebuildForm;
    char VModeLetter() const;
    void ClearSearchResults();
    AString RebuildFromKeys(bool paging, bool hasWildcard, CandidatePaneTexts& panes);
    RebuildForm TakeLookupForm();
    void FilterAndFillCandidateLine(const RebuildForm& form, CandidatePaneTexts& panes,
                                    AString& filterTip);
    void FillCandidateLine(int pageSize, CandidatePaneTexts& panes);
    void FillExtraRows(int pageSize, CandidatePaneTexts& panes);
    AString ChooseRebuildTip(const RebuildForm& form, const CandidatePaneTexts& panes,
                             const AString& filterTip);
    AString SegmentHint();

    // ---- steps of the selection and the commit (Selection.cpp, CommitChoice.cpp,
    // EmitText.cpp) ----
    void PromoteSingleChoice(CandidateRecord& record);
    void PromoteSegmentChoice(const CandidateRecord& record);
    bool GoesOnAfterChoice(const CandidateRecord* record);
    void ContinueWithPendingKeys();
    bool JoinSegmentTexts(int count, bool remember, AString& out, AString& prefix);
    void ShowRememberedTip();
    // Empties the keys and the segment state (not the segments) and lays the panes out empty.
    void ClearInputState();
    void RepeatInSegment(FocusWindow focus);
    AString RewriteOutput(const AString& text, bool toTraditional, bool spaced) const;

    // ---- steps of the insert point and the segment editing ----
    int MatchesConvertibleKey(AString keys, int phrases, int* whole);
    bool IsPhraseKey(const char* keys, int length);
    int SplitWordBeforeCaret(const char* keys, int length, int start, int word, int at);
    void MoveCaretForKey(int vk, int length);
    void StepBackByWord(int length);
    int DeleteKeyAtCaret();
    void ShowSegmentMoveTip();
    int FirstWindowLength();

    // ---- steps of the key processing (ProcessKey.cpp, KeyRouting.cpp, KeyMainRules.cpp,
    // KeyInsertion.cpp, KeySelection.cpp, KeyFinalCommit.cpp, AltKeyRules.cpp) ----
    struct KeyPress;
    // A choice or a direct character on its way out of a whole input.
    struct FinalChoice;
    KeyPress ReadKeyPress(int vk, FocusWindow focus, int keyFlags);
    bool IsSwallowedRepeat(const KeyPress& key);
    int ApplyPreliminaryRules(KeyPress& key);
    int RouteEditingKey(KeyPress& key);
    int StepChoiceRows();
    int HandleInsertKey(const KeyPress& key);
    int HandleNavigationKey(KeyPress& key);
    int PassNavigationKey(const KeyPress& key);
    bool ReopenConvertedSegments(int caretAnswer);
    int CommitNumeral(const KeyPress& key);
    int DeleteBeforeSegment();
    int CommitKeysAsTheyStand(const KeyPress& key);
    int DeleteKeyBeforeCaret();
    int RouteOtherKey(KeyPress& key);
    int ApplyMainRules(KeyPress& key);
    int HandleSpaceKey(const KeyPress& key, int pageSize);
    int TypeOrTurnPage(const KeyPress& key, int pageSize);
    char ClassifyTypedChar(const KeyPress& key);
    bool IsPagingChar(const KeyPress& key, char c) const;
    void TurnPageByKey(char c, int pageSize);
    void InsertTypedChar(const KeyPress& key, char c);
    void InsertToneDigit(char c);
    void InsertStrokeKey(const KeyPress& key, char c);
    void InsertPlainKey(char c);
    const CandidateArray& SelectionSource() const;
    int SelectCandidate(const KeyPress& key, int pageSize);
    int SelectWithoutOwnCandidates(const KeyPress& key);
    int CommitSegmentsAndUnconvertedKeys();
    int SelectionIndexOfKey(const KeyPress& key, int count);
    int AbsoluteChoiceIndex(const KeyPress& key, int index, int count, int pageSize);
    int CommitSelected(const KeyPress& key, const CandidateArray& list, int index);
    int PartialKeyCount(const CandidateRecord& record) const;
    void SplitSegmentForChoice(const CandidateRecord& record, int keyCount);
    int CommitWholeInput(const KeyPress& key, const FinalChoice& choice);
    AString BuildCommitTip(const FinalChoice& choice);
    AString ReadingsTip(const CandidateRecord& record);
    void ShowCommitTip(const FinalChoice& choice, AString tip);
    int CommitDirectCharacter(const KeyPress& key);
    int FollowResetPath(const KeyPress& key);
    int PickCharWithAlt(KeyPress& key);
    int RepeatLastChoiceWithAlt(const KeyPress& key);
    // Counters that rotate the hints of the commit tips.
    struct CommitTipCounters {
        int segmentCommits = 0;
        int tipCommits = 0;
        int spacedTips = 0;
    };
    CommitTipCounters m_commitTipCounters;

    // ---- steps of the candidate search (CandidateSearch.cpp, SearchMerge.cpp) ----
    struct SearchRun;
    void AddInitialsAbbreviations(SearchRun& run);
    void AddAbbreviationsEndingInSyllable(SearchRun& run);
    // Whether one of the character's readings, normalized, is the given one (or it has none).
    bool CharMayReadAs(GbkPairKey key, const AString& normalizedReading);
    void WalkBackThroughKeys(SearchRun& run);
    void AddPhrasesOfKeysBefore(SearchRun& run, const PinyinBuffer& first);
    const ExactKeyPhrases& ExactPhrasesOf(const PinyinBuffer& keys);
    void TakePrefixGroups(SearchRun& run, int budget);
    void MergeWalkResults(SearchRun& run);
    void PickPriorityCandidates(SearchRun& run);
    void InsertCharsOnPages(SearchRun& run);
    int AppendListChars(SearchRun& run, int perList, bool needReading);
    // Whether an earlier fuzzy variant of the running lookup gave every character of the list.
    bool WasGivenWhole(const SyllableChars& list) const;
    // Whether the list's character i has the list's syllable among its readings, asked once
    // per kept list.
    bool ListCharHasSyllable(SyllableChars& list, int i);
    // The characters of the syllable spelled by the keys, from the cache or looked up; null
    // when the keys spell none.
    std::shared_ptr<SyllableChars> SyllableCharsOf(const PinyinBuffer& keys);
    bool IsDemoted(SearchRun& run, const CandidateRecord& record);
    void MoveToOut(SearchRun& run, const CandidateRecord& record);
    void RespellTypedKeys(PinyinBuffer& buffer) const;
    bool ConvertFuzzyVariants(const AString& keys, const PinyinBuffer& typed, CandidateArray& out);

    // ---- helpers of the lookups ----
    PrefixSearchTables& PrefixTablesFor(int tableKind);
    // The key starts of the pinyin index as it is now, listed again after any change.
    const KeyStarts& PinyinKeyStarts();
    // Takes the key starts listed for the pinyin index now held, with their signatures.
    void AdoptPinyinKeyStarts(KeyStarts&& starts);
    // Marks the key starts as those of the pinyin index now held (a learning updated both in
    // place) and forgets what was worked out from the starts before.
    void PinyinKeyStartsFollowIndex();
    // The key starts of the first-letter index as it is now, listed again when stale.
    const KeyStarts& InitialsKeyStarts();
    // The letter signatures of those keys, by position (listed with them).
    KeySignatureCache& PinyinKeySignatures();
    std::string CandidateText(const CandidateRecord& record) const;
    // The same text without a copy: a view into the record, the phrase data or scratch,
    // valid while they are.
    std::string_view CandidateTextView(const CandidateRecord& record, std::string& scratch) const;
    // True when a phrase laid over the key's letters cuts them elsewhere than the typed
    // separators do.
    bool ConflictsWithSeparators(const PinyinBuffer& buffer, const std::string& phrase,
                                 const char* keyLetters);
    bool LookupVModeCandidates(AString keys, CandidateArray& out);
    // Tone mode (1) or stroke mode (0) of the candidate filters.
    int ApplyCandidateFilter(CandidateArray& cands, const AString& key, int mode, char tone,
                             const char* strokeKeys);
    // 1 when the record passes the filter, 0 when it fails.
    int PassesCandidateFilter(const CandidateRecord& record, int mode, char tone,
                              const char* strokeKeys);
    bool IsShuangPinOn() const;

    EngineHost& m_host;
    ImeSettings& m_settings;
};
