// An engine over a fresh data folder, with a recording host and its own input options.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/TempFolder.h"
#include "ChnChars.h"
#include "FakeEngineHost.h"
#include "ImeSettings.h"
#include "PinyinZiTable.h"

class EngineFixture : public testing::Test {
  protected:
    EngineFixture() : engine(host, settings) {
        host.dataFolder = folder.Folder();
        settings[ImeIndex::NumberOfCandidatesShown] = 10;
    }

    // Writes "ch2pypz1.bin" with the given characters (GBK text) and readings.
    void WriteReadings(const std::vector<std::pair<const char*, std::vector<std::string>>>& chars) {
        std::vector<PinyinZiRecord> records;
        for (const auto& [gbkChar, readings] : chars) {
            PinyinZiRecord record;
            record.character = ReadGbkPairKey(gbkChar);
            record.flags = 1;
            for (const std::string& pinyin : readings) {
                record.readings.push_back({pinyin, 1});
            }
            records.push_back(record);
        }
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(WritePinyinZiTable(records, PinyinZiTones::Mask8, bytes, error)) << error;
        folder.Write("ch2pypz1.bin", std::string(bytes.begin(), bytes.end()));
    }

    // Puts phrase texts in memory as the phrase dictionary holds them: each NUL-terminated.
    void HoldPhrases(const std::string& texts) {
        ASSERT_TRUE(engine.m_phraseData.Read(folder.Write("phrases.bin", texts)));
        engine.m_phraseSize = static_cast<int>(texts.size());
    }

    void Open() {
        engine.Init();
        engine.LoadDictionaries();
    }

    TempFolder folder;
    FakeEngineHost host;
    ImeSettings settings;
    CChnChars engine;
};
