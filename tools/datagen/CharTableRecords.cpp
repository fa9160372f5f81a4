// Records of the character reading and stroke files.
#include "CharTableRecords.h"

#include <algorithm>
#include <string>

#include "DictWriter.h"

namespace zlt::datagen {
namespace {

// Five tones of three bits each take 15 bits, so they fit in the 16-bit field.
constexpr std::size_t kMaxListedTones = 5;
constexpr int kToneFieldBits = 3;
constexpr std::size_t kStrokePrefixLength = 3;

// Tone n sets bit n − 1, so tones {1, 4} give 0b1001 = 9; the order of the tones is lost.
std::uint16_t ToneMask(const std::vector<std::uint8_t>& tones) {
    std::uint16_t mask = 0;
    for (std::uint8_t tone : tones)
        mask |= static_cast<std::uint16_t>(1u << (tone - 1));
    return mask;
}

// Tones are packed in order, three bits each, with the first tone lowest: {4, 1} gives 4 | 1 << 3
// = 12. Any tones after the fifth are dropped.
std::uint16_t ToneList(const std::vector<std::uint8_t>& tones) {
    std::uint16_t list = 0;
    for (std::size_t i = 0; i < tones.size() && i < kMaxListedTones; ++i)
        list |= static_cast<std::uint16_t>(tones[i] << (kToneFieldBits * i));
    return list;
}

// The Mask8 file takes the GB2312 characters and the other file takes the rest, so each character
// falls in exactly one of the two files.
bool InFile(const CharEntry& entry, PinyinZiTones file) {
    return entry.inGb2312 == (file == PinyinZiTones::Mask8);
}

std::string GbkBytes(GbkCode code) {
    return {static_cast<char>(LeadByte(code)), static_cast<char>(TrailByte(code))};
}

}  // namespace

std::vector<PinyinZiRecord> PinyinZiRecordsOf(const DataContent& content, PinyinZiTones file) {
    std::vector<PinyinZiRecord> records;
    for (const auto& [ch, entry] : content.chars) {
        if (!InFile(entry, file))
            continue;
        PinyinZiRecord record;
        record.character = ToPairKey(entry.gbk);
        record.flags = entry.isCommon ? kCommonCharClass : 0;
        for (const CharReading& reading : entry.readings) {
            // Each file's records use the tone encoding chosen by its type: masks in file 1,
            // ordered lists in file 2.
            std::uint16_t tones =
                file == PinyinZiTones::Mask8 ? ToneMask(reading.tones) : ToneList(reading.tones);
            record.readings.push_back({CompactSpelling(reading.syllable), tones});
        }
        records.push_back(std::move(record));
    }
    // The records are sorted by numeric GBK code, since the map's iteration order gives no file
    // order.
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return ValueOf(ToCode(a.character)) < ValueOf(ToCode(b.character));
    });
    return records;
}

std::vector<Ch2PyRecord> Ch2PyRecordsOf(const DataContent& content) {
    std::vector<Ch2PyRecord> records;
    // Building from the Mask8 records gives the same characters, order and compact spellings,
    // without the tones.
    for (const PinyinZiRecord& common : PinyinZiRecordsOf(content, PinyinZiTones::Mask8)) {
        Ch2PyRecord record{common.character, {}};
        for (const PinyinZiReading& reading : common.readings)
            record.readings.push_back(reading.pinyin);
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<StrokeEntry> StrokeEntriesOf(const DataContent& content) {
    std::vector<StrokeEntry> entries;
    for (const SyllableGroup& group : content.syllables) {
        // The lists are indexed by the classes of the first three strokes; each cell collects the
        // GBK bytes of its characters.
        std::string lists[kStrokeClassCount][kStrokeClassCount][kStrokeClassCount];
        bool any = false;
        for (char32_t ch : group.chars) {
            // at() throws if a syllable group names a character missing from content.chars.
            const CharEntry& entry = content.chars.at(ch);
            if (entry.strokes.empty())
                continue;
            // The zero start puts missing strokes in class 0, so a character with strokes 3, 1 is
            // filed under [3][1][0].
            std::size_t classes[kStrokePrefixLength] = {};
            for (std::size_t i = 0; i < kStrokePrefixLength && i < entry.strokes.size(); ++i)
                classes[i] = entry.strokes[i];
            // Characters are appended in the group's order, so each cell keeps the candidate
            // order.
            lists[classes[0]][classes[1]][classes[2]] += GbkBytes(entry.gbk);
            any = true;
        }
        if (!any)
            continue;
        StrokeEntry stroke;
        stroke.syllable = AString(group.syllable.c_str());
        for (int c = 0; c < kStrokeClassCount; ++c) {
            for (int d = 0; d < kStrokeClassCount; ++d) {
                for (int e = 0; e < kStrokeClassCount; ++e) {
                    const std::string& list = lists[c][d][e];
                    // Every cell is written, and an empty cell becomes an empty string.
                    stroke.record.first[c].second[d].third[e] =
                        AString(static_cast<int>(list.size()), list.data());
                }
            }
        }
        entries.push_back(std::move(stroke));
    }
    return entries;
}

}  // namespace zlt::datagen
