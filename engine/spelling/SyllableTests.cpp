// The syllable tests of the word walk and the segment editing: is a key string one
// syllable (or, with phrases, a key the dictionary knows), how long is the longest such
// prefix, and can a key string be split into two such pieces.
#include <algorithm>

#include "CandidateRecord.h"
#include "ChnChars.h"
#include "DictTop.h"
#include "GbkChars.h"
#include "KeyChars.h"

namespace {

// Letters that start no pinyin syllable: a prefix followed by one is not a syllable end.
constexpr const char* kNoSyllableStart = "iuv";
// Table selectors passed to LookupExactKey: the phrase table is tried first, and the first-letter
// table only when the phrase table yields no candidate.
constexpr int kPhraseKeyTable = 1;
constexpr int kFirstLetterTable = 2;

}  // namespace

// A length of 0 or less means the keys up to the NUL. An empty key string counts as convertible
// and returns 1.
int CChnChars::IsKeyConvertible(const char* keys, int length, int phrases, int* whole) {
    length = length <= 0 ? BoundedKeyLength(keys, -1) : BoundedKeyLength(keys, length);
    if (length == 0) {
        return 1;
    }
    return MatchesConvertibleKey(AString(length, keys), phrases, whole);
}

// The tests run from cheapest to broadest: one syllable first, then, only when phrases is set, a
// phrase candidate, then first letters. whole is only ever set to 1, never cleared, so callers
// must start it at 0.
int CChnChars::MatchesConvertibleKey(AString keys, int phrases, int* whole) {
    PrepareLookupKeys(keys);
    if (keys.IsEmpty()) {
        return 0;  // apostrophes alone
    }
    if (IsPinyinSyllable(keys, keys.GetByteLength())) {
        return 1;
    }
    if (!phrases) {
        return 0;
    }
    PinyinBuffer buffer = MakePinyinBuffer();
    buffer.SetText(keys);
    // The apostrophe count is kept in m_separatorCount. keys loses its apostrophes, so the length
    // test below counts letters only.
    m_separatorCount = keys.Remove('\'');
    CandidateArray found;
    if (LookupExactKey(buffer, found, kPhraseKeyTable, nullptr) && found.GetSize() > 0) {
        AString text;
        BuildCandidateText(found[0], text);
        // whole means one candidate character per key, e.g. 2 keys without apostrophes and a
        // 2-character candidate text.
        if (whole != nullptr && CountGbkChars(text) == keys.GetByteLength()) {
            *whole = 1;
        }
        return 1;
    }
    // Any first-letter hit counts as a whole match.
    const bool hasInitials = LookupExactKey(buffer, found, kFirstLetterTable, nullptr);
    if (hasInitials && whole != nullptr) {
        *whole = 1;
    }
    return hasInitials ? 1 : 0;
}

// Prefix lengths are tried from longest to shortest. With whole 0 the full string is left out, so
// for length 4 the lengths 3, 2, 1 are tried, and a single key returns 1 at once. The result is
// never below 1, even when nothing matches.
int16_t CChnChars::MatchLongestPrefix(const char* keys,
                                      int length,
                                      int phrases,
                                      int whole,
                                      int* found) {
    if (found != nullptr) {
        *found = 0;
    }
    length = length <= 0 ? BoundedKeyLength(keys, -1) : BoundedKeyLength(keys, length);
    if (length == 0) {
        return 0;
    }
    int i = whole ? length : length - 1;
    if (i < 1) {
        return 1;
    }
    int best = 0;
    for (; i >= 1; --i) {
        int wholeMatch = 0;
        const bool convertible = IsKeyConvertible(keys, i, phrases, &wholeMatch) != 0;
        // The i < length guard keeps keys[length] unread. A prefix followed by i, u or v is
        // refused only when phrases is off.
        const bool endsBeforeVowel = i < length && IsKeyInSet(keys[i], kNoSyllableStart);
        if (!convertible || (endsBeforeVowel && !phrases)) {
            continue;
        }
        if (found != nullptr) {
            *found = 1;
        }
        // best keeps the longest convertible prefix, returned when no shorter one leaves a
        // splittable rest.
        best = best == 0 ? i : best;
        if (!m_segmentMode || wholeMatch == 1 || !phrases ||
            CanSplitKeys(keys + i, length - i, phrases)) {
            return static_cast<int16_t>(i);
        }
    }
    return static_cast<int16_t>(best > 0 ? best : 1);
}

// The keys are split into at most two convertible pieces. Heads are tried longest first, and a
// head covering the whole string needs no tail.
int CChnChars::CanSplitKeys(const char* keys, int length, int phrases) {
    length = BoundedKeyLength(keys, std::max(length, 0));
    if (length == 0) {
        return 1;
    }
    for (int head = length; head >= 1; --head) {
        if (!MatchesConvertibleKey(AString(head, keys), phrases, nullptr)) {
            continue;
        }
        if (head == length || IsKeyConvertible(keys + head, length - head, phrases, nullptr)) {
            return 1;
        }
    }
    return 0;
}

// Only the phrase table is consulted: no syllable test and no apostrophe handling, unlike
// MatchesConvertibleKey.
bool CChnChars::IsPhraseKey(const char* keys, int length) {
    AString prefix(BoundedKeyLength(keys, length), keys);
    PinyinBuffer buffer = MakePinyinBuffer();
    buffer.SetText(prefix);
    CandidateArray found;
    return LookupExactKey(buffer, found, kPhraseKeyTable, nullptr) && found.GetSize() > 0;
}
