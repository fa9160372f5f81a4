// AString operations that search, cut and edit text. Positions count 16-bit units in wide
// strings, characters in strings tagged with a double-byte code page, bytes otherwise.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "AString.h"
#include "CodePage.h"
#include "ContainerAlloc.h"

namespace {

constexpr const char* kDefaultTrimSet = "\r\n \t";

// The zero test matters: strchr finds a set's own terminator, which would put the zero byte in
// every set.
bool InSet(const char* set, char c) {
    return c != 0 && std::strchr(set, c) != nullptr;
}

// Only units below 0x80 can match, so a unit such as 0x0120 is not cut to 0x20 and trimmed as a
// space.
bool InSet(const char* set, char16_t unit) {
    return unit != 0 && unit < 0x80 && std::strchr(set, static_cast<char>(unit)) != nullptr;
}

// Returns the first byte offset at or after start; an empty needle or a negative start gives -1.
int FindBytes(const char* text, int length, const char* needle, int needleLength, int start) {
    if (needleLength <= 0 || start < 0)
        return -1;
    for (int i = start; i + needleLength <= length; ++i) {
        if (std::memcmp(text + i, needle, needleLength) == 0)
            return i;
    }
    return -1;
}

}  // namespace

// ---- character walk for strings tagged with a double-byte code page ----

int AString::CharByteOffset(int charIndex) const {
    // Steps two bytes over each pair IsDbcsPair accepts and one otherwise, and stops at the end,
    // so an index past the last character gives the byte length. Example: if bytes 1 and 2 form a
    // pair, index 2 gives offset 3.
    const auto* p = reinterpret_cast<const uint8_t*>(m_text);
    const int length = Header()->length;
    const int codePage = Header()->codePage;
    int pos = 0;
    for (int ci = 0; ci < charIndex && pos < length; ++ci)
        pos += (pos + 1 < length && IsDbcsPair(p[pos], p[pos + 1], codePage)) ? 2 : 1;
    return pos;
}

int AString::CharCount() const {
    const auto* p = reinterpret_cast<const uint8_t*>(m_text);
    const int length = Header()->length;
    const int codePage = Header()->codePage;
    int count = 0;
    // The last byte counts as one character, since a pair needs a following byte.
    for (int pos = 0; pos < length; ++count)
        pos += (pos + 1 < length && IsDbcsPair(p[pos], p[pos + 1], codePage)) ? 2 : 1;
    return count;
}

int AString::ByteOffsetOf(int position) const {
    // Wide positions double, so unit 3 is byte 6; every case is clamped to the byte length.
    if (IsWide())
        return std::min(position * 2, Header()->length);
    if (IsDbcsTagged())
        return CharByteOffset(position);
    return std::min(position, Header()->length);
}

AString AString::Slice(int startByte, int byteCount) const {
    if (byteCount <= 0)
        return AString();
    // A slice of the whole text shares this block; any other slice copies the bytes and the flags.
    if (startByte == 0 && byteCount == Header()->length)
        return *this;
    AString result(byteCount, m_text + startByte);
    AStringHeader* header = result.Header();
    header->wide = Header()->wide;
    header->spare = Header()->spare;
    header->codePage = Header()->codePage;
    result.SetLengthAndTerminate(byteCount);
    return result;
}

// ---- searching ----

int AString::Find(char byte, int start) const {
    start = std::max(start, 0);
    const int length = Header()->length;
    if (IsWide()) {
        // The byte is widened as unsigned, so 0xE9 looks for unit 0x00E9, and the result is a unit
        // index.
        const char16_t value = static_cast<uint8_t>(byte);
        for (int u = start; u < length / 2; ++u) {
            if (GetWide()[u] == value)
                return u;
        }
        return -1;
    }
    // Pairs are stepped over whole, so the byte never matches a pair's second byte; start and the
    // result count characters.
    if (IsDbcsTagged()) {
        const auto* p = reinterpret_cast<const uint8_t*>(m_text);
        const int codePage = Header()->codePage;
        for (int pos = 0, ci = 0; pos < length; ++ci) {
            if (pos + 1 < length && IsDbcsPair(p[pos], p[pos + 1], codePage)) {
                pos += 2;
                continue;
            }
            if (ci >= start && m_text[pos] == byte)
                return ci;
            ++pos;
        }
        return -1;
    }
    for (int i = start; i < length; ++i) {
        if (m_text[i] == byte)
            return i;
    }
    return -1;
}

int AString::Find(const char* text, int start) const {
    start = std::max(start, 0);
    if (!text || start >= Header()->length)
        return -1;
    // The search is on raw bytes whatever the string's form: start and the result are byte
    // offsets.
    return FindBytes(m_text, Header()->length, text, static_cast<int>(std::strlen(text)), start);
}

int AString::Find(AString needle, int start) const {
    start = std::max(start, 0);
    // The needle is a copy, so converting it to this string's form leaves the caller's string
    // alone; a failed conversion empties it and gives -1 below.
    if (IsWide() && !needle.IsWide())
        needle.ToWide();
    else if (!IsWide() && needle.IsWide())
        needle.ToNarrow(GetCodePage());
    const int length = Header()->length;
    const int needleLength = needle.Header()->length;
    if (needleLength == 0)
        return -1;
    if (IsWide()) {
        const int found = FindBytes(m_text, length, needle.m_text, needleLength, start * 2);
        // Only matches at whole units count.
        for (int at = found; at >= 0;
             at = FindBytes(m_text, length, needle.m_text, needleLength, at + 1)) {
            // Wide "AB" is bytes 41 00 42 00; a needle of bytes 00 42 is found at byte 1,
            // straddling two units, so odd offsets are skipped.
            if (at % 2 == 0)
                return at / 2;
        }
        return -1;
    }
    if (IsDbcsTagged()) {
        const auto* p = reinterpret_cast<const uint8_t*>(m_text);
        const int codePage = Header()->codePage;
        for (int pos = 0, ci = 0; pos < length; ++ci) {
            // A match is tried only where a character begins; start and the result count
            // characters.
            if (ci >= start && pos + needleLength <= length &&
                std::memcmp(m_text + pos, needle.m_text, needleLength) == 0)
                return ci;
            pos += (pos + 1 < length && IsDbcsPair(p[pos], p[pos + 1], codePage)) ? 2 : 1;
        }
        return -1;
    }
    if (start >= length)
        return -1;
    return FindBytes(m_text, length, needle.m_text, needleLength, start);
}

// Scans bytes, also in wide text, and returns a byte index.
int AString::FindOneOf(const char* set) const {
    if (!set)
        return -1;
    for (int i = 0; i < Header()->length; ++i) {
        if (InSet(set, m_text[i]))
            return i;
    }
    return -1;
}

int AString::FindDbcsChar(const char pair[2]) const {
    const auto* p = reinterpret_cast<const uint8_t*>(m_text);
    const int length = Header()->length;
    for (int pos = 0; pos < length;) {
        // A byte failing the first IsGbkOrBig5Byte test is skipped alone; one passing it starts a
        // two-byte step, and in the last position it ends the search.
        if (!IsGbkOrBig5Byte(p[pos], 1, 0)) {
            ++pos;
            continue;
        }
        if (pos + 1 >= length)
            return -1;
        if (IsGbkOrBig5Byte(p[pos + 1], 0, 0) && m_text[pos] == pair[0] &&
            m_text[pos + 1] == pair[1])
            return pos;
        pos += 2;
    }
    return -1;
}

int AString::FindWideUnit(const char pair[2]) const {
    const int length = Header()->length;
    // Only even offsets are checked, and the result is the byte offset, not the unit index.
    for (int offset = 0; offset < length - 1; offset += 2) {
        if (m_text[offset] == pair[0] && m_text[offset + 1] == pair[1])
            return offset;
    }
    return -1;
}

int AString::FindStub(const char*, int) const {
    // Ignores its arguments.
    return -1;
}

// ---- substrings ----

AString AString::Mid(int first, int count) const {
    const int length = Header()->length;
    long long firstByte = first;
    long long countBytes = count;
    if (IsWide()) {
        firstByte *= 2;
        countBytes *= 2;
    }
    // A first beyond the last byte, a count below one or an empty text gives the empty string.
    if (firstByte > length - 1 || countBytes < 1 || length == 0)
        return AString();
    if (firstByte == 0 && countBytes == length)
        return *this;
    // A negative first starts at 0 without shortening the count: Mid(-2, 3) on "abcdef" gives
    // "abc".
    const int start = static_cast<int>(std::max(firstByte, 0LL));
    // Here first and count are characters: with two pairs then "a" (5 bytes), Mid(1, 1) takes
    // bytes 2 to 3, the second pair.
    if (!IsWide() && IsDbcsTagged()) {
        const int from = CharByteOffset(start);
        const int to =
            CharByteOffset(static_cast<int>(std::min<long long>(start + countBytes, length)));
        return Slice(from, to - from);
    }
    const int n = static_cast<int>(std::min<long long>(countBytes, length - start));
    return Slice(start, n);
}

AString AString::Mid(int first) const {
    // The byte count may exceed what remains; Mid clamps it.
    return Mid(first, Header()->length - first);
}

AString AString::Left(int n) const {
    return Mid(0, n);
}

AString AString::Right(int n) const {
    const int length = Header()->length;
    // An n at least the byte length shares the whole string; a negative n reaches Mid with a count
    // below one and gives the empty string.
    if (n >= length)
        return *this;
    if (IsWide())
        return Mid(GetLength() - n, n);
    if (IsDbcsTagged()) {
        const int chars = CharCount();
        // Tagged text counts n in characters.
        return n >= chars ? *this : Mid(chars - n, n);
    }
    return Mid(length - n, n);
}

// Cuts this string in place before the first byte from set and returns a copy; when no such byte
// is found the string stays whole.
AString AString::SpanExcluding(const char* set) {
    const int cut = FindOneOf(set);
    if (cut == 0) {
        TakeText(ShareEmpty());
    } else if (cut > 0) {
        CopyBeforeWrite();
        SetLengthAndTerminate(cut);
    }
    return *this;
}

// ---- in-place editing ----

int AString::Insert(int pos, char byte) {
    if (IsWide())
        return Insert(pos, &byte, 1);
    // Otherwise pos counts bytes, even in tagged text; at or past the end the byte is appended.
    pos = std::max(pos, 0);
    const int length = Header()->length;
    if (pos >= length) {
        AppendChar(byte);
        return GetLength();
    }
    AllocBeforeWrite(ContainerGrownSize(length, 1));
    std::memmove(m_text + pos + 1, m_text + pos, length - pos);
    m_text[pos] = byte;
    SetLengthAndTerminate(length + 1);
    return GetLength();
}

int AString::Insert(int pos, const char* text, int count) {
    if (!text)
        return GetLength();
    // A count of 0 or less means the text up to its zero byte.
    if (count <= 0)
        count = static_cast<int>(std::strlen(text));
    if (count == 0)
        return GetLength();
    // The text may lie in this string's block, which the edit moves or replaces.
    const std::string inserted(text, static_cast<size_t>(count));
    pos = std::max(pos, 0);
    const int length = Header()->length;
    const int at = ByteOffsetOf(pos);
    const int added = IsWide() ? ContainerGrownSize(count, count) : count;
    AllocBeforeWrite(ContainerGrownSize(length, added));
    std::memmove(m_text + at + added, m_text + at, length - at);
    // In wide text each byte becomes a unit's low byte, unconverted: "ab" at unit 1 of wide "xy"
    // writes 61 00 62 00 at bytes 2 to 5, giving "xaby".
    for (int i = 0; i < count; ++i) {
        if (IsWide()) {
            m_text[at + 2 * i] = inserted[i];
            m_text[at + 2 * i + 1] = 0;
        } else {
            m_text[at + i] = inserted[i];
        }
    }
    SetLengthAndTerminate(length + added);
    return GetLength();
}

int AString::Delete(int index, int count) {
    // The end is clamped, so Delete(4, 5) on "abcdef" leaves "abcd"; the new length is returned.
    index = std::max(index, 0);
    const int length = Header()->length;
    if (count <= 0)
        return GetLength();
    int from = 0;
    int to = 0;
    if (IsWide()) {
        if (2LL * index >= length)
            return GetLength();
        from = 2 * index;
        to = static_cast<int>(std::min<long long>(from + 2LL * count, length));
    } else if (IsDbcsTagged()) {
        from = CharByteOffset(index);
        to = CharByteOffset(
            static_cast<int>(std::min<long long>(static_cast<long long>(index) + count, length)));
    } else {
        from = index;
        to = static_cast<int>(std::min<long long>(static_cast<long long>(index) + count, length));
    }
    if (from >= length)
        return GetLength();
    CopyBeforeWrite();
    std::memmove(m_text + from, m_text + to, length - to);
    SetLengthAndTerminate(length - (to - from));
    return GetLength();
}

int AString::Remove(char byte) {
    const int length = Header()->length;
    // Counting first keeps a string without the byte from being unshared; bytes match one by one,
    // also in wide or tagged text.
    const int found = static_cast<int>(std::count(m_text, m_text + length, byte));
    if (found == 0)
        return 0;
    CopyBeforeWrite();
    std::remove(m_text, m_text + length, byte);
    SetLengthAndTerminate(length - found);
    return found;
}

int AString::Replace(char from, char to) {
    const int length = Header()->length;
    // The length never changes; the return is the number of bytes replaced.
    const int found = static_cast<int>(std::count(m_text, m_text + length, from));
    if (found == 0)
        return 0;
    CopyBeforeWrite();
    std::replace(m_text, m_text + length, from, to);
    return found;
}

int AString::Replace(const char* find, const char* repl, int findLen, int replLen) {
    if (!find)
        return 0;
    if (findLen <= 0)
        findLen = static_cast<int>(std::strlen(find));
    if (!repl)
        replLen = 0;
    else if (replLen <= 0)
        replLen = static_cast<int>(std::strlen(repl));
    const int length = Header()->length;
    if (findLen == 0 || findLen > length)
        return 0;
    std::vector<int> matches;
    // Each search starts after the previous match, so "aa" in "aaa" is found once, at 0.
    for (int at = FindBytes(m_text, length, find, findLen, 0); at >= 0;
         at = FindBytes(m_text, length, find, findLen, at + findLen))
        matches.push_back(at);
    if (matches.empty())
        return 0;
    // 64-bit math keeps many growing replacements from overflowing before the limit test: "-" to
    // "::" in "a-b-c" gives 5 + 1 * 2 = 7 bytes.
    const long long newLength =
        length + static_cast<long long>(replLen - findLen) * static_cast<long long>(matches.size());
    // Built in a new block: find and repl may point into this one.
    if (newLength > kAStringMaxLength)
        ThrowContainerAllocFailure();
    char* block =
        newLength > 0 ? NewBlock(AStringCapacityFor(static_cast<int>(newLength))) : nullptr;
    if (block) {
        int src = 0;
        char* dst = block;
        for (int at : matches) {
            std::memcpy(dst, m_text + src, at - src);
            dst += at - src;
            std::memcpy(dst, repl, replLen);
            dst += replLen;
            src = at + findLen;
        }
        std::memcpy(dst, m_text + src, length - src);
        AStringHeader* header = HeaderOf(block);
        header->wide = Header()->wide;
        header->spare = Header()->spare;
        header->codePage = Header()->codePage;
    }
    // A new length of 0 leaves the shared empty string; SetLengthAndTerminate follows TakeText so
    // that it acts on the new block.
    TakeText(block ? block : ShareEmpty());
    if (block)
        SetLengthAndTerminate(static_cast<int>(newLength));
    return static_cast<int>(matches.size());
}

int AString::ReplaceAtCharBoundaries(const char* seq, const char* repl, int len) {
    if (!seq || !repl || len <= 0)
        return 0;
    // Copied because repl may lie in this block, which CopyBeforeWrite may replace.
    const std::string replacement(repl, static_cast<size_t>(len));
    int count = 0;
    // Mismatches step two bytes from even offsets; a match is overwritten in place and steps len,
    // so an odd len shifts later tries to odd offsets.
    for (int b = 0; b <= Header()->length - len;) {
        if (std::memcmp(m_text + b, seq, len) != 0) {
            b += 2;
            continue;
        }
        CopyBeforeWrite();
        std::memcpy(m_text + b, replacement.data(), len);
        ++count;
        b += len;
    }
    return count;
}

void AString::TrimRight(const char* set) {
    if (!set)
        set = kDefaultTrimSet;
    int length = Header()->length;
    if (IsWide()) {
        while (length >= 2 && InSet(set, GetWide()[length / 2 - 1]))
            length -= 2;
    } else {
        while (length > 0 && InSet(set, m_text[length - 1]))
            --length;
    }
    if (length == Header()->length)
        return;
    CopyBeforeWrite();
    SetLengthAndTerminate(length);
}

int AString::TrimLeft(const char* set) {
    if (!set)
        set = kDefaultTrimSet;
    // n counts units in wide text and bytes otherwise, and it is returned.
    const int units = GetLength();
    int n = 0;
    if (IsWide()) {
        while (n < units && InSet(set, GetWide()[n]))
            ++n;
    } else {
        while (n < units && InSet(set, m_text[n]))
            ++n;
    }
    if (n == 0)
        return 0;
    if (n < units)
        Delete(0, n);  // leading set bytes are one-byte characters, so this also holds when tagged
    else
        Empty();
    return n;
}

namespace {

// Changes ASCII letters only: units of wide text and the trail bytes of two-byte characters
// must not change with them.
template <typename ChangeCase>
void ChangeLetters(char* text, int length, bool wide, int codePage, ChangeCase change) {
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    // Code pages of 0 or below use GBK pairs; single-byte code pages skip pair detection.
    const bool pairsPossible = codePage <= 0 || IsDbcsCodePage(codePage);
    const int pairCodePage = codePage <= 0 ? kCodePageGbk : codePage;
    for (int i = 0; i < length;) {
        if (wide) {
            // Only units whose high byte (the second byte, little-endian) is zero change.
            if (text[i + 1] == 0)
                text[i] = change(text[i]);
            i += 2;
        } else if (pairsPossible && i + 1 < length && IsDbcsPair(p[i], p[i + 1], pairCodePage)) {
            i += 2;
        } else {
            text[i] = change(text[i]);
            ++i;
        }
    }
}

}  // namespace

void AString::MakeUpper() {
    // Returning early keeps the shared empty string from being unshared.
    if (IsEmpty())
        return;
    CopyBeforeWrite();
    ChangeLetters(m_text, Header()->length, IsWide(), Header()->codePage, [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
}

void AString::MakeLower() {
    if (IsEmpty())
        return;
    CopyBeforeWrite();
    ChangeLetters(m_text, Header()->length, IsWide(), Header()->codePage, [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
}
