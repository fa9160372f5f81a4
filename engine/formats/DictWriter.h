// The writer of the phrase dictionary ("CiZuFlat.igb", "pycizudic.idx",
// "py2_3ZiCi1stZuMu.idx"), the character order list ("gbkflat.dic") and the syllable key
// table ("pykeys.dic"): in-memory records in, file bytes out. The data build and the test
// fixtures write these files only through here; it refuses what the formats cannot hold.
//
// Stored spelling. Records give every syllable in its full spelling (zhang, huang, xiao, ju,
// lv, lue). The lookups compare typed keys byte for byte after a small respelling (see
// ExactKeySpelling.h), so the files must carry every spelling a user may type:
//   - compact form: a final ng is stored as g (zhang -> zhag) and the whole syllables ju qu
//     xu yu as jv qv xv yv (v for u-umlaut); lv, nv, lue, nue stay as they are;
//   - phrase keys take, per character, the spellings the engine's reading query gives for a
//     compact reading when phrases are learned: the short form of a final iao or uag (xio,
//     hug), the compact form, the full form; every combination becomes a key;
//   - the syllable key table carries the compact and the full form, both pointing at the
//     same group: typed short forms (hug, xio) are respelled to huag and xiao before the
//     lookup, so they need no entry of their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PhraseIndex.h"
#include "PhraseText.h"

// A phrase key may hold at most this many combinations of its characters' spellings.
constexpr size_t kMaxKeysPerPhrase = 4096;

std::string CompactSpelling(std::string_view syllable);
std::vector<std::string> PhraseKeySpellings(std::string_view syllable);
std::vector<std::string> KeyTableSpellings(std::string_view syllable);

struct PhraseRecord {
    std::string text;  // GBK, two-byte characters only
    // One or more readings, each one full-spelling syllable per character.
    std::vector<std::vector<std::string>> readings;
    uint8_t frequency = kMinPhraseFrequency;  // 1..31, kept by 4-byte pinyin indexes
    // The frequency and place among its peers under its initials, where a key gathers far
    // more phrases than a full key and may rank them otherwise: 0 takes `frequency`, and
    // phrases of equal rank keep the given order.
    uint8_t initialsFrequency = 0;
    uint32_t initialsRank = 0;
};

struct PhraseDictBytes {
    std::vector<uint8_t> text;           // "CiZuFlat.igb"
    std::vector<uint8_t> pinyinIndex;    // "pycizudic.idx"
    std::vector<uint8_t> initialsIndex;  // "py2_3ZiCi1stZuMu.idx"
};

// Lays the phrases out in the given order (offsets follow it) and files each under every
// key of its readings: full keys in the pinyin index, four-letter and all-letter initials of
// longer phrases there too, the initials of two- and three-character phrases in the
// first-letter index. Within a key the phrases run from high to low frequency, ties in the
// given order; in the first-letter index by their initials frequency, ties by initials rank
// and then in the given order. The text is padded with NUL bytes to the size the loader
// accepts. False with the reason for an empty or repeated text, a reading that does not match
// the characters, a key outside a to z or longer than kMaxKeyLength, a frequency (or initials
// frequency) outside 1..31, or a text past kPhraseOffsetBound.
bool WritePhraseDict(const std::vector<PhraseRecord>& phrases, uint16_t pinyinEntryWidth,
                     PhraseDictBytes& out, std::string& error);

struct SyllableRecord {
    std::string syllable;  // full spelling, a to z
    std::string chars;     // GBK characters in candidate order
};

struct CharOrderBytes {
    std::vector<uint8_t> fixedOrder;  // "gbkflat.dic"
    std::vector<uint8_t> keyTable;    // "pykeys.dic"
};

// Lays the groups out in syllable order and files each under KeyTableSpellings; both files
// are padded with zero bytes to the size the loader accepts. False with the reason for a
// syllable outside a to z or listed twice, a spelling two syllables share, an empty or
// malformed character list, or more characters than the 15-bit count and 16-bit numbers
// hold.
bool WriteCharOrder(const std::vector<SyllableRecord>& syllables, CharOrderBytes& out,
                    std::string& error);

// Write the bytes into `folder` (ending in a separator) under the files' own names, each
// through a temporary file.
bool SavePhraseDict(const std::string& folder, const PhraseDictBytes& bytes, std::string& error);
bool SaveCharOrder(const std::string& folder, const CharOrderBytes& bytes, std::string& error);
