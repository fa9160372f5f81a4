// The content checks of the character data files.
#include "CharDataChecks.h"

#include <algorithm>
#include <bitset>

#include "CharOrderList.h"
#include "PyKeyTable.h"

namespace {

// The highest frequency a record of a 3-byte list may carry, the top of the five bits the learned
// order uses.
constexpr uint8_t kMaxFrequency = 31;
// One bit for every two-byte code, so the set in CheckListAgainstFixed is indexed by the lead byte
// times 256 plus the trail byte.
constexpr size_t kCharCodes = 1 << 16;

// Four upper-case hex digits, lead byte first: lead 0xB0 and trail 0xA1 give "B0A1".
std::string CharText(uint8_t lead, uint8_t trail) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string{kHex[lead >> 4], kHex[lead & 0xF], kHex[trail >> 4], kHex[trail & 0xF]};
}

// The checks below run for every record of the character tables at each start: each test
// is inline, and the reason is made out of line, only for a damaged record, so that the
// tests do not pay for the string building's registers and frame.
[[gnu::noinline]] bool CharacterFault(GbkPairKey key, size_t index, std::string& error) {
    error = "record " + std::to_string(index) + ": character " +
            CharText(LeadByte(key), TrailByte(key)) + " is no GBK character";
    // Always false, so a check can be written as its test or the fault and return that result.
    return false;
}

// The reading is quoted as stored; an empty one never gets here, since CheckReading lets it
// through.
[[gnu::noinline]] bool ReadingFault(std::string_view reading, size_t index, std::string& error) {
    error = "record " + std::to_string(index) + ": reading \"" + std::string(reading) +
            "\" is not pinyin letters";
    return false;
}

// The flags are printed as a decimal number, so flags 0x04 read as "flags 4".
[[gnu::noinline]] bool FlagsFault(uint8_t flags, size_t index, std::string& error) {
    error = "record " + std::to_string(index) + ": flags " + std::to_string(flags) +
            " beyond the character class";
    return false;
}

[[gnu::noinline]] bool TonesFault(const PinyinZiReadingView& reading,
                                  size_t index,
                                  std::string& error) {
    // The raw tone field is printed in decimal, next to the syllable it belongs to.
    error = "record " + std::to_string(index) + ": tones " + std::to_string(reading.tones) +
            " of \"" + std::string(reading.pinyin) + "\" name no tones";
    return false;
}

// The key is split back into its two bytes for the byte-range test.
bool IsGbkPair(GbkPairKey key) {
    return IsGbkDoubleByte(LeadByte(key), TrailByte(key));
}

// A character listed twice is allowed: its later record replaces the earlier one.
bool CheckCharacter(GbkPairKey key, size_t index, std::string& error) {
    // The fault builder runs only when the test fails; it fills error and returns false.
    return IsGbkPair(key) || CharacterFault(key, index, error);
}

// An empty reading is let through: the queries pass over it, and it may stand for a
// character whose reading the source lacks.
bool CheckReading(std::string_view reading, size_t index, std::string& error) {
    return AllLowerLetters(reading) || ReadingFault(reading, index, error);
}

// An empty text passes; an odd byte length fails before the loop, so p[i + 1] always lies inside
// the text.
bool IsGbkText(const AString& text) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.GetString());
    const size_t size = static_cast<size_t>(text.GetByteLength());
    if (size % 2 != 0) {
        return false;
    }
    for (size_t i = 0; i < size; i += 2) {
        if (!IsGbkDoubleByte(p[i], p[i + 1])) {
            return false;
        }
    }
    return true;
}

// Only 0 and 1 pass; any other value marks the record damaged.
bool IsFlag(int32_t flag) {
    return flag == 0 || flag == 1;
}

// Checks the whole-syllable flag, then every first- and second-level flag and every third-level
// text; the first failure ends the walk.
bool CheckStrokeRecord(const StrokeRecord& record) {
    if (!IsFlag(record.wholeSyllable)) {
        return false;
    }
    for (const StrokeRecord::FirstStroke& first : record.first) {
        if (!IsFlag(first.allInFirstList)) {
            return false;
        }
        for (const StrokeRecord::SecondStroke& second : first.second) {
            if (!IsFlag(second.allInFirstList) ||
                !std::all_of(std::begin(second.third), std::end(second.third), IsGbkText)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Unlike AllLowerLetters, an empty text fails: a stroke table syllable must have letters.
bool IsPinyinLetters(std::string_view text) {
    return !text.empty() && AllLowerLetters(text);
}

bool CheckPinyinZiRecord(const PinyinZiRecordView& record,
                         size_t index,
                         PinyinZiTones tones,
                         std::string& error) {
    if (!CheckCharacter(record.character, index, error)) {
        return false;
    }
    if (!IsZiFlags(record.flags)) {
        return FlagsFault(record.flags, index, error);
    }
    // A record with no readings passes once its character and flags do.
    for (const PinyinZiReadingView& reading : record.readings) {
        // The tone test is made first but reported second: a reading bad in both its letters and
        // its tones is reported for its letters.
        const bool tonesFit = IsToneField(reading.tones, tones);
        if (!CheckReading(reading.pinyin, index, error)) {
            return false;
        }
        if (!tonesFit) {
            return TonesFault(reading, index, error);
        }
    }
    return true;
}

bool CheckCh2PyRecord(const Ch2PyRecordView& record, size_t index, std::string& error) {
    if (!CheckCharacter(record.character, index, error)) {
        return false;
    }
    // A ch2py record carries no flags or tones, so only its character and each reading are
    // checked.
    for (const std::string_view reading : record.readings) {
        if (!CheckReading(reading, index, error)) {
            return false;
        }
    }
    return true;
}

bool CheckStrokeEntries(const std::vector<StrokeEntry>& entries, std::string& error) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const StrokeEntry& entry = entries[i];
        // Built from the byte length, not up to a terminator.
        const std::string_view syllable(entry.syllable.GetString(),
                                        static_cast<size_t>(entry.syllable.GetByteLength()));
        if (!IsPinyinLetters(syllable)) {
            error = "entry " + std::to_string(i) + ": syllable \"" + std::string(syllable) +
                    "\" is not pinyin letters";
            return false;
        }
        if (!CheckStrokeRecord(entry.record)) {
            // CheckStrokeRecord only answers yes or no, so the reason names both faults it may
            // have found.
            error = "entry " + std::to_string(i) + " (" + std::string(syllable) +
                    "): a flag other than 0 or 1, or a character list that is not GBK";
            return false;
        }
    }
    return true;
}

// Counts whole records only: with width 2 and 7 bytes whose records at 0, 2 and 4 start non-zero,
// the count is 3 and the seventh byte is left over.
size_t CharListRecordCount(const uint8_t* bytes, size_t size, uint16_t recordWidth) {
    size_t count = 0;
    // The end test comes first, so bytes[at] is never read past the data.
    for (size_t at = 0; at + recordWidth <= size && bytes[at] != 0; at += recordWidth) {
        ++count;
    }
    return count;
}

bool CheckCharList(const uint8_t* bytes, size_t size, uint16_t recordWidth, std::string& error) {
    const size_t count = CharListRecordCount(bytes, size, recordWidth);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* record = bytes + i * recordWidth;
        if (!IsGbkDoubleByte(record[0], record[1])) {
            error = "record " + std::to_string(i) + ": " + CharText(record[0], record[1]) +
                    " is no GBK character";
            return false;
        }
        // Only 3-byte records have a frequency byte to check.
        if (recordWidth == kAutoRecordWidth && record[2] > kMaxFrequency) {
            error = "record " + std::to_string(i) + ": frequency " + std::to_string(record[2]) +
                    " above " + std::to_string(kMaxFrequency);
            return false;
        }
    }
    // end is the first byte after the counted records: the 0 that stopped the count, a short
    // leftover, or the data end.
    const size_t end = count * recordWidth;
    // A learned list needs its closing 0 after the records, so its records may not fill the data
    // to its end.
    if (recordWidth == kAutoRecordWidth && end >= size) {
        error = "no closing 0 after its " + std::to_string(count) + " records";
        return false;
    }
    // A 2-byte list may end exactly at the data end; a non-zero byte at end can only be the lone
    // byte of a cut record, as with 5 bytes holding records at 0 and 2 and a non-zero fifth byte.
    if (recordWidth != kAutoRecordWidth && end < size && bytes[end] != 0) {
        error = "cut off inside record " + std::to_string(count);
        return false;
    }
    // Covers the closing 0 and any zero padding, such as the padding ConvertToAutoOrder adds.
    if (std::any_of(bytes + end, bytes + size, [](uint8_t b) { return b != 0; })) {
        error = "bytes after the end of its " + std::to_string(count) + " records";
        return false;
    }
    return true;
}

bool CheckListAgainstFixed(const uint8_t* bytes, size_t size, uint16_t recordWidth,
                           const uint8_t* fixed, size_t fixedSize, std::string& error) {
    // The fixed list is always read as 2-byte records, whatever width the other list has.
    const size_t fixedCount = CharListRecordCount(fixed, fixedSize, kPlainRecordWidth);
    const size_t count = CharListRecordCount(bytes, size, recordWidth);
    if (count != fixedCount) {
        error = "holds " + std::to_string(count) + " characters, the fixed order " +
                std::to_string(fixedCount);
        return false;
    }
    std::bitset<kCharCodes> known;
    for (size_t i = 0; i < fixedCount; ++i) {
        // Each fixed character sets the bit of its code, lead byte high: B0 A1 sets bit 0xB0A1.
        known.set(size_t{fixed[i * kPlainRecordWidth]} << 8 | fixed[i * kPlainRecordWidth + 1]);
    }
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* record = bytes + i * recordWidth;
        if (!known.test(size_t{record[0]} << 8 | record[1])) {
            error = "record " + std::to_string(i) + ": " + CharText(record[0], record[1]) +
                    " is not in the fixed order";
            return false;
        }
    }
    return true;
}

// reach holds the furthest end of any group; the walk ends at the first read that yields no block.
bool CheckGroupsInList(const KeyBlockSpan& pyKeys, size_t recordCount, std::string& error) {
    size_t reach = 0;
    KeyBlock block;
    for (size_t offset = 0; ReadKeyBlock(pyKeys, offset, block) == KeyBlockRead::Block;
         offset = block.nextOffset) {
        const CharGroup group = DecodeCharGroup(pyKeys.data + block.entriesOffset);
        // Widened to size_t before the sum; a group of 3 from 10 ends at 13, one past its last
        // record.
        const size_t end = size_t{group.first} + group.count;
        if (group.count == 0 || end > recordCount) {
            error = "the group of \"" + std::string(block.key) + "\" (" +
                    std::to_string(group.count) + " characters from " +
                    std::to_string(group.first) + ") does not fit a list of " +
                    std::to_string(recordCount) + " characters";
            return false;
        }
        reach = std::max(reach, end);
    }
    // The last record must belong to some group: groups (0, 3) and (3, 2) reach 5, passing a list
    // of 5 records and failing a list of 6.
    if (reach != recordCount) {
        error = "its groups end at character " + std::to_string(reach) + " of " +
                std::to_string(recordCount);
        return false;
    }
    return true;
}
