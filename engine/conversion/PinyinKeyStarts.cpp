// The key starts of the pinyin index and the letter signatures of its keys, listed once per
// loaded or changed index so that the searches find a key's neighbourhood by binary search.
#include "ChnChars.h"
#include "KeyLetterSignature.h"
#include "PhraseIndex.h"

const KeyStarts& CChnChars::PinyinKeyStarts() {
    if (m_pyKeyStartsGeneration != m_pyIndex.Generation()) {
        KeyStarts starts;
        starts.Build(PinyinIndexBlocks(m_pyIndex.Data(), m_pyIndex.Size(), m_pyIndexWidth));
        AdoptPinyinKeyStarts(std::move(starts));
    }
    return m_pyKeyStarts;
}

void CChnChars::AdoptPinyinKeyStarts(KeyStarts&& starts) {
    const KeyBlockSpan span = PinyinIndexBlocks(m_pyIndex.Data(), m_pyIndex.Size(), m_pyIndexWidth);
    m_pyKeyStarts = std::move(starts);
    m_pyKeySignatures = ListLetterSignatures(span, m_pyKeyStarts);
    m_pyKeyStartsGeneration = m_pyIndex.Generation();
    m_pyKeyRunBounds.Clear();  // they point into the starts just replaced
}

const std::vector<uint64_t>& CChnChars::PinyinKeySignatures() {
    PinyinKeyStarts();
    return m_pyKeySignatures;
}
