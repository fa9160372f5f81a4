// Learning files a phrase in the loaded indexes in place and keeps their bucket tables and
// key starts up to date instead of building them again. Over a generated dictionary of the
// shipped shape, a run of learnings (two, three and four characters, a phrase learned twice)
// must leave after each phrase the bytes that enlarging a copy of each buffer gives, the
// tables and starts that a walk over the indexes builds, and, once saved, files of those
// bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../common/TempFolder.h"
#include "GeneratedDataFolder.h"
#include "IndexInsertion.h"
#include "PhraseIndex.h"
#include "PhraseText.h"

namespace {

constexpr int kSaveWaitMs = 1000;

std::string BytesOf(const DataFileBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

std::vector<std::string> Sorted(const AStringArray& keys) {
    std::vector<std::string> sorted;
    for (int i = 0; i < keys.GetSize(); ++i) {
        sorted.emplace_back(keys[i].GetString(), keys[i].GetByteLength());
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

// An index held as a copy and enlarged the plain way: the planned bytes inserted one slot
// after the other from the last.
struct CopiedIndex {
    std::string bytes;
    size_t keyStart;
    uint8_t width;

    KeyBlockSpan Span() const {
        return KeyBlockSpan{reinterpret_cast<const uint8_t*>(bytes.data()) + keyStart,
                            bytes.size() - keyStart, KeyBlockLayout{width, false}};
    }

    void File(const std::vector<std::string>& keys, uint32_t offset) {
        BucketTable buckets;
        BuildBucketTable(Span(), buckets);
        std::vector<IndexSlot> slots;
        ASSERT_TRUE(PlanIndexInsertions(Span(), &buckets, keys, offset, slots));
        for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
            const IndexEntry entry = MakeIndexEntry(offset, slot->frequency);
            std::string inserted(slot->newKey);
            inserted.append(reinterpret_cast<const char*>(entry.bytes), width);
            bytes.insert(keyStart + slot->position, inserted);
        }
    }
};

class LearningInPlace : public SearchFixture {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WriteGeneratedDataFolder(folder.Folder(), {Gbk("城南"), Gbk("蓝花")}, error))
            << error;
        Open();
        ASSERT_FALSE(engine.m_initialsIndex.IsEmpty());
        text = BytesOf(engine.m_phraseData);
        const size_t pinyinStart =
            static_cast<size_t>(PinyinIndexBlocks(engine.m_pyIndex.Data(), engine.m_pyIndex.Size(),
                                                  engine.m_pyIndexWidth)
                                    .data -
                                engine.m_pyIndex.Data());
        pinyin = CopiedIndex{BytesOf(engine.m_pyIndex), pinyinStart,
                             static_cast<uint8_t>(engine.m_pyIndexWidth)};
        initials = CopiedIndex{BytesOf(engine.m_initialsIndex), 0, kWideEntryWidth};
    }

    bool TextHolds(const std::string& gbk) const {
        const auto* data = reinterpret_cast<const uint8_t*>(text.data());
        for (size_t at = 0; at < text.size();) {
            const std::string_view phrase = PhraseAt(data, text.size(), static_cast<uint32_t>(at));
            if (phrase == gbk) {
                return true;
            }
            at += phrase.size() + 1;
        }
        return false;
    }

    // Learns the phrase in the engine and in the copies.
    void Learn(const char* utf8) {
        const std::string gbk = Gbk(utf8);
        const bool known = TextHolds(gbk);
        AStringArray fullKeys;
        AStringArray initialKeys;
        engine.m_buildingKeys = 1;
        ASSERT_TRUE(engine.BuildPhraseKeys(gbk.c_str(), fullKeys, initialKeys)) << utf8;
        engine.m_buildingKeys = 0;
        ASSERT_EQ(known ? -1 : 1, engine.AddPhrase(gbk.c_str(), 0, -1)) << utf8;
        if (known) {
            return;
        }
        const uint32_t offset = static_cast<uint32_t>(text.size());
        text += gbk + '\0';
        pinyin.File(Sorted(fullKeys), offset);
        if (initialKeys.GetSize() > 0) {
            initials.File(Sorted(initialKeys), offset);
        }
    }

    void ExpectAsBuiltWhole(const char* after) {
        EXPECT_EQ(text, BytesOf(engine.m_phraseData)) << after;
        EXPECT_EQ(pinyin.bytes, BytesOf(engine.m_pyIndex)) << after;
        EXPECT_EQ(initials.bytes, BytesOf(engine.m_initialsIndex)) << after;
        ExpectTablesOf(pinyin.Span(), *engine.m_pyBuckets, engine.m_pyKeyStarts, after);
        EXPECT_EQ(engine.m_pyIndex.Generation(), engine.m_pyKeyStartsGeneration) << after;
        // The first-letter index's starts are listed for its first learning.
        EXPECT_EQ(engine.m_initialsIndex.Generation(), engine.m_initialsKeyStartsGeneration)
            << after;
        ExpectTablesOf(initials.Span(), *engine.m_initialsBuckets, engine.m_initialsKeyStarts,
                       after);
    }

    static void ExpectTablesOf(const KeyBlockSpan& span,
                               const BucketTable& buckets,
                               const KeyStarts& starts,
                               const char* after) {
        BucketTable built;
        BuildBucketTable(span, built);
        EXPECT_TRUE(built == buckets) << after;
        KeyStarts listed;
        listed.Build(span);
        EXPECT_TRUE(std::ranges::equal(listed.Offsets(), starts.Offsets())) << after;
        EXPECT_TRUE(std::ranges::equal(listed.KeyLengths(), starts.KeyLengths())) << after;
    }

    std::string FirstCandidate(const char* keys) {
        CandidateArray found;
        engine.LookupCandidates(AString(keys), found);
        if (found.GetSize() == 0) {
            return "";
        }
        AString shown;
        engine.BuildCandidateText(found[0], shown);
        return Utf8Of(shown);
    }

    static std::string FileBytes(const AString& path) { return TempFolder::Read(path.GetString()); }

    std::string text;
    CopiedIndex pinyin;
    CopiedIndex initials;
};

TEST_F(LearningInPlace, EveryLearningLeavesWhatARebuildGivesAndTheSaveWritesIt) {
    const char* const phrases[] = {"城南",   "蓝花",     "新星城",       "蓝天桥",
                                   "南京桥", "啊爱安",   "中国北京",     "城南",
                                   "长城好", "你们好啊", "中华人民南京", "南京"};
    // A slip in the keys of a phrase learned later: searched now, the typo search keeps where
    // the keys of these first letters lie, which the learnings move.
    const char* slipped = "zhonghuarenminnanjibg";
    ASSERT_NE("中华人民南京", FirstCandidate(slipped));
    for (const char* phrase : phrases) {
        Learn(phrase);
        ExpectAsBuiltWhole(phrase);
    }
    // The search reads what was learned, by full pinyin and by initials.
    for (const char* keys : {"nanjingqiao", "njq"}) {
        EXPECT_EQ("南京桥", FirstCandidate(keys)) << keys;
    }
    EXPECT_EQ("中华人民南京", FirstCandidate(slipped));

    ASSERT_EQ(1, engine.SaveDictionaries(kSaveWaitMs));
    EXPECT_EQ(text, FileBytes(engine.m_phrasePath));
    EXPECT_EQ(pinyin.bytes, FileBytes(engine.m_pyIndexPath));
    EXPECT_EQ(initials.bytes, FileBytes(engine.m_initialsIndexPath));
}

}  // namespace
