// Whether a phrase found under an index key agrees with the separators the user typed: its
// readings laid over the key's letters must end a syllable at every typed apostrophe. A
// phrase whose readings cannot be laid over the letters stays.
#include <cstring>
#include <vector>

#include "ChnChars.h"
#include "ReadingLaying.h"

bool CChnChars::ConflictsWithSeparators(const PinyinBuffer& buffer, const std::string& phrase,
                                        const char* keyLetters) {
    const int keyLength = static_cast<int>(std::strlen(keyLetters));
    std::vector<uint8_t> ends(keyLength + 1, 0);
    if (!EnumerateCharCombinations(*this, AString(phrase.c_str()), keyLetters, keyLength,
                                   ends.data())) {
        return false;
    }
    return SeparatorConflict(buffer, keyLetters, keyLength, ends.data()) != 0;
}
