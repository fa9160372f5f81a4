// Loading the phrase dictionary: the phrase texts, the pinyin index and the first-letter
// index, each through its format's reader, and each index checked against the texts. A file
// that cannot be read, is damaged or does not match is refused: what was loaded before stays
// and the host's trace says why. Learning needs both the texts and the pinyin index, so
// nothing is ever learned into a refused dictionary.
#include "ChnChars.h"
#include "PhraseIndex.h"
#include "PhraseText.h"

bool CChnChars::LoadPhraseData() {
    std::string error;
    if (!NoteLoad(LoadPhraseText(m_phrasePath.GetString(), m_phraseData, error),
                  kPhraseTextFileName, error, DataFileNeed::Required)) {
        return false;
    }
    m_phraseSize = static_cast<int>(m_phraseData.Size());
    return true;
}

bool CChnChars::FitsPhraseText(const KeyBlockSpan& span, const char* path, std::string& error,
                               const KeyStarts* starts, std::vector<uint32_t>* unlisted) {
    // Without texts there is nothing to learn into nor to find: the index is checked when
    // the texts are there.
    if (m_phraseData.IsEmpty() ||
        CheckIndexAgainstText(span, LoadedPhraseStarts(), error, starts, unlisted)) {
        return true;
    }
    error = std::string(path) + ": " + error + " (refused: it does not match " +
            m_phrasePath.GetString() + ")";
    return false;
}

const PhraseStartBits& CChnChars::LoadedPhraseStarts() {
    if (m_phraseStarts == nullptr || m_phraseStartsGeneration != m_phraseData.Generation() ||
        m_phraseStartsEdits != m_phraseData.EditCount()) {
        m_phraseStarts = std::make_shared<const PhraseStartBits>(m_phraseData.Data(),
                                                                 m_phraseData.Size());
        m_phraseStartsGeneration = m_phraseData.Generation();
        m_phraseStartsEdits = m_phraseData.EditCount();
    }
    return *m_phraseStarts;
}

bool CChnChars::LoadFile(int buildBuckets) {
    // The reader always builds the bucket table: an index is never searched without one
    // that matches it.
    (void)buildBuckets;
    auto buckets = std::make_unique<BucketTable>();
    uint16_t width = m_pyIndexWidth;
    DataFileBuffer loaded;
    std::string error;
    KeyStarts starts;
    UnlistedAtLoad unlisted;
    const bool fits =
        LoadPinyinIndex(m_pyIndexPath.GetString(), loaded, width, *buckets, error, &starts) &&
        FitsPhraseText(PinyinIndexBlocks(loaded.Data(), loaded.Size(), width),
                       m_pyIndexPath.GetString(), error, &starts, &unlisted.offsets);
    if (!NoteLoad(fits, kPinyinIndexFileName, error, DataFileNeed::Required)) {
        return false;
    }
    m_unlistedAtLoad = {};
    if (!m_phraseData.IsEmpty()) {
        unlisted.indexGeneration = loaded.Generation();
        unlisted.indexEdits = loaded.EditCount();
        unlisted.textGeneration = m_phraseData.Generation();
        unlisted.textEdits = m_phraseData.EditCount();
        m_unlistedAtLoad = std::move(unlisted);
    }
    m_pyIndex = std::move(loaded);
    m_pyIndexWidth = width;
    m_pyIndexSize = static_cast<int>(m_pyIndex.Size());
    m_pyBuckets = std::move(buckets);
    AdoptPinyinKeyStarts(std::move(starts));  // listed now rather than on the first keystroke
    return true;
}

bool CChnChars::LoadFirstLetterIndex() {
    auto buckets = std::make_unique<BucketTable>();
    DataFileBuffer loaded;
    std::string error;
    // Listed for the check only: its entries are then walked without stepping over them twice.
    KeyStarts starts;
    const bool fits =
        LoadInitialsIndex(m_initialsIndexPath.GetString(), loaded, *buckets, error, &starts) &&
        FitsPhraseText(InitialsIndexBlocks(loaded.Data(), loaded.Size()),
                       m_initialsIndexPath.GetString(), error, &starts);
    m_phraseStarts.reset();  // the last of the phrase set's load checks
    if (!NoteLoad(fits, kInitialsIndexFileName, error, DataFileNeed::Required)) {
        return false;
    }
    m_initialsIndex = std::move(loaded);
    m_initialsIndexSize = static_cast<int>(m_initialsIndex.Size());
    m_initialsBuckets = std::move(buckets);
    return true;
}

void CChnChars::IndexUnlistedPhrases() {
    m_phraseStarts.reset();  // the load checks are done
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
