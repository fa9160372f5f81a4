// An engine over a tiny dictionary written by our own writers, with helpers that read back
// what a key of either phrase index lists.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CharOrderList.h"
#include "PhraseIndex.h"
#include "PhraseText.h"
#include "SearchFixture.h"

constexpr const char* kLearningSyllables = R"(
shi 是时事
jian 见件间
zhong 中
guo 国
ren 人
min 民
xiao 小
)";

constexpr const char* kLearningPhrases = R"(
时间 shi jian 20
事件 shi jian 19
中国 zhong guo 25
人民 ren min 20
中国人 zhong guo ren 15
)";

using Phrases = std::vector<std::string>;

// A character candidate as the search makes it: the character and the key found under.
inline CandidateRecord CharCandidate(const char* utf8, const char* key) {
    CandidateRecord record = MakeCharCandidate(Gbk(utf8).c_str());
    std::snprintf(record.pinyinKey, sizeof(record.pinyinKey), "%s", key);
    return record;
}

// The characters of a syllable's group in the engine's loaded order (UTF-8).
inline Phrases CharsOf(CChnChars& engine, const char* syllable) {
    CharGroup group;
    const KeyBlockSpan keys = PyKeyBlocks(engine.m_pyKeys.Data(), engine.m_pyKeys.Size());
    Phrases chars;
    if (!FindSyllableGroup(keys, engine.m_pyKeyBuckets.get(), syllable, group)) {
        return chars;
    }
    for (const GbkCode code :
         GroupChars(engine.m_charList, static_cast<uint16_t>(engine.m_charRecordWidth), group)) {
        const char gbk[3] = {static_cast<char>(LeadByte(code)), static_cast<char>(TrailByte(code)),
                             '\0'};
        chars.push_back(Utf8Of(AString(gbk)));
    }
    return chars;
}

// A phrase candidate of `engine` as its search makes it: the reference bytes (the phrase's
// offset in that engine's texts) and the key found under.
inline CandidateRecord PhraseCandidateIn(CChnChars& engine, const char* utf8, const char* key) {
    const std::string gbk = Gbk(utf8);
    const uint8_t* data = engine.m_phraseData.Data();
    const size_t size = engine.m_phraseData.Size();
    uint32_t offset = 0;
    while (offset < size && PhraseAt(data, size, offset) != gbk) {
        offset += static_cast<uint32_t>(PhraseAt(data, size, offset).size()) + 1;
    }
    EXPECT_LT(offset, size) << utf8;
    CandidateRecord record = MakeCandidateRecord(CAND_PHRASE);
    const IndexEntry entry = MakeIndexEntry(offset, 0);
    std::copy(entry.bytes, entry.bytes + 3, record.payload);
    std::snprintf(record.pinyinKey, sizeof(record.pinyinKey), "%s", key);
    return record;
}

// A second server on a fixture's folder (the same account in another session).
class OtherEngine {
  public:
    explicit OtherEngine(const std::string& folder, int processId = 4343)
        : m_engine(m_host, m_settings) {
        m_host.dataFolder = folder;
        m_host.processId = processId;
        m_settings[ImeIndex::NumberOfCandidatesShown] = 10;
        m_engine.Init();
        m_engine.LoadDictionaries();
    }
    CChnChars& operator*() { return m_engine; }
    CChnChars* operator->() { return &m_engine; }
    int Learn(const char* utf8) {
        const std::string gbk = Gbk(utf8);
        return m_engine.AddPhrase(gbk.c_str(), static_cast<int>(gbk.size()), -1);
    }
    CandidateRecord PhraseCandidate(const char* utf8, const char* key) {
        return PhraseCandidateIn(m_engine, utf8, key);
    }

  private:
    FakeEngineHost m_host;
    ImeSettings m_settings;
    CChnChars m_engine;
};

class LearningFixture : public SearchFixture {
  protected:
    void SetUp() override {
        WriteDictionary(kLearningSyllables, kLearningPhrases);
        Open();
    }

    // The phrases (UTF-8) that a key of the pinyin index (or the first-letter index) lists,
    // in candidate order.
    std::vector<std::string> PhrasesUnder(const std::string& key, bool initialsIndex = false) {
        const DataFileBuffer& index = initialsIndex ? engine.m_initialsIndex : engine.m_pyIndex;
        const KeyBlockSpan span =
            initialsIndex ? InitialsIndexBlocks(index.Data(), index.Size())
                          : PinyinIndexBlocks(index.Data(), index.Size(), engine.m_pyIndexWidth);
        const BucketTable* buckets =
            initialsIndex ? engine.m_initialsBuckets.get() : engine.m_pyBuckets.get();
        std::vector<std::string> phrases;
        KeyBlock block;
        if (!FindKeyBlock(span, buckets, key, block)) {
            return phrases;
        }
        for (const PhraseRef& ref : PhraseRefsOf(span, block, engine.m_phraseData.Size())) {
            const std::string_view gbk =
                PhraseAt(engine.m_phraseData.Data(), engine.m_phraseData.Size(), ref.offset);
            phrases.push_back(Utf8Of(AString(std::string(gbk).c_str())));
        }
        return phrases;
    }

    int Learn(const char* utf8) {
        const std::string gbk = Gbk(utf8);
        return engine.AddPhrase(gbk.c_str(), static_cast<int>(gbk.size()), -1);
    }

    CandidateRecord PhraseCandidate(const char* utf8, const char* key) {
        return PhraseCandidateIn(engine, utf8, key);
    }

    void Reopen() {
        engine.Close();
        Open();
    }
};
