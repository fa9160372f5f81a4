// The typed-key buffer. Every edit stays inside the 200 letters: marks are never written
// before the first letter, and searches never look past the last one.
#include "PinyinBuffer.h"

#include <algorithm>
#include <cstring>

#include "AString.h"

namespace {

// The separator of the text form is never stored in keys; each run of them becomes a mark on the
// letter before it.
constexpr char kSeparator = '\'';

}  // namespace

// Zeroing the whole buffer leaves it empty with no marks; turning marks on makes SetText strip
// apostrophes rather than store them.
PinyinBuffer MakePinyinBuffer() {
    PinyinBuffer buffer;
    std::memset(&buffer, 0, sizeof(buffer));
    buffer.useMarks = 1;
    return buffer;
}

// A null text stores nothing, and a negative length reads up to the terminator; returns the
// letters stored, never more than kPinyinBufferMaxKeys.
int PinyinBuffer::SetText(const char* text, int sourceLength) {
    if (text == nullptr) {
        sourceLength = 0;
    } else if (sourceLength < 0) {
        sourceLength = static_cast<int>(std::strlen(text));
    }
    std::memset(marks, 0, sizeof(marks));
    std::memset(keys, 0, sizeof(keys));
    markCount = 0;
    // Without marks the bytes go in as they stand, apostrophes included, and markCount stays 0.
    if (!useMarks) {
        length = std::min(sourceLength, kPinyinBufferMaxKeys);
        std::memcpy(keys, text, static_cast<size_t>(length));
        return length;
    }
    // With marks, "xi'an" and "xi''an" both store "xian" with marks[1] set and markCount 1.
    int stored = 0;
    for (int i = 0; i < sourceLength && stored < kPinyinBufferMaxKeys; ++i) {
        if (text[i] != kSeparator) {
            keys[stored++] = text[i];
            continue;
        }
        // A run of apostrophes counts once; leading ones have no letter to mark.
        if (i > 0 && text[i - 1] != kSeparator && stored > 0) {
            marks[stored - 1] = 1;
            ++markCount;
        }
    }
    length = stored;
    return length;
}

int PinyinBuffer::SetText(AString text) {
    return SetText(text.GetString(), text.GetByteLength());
}

// Copies other and keeps its first n letters; an n below 0, or at least other's length, keeps the
// copy whole.
int PinyinBuffer::Init(PinyinBuffer other, int n) {
    *this = other;
    if (n >= 0 && n < length) {
        Truncate(n);
    }
    return length;
}

// An n below 0 empties the buffer; an n at or past the length changes nothing.
void PinyinBuffer::Truncate(int n) {
    n = std::max(n, 0);
    if (n >= length) {
        return;
    }
    length = n;
    std::memset(keys + n, 0, sizeof(keys) - static_cast<size_t>(n));
    if (useMarks) {
        // The last kept letter ends the text, so no separator follows it.
        ClearMarksFrom(std::max(n - 1, 0));
        RecountMarks();
    }
}

// A start past the last letter empties the buffer; a negative count takes every letter from start
// on.
void PinyinBuffer::Mid(int start, int count) {
    if (start < 0) {
        return;  // a caller's mistake; the buffer stays as it was
    }
    if (start > length - 1) {
        Truncate(0);
        return;
    }
    if (count < 0) {
        count = length;
    }
    const int n = std::min(count, length - start);
    // Reached when count is 0: the buffer ends up empty.
    if (n <= 0) {
        std::memset(marks, 0, sizeof(marks));
        std::memset(keys, 0, sizeof(keys));
        length = 0;
        markCount = 0;
        return;
    }
    // The ranges overlap when start is small, so memmove is needed.
    std::memmove(keys, keys + start, static_cast<size_t>(n));
    std::memset(keys + n, 0, sizeof(keys) - static_cast<size_t>(n));
    length = n;
    if (useMarks) {
        std::memmove(marks, marks + start, static_cast<size_t>(n));
        ClearMarksFrom(n - 1);
        RecountMarks();
    }
}

// With keys "xian" and marks[1] set this gives "xi'an"; a mark on the last letter writes no
// separator.
void PinyinBuffer::GetText(AString& out, bool withSeparators) const {
    if (!withSeparators || markCount <= 0) {
        out = AString(length, keys);
        return;
    }
    out.Empty();
    for (int i = 0; i < length; ++i) {
        out += keys[i];
        if (marks[i] && i < length - 1) {
            out += kSeparator;
        }
    }
}

// Replaces each occurrence of find, matched on letters alone so an occurrence may span a
// separator, and returns the count; an empty find changes nothing.
int PinyinBuffer::Replace(const char* find, const char* repl) {
    const int findLen = find == nullptr ? 0 : static_cast<int>(std::strlen(find));
    if (findLen == 0) {
        return 0;
    }
    const int replLen = repl == nullptr ? 0 : static_cast<int>(std::strlen(repl));
    int replaced = 0;
    int searchFrom = 0;
    while (true) {
        const int at = FindLetters(find, findLen, searchFrom);
        // Stops once the replacement would reach the end of the buffer.
        if (at < 0 || at + replLen >= kPinyinBufferMaxKeys) {
            break;
        }
        const int tailStart = at + findLen;
        const int tailLen = length - tailStart;
        const int innerMarks = useMarks ? CountMarks(at, tailStart - 1) : 0;
        // The tail moves before repl is copied, so a longer replacement cannot overwrite letters
        // still to move: "zhang" with find "zh" and repl "z" moves "ang" from 2 to 1, giving
        // "zang" of length 4.
        if (findLen != replLen) {
            // Letters after the occurrence follow the replacement, as many as fit.
            const int newTailStart = at + replLen;
            const int kept = std::min(tailLen, kPinyinBufferMaxKeys - newTailStart);
            std::memmove(keys + newTailStart, keys + tailStart, static_cast<size_t>(kept));
            if (useMarks) {
                // When both lengths match, marks stay as they were.
                const uint8_t endMark = marks[tailStart - 1];
                std::memmove(marks + newTailStart, marks + tailStart, static_cast<size_t>(kept));
                std::memset(marks + at, 0, static_cast<size_t>(replLen));
                // The separator after the occurrence now follows the replacement.
                if (replLen > 0) {
                    marks[newTailStart - 1] = endMark;
                } else if (at > 0) {
                    marks[at - 1] |= endMark;
                }
                ClearMarksFrom(newTailStart + kept);
            }
            length = newTailStart + kept;
        }
        std::memcpy(keys + at, repl, static_cast<size_t>(replLen));
        ++replaced;
        // An occurrence that ends the text leaves nothing more to search.
        if (tailLen <= 0) {
            break;
        }
        // The next search starts past the replacement, and findLen further for each mark that lay
        // inside the occurrence.
        searchFrom = at + replLen + findLen * innerMarks;
    }
    // A shorter text leaves old letters past its end; they are zeroed here.
    std::memset(keys + length, 0, sizeof(keys) - static_cast<size_t>(length));
    if (useMarks) {
        RecountMarks();
    }
    return replaced;
}

// A negative start counts as 0; returns the first match position, or -1.
int PinyinBuffer::FindLetters(const char* find, int findLen, int start) const {
    for (int at = std::max(start, 0); at + findLen <= length; ++at) {
        if (std::memcmp(keys + at, find, static_cast<size_t>(findLen)) == 0) {
            return at;
        }
    }
    return -1;
}

// Counts the marks on letters first to end - 1, never past the buffer.
int PinyinBuffer::CountMarks(int first, int end) const {
    int count = 0;
    for (int i = std::max(first, 0); i < end && i < kPinyinBufferMaxKeys; ++i) {
        count += marks[i] ? 1 : 0;
    }
    return count;
}

void PinyinBuffer::RecountMarks() {
    // Counts a mark that a trailing apostrophe left on the last letter, as SetText does.
    markCount = CountMarks(0, length);
}

void PinyinBuffer::ClearMarksFrom(int position) {
    // A negative position clears every mark.
    position = std::clamp(position, 0, kPinyinBufferMaxKeys + 1);
    std::memset(marks + position, 0, sizeof(marks) - static_cast<size_t>(position));
}
