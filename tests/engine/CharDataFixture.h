// Small character-data fixtures written by the formats' own writers from short text
// descriptions, e.g. "中 zhong1 zhong4 flags=1": a character (UTF-8 in the test source,
// GBK in the data), its readings with tone digits, and optional flags.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../common/TempFolder.h"
#include "Ch2PyTable.h"
#include "CodePage.h"
#include "DictTop.h"
#include "PinyinZiTable.h"
#include "StrokeTable.h"

// GBK bytes of UTF-8 text (tests keep to GB2312 characters).
inline std::string Gbk(const char* utf8) {
    AString wide;
    AString gbk;
    MultiByteToWide(utf8, 0, wide, kCodePageUtf8);
    WideToMultiByte(wide.GetWide(), wide.GetLength(), gbk, kCodePageGbk);
    return std::string(gbk.GetString(), gbk.GetByteLength());
}

inline GbkPairKey PairKey(const char* utf8) {
    return ReadGbkPairKey(Gbk(utf8).c_str());
}

// "中 zhong1 zhong4 flags=1": readings keep their first appearance's order; file 1 sets bit
// tone - 1 of the reading's mask, file 2 appends the tone to its list. A reading without a
// digit gets no tone.
inline PinyinZiRecord ParsePinyinZiLine(const std::string& line, PinyinZiTones tones) {
    std::istringstream in(line);
    std::string character;
    in >> character;
    PinyinZiRecord record;
    record.character = PairKey(character.c_str());
    std::vector<int> listLengths;
    for (std::string token; in >> token;) {
        if (token.rfind("flags=", 0) == 0) {
            record.flags = static_cast<uint8_t>(std::stoi(token.substr(6)));
            continue;
        }
        const size_t digits = token.find_first_of("0123456789");
        const std::string pinyin = token.substr(0, digits);
        const int tone = digits == std::string::npos ? 0 : std::stoi(token.substr(digits));
        size_t i = 0;
        while (i < record.readings.size() && record.readings[i].pinyin != pinyin) {
            ++i;
        }
        if (i == record.readings.size()) {
            record.readings.push_back({pinyin, 0});
            listLengths.push_back(0);
        }
        if (tone == 0) {
            continue;
        }
        if (tones == PinyinZiTones::Mask8) {
            record.readings[i].tones |= static_cast<uint16_t>(1 << (tone - 1));
        } else {
            record.readings[i].tones |=
                static_cast<uint16_t>(tone << (kToneListFieldBits * listLengths[i]++));
        }
    }
    return record;
}

inline std::vector<uint8_t> PinyinZiFileBytes(const std::vector<std::string>& lines,
                                              PinyinZiTones tones) {
    std::vector<PinyinZiRecord> records;
    for (const std::string& line : lines) {
        records.push_back(ParsePinyinZiLine(line, tones));
    }
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(WritePinyinZiTable(records, tones, bytes, error)) << error;
    return bytes;
}

// "长 chang zhang": a common character and its readings.
inline std::vector<uint8_t> Ch2PyFileBytes(const std::vector<std::string>& lines) {
    std::vector<Ch2PyRecord> records;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string character;
        in >> character;
        Ch2PyRecord record;
        record.character = PairKey(character.c_str());
        for (std::string reading; in >> reading;) {
            record.readings.push_back(reading);
        }
        records.push_back(record);
    }
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(WriteCh2PyTable(records, bytes, error)) << error;
    return bytes;
}

// One character of a syllable with the classes of its first three strokes, e.g.
// {"zhong", "中", "140"}.
struct StrokeLine {
    const char* syllable;
    const char* character;
    const char* classes;
};

inline std::vector<StrokeEntry> StrokeEntries(const std::vector<StrokeLine>& lines) {
    std::vector<StrokeEntry> entries;
    for (const StrokeLine& line : lines) {
        size_t i = 0;
        while (i < entries.size() && !(entries[i].syllable == line.syllable)) {
            ++i;
        }
        if (i == entries.size()) {
            entries.push_back(StrokeEntry{AString(line.syllable), StrokeRecord{}});
        }
        const int c = line.classes[0] - '0';
        const int d = line.classes[1] - '0';
        const int e = line.classes[2] - '0';
        entries[i].record.first[c].second[d].third[e] += Gbk(line.character).c_str();
    }
    return entries;
}

inline std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The readings joined by blanks, for comparing with a table's expectation.
inline std::string Joined(const AStringArray& readings) {
    std::string text;
    for (int i = 0; i < readings.GetSize(); ++i) {
        text += (i ? " " : "") + std::string(readings[i].GetString());
    }
    return text;
}
