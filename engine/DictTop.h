// CDictTop: what the engine knows about single characters - the pinyin readings and tones
// of every GBK character, the common-character set, definitions, parts and English glosses -
// and the pinyin syllable set. The conversion engine CChnChars derives from it.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "AMap.h"
#include "AMapStringMaps.h"
#include "AString.h"
#include "AStringArray.h"
#include "DataLoadReport.h"
#include "EnglishCache.h"
#include "GbkCharForms.h"
#include "ZiReadingTable.h"

class GbkBig5Converter;

// Readings per character that the tone arrays hold.
constexpr int kMaxZiReadings = 6;
// The low two bits of a record's flags: its common-character class. Nonzero marks one of the
// 2500 common characters; the reading test accepts only class 1.
constexpr uint8_t kZiClassMask = 0x03;
constexpr uint8_t kZiClassReadingTest = 1;
// Tone numbers 1-5; 5 is the neutral tone.
constexpr int kToneCount = 5;
// A ZiInfoExt tone list: up to five tone numbers in 3-bit fields, the first lowest; 0 ends it.
constexpr int kToneListFieldBits = 3;
constexpr uint16_t kToneListFieldMask = 0x7;

// Readings of a character of "ch2pypz1.bin" (the table gives them: Readings(record)).
// tones[i] is the tone mask of reading i: bit k set means tone k + 1. The records hold plain
// values only (a definition is kept beside them), so that tens of thousands of them are made,
// moved and freed without a step per record.
struct ZiInfo {
    ZiReadingSpan readings;
    uint8_t tones[kMaxZiReadings] = {};
    uint8_t flags = 0;
};

// Readings of a character of "ch2pypz2.bin". tones[i] is the tone list of reading i.
struct ZiInfoExt {
    ZiReadingSpan readings;
    uint16_t tones[kMaxZiReadings] = {};
    uint8_t flags = 0;
};

// A character of "ch2py.bin", one of the common characters: its readings.
struct CommonZiInfo {
    ZiReadingSpan readings;
};

// The pinyin and English glosses of a simplified word.
struct EnglishEntry {
    uint8_t reserved8 = 0;
    uint16_t reserved16 = 0;
    AString pinyin;   // lower case with tone digits, syllables separated by blanks: zhong1 guo2
    AString english;  // GBK, glosses separated by '/'
};

// One row of the built-in syllable table: the syllable and sample characters for tones 1-4
// and the neutral tone (null where there is none).
constexpr int kSyllableTextSize = 16;
constexpr int kSyllableSampleCount = 5;
struct SyllableInfo {
    char syllable[kSyllableTextSize];
    const char* samples[kSyllableSampleCount];
};

// The 403 pinyin syllables, followed by one row with an empty syllable that ends the table.
constexpr int kSyllableCount = 403;
extern const SyllableInfo SyllableTable[kSyllableCount + 1];

// True when the first `length` bytes of text (0 or less: up to the NUL), shorthands
// expanded, form a pinyin syllable.
bool IsPinyinSyllable(const char* text, int length);
// Bit i (1 to 6) set when the first i bytes of text, at most `length` and none past a NUL,
// pass IsPinyinSyllable: every syllable at the start of the keys in one pass.
unsigned SyllablePrefixMask(const char* text, int length);
// The same test made the slow way, by expanding the first n bytes and looking the result up:
// what the fast table of IsPinyinSyllable is checked with.
bool NormalizesToPinyinSyllable(const char* text, int n);
// Syllables that the table leaves out but the test accepts.
inline constexpr const char* kUnlistedSyllables[] = {"shei", "tei", "zhei"};

// Byte length of the symbol list of the special inputs, recorded by Init.
constexpr int kSymbolListBytes = 676;

class CDictTop {
  public:
    CDictTop();
    virtual ~CDictTop();
    CDictTop(const CDictTop&) = delete;
    CDictTop& operator=(const CDictTop&) = delete;

    // The data folder, ending in a path separator, that Init loads "gbk2b5.bin" from. The
    // engine sets it from its host before Init.
    void SetDataFolder(const char* folder) { m_dataFolder = folder; }
    const AString& DataFolder() const { return m_dataFolder; }
    // The user-writable folder, ending in a path separator, that keeps the English cache
    // ("workdata2.bin"); empty (the default) keeps no cache. Never the data folder: that is
    // the program's folder in an installation.
    void SetCacheFolder(const char* folder) { m_cacheFolder = folder; }
    const AString& CacheFolder() const { return m_cacheFolder; }

    // Checks the GBK-to-Big5 table; nothing while the character data is loaded.
    virtual void Init();
    // Frees the GBK-to-Big5 table and clears the loaded flag; the maps keep their contents,
    // so every query stays safe afterwards.
    virtual void Release();
    // Replaces out by the readings of the two-byte character at gbkChar, shorthands
    // expanded; returns their number.
    virtual int GetZiReadings(const char* gbkChar, AStringArray& out);

    // ---- loading (dataFolder ends in a path separator) ----
    // All character data the conversion needs, then sets the loaded flag. The parts and the
    // English glosses, which only the character tools read, are loaded from the same folder
    // on their first use (EnsureCharParts, EnsureEnglishDict).
    void LoadZiData(const char* dataFolder);
    // Loads the parts files or the English glosses when LoadZiData left them for later.
    void EnsureCharParts();
    void EnsureEnglishDict();
    // Empties m_ziInfoMap and m_ziInfoExtMap and reads "ch2pypz1.bin" and "ch2pypz2.bin".
    int LoadPinyinZiTables(const char* dataFolder);
    // Counts the loads of the reading tables, so that what was learned from the readings can
    // tell whether they were replaced since.
    uint64_t ZiReadingsLoads() const { return m_ziReadingsLoads; }
    // Empties m_ch2pyMap and reads "ch2py.bin".
    int LoadCh2Py(const char* dataFolder);

    // ---- queries ----
    // Replaces out by the character's readings (expand: each shorthand reading followed by
    // its expansion); returns their number, 0 with out untouched when it has no record.
    int GetReadings(GbkPairKey key, AStringArray& out, bool expand);
    // The same with two more options: shorten puts the short form (xio, gug) in front of each
    // reading of four letters or more that ends in iao or uag; commonTableFirst takes the
    // "ch2py.bin" readings when the character has them (used while phrase keys are built).
    int GetCharReadings(GbkPairKey key,
                        AStringArray& out,
                        bool expand,
                        bool shorten,
                        bool commonTableFirst);
    // True when the character's record is of class 1 and, with a reading given, has that
    // reading (shorthands expanded on both sides).
    bool HasReading(const char* gbkChar, const char* reading);
    bool IsKnownZi(const char* gbkChar);
    bool IsCommonZi(GbkPairKey key);
    // The tone symbols of that reading of the character: digits "12345" or marks "-/v\.".
    bool GetToneMarks(AString reading, const char* gbkChar, AString& out, bool digits);
    // 1 when the character carries tone digit '1'-'5' in the reading, 0 when not, -1 when
    // that cannot be told.
    int CharHasTone(const AString& reading, const char* gbkChar, char digit);
    // True when one of the readings (expanded) begins with letter.
    bool HasReadingStartingWith(const char* gbkChar, char letter, bool commonTableFirst);

    // ---- definitions (ZiDefinitions.cpp) ----
    // Reads "ZiDef.dic" and keeps each definition for its character, adding a record without
    // readings for a character that has none. Returns 1.
    int LoadZiDefinitions(const char* dataFolder);
    // Set once the definitions are loaded; every reload of the character records drops them
    // and clears it, so the next use loads them again.
    int m_ziDefinitionsLoaded = 0;
    // GBK definitions by character (the value of its GbkPairKey).
    std::unordered_map<uint16_t, AString> m_ziDefinitions;
    // The character's definition; empty when it has none.
    const AString& ZiDefinition(GbkPairKey key) const;
    uint64_t m_ziReadingsLoads = 0;
    // The definition of the text's first character (flags, when given, gets its record's
    // flags); for text that no character record knows, the English gloss of the whole text;
    // otherwise empty.
    void GetZiDefinition(AString& out, AString text, uint16_t* flags);

    // ---- character parts (CharParts.cpp) ----
    // Descrambles "ZiPartsBaseStd.dat" and "ZiPartsStd.dat" into a temporary file of this
    // process and reads them into m_partsBaseMap and m_partsMap.
    void LoadCharParts(const char* dataFolder);
    // The character's parts: mode 0 one level, 1 fully expanded through both maps, 2 down to
    // the base components. The character itself when it has none.
    void ExpandCharParts(AString& out, AString character, int mode);
    // One component's step of the expansion.
    void ExpandPart(AString& out, AString part, int mode);
    // Every character of m_partsMap that holds all the parts (scope 0 all, 1 the common
    // characters, 2 those of reading class 1), those of fewer parts first.
    void FindZiByParts(AString& out, const AStringArray& parts, int scope);

    // ---- English glosses and the pinyin of words (EnglishDict.cpp) ----
    // Fills m_englishMap from the cache "workdata2.bin" of the cache folder when the cache
    // was made from the "cedict_ts.u8" of the data folder as it is now (or that file is gone);
    // otherwise parses that file and writes the cache again. Without either there are no
    // glosses (reported).
    int LoadEnglishDict(const char* dataFolder);
    // Writes m_englishMap to "workdata2.bin" in the cache folder (nothing without one); a
    // failed write leaves no cache. Returns 1.
    int SaveEnglishCache();
    // The toned readings of the text's first character, or the English map's pinyin of the
    // whole text; see BuildTonedReadingText. Returns its result, else 1 when the English map
    // has the text, else 0.
    int GetWordPinyin(AString text,
                      AStringArray* readingsOut,
                      AString* out,
                      int shorthand,
                      int prefix,
                      int unused);
    // out: (with prefix) the text and two blanks, then each of the first n readings written
    // with each of its tones, separated by ", " (shorthand: readings such as zhag skipped).
    // Returns the length of out.
    int BuildTonedReadingText(AString text,
                              AStringArray* readingsOut,
                              AString& out,
                              int n,
                              const AStringArray& readings,
                              int shorthand,
                              int prefix,
                              int unused);

    // ---- what loading found wrong ----
    // Every data file refused since the engine began to load (each named, with the reason):
    // required files the conversion needs, optional ones a feature needs, which then stays
    // off. The engine traces each as it is found.
    const DataLoadReport& LoadReport() const { return m_loadReport; }
    DataLoadReport& LoadReport() { return m_loadReport; }

    // ---- process-wide state ----
    static bool IsZiDataLoaded();
    // The GBK-to-Big5 converter; null before the first Init.
    static GbkBig5Converter* Big5Converter();
    // The symbol list's byte length; 0 before the first Init.
    static int SymbolListLength();

    // Character maps. Every GbkPairKey is the character's two GBK bytes as they lie in the
    // text read little-endian.
    AMapStringToString m_partsMap;      // character to its parts text
    AMapStringToString m_partsBaseMap;  // component to its sub-components or digit codes
    AMap<AString, EnglishEntry> m_englishMap;
    // The reading spellings of the three tables below, which are made with it.
    SharedTextPool m_readingSpellings;
    ZiReadingTable<ZiInfo> m_ziInfoMap;
    ZiReadingTable<ZiInfoExt> m_ziInfoExtMap;
    ZiReadingTable<CommonZiInfo> m_ch2pyMap;

  private:
    void ExpandPartAt(AString& out, const AString& part, int mode, int depth);
    AString ExpandPartsValue(const AString& value, int mode, bool isTopLevel, int depth);

    AString m_dataFolder;
    AString m_cacheFolder;
    // The folders LoadZiData left the parts and the English glosses to; empty once loaded.
    AString m_pendingPartsFolder;
    AString m_pendingEnglishFolder;
    DataLoadReport m_loadReport;
    // The stamp of the "cedict_ts.u8" that m_englishMap was read from, for its cache.
    EnglishCacheStamp m_englishSourceStamp;
};
