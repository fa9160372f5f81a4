/*
 * Writes the small dictionary that the fuzz data set starts from. WriteFuzzFixture parses the
 * phrase and syllable texts, then writes the phrase dictionary and character order lists from them
 * and saves both into the folder. Last, it saves a readings table built from the same syllables.
 * The chain stops at the first failure and prints the reason collected in error.
 */
#include "FuzzFixture.h"

#include <cstdio>
#include <map>
#include <vector>

#include "DictDescription.h"
#include "DictWriter.h"
#include "DataFileIo.h"
#include "GbkCharForms.h"
#include "PhraseIndex.h"
#include "PinyinZiTable.h"

// Some characters, such as 行 and 长, appear under two syllables. This gives them more than one
// reading in the table that WriteReadings builds.
const char* const kFuzzSyllables =
    "zhong 中种重\nguo 国过果\nren 人认\nmin 民敏\nyin 银因\nhang 行航\nxing 行星\n"
    "zhang 张章长\nchang 长常\nzan 咱赞\nzhan 站战\nshi 是时事\nlan 蓝兰\nnan 南难\n"
    "ni 你泥\nhao 好号\nbei 北被\njing 京经\nshuo 说\nshu 数书\nxian 鲜先\nan 安\n";

namespace {

constexpr const char* kPhrases =
    "中国 zhong guo 30\n中国人 zhong guo ren 25\n中国人民 zhong guo ren min 20\n"
    "人民 ren min 20\n银行 yin hang / yin xing 20\n你好 ni hao 25\n北京 bei jing 25\n"
    "长城 chang cheng 20\n南京 nan jing 18\n站长 zhan zhang 9\n";

constexpr const char* kReadingsFileName = "ch2pypz1.bin";

// Every character reads as each syllable it is listed under.
bool WriteReadings(const std::string& folder, const std::vector<SyllableRecord>& syllables,
                   std::string& error) {
    std::map<std::string, size_t> recordOf;
    std::vector<PinyinZiRecord> records;
    for (const SyllableRecord& syllable : syllables) {
        // Steps over the GBK text two bytes per character, and the bound skips a trailing odd
        // byte. A character seen before reuses its record, so 行 gets the readings hang then xing
        // in one record.
        for (size_t at = 0; at + 1 < syllable.chars.size(); at += 2) {
            const std::string gbk = syllable.chars.substr(at, 2);
            auto [found, isNew] = recordOf.emplace(gbk, records.size());
            if (isNew) {
                records.push_back(PinyinZiRecord{ReadGbkPairKey(gbk.c_str()), {}, 1});
            }
            records[found->second].readings.push_back({syllable.syllable, 1});
        }
    }
    std::vector<uint8_t> bytes;
    return WritePinyinZiTable(records, PinyinZiTones::Mask8, bytes, error) &&
           SaveDataFile(folder + kReadingsFileName, bytes.data(), bytes.size(), error);
}

}  // namespace

bool WriteFuzzFixture(const std::string& folder) {
    std::vector<PhraseRecord> phrases;
    std::vector<SyllableRecord> syllables;
    PhraseDictBytes dict;
    CharOrderBytes order;
    std::string error;
    const bool ok = ParsePhraseDescription(kPhrases, phrases, error) &&
                    ParseSyllableDescription(kFuzzSyllables, syllables, error) &&
                    WritePhraseDict(phrases, kWideEntryWidth, dict, error) &&
                    WriteCharOrder(syllables, order, error) && SavePhraseDict(folder, dict, error) &&
                    SaveCharOrder(folder, order, error) && WriteReadings(folder, syllables, error);
    if (!ok) {
        std::fprintf(stderr, "fixture: %s\n", error.c_str());
    }
    return ok;
}
