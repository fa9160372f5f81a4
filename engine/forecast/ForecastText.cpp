// Text tests of forecast matching: quote-blind comparison, part separators, class words and
// the character tests of free stretches.
#include "ForecastText.h"

#include <cstring>

#include "CodePage.h"
#include "GbkTextHelpers.h"

namespace {

// The full-width sentence marks an ASCII sentence mark among the end characters admits:
// comma, exclamation mark, semicolon, question mark, ideographic full stop.
constexpr char kAsciiSentenceMarks[] = ".!,;?";
// Each entry is compared with ValueOf of a ForecastKeyAt key, so it must be in that key's form;
// order does not matter, since every entry is tried.
constexpr uint16_t kFullWidthSentenceMarks[] = {0xACA3, 0xA1A3, 0xBBA3, 0xBFA3, 0xA3A1};

// Lead byte in the low 8 bits, trail in the high: bytes 0xA1 0xB0 give 0xB0A1. Reads text[pos +
// 1], so pos must not be the last byte.
uint16_t PairKeyAt(const char* text, int pos) {
    return static_cast<uint16_t>(static_cast<uint8_t>(text[pos]) |
                                 static_cast<uint8_t>(text[pos + 1]) << 8);
}

// Only a trail after kQuoteLead changes: kCloseDoubleQuote becomes kOpenDoubleQuote and
// kCloseSingleQuote becomes kOpenSingleQuote; every other pair keeps its trail.
uint8_t OpeningTrail(uint8_t lead, uint8_t trail) {
    if (lead != kQuoteLead) {
        return trail;
    }
    if (trail == kCloseDoubleQuote) {
        return kOpenDoubleQuote;
    }
    return trail == kCloseSingleQuote ? kOpenSingleQuote : trail;
}

}  // namespace

GbkPairKey ForecastKeyAt(const char* text, int pos) {
    const auto lead = static_cast<uint8_t>(text[pos]);
    const auto trail = static_cast<uint8_t>(text[pos + 1]);
    return MakeGbkPairKey(lead, OpeningTrail(lead, trail));
}

// Lead bytes must match first, so the folding only joins two quotation marks that both start with
// kQuoteLead; an opening and a closing double quotation mark then compare equal.
bool ForecastTextEqual(const char* a, const char* b, int length) {
    for (int pos = 0; pos < length;) {
        const auto leadA = static_cast<uint8_t>(a[pos]);
        const auto leadB = static_cast<uint8_t>(b[pos]);
        if (leadA != leadB) {
            return false;
        }
        // A byte below 0x80 is one character; a lead at the last byte has no trail inside length
        // and is compared alone.
        if ((leadA & 0x80) == 0 || pos + 1 >= length) {
            ++pos;
            continue;
        }
        if (OpeningTrail(leadA, static_cast<uint8_t>(a[pos + 1])) !=
            OpeningTrail(leadB, static_cast<uint8_t>(b[pos + 1]))) {
            return false;
        }
        pos += kForecastCharBytes;
    }
    return true;
}

bool IsPartSeparator(const char* character,
                     const char* endChars,
                     bool anySentenceEnd,
                     const FullWidthOf& fullWidth) {
    const uint16_t key = ValueOf(ForecastKeyAt(character, 0));
    // endChars is a NUL-terminated mix of two-byte characters and ASCII bytes, walked one entry at
    // a time.
    for (int i = 0; endChars[i] != 0;) {
        const auto byte = static_cast<uint8_t>(endChars[i]);
        if (byte & 0x80) {
            // A lead byte right before the terminator ends the walk with no match.
            if (endChars[i + 1] == 0) {
                return false;
            }
            if (ValueOf(ForecastKeyAt(endChars, i)) == key) {
                return true;
            }
            i += kForecastCharBytes;
            continue;
        }
        const uint16_t wide = fullWidth ? fullWidth(static_cast<char>(byte)) : 0;
        // Low byte first, so ForecastKeyAt takes it as the lead, matching the lead-low form
        // fullWidth gives.
        const char wideBytes[2] = {static_cast<char>(wide & 0xFF), static_cast<char>(wide >> 8)};
        if (wide != 0 && ValueOf(ForecastKeyAt(wideBytes, 0)) == key) {
            return true;
        }
        // Any of the five ASCII marks admits all five full-width ones: an end character '.' also
        // accepts the full-width question mark.
        if (anySentenceEnd && std::strchr(kAsciiSentenceMarks, byte) != nullptr) {
            for (uint16_t mark : kFullWidthSentenceMarks) {
                if (mark == key) {
                    return true;
                }
            }
        }
        ++i;
    }
    return false;
}

// Linear search; with duplicate words the lowest number is returned.
int FindInWordClass(const StoredTextList& words, const char* bytes, int length) {
    for (int i = 0; i < words.GetSize(); ++i) {
        if (words[i].Equals(bytes, length)) {
            return i;
        }
    }
    return -1;
}

bool IsAtForecastBoundary(const char* text, int pos) {
    if (pos < kForecastCharBytes) {
        return true;
    }
    return IsDbcsNonHanzi(static_cast<uint8_t>(text[pos - 2]), static_cast<uint8_t>(text[pos - 1]),
                          0) != 0;
}

// Steps in two-byte characters from start; an empty stretch holds none.
bool HoldsPunctuation(const char* text, int start, int end) {
    for (int pos = start; pos + 1 < end; pos += kForecastCharBytes) {
        if (IsGbkPunctuation(PairKeyAt(text, pos))) {
            return true;
        }
    }
    return false;
}

// An empty stretch counts as all numerals.
bool HoldsOnlyNumerals(const char* text, int start, int end) {
    for (int pos = start; pos + 1 < end; pos += kForecastCharBytes) {
        if (!ParseChineseDigit(static_cast<GbkPairKey>(PairKeyAt(text, pos)))) {
            return false;
        }
    }
    return true;
}
