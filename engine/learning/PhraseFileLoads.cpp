// Reading and checking the phrase files through their formats' readers, with the record of
// the last full check standing in for the check of the indexes' entries against the texts.
#include "PhraseFileLoads.h"

#include "PhraseIndex.h"
#include "PhraseText.h"

namespace {

// True when every entry of the index points at a phrase of the texts; false with the reason.
bool FitsTexts(const KeyBlockSpan& span,
               const std::string& path,
               PhraseStartsOnce* phraseStarts,
               const std::string& textPath,
               std::string& error,
               const KeyStarts* starts,
               std::vector<uint32_t>* unlisted) {
    const PhraseStartBits* bits = phraseStarts != nullptr ? phraseStarts->Get() : nullptr;
    if (bits == nullptr || CheckIndexAgainstText(span, *bits, error, starts, unlisted)) {
        return true;
    }
    error = path + ": " + error + " (refused: it does not match " + textPath + ")";
    return false;
}

}  // namespace

PhraseTextLoad ReadPhraseTextFile(const std::string& path) {
    PhraseTextLoad load;
    load.identity = IdentityOfFile(path);
    load.loaded = LoadPhraseText(path, load.text, load.error);
    if (load.loaded) {
        load.stamp = StampOf(load.text);
    }
    return load;
}

const PhraseStartBits* PhraseStartsOnce::Get() {
    std::call_once(m_found, [this] {
        if (!m_text.IsEmpty()) {
            m_bits = std::make_unique<const PhraseStartBits>(m_text.Data(), m_text.Size());
        }
    });
    return m_bits.get();
}

PhraseIndexLoad ReadPinyinIndexFile(const std::string& path,
                                    uint16_t width,
                                    PhraseStartsOnce* phraseStarts,
                                    const std::string& textPath,
                                    const PhraseCheckRecord* record) {
    PhraseIndexLoad load;
    load.identity = IdentityOfFile(path);
    load.width = width;
    load.buckets = std::make_unique<BucketTable>();
    DataFileBuffer file;
    if (!LoadDataFile(path, 0, file, load.error)) {
        return load;
    }
    load.stamp = StampOf(file);
    const bool mayUseRecord = record != nullptr && record->pinyinIndex.Matches(load.stamp) &&
                              record->pinyinWidth == PinyinIndexWidth(file.Data(), file.Size());
    if (!TakePinyinIndex(path, std::move(file), load.index, load.width, *load.buckets, load.error,
                         &load.starts)) {
        return load;
    }
    // The entries are checked against the phrase starts of the texts even when the record
    // holds the index: a record can be forged with the right stamps beside a damaged index,
    // and must never make the load take what a full check refuses, nor miss a phrase the
    // index lacks. A record that agrees is only not written again.
    load.fits = FitsTexts(PinyinIndexBlocks(load.index.Data(), load.index.Size(), load.width), path,
                          phraseStarts, textPath, load.error, &load.starts, &load.unlisted);
    load.recorded = load.fits && mayUseRecord && RecordedKeyStartsMatch(*record, load.starts) &&
                    load.unlisted == record->unlisted;
    return load;
}

PhraseIndexLoad ReadInitialsIndexFile(const std::string& path,
                                      PhraseStartsOnce* phraseStarts,
                                      const std::string& textPath,
                                      const PhraseCheckRecord* record) {
    PhraseIndexLoad load;
    load.identity = IdentityOfFile(path);
    load.width = kWideEntryWidth;
    load.buckets = std::make_unique<BucketTable>();
    DataFileBuffer file;
    if (!LoadDataFile(path, 0, file, load.error)) {
        return load;
    }
    load.stamp = StampOf(file);
    // A small file: walked and checked in full even when the record holds it (a record can
    // be forged beside a damaged index), so that a load never takes what a check refuses.
    // Listed for the check only: its entries are then walked without stepping over them twice.
    load.fits = TakeInitialsIndex(path, std::move(file), load.index, *load.buckets, load.error,
                                  &load.starts) &&
                FitsTexts(InitialsIndexBlocks(load.index.Data(), load.index.Size()), path,
                          phraseStarts, textPath, load.error, &load.starts, nullptr);
    load.recorded = load.fits && record != nullptr && record->initialsIndex.Matches(load.stamp);
    load.starts = KeyStarts();
    return load;
}

PhraseCheckRecord RecordOfLoads(const PhraseTextLoad& text,
                                const PhraseIndexLoad& pinyin,
                                const PhraseIndexLoad& initials) {
    PhraseCheckRecord record;
    record.text = text.stamp;
    record.pinyinIndex = pinyin.stamp;
    record.initialsIndex = initials.stamp;
    record.pinyinWidth = pinyin.width;
    RecordKeyStarts(record, pinyin.starts);
    record.unlisted = pinyin.unlisted;
    return record;
}

bool CheckPhraseFiles(const std::string& folder, std::string& error, PhraseCheckRecord* record) {
    const std::string textPath = folder + kPhraseTextFileName;
    const PhraseTextLoad text = ReadPhraseTextFile(textPath);
    PhraseStartsOnce phraseStarts(text.text);
    const PhraseIndexLoad pinyin = ReadPinyinIndexFile(
        folder + kPinyinIndexFileName, kWideEntryWidth, &phraseStarts, textPath, nullptr);
    const PhraseIndexLoad initials =
        ReadInitialsIndexFile(folder + kInitialsIndexFileName, &phraseStarts, textPath, nullptr);
    for (const auto& [passed, why] :
         {std::pair{text.loaded, &text.error}, std::pair{pinyin.fits, &pinyin.error},
          std::pair{initials.fits, &initials.error}}) {
        if (!passed) {
            error = *why;
            return false;
        }
    }
    if (record != nullptr) {
        *record = RecordOfLoads(text, pinyin, initials);
    }
    return true;
}

bool RecordPhraseFileChecks(const std::string& folder, std::string& error) {
    PhraseCheckRecord record;
    return CheckPhraseFiles(folder, error, &record) &&
           WritePhraseCheckRecord(folder + kPhraseCheckFileName, record, error);
}
