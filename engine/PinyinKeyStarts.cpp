// The key starts of the pinyin index, listed once per loaded or changed index so that the
// searches find a key's neighbourhood by binary search.
#include "ChnChars.h"
#include "PhraseIndex.h"

const KeyStarts& CChnChars::PinyinKeyStarts() {
    if (m_pyKeyStartsGeneration != m_pyIndex.Generation()) {
        m_pyKeyStarts.Build(PinyinIndexBlocks(m_pyIndex.Data(), m_pyIndex.Size(), m_pyIndexWidth));
        m_pyKeyStartsGeneration = m_pyIndex.Generation();
    }
    return m_pyKeyStarts;
}
