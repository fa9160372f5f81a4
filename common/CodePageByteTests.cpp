// Which bytes form GBK and Big5 characters, which two-byte characters are gaps, blanks,
// symbols or punctuation, and byte counting.
#include <cstring>

#include "CodePage.h"

namespace {

// GBK leads span a wider range than Big5 leads. Both share the trail range, except that GBK
// excludes one trail byte.
constexpr uint8_t kGbkLeadFirst = 0x81, kGbkLeadLast = 0xFE;
constexpr uint8_t kBig5LeadFirst = 0xA1, kBig5LeadLast = 0xFA;
constexpr uint8_t kTrailFirst = 0x40, kTrailLast = 0xFE;
constexpr uint8_t kGbkExcludedTrail = 0x7F;

bool InRange(int value, int first, int last) {
    return value >= first && value <= last;
}

// Both bytes must pass their own test. Every public test below returns 0 for an invalid pair
// before looking at its tables.
bool IsValidPair(uint8_t lead, uint8_t trail, int big5) {
    return IsGbkOrBig5Byte(lead, 1, big5) && IsGbkOrBig5Byte(trail, 0, big5);
}

// The 30 GBK punctuation characters, as codes (lead byte high).
constexpr uint16_t kGbkPunctuationCodes[] = {
    0xA3A1, 0xA3C0, 0xA1A4, 0xA1E7, 0xA3A4, 0xA1AD, 0xA3A6, 0xA1EC, 0xA3A8, 0xA3A9,
    0xA3DF, 0xA1AA, 0xA3BA, 0xA3BB, 0xA1E5, 0xA1B0, 0xA1B1, 0xA1E4, 0xA1AE, 0xA1AF,
    0xA3BC, 0xA1B6, 0xA3BE, 0xA1B7, 0xA3AC, 0xA3AE, 0xA1A3, 0xA3BF, 0xA3DC, 0xA1A2,
};

}  // namespace

// Example: trail 0x7F gives 0 under GBK but 1 under Big5, since it lies inside 0x40 to 0xFE.
int IsGbkOrBig5Byte(uint8_t byte, int isLead, int big5) {
    if (isLead)
        return big5 ? InRange(byte, kBig5LeadFirst, kBig5LeadLast)
                    : InRange(byte, kGbkLeadFirst, kGbkLeadLast);
    if (!big5 && byte == kGbkExcludedTrail)
        return 0;
    return InRange(byte, kTrailFirst, kTrailLast);
}

int IsDbcsPair(uint8_t lead, uint8_t trail, int codePage) {
    if (codePage == kCodePageGbk)
        return IsValidPair(lead, trail, 0);
    if (codePage == kCodePageBig5)
        return IsValidPair(lead, trail, 1);
    // For any other code page only the lead's high bit is tested and the trail is ignored.
    return (lead & 0x80) != 0;
}

// Does not check the pair's validity itself. Leads A1 to A9 and D7 each have their own trail
// ranges, leads AA to AF and from F8 up take every trail above A0, and any other lead gives 0.
int IsGb2312Gap(uint8_t lead, uint8_t t) {
    switch (lead) {
        case 0xA1:
            return t < 0xA2;
        case 0xA2:
            return t < 0xA1 || InRange(t, 0xAB, 0xB0) || t == 0xE3 || t == 0xE4 || t == 0xEF ||
                   t > 0xFC;
        case 0xA3:
            return t < 0xA1;
        case 0xA4:
            return t < 0xA1 || t > 0xF3;
        case 0xA5:
            return t < 0xA1 || t > 0xF6;
        case 0xA6:
            return t < 0xA1 || InRange(t, 0xB9, 0xC0) || InRange(t, 0xD9, 0xDF) || t == 0xE3 ||
                   t > 0xF5;
        case 0xA7:
            return t < 0xA1 || InRange(t, 0xC2, 0xD0) || t > 0xF1;
        case 0xA8:
            return InRange(t, 0x96, 0xA0) || InRange(t, 0xC1, 0xC4) || t > 0xE9;
        case 0xA9:
            return t == 0x5B || InRange(t, 0x5D, 0x5F) || InRange(t, 0x97, 0xA3) || t > 0xEF;
        case 0xD7:
            return t > 0xF9;
        default:
            break;
    }
    // Example: lead 0xAB gives 1 with trail 0xA1 and 0 with trail 0x50.
    if (InRange(lead, 0xAA, 0xAF) || lead >= 0xF8)
        return t > 0xA0;
    return 0;
}

namespace {

// Covers every lead below A4, plus leads F9 and FA with a trail from DD to FE.
bool IsBig5NonCharacter(uint8_t lead, uint8_t trail) {
    return lead < 0xA4 || ((lead == 0xF9 || lead == 0xFA) && InRange(trail, 0xDD, 0xFE));
}

}  // namespace

int IsDbcsNonHanzi(uint8_t lead, uint8_t trail, int big5) {
    if (!IsValidPair(lead, trail, big5))
        return 0;
    if (big5)
        return IsBig5NonCharacter(lead, trail);
    // Differs from IsDbcsGap only under GBK, where it also counts every pair whose lead lies from
    // A1 to A9.
    return IsGb2312Gap(lead, trail) || InRange(lead, 0xA1, 0xA9);
}

int IsDbcsGap(uint8_t lead, uint8_t trail, int big5) {
    if (!IsValidPair(lead, trail, big5))
        return 0;
    if (big5)
        return IsBig5NonCharacter(lead, trail);
    return IsGb2312Gap(lead, trail);
}

int IsBlankDbcsSymbol(uint8_t lead, uint8_t t, int big5) {
    if (!IsValidPair(lead, t, big5))
        return 0;
    // Under Big5 only the pair A1 40 counts.
    if (big5)
        return lead == 0xA1 && t == 0x40;
    switch (lead) {
        case 0xA1:
            return t == 0xA1;
        case 0xA2:
            return InRange(t, 0xAB, 0xB0) || InRange(t, 0xE3, 0xE4) || InRange(t, 0xED, 0xFE);
        case 0xA4:
            return InRange(t, 0xF4, 0xFE);
        case 0xA5:
            return InRange(t, 0xF7, 0xFE);
        case 0xA6:
            return InRange(t, 0xB9, 0xC0) || InRange(t, 0xD9, 0xDF) || InRange(t, 0xF3, 0xFE);
        case 0xA7:
            return InRange(t, 0xC2, 0xD0) || InRange(t, 0xF2, 0xFE);
        default:
            return 0;
    }
}

int HasDbcsChar(const char* text, int big5) {
    if (!text)
        return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    // Tests the overlapping pair at every offset. It stops when either byte is NUL, so a text of
    // fewer than two bytes gives 0.
    for (size_t i = 0; p[i] && p[i + 1]; ++i) {
        if (IsValidPair(p[i], p[i + 1], big5))
            return 1;
    }
    return 0;
}

int IsWidenedGbkText(const char16_t* units, int count) {
    // Each unit must carry one byte: any unit above 0xFF returns 0. A count of 1 or less returns
    // 0.
    if (!units || 2 * count <= 3)
        return 0;
    int validPairs = 0;
    int invalidUnits = 0;
    int i = 0;
    while (i + 1 < count) {
        const char16_t unit = units[i];
        if (unit >> 8)
            return 0;
        if (unit < 0x80) {
            ++i;
            continue;
        }
        const char16_t next = units[i + 1];
        if (next >> 8)
            return 0;
        // Example: units B0, A1, 'a' form one valid pair and then stop, since i = 2 leaves no
        // following unit. One pair in three units gives 1.
        if (IsValidPair(static_cast<uint8_t>(unit), static_cast<uint8_t>(next), 0)) {
            ++validPairs;
            i += 2;
        } else {
            ++invalidUnits;
            ++i;
        }
    }
    if (validPairs == 0)
        return 0;
    // For texts longer than four units, invalid units making up half the count or more reject the
    // text.
    if (count > 4 && invalidUnits >= count / 2)
        return 0;
    return 1;
}

int IsFullWidthAlnumGbk(uint16_t code) {
    return InRange(code, 0xA3B0, 0xA3B9) || InRange(code, 0xA3C1, 0xA3DA) ||
           InRange(code, 0xA3E1, 0xA3FA);
}

int IsGbkPunctuation(uint16_t pairKey) {
    // Swaps the bytes: pair key 0xA1A3 becomes code 0xA3A1, which is in the table.
    const uint16_t code = static_cast<uint16_t>((pairKey & 0xFF) << 8 | pairKey >> 8);
    for (uint16_t punctuation : kGbkPunctuationCodes) {
        if (punctuation == code)
            return 1;
    }
    return 0;
}

// A null text or a NUL byte to search for gives 0.
int CountByte(const char* text, int length, char byte) {
    // The search ends at the text's NUL even when `length` claims more.
    if (!text || byte == 0)
        return 0;
    int count = 0;
    for (int i = 0; text[i]; ++i) {
        if (text[i] != byte)
            continue;
        ++count;
        if (i >= length - 1)
            break;
    }
    return count;
}
