// The engine's loaders of the phrase dictionary and the character order: what the writers
// wrote is what the engine holds, and a damaged file keeps the loaded data.
#include <gtest/gtest.h>

#include "CharOrderList.h"
#include "PhraseIndex.h"
#include "PyKeyTable.h"
#include "SearchFixture.h"

namespace {

class PhraseDictLoading : public SearchFixture {
  protected:
    // The candidate of the first phrase filed under key in the pinyin index.
    CandidateRecord FirstPhraseOf(const char* key) {
        const KeyBlockSpan span =
            PinyinIndexBlocks(engine.m_pyIndex.Data(), engine.m_pyIndex.Size(),
                              engine.m_pyIndexWidth);
        KeyBlock block;
        CandidateRecord record = MakeCandidateRecord(CAND_PHRASE);
        EXPECT_TRUE(FindKeyBlock(span, engine.m_pyBuckets.get(), key, block)) << key;
        std::copy_n(span.data + block.entriesOffset, 3, record.payload);
        return record;
    }
};

TEST_F(PhraseDictLoading, LoadsEveryTableThroughItsReader) {
    Open();
    EXPECT_EQ(kWideEntryWidth, engine.m_pyIndexWidth);
    EXPECT_EQ(static_cast<int>(engine.m_pyIndex.Size()), engine.m_pyIndexSize);
    EXPECT_EQ(static_cast<int>(engine.m_phraseData.Size()), engine.m_phraseSize);
    EXPECT_NE(nullptr, engine.m_pyBuckets);
    EXPECT_NE(nullptr, engine.m_initialsBuckets);
    EXPECT_NE(nullptr, engine.m_pyKeyBuckets);
    EXPECT_EQ(kAutoRecordWidth, engine.m_charRecordWidth);
    EXPECT_EQ(0, engine.m_charOrderDirty);  // the learned list was made and written at once
    EXPECT_FALSE(TempFolder::Read(folder.File("flatAuto.dic")).empty());

    AString text;
    engine.BuildCandidateText(FirstPhraseOf("yinxing"), text);
    EXPECT_EQ(Gbk("银行"), text.GetString());
    engine.BuildCandidateText(FirstPhraseOf("zhongguo"), text);
    EXPECT_EQ(Gbk("中国"), text.GetString());
}

TEST_F(PhraseDictLoading, FixedOrderKeepsTwoByteRecords) {
    settings[ImeIndex::candidateOrderChoice] = kFixedOrder;
    Open();
    EXPECT_EQ(kPlainRecordWidth, engine.m_charRecordWidth);
    EXPECT_FALSE(engine.m_charList.IsEmpty());
}

TEST_F(PhraseDictLoading, DamagedIndexIsNotSearched) {
    folder.Write("pycizudic.idx", std::string("\x80zhong\x80", 7));  // cut off in an entry
    Open();
    EXPECT_TRUE(engine.m_pyIndex.IsEmpty());
    EXPECT_EQ(nullptr, engine.m_pyBuckets);
    EXPECT_GT(host.CountCalls("Trace"), 0);
    EXPECT_FALSE(engine.m_phraseData.IsEmpty());  // the other tables still load
    EXPECT_FALSE(engine.m_initialsIndex.IsEmpty());
}

}  // namespace
