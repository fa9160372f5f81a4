// Checks of the character data files beyond what their readers need to read them: every
// character a two-byte GBK code, every reading plain pinyin letters, tone fields that name
// tones, character order lists made of whole records, and the syllable key table's groups
// inside the list they number. A flipped byte that still reads is so caught at load instead
// of giving wrong or no candidates. Each takes what was read (bytes or records) and gives
// false with the reason; none changes anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Ch2PyTable.h"
#include "KeyBlocks.h"
#include "PinyinZiTable.h"
#include "StrokeTable.h"

// The tests below are inline: the character tables' loads run them on every record.
// Lead byte 81-FE, trail byte 40-FE but not 7F.
inline bool IsGbkDoubleByte(uint8_t lead, uint8_t trail) {
    constexpr uint8_t kFirstLead = 0x81;
    constexpr uint8_t kLastByte = 0xFE;
    constexpr uint8_t kFirstTrail = 0x40;
    constexpr uint8_t kNotATrail = 0x7F;
    return lead >= kFirstLead && lead <= kLastByte && trail >= kFirstTrail && trail <= kLastByte &&
           trail != kNotATrail;
}
// Lower-case letters a-z only (none at all passes: an empty reading is let through).
inline bool AllLowerLetters(std::string_view text) {
    constexpr unsigned kLetters = 'z' - 'a';
    for (const char c : text) {
        if (static_cast<unsigned char>(c - 'a') > kLetters) {
            return false;
        }
    }
    return true;
}
// Lower-case letters a-z, at least one.
bool IsPinyinLetters(std::string_view text);
// A tone field that names tones: a mask of tones 1-5 in its low five bits; or a list of five
// 3-bit fields, whose unused top bit marks a damaged list (fields of 6 and 7 name no tone but
// are passed over by the queries).
inline bool IsToneField(uint16_t value, PinyinZiTones tones) {
    constexpr uint16_t kToneMaskBits = 0x1F;
    constexpr uint16_t kToneListBits = 0x7FFF;
    return tones == PinyinZiTones::Mask8 ? value <= kToneMaskBits : (value & ~kToneListBits) == 0;
}
// Only the low two bits of a character's flags are used: its common-character class.
inline bool IsZiFlags(uint8_t flags) {
    constexpr uint8_t kMaxZiFlags = 0x03;
    return flags <= kMaxZiFlags;
}

// The checks of one record as a reader hands it out; index names it in the reason.
bool CheckPinyinZiRecord(const PinyinZiRecordView& record,
                         size_t index,
                         PinyinZiTones tones,
                         std::string& error);
bool CheckCh2PyRecord(const Ch2PyRecordView& record, size_t index, std::string& error);
bool CheckStrokeEntries(const std::vector<StrokeEntry>& entries, std::string& error);

// The records of a character order list: up to the first record whose first byte is 0, or
// the end of the data.
size_t CharListRecordCount(const uint8_t* bytes, size_t size, uint16_t recordWidth);
// A list of whole records of GBK characters (a 3-byte list: frequencies 0-31, then its
// closing 0); only zero bytes may follow the records.
bool CheckCharList(const uint8_t* bytes, size_t size, uint16_t recordWidth, std::string& error);
// The learned or adjusted list holds as many records as the fixed list, and only characters
// the fixed list holds: promotion and the order dialog reorder, they never add.
bool CheckListAgainstFixed(const uint8_t* bytes, size_t size, uint16_t recordWidth,
                           const uint8_t* fixed, size_t fixedSize, std::string& error);
// Every group of the syllable key table holds a character and lies inside a list of
// `recordCount` records, and the groups reach its last record.
bool CheckGroupsInList(const KeyBlockSpan& pyKeys, size_t recordCount, std::string& error);
