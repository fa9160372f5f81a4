// Loading the phrase dictionary: the phrase texts, the pinyin index and the first-letter
// index, each through its format's reader. A file that cannot be read or is damaged leaves
// what was loaded before in place and says why through the host's trace.
#include "ChnChars.h"
#include "PhraseIndex.h"
#include "PhraseText.h"

bool CChnChars::LoadPhraseData() {
    std::string error;
    if (!LoadPhraseText(m_phrasePath.GetString(), m_phraseData, error)) {
        m_host.Trace(error.c_str());
        return false;
    }
    m_phraseSize = static_cast<int>(m_phraseData.Size());
    return true;
}

bool CChnChars::LoadFile(int buildBuckets) {
    // The reader always builds the bucket table: an index is never searched without one
    // that matches it.
    (void)buildBuckets;
    auto buckets = std::make_unique<BucketTable>();
    uint16_t width = m_pyIndexWidth;
    std::string error;
    KeyStarts starts;
    if (!LoadPinyinIndex(m_pyIndexPath.GetString(), m_pyIndex, width, *buckets, error, &starts)) {
        m_host.Trace(error.c_str());
        return false;
    }
    m_pyIndexWidth = width;
    m_pyIndexSize = static_cast<int>(m_pyIndex.Size());
    m_pyBuckets = std::move(buckets);
    AdoptPinyinKeyStarts(std::move(starts));  // listed now rather than on the first keystroke
    return true;
}

bool CChnChars::LoadFirstLetterIndex() {
    auto buckets = std::make_unique<BucketTable>();
    std::string error;
    if (!LoadInitialsIndex(m_initialsIndexPath.GetString(), m_initialsIndex, *buckets, error)) {
        m_host.Trace(error.c_str());
        return false;
    }
    m_initialsIndexSize = static_cast<int>(m_initialsIndex.Size());
    m_initialsBuckets = std::move(buckets);
    return true;
}
