// Reading and checking the phrase files through their formats' readers, with the record of
// the last full check standing in for the check of the indexes' entries against the texts.
#include "PhraseFileLoads.h"

#include "PhraseIndex.h"
#include "PhraseText.h"

namespace {

// True when every entry of the index points at a phrase of the texts; false with the reason.
bool FitsTexts(const DataFileBuffer& index,
               const KeyBlockSpan& span,
               const std::string& path,
               PhraseStartsOnce* phraseStarts,
               const std::string& textPath,
               std::string& error,
               const KeyStarts* starts,
               std::vector<uint32_t>* unlisted) {
    // Null starts (none given, or empty texts) mean there is nothing to check against, so the
    // index passes unchecked.
    const PhraseStartBits* bits = phraseStarts != nullptr ? phraseStarts->Get() : nullptr;
    PagesBehindPass behind(index, span.data);
    if (bits == nullptr || CheckIndexAgainstText(span, *bits, error, starts, unlisted, &behind)) {
        return true;
    }
    // The reason names the index's path first and the texts it failed against last.
    error = path + ": " + error + " (refused: it does not match " + textPath + ")";
    return false;
}

}  // namespace

PhraseTextLoad ReadUnstampedPhraseTextFile(const std::string& path) {
    PhraseTextLoad load;
    // The identity is noted before the read; the loaded file's identity is set only when the read
    // succeeded, from SteadyIdentity given that earlier one.
    load.identity = IdentityOfFile(path);
    load.loaded = LoadPhraseText(path, load.text, load.error);
    if (load.loaded) {
        load.file.identity = SteadyIdentity(load.identity, path);
    }
    return load;
}

PhraseTextLoad ReadPhraseTextFile(const std::string& path) {
    PhraseTextLoad load = ReadUnstampedPhraseTextFile(path);
    // A text that could not be read keeps an empty stamp.
    if (load.loaded) {
        load.file.Stamp(load.text);
    }
    return load;
}

const PhraseStartBits* PhraseStartsOnce::Get() {
    // call_once builds the bits a single time even when the pinyin thread and the first-letter
    // load ask at once; empty texts leave m_bits null, so every caller gets null.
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
                                    PhraseCheckRecord* record) {
    PhraseIndexLoad load;
    load.identity = IdentityOfFile(path);
    load.width = width;
    // Made before the read, so even a failed load carries a bucket table.
    load.buckets = std::make_unique<BucketTable>();
    DataFileBuffer file;
    // On a failed read the load returns with fits false, LoadDataFile's error and the width passed
    // in.
    if (!LoadDataFile(path, 0, file, load.error)) {
        return load;
    }
    load.file.identity = SteadyIdentity(load.identity, path);
    // The same bytes as the index the record's check passed: its findings are taken, once
    // their key starts are seen to lie where the reads rely on (a forged record's may not).
    if (record != nullptr && record->pinyinIndex.stamp.size == file.Size() &&
        record->pinyinWidth == PinyinIndexWidth(file.Data(), file.Size()) &&
        load.file.Matches(record->pinyinIndex, file) &&
        StartsLieInSpan(PinyinIndexBlocks(file.Data(), file.Size(), record->pinyinWidth),
                        record->keyStarts)) {
        // Every condition held: the bytes are taken as they are, the record's bucket table is
        // copied and its key starts and unlisted phrases are moved out, so the record no longer
        // holds them after this call.
        load.index = std::move(file);
        load.width = record->pinyinWidth;
        *load.buckets = record->pinyinBuckets;
        load.starts = std::move(record->keyStarts);
        load.unlisted = std::move(record->unlisted);
        load.fits = true;
        load.recorded = true;
        return load;
    }
    // The record did not stand for this file, so its stamp comes from the file's own bytes.
    load.file.ForgetRecordedStamp();
    // Each of the checks reads the index whole, and the searches only a part: none holds it all.
    load.file.Stamp(file, true);
    // TakePinyinIndex moves the bytes into load.index and fills width, buckets and key starts;
    // when it fails, fits stays false with its error.
    if (!TakePinyinIndex(path, std::move(file), load.index, load.width, *load.buckets, load.error,
                         &load.starts)) {
        return load;
    }
    // The check also lists the text's phrases the index lacks into load.unlisted.
    load.fits =
        FitsTexts(load.index, PinyinIndexBlocks(load.index.Data(), load.index.Size(), load.width),
                  path, phraseStarts, textPath, load.error, &load.starts, &load.unlisted);
    return load;
}

PhraseIndexLoad ReadInitialsIndexFile(const std::string& path,
                                      PhraseStartsOnce* phraseStarts,
                                      const std::string& textPath,
                                      const PhraseCheckRecord* record) {
    PhraseIndexLoad load;
    load.identity = IdentityOfFile(path);
    // The first-letter index has one fixed entry width, unlike the pinyin index.
    load.width = kWideEntryWidth;
    load.buckets = std::make_unique<BucketTable>();
    DataFileBuffer file;
    if (!LoadDataFile(path, 0, file, load.error)) {
        return load;
    }
    load.file.identity = SteadyIdentity(load.identity, path);
    // Only the file's match is asked here, and the record is only read (its buckets copied), so
    // this load can run beside the pinyin load that moves parts out of the same record.
    if (record != nullptr && load.file.Matches(record->initialsIndex, file)) {
        load.index = std::move(file);
        *load.buckets = record->initialsBuckets;
        load.fits = true;
        load.recorded = true;
        return load;
    }
    load.file.Stamp(file, true);
    // Listed for the check only: its entries are then walked without stepping over them twice.
    load.fits = TakeInitialsIndex(path, std::move(file), load.index, *load.buckets, load.error,
                                  &load.starts) &&
                FitsTexts(load.index, InitialsIndexBlocks(load.index.Data(), load.index.Size()),
                          path, phraseStarts, textPath, load.error, &load.starts, nullptr);
    // The key starts served the check only; a first-letter load never hands any on.
    load.starts = KeyStarts();
    return load;
}

PhraseCheckRecord RecordOfLoads(const PhraseTextLoad& text,
                                const PhraseIndexLoad& pinyin,
                                const PhraseIndexLoad& initials) {
    PhraseCheckRecord record;
    record.text = RecordedFile{text.file.stamp, text.file.identity};
    record.pinyinIndex = RecordedFile{pinyin.file.stamp, pinyin.file.identity};
    record.initialsIndex = RecordedFile{initials.file.stamp, initials.file.identity};
    record.pinyinWidth = pinyin.width;
    // A table is copied only where a load carries one; otherwise the record keeps its default.
    if (pinyin.buckets != nullptr) {
        record.pinyinBuckets = *pinyin.buckets;
    }
    if (initials.buckets != nullptr) {
        record.initialsBuckets = *initials.buckets;
    }
    record.unlisted = pinyin.unlisted;
    return record;
}

// One PhraseStartsOnce serves both index reads, so the starts are found once; with no record
// given, every file is checked in full.
bool CheckPhraseFiles(const std::string& folder, std::string& error, PhraseCheckRecord* record) {
    const std::string textPath = folder + kPhraseTextFileName;
    const PhraseTextLoad text = ReadPhraseTextFile(textPath);
    PhraseStartsOnce phraseStarts(text.text);
    PhraseIndexLoad pinyin = ReadPinyinIndexFile(folder + kPinyinIndexFileName, kWideEntryWidth,
                                                 &phraseStarts, textPath, nullptr);
    const PhraseIndexLoad initials =
        ReadInitialsIndexFile(folder + kInitialsIndexFileName, &phraseStarts, textPath, nullptr);
    // The first refusal in the order texts, pinyin, first letters is reported; the cast gives the
    // three pairs one type, as pinyin is not const.
    for (const auto& [passed, why] :
         {std::pair{text.loaded, &text.error},
          std::pair{pinyin.fits, static_cast<const std::string*>(&pinyin.error)},
          std::pair{initials.fits, &initials.error}}) {
        if (!passed) {
            error = *why;
            return false;
        }
    }
    if (record != nullptr) {
        *record = RecordOfLoads(text, pinyin, initials);
        // Taken from pinyin's load after RecordOfLoads, which leaves key starts out.
        record->keyStarts = std::move(pinyin.starts);
    }
    return true;
}

// The record is written only when all three files passed, with its key starts passed on beside it.
bool RecordPhraseFileChecks(const std::string& folder, std::string& error) {
    PhraseCheckRecord record;
    return CheckPhraseFiles(folder, error, &record) &&
           WritePhraseCheckRecord(folder + kPhraseCheckFileName, record, record.keyStarts, error);
}
