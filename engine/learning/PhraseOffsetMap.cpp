/*
 * Maps offsets in another copy of the phrase texts to offsets in ours. The constructor finds the
 * shared start, which ends after the last NUL before the first differing byte, and files each of
 * our phrases from there on by its text. Map then keeps an offset inside the shared start as it is
 * and looks later ones up by text. For example, theirs "AB\0CD\0" and ours "AB\0CX\0" differ at 4,
 * so m_shared is 3.
 */
#include "PhraseOffsetMap.h"

#include <algorithm>

#include "PhraseText.h"

PhraseOffsetMap::PhraseOffsetMap(const uint8_t* theirs,
                                 size_t theirSize,
                                 const uint8_t* ours,
                                 size_t ourSize)
    : m_theirs(theirs), m_theirSize(theirSize) {
    const size_t common = std::min(theirSize, ourSize);
    const size_t differs =
        static_cast<size_t>(std::mismatch(theirs, theirs + common, ours).first - theirs);
    // Up to the last phrase end both share: a phrase that crosses the first difference
    // is not the same in both.
    for (size_t at = differs; at > 0; --at) {
        if (theirs[at - 1] == 0) {
            m_shared = at;
            break;
        }
    }
    // When our later texts hold the same phrase twice, emplace keeps the first offset.
    for (size_t at = m_shared; at < ourSize;) {
        const std::string_view phrase = PhraseAt(ours, ourSize, static_cast<uint32_t>(at));
        m_ourLaterPhrases.emplace(phrase, static_cast<uint32_t>(at));
        at += PhraseTextCost(phrase);
    }
}

bool PhraseOffsetMap::Map(uint32_t theirOffset, uint32_t& ourOffset) const {
    // A phrase start is a non-NUL byte at offset 0 or right after a NUL.
    if (theirOffset >= m_theirSize || m_theirs[theirOffset] == 0 ||
        (theirOffset > 0 && m_theirs[theirOffset - 1] != 0)) {
        return false;
    }
    if (theirOffset < m_shared) {
        ourOffset = theirOffset;
        return true;
    }
    const auto found = m_ourLaterPhrases.find(PhraseAt(m_theirs, m_theirSize, theirOffset));
    if (found == m_ourLaterPhrases.end()) {
        return false;
    }
    ourOffset = found->second;
    return true;
}
