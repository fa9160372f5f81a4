// The key starts of the pinyin index, listed once per loaded or changed index so that the
// searches find a key's neighbourhood by binary search, and the letter signatures of its
// keys, each worked out on a typo search's first look at it. The first-letter index gets its
// starts on learning's first need of them. A learning keeps both up to date in place.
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
    m_pyKeyStarts = std::move(starts);
    PinyinKeyStartsFollowIndex();
}

void CChnChars::PinyinKeyStartsFollowIndex() {
    if (!m_pyKeySignatures.Reset(m_pyKeyStarts.Count())) {
        m_host.Trace("no memory for the key signatures");
    }
    m_pyKeyStartsGeneration = m_pyIndex.Generation();
    m_pyKeyRunBounds.Clear();  // they point into the starts just replaced
    m_typoKeyPlans.Clear();
}

KeySignatureCache& CChnChars::PinyinKeySignatures() {
    PinyinKeyStarts();
    return m_pyKeySignatures;
}

const KeyStarts& CChnChars::InitialsKeyStarts() {
    if (m_initialsKeyStartsGeneration != m_initialsIndex.Generation()) {
        m_initialsKeyStarts.Build(
            InitialsIndexBlocks(m_initialsIndex.Data(), m_initialsIndex.Size()));
        m_initialsKeyStartsGeneration = m_initialsIndex.Generation();
    }
    return m_initialsKeyStarts;
}
