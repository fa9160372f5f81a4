// The three phrase files read and checked apart from the engine, each into a result that the
// engine then takes over (or refuses, naming the file). Nothing here touches engine state, so
// the pinyin index, the largest file with the longest check, can load on a thread of its own
// while the rest of the dictionaries load.
//
// An index is walked and its blocks checked at a load; that walk lists its key starts and
// makes its bucket table, and every entry is checked against the phrase starts of the texts.
// A record of the last full check (PhraseCheckRecord.h) that names the files (by identity, or
// as byte copies of the files then checked) stands in for that walk and those checks: the
// load takes its key starts, bucket table and unlisted phrases from the record, and a file
// named by identity its content stamp, so that nothing reads the files whole. Otherwise the
// loads check in full and make the next record.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DataFileBuffer.h"
#include "KeyBlocks.h"
#include "PathFiles.h"
#include "PhraseCheckRecord.h"
#include "PhraseText.h"

struct PhraseTextLoad {
    bool loaded = false;
    std::string error;  // why it was refused
    DataFileBuffer text;
    LoadedFile file;        // its identity as read and its content stamp
    FileIdentity identity;  // of the file as it was just before it was read
};

struct PhraseIndexLoad {
    bool fits = false;
    // A check record stands for the file as loaded: what the check would find was taken from
    // it, and it need not be written again.
    bool recorded = false;
    std::string error;  // why it was refused, naming the file
    DataFileBuffer index;
    LoadedFile file;        // its identity as read and its content stamp (always known)
    FileIdentity identity;  // of the file as it was just before it was read
    uint16_t width = 0;
    std::unique_ptr<BucketTable> buckets;
    // The pinyin index's key starts (the first-letter index's are dropped after its check).
    KeyStarts starts;
    // Phrases of the texts that the pinyin index lacks (when it was checked against them).
    std::vector<uint32_t> unlisted;
};

// The texts with their content stamp.
PhraseTextLoad ReadPhraseTextFile(const std::string& path);
// The texts whose content stamp is left for a check record to give (LoadedFile).
PhraseTextLoad ReadUnstampedPhraseTextFile(const std::string& path);

// The phrase starts of the texts, found by the first check that needs them, on whichever
// thread asks first; none (null) when the texts are not loaded. The texts must outlive it.
class PhraseStartsOnce {
  public:
    explicit PhraseStartsOnce(const DataFileBuffer& text) : m_text(text) {}
    PhraseStartsOnce(const PhraseStartsOnce&) = delete;
    PhraseStartsOnce& operator=(const PhraseStartsOnce&) = delete;
    const PhraseStartBits* Get();
    const DataFileBuffer& Text() const { return m_text; }

  private:
    const DataFileBuffer& m_text;
    std::once_flag m_found;
    std::unique_ptr<const PhraseStartBits> m_bits;
};

// Each index is checked against the phrase starts of the texts unless there are none: there
// is then nothing to learn into nor to find. `textPath` names the texts in a refusal.
// `width` is the entry width kept when the file cannot be read. `record`, when given, was
// made from the same texts (it names them); an index it names (with, for the pinyin index,
// its entry width) is taken without the checks, with the record's tables.
// The pinyin index's load then moves the key starts and unlisted phrases out of the record;
// the first-letter index's load only reads its own part, so both may run at once.
PhraseIndexLoad ReadPinyinIndexFile(const std::string& path,
                                    uint16_t width,
                                    PhraseStartsOnce* phraseStarts,
                                    const std::string& textPath,
                                    PhraseCheckRecord* record = nullptr);
PhraseIndexLoad ReadInitialsIndexFile(const std::string& path,
                                      PhraseStartsOnce* phraseStarts,
                                      const std::string& textPath,
                                      const PhraseCheckRecord* record = nullptr);

// The record of three loads that all passed, but for the key starts (those of `pinyin`).
PhraseCheckRecord RecordOfLoads(const PhraseTextLoad& text,
                                const PhraseIndexLoad& pinyin,
                                const PhraseIndexLoad& initials);
// Loads the phrase files of `folder` (ending in a separator) in full and checks them as the
// engine's load does; false with the reason when a file is refused. `record`, when given,
// receives the record of the checks, key starts included.
bool CheckPhraseFiles(const std::string& folder,
                      std::string& error,
                      PhraseCheckRecord* record = nullptr);
// Loads the phrase files of `folder` (ending in a separator) in full and writes their check
// record beside them; false with the reason when a file is refused or the record cannot be
// written.
bool RecordPhraseFileChecks(const std::string& folder, std::string& error);
