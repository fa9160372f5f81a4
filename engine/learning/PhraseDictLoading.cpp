// Loading the phrase dictionary: the phrase texts, the pinyin index and the first-letter
// index, each through its format's reader, and each index checked against the texts. A file
// that cannot be read, is damaged or does not match is refused: what was loaded before stays
// and the host's trace says why. Learning needs both the texts and the pinyin index, so
// nothing is ever learned into a refused dictionary.
#include <algorithm>
#include <iterator>

#include "ChnChars.h"
#include "PhraseIndex.h"
#include "PhraseText.h"

bool CChnChars::LoadPhraseData() {
    return AdoptPhraseText(ReadPhraseTextFile(m_phrasePath.GetString()));
}

bool CChnChars::LoadFile(int buildBuckets) {
    // The reader always builds the bucket table: an index is never searched without one
    // that matches it.
    (void)buildBuckets;
    PhraseStartsOnce phraseStarts(m_phraseData);
    return AdoptPinyinIndex(ReadPinyinIndexFile(m_pyIndexPath.GetString(), m_pyIndexWidth,
                                                &phraseStarts, m_phrasePath.GetString()));
}

void CChnChars::StartPhraseSetLoad(PhraseSetLoad& pending) {
    FreePhraseTables();
    pending.text = ReadUnstampedPhraseTextFile(m_phrasePath.GetString());
    pending.phraseStarts = std::make_unique<PhraseStartsOnce>(pending.text.text);
    pending.record = FindPhraseCheckRecord(pending.text);
    if (pending.text.loaded) {
        pending.text.file.Stamp(pending.text.text);  // unless a record gave it
    }
    if (pending.record == nullptr) {
        // Found here, as both indexes will be checked in full.
        pending.phraseStarts->Get();
    }
    // Without a record naming them, every byte of the texts was read for the stamp (and the
    // phrase starts); the searches read only a part, so their pages go back before the
    // indexes are checked rather than stand beside them at the load's peak.
    pending.text.text.ReleaseUneditedMapping();
    if (!IsWesternMode()) {
        // The phrase starts and the record are only used while the thread runs and outlive it.
        pending.pinyin = std::async(std::launch::async, ReadPinyinIndexFile,
                                    std::string(m_pyIndexPath.GetString()), m_pyIndexWidth,
                                    pending.phraseStarts.get(),
                                    std::string(m_phrasePath.GetString()), pending.record.get());
    }
}

bool CChnChars::FinishPhraseSetLoad(PhraseSetLoad& pending) {
    PhraseIndexLoad initials =
        ReadInitialsIndexFile(m_initialsIndexPath.GetString(), pending.phraseStarts.get(),
                              m_phrasePath.GetString(), pending.record.get());
    initials.index.ReleaseUneditedMapping();  // while the pinyin index may still be checked
    const bool withPinyin = pending.pinyin.valid();
    PhraseIndexLoad pinyin = withPinyin ? pending.pinyin.get() : PhraseIndexLoad{};
    pending.record.reset();
    if (withPinyin) {
        RecordPhraseChecks(pending.text, pinyin, initials);
    }
    // Taken over in the order of a load one file after the other, so that the load report
    // lists refusals in that order.
    bool loaded = AdoptPhraseText(std::move(pending.text));
    if (withPinyin) {
        loaded = AdoptPinyinIndex(std::move(pinyin)) && loaded;
    }
    return AdoptInitialsIndex(std::move(initials)) && loaded;
}

std::unique_ptr<PhraseCheckRecord> CChnChars::FindPhraseCheckRecord(PhraseTextLoad& text) {
    if (!text.loaded || !m_host.HasOwnUserFolder()) {
        return nullptr;
    }
    const std::string user(m_host.UserFolder().GetString());
    const std::string shipped(m_host.DataFolder().GetString());
    auto record = std::make_unique<PhraseCheckRecord>();
    for (const std::string* folder : {&user, &shipped}) {
        if ((folder == &user || shipped != user) &&
            ReadPhraseCheckRecord(*folder + kPhraseCheckFileName, text.file, text.text, *record)) {
            return record;
        }
    }
    return nullptr;
}

void CChnChars::RecordPhraseChecks(const PhraseTextLoad& text,
                                   const PhraseIndexLoad& pinyin,
                                   const PhraseIndexLoad& initials) {
    if (!text.loaded || !pinyin.fits || !initials.fits || !m_host.HasOwnUserFolder()) {
        return;
    }
    // A record that names every file by identity stands; one that named some by content only
    // (the shipped record, for the user's copies) is written again, so that the next start
    // reads no file whole, unless a file's identity is not known (it would not help).
    const LoadedFile* files[] = {&text.file, &pinyin.file, &initials.file};
    const bool byIdentity = std::all_of(std::begin(files), std::end(files),
                                        [](const LoadedFile* file) { return file->byIdentity; });
    const bool identitiesKnown =
        std::all_of(std::begin(files), std::end(files),
                    [](const LoadedFile* file) { return file->identity.exists; });
    if (pinyin.recorded && initials.recorded && (byIdentity || !identitiesKnown)) {
        return;
    }
    std::string error;
    const std::string path = std::string(m_host.UserFolder().GetString()) + kPhraseCheckFileName;
    if (!WritePhraseCheckRecord(path, RecordOfLoads(text, pinyin, initials), pinyin.starts,
                                error)) {
        m_host.Trace(("no check record written: " + error).c_str());
    }
}

bool CChnChars::AdoptPhraseText(PhraseTextLoad load) {
    if (!NoteLoad(load.loaded, kPhraseTextFileName, load.error, DataFileNeed::Required)) {
        return false;
    }
    m_phraseData = std::move(load.text);
    m_phraseSize = static_cast<int>(m_phraseData.Size());
    m_phraseTextOnDisk = load.file.stamp;
    m_phraseTextSeen = load.identity;
    // What was noted of the key blocks points into the texts replaced.
    m_blockEditsSinceSaved.clear();
    return true;
}

bool CChnChars::AdoptPinyinIndex(PhraseIndexLoad load) {
    if (!NoteLoad(load.fits, kPinyinIndexFileName, load.error, DataFileNeed::Required)) {
        return false;
    }
    m_unlistedAtLoad = {};
    if (!m_phraseData.IsEmpty()) {
        m_unlistedAtLoad.offsets = std::move(load.unlisted);
        m_unlistedAtLoad.indexGeneration = load.index.Generation();
        m_unlistedAtLoad.indexEdits = load.index.EditCount();
        m_unlistedAtLoad.textGeneration = m_phraseData.Generation();
        m_unlistedAtLoad.textEdits = m_phraseData.EditCount();
    }
    m_pyIndex = std::move(load.index);
    m_pyIndexOnDisk = load.file.stamp;
    m_pyIndexSeen = load.identity;
    std::erase_if(m_blockEditsSinceSaved, [](const auto& block) { return block.first.first == 0; });
    m_pyIndexWidth = load.width;
    m_pyIndexSize = static_cast<int>(m_pyIndex.Size());
    m_pyBuckets = std::move(load.buckets);
    AdoptPinyinKeyStarts(std::move(load.starts));  // listed now rather than on the first keystroke
    return true;
}

bool CChnChars::AdoptInitialsIndex(PhraseIndexLoad load) {
    if (!NoteLoad(load.fits, kInitialsIndexFileName, load.error, DataFileNeed::Required)) {
        return false;
    }
    m_initialsIndex = std::move(load.index);
    m_initialsIndexOnDisk = load.file.stamp;
    m_initialsIndexSeen = load.identity;
    std::erase_if(m_blockEditsSinceSaved, [](const auto& block) { return block.first.first == 1; });
    m_initialsIndexSize = static_cast<int>(m_initialsIndex.Size());
    m_initialsBuckets = std::move(load.buckets);
    return true;
}

void CChnChars::IndexUnlistedPhrases() {
    if (m_phraseData.IsEmpty() || m_pyIndex.IsEmpty()) {
        return;
    }
    const std::vector<uint32_t> missing =
        HoldsUnlistedAtLoad()
            ? std::move(m_unlistedAtLoad.offsets)
            : PhrasesMissingFromIndex(
                  PinyinIndexBlocks(m_pyIndex.Data(), m_pyIndex.Size(), m_pyIndexWidth),
                  m_phraseData.Data(), m_phraseData.Size(), &PinyinKeyStarts());
    m_unlistedAtLoad = {};
    for (const uint32_t offset : missing) {
        // Copied: filing it replaces the buffers the view points into.
        const std::string phrase(PhraseAt(m_phraseData.Data(), m_phraseData.Size(), offset));
        AddPhrase(phrase.c_str(), static_cast<int>(phrase.size()), static_cast<int>(offset));
    }
}

bool CChnChars::HoldsUnlistedAtLoad() const {
    const UnlistedAtLoad& found = m_unlistedAtLoad;
    return found.indexGeneration != 0 && found.indexGeneration == m_pyIndex.Generation() &&
           found.indexEdits == m_pyIndex.EditCount() &&
           found.textGeneration == m_phraseData.Generation() &&
           found.textEdits == m_phraseData.EditCount();
}
