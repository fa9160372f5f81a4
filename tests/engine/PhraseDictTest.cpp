// The phrase texts and the two phrase indexes: exact bytes, searching, buckets and damage.
#include <gtest/gtest.h>

#include <cstring>

#include "../common/TempFolder.h"
#include "DictFixture.h"
#include "KeyBlocks.h"
#include "PhraseIndex.h"
#include "PhraseText.h"

namespace {

// Reads the entry width from the index bytes themselves, so the same helper serves wide and narrow
// indexes.
KeyBlockSpan PinyinSpan(const std::vector<uint8_t>& index) {
    return PinyinIndexBlocks(index.data(), index.size(), PinyinIndexWidth(index.data(), index.size()));
}

// The texts filed under a key, in candidate order.
std::vector<std::string> PhrasesUnder(const PhraseDictBytes& dict, const std::string& key) {
    const KeyBlockSpan span = PinyinSpan(dict.pinyinIndex);
    // A fresh bucket table is built for each call, so each lookup sees only the index it was
    // given.
    BucketTable buckets;
    BuildBucketTable(span, buckets);
    std::vector<std::string> texts;
    KeyBlock block;
    // A key that is missing yields an empty list rather than a failure, which lets the cases below
    // expect {} for absent keys.
    if (FindKeyBlock(span, &buckets, key, block)) {
        // Passing the text size lets PhraseRefsOf drop entries whose offset lies past the text.
        for (const PhraseRef& ref : PhraseRefsOf(span, block, dict.text.size())) {
            texts.emplace_back(PhraseAt(dict.text.data(), dict.text.size(), ref.offset));
        }
    }
    return texts;
}

TEST(PhraseDictWriter, WritesKnownBytes) {
    // Two phrases sharing "zhong" give one contracted and one full key each, with frequencies 20
    // and 5 chosen so the last entry byte can be seen.
    const PhraseDictBytes dict = PhraseDictFrom("中国 zhong guo 20\n中心 zhong xin 5\n");
    // The last byte is the frequency, 20 = 0x14, and the middle bytes hold offset 0, where 中国
    // starts.
    const std::string zhongguo("\x80\x00\x00\x14", 4);
    // 中心 starts at offset 5 because 中国 takes four GBK bytes plus its NUL, and its frequency 5 is
    // the last byte.
    const std::string zhongxin("\x80\x00\x05\x05", 4);
    // Each reading is filed twice, with "ng" written as "g" and in full. Since 'g' sorts before
    // 'n', "zhogguo" and "zhogxin" come before "zhongguo" and "zhongxin". The whole index starts
    // with the format byte and ends with a NUL.
    const std::string pinyin = std::string("\x80", 1) + "zhogguo" + std::string(zhongguo.data(), 4) +
                               "zhogxin" + std::string(zhongxin.data(), 4) + "zhongguo" +
                               std::string(zhongguo.data(), 4) + "zhongxin" +
                               std::string(zhongxin.data(), 4) + std::string(1, '\0');
    // The first-letter index carries no format byte, only key blocks and the closing NUL.
    const std::string initials = "zg" + std::string(zhongguo.data(), 4) + "zx" +
                                 std::string(zhongxin.data(), 4) + std::string(1, '\0');
    std::string text = Gbk("中国") + std::string(1, '\0') + Gbk("中心") + std::string(1, '\0');
    // The text is padded with NULs up to kMinPhraseTextSize, so even a tiny dictionary passes the
    // loader's size check.
    text.resize(kMinPhraseTextSize, '\0');
    EXPECT_EQ(Bytes(pinyin), dict.pinyinIndex);
    EXPECT_EQ(Bytes(initials), dict.initialsIndex);
    EXPECT_EQ(Bytes(text), dict.text);
}

TEST(PhraseDictWriter, NarrowIndexHasNoFormatByteAndNoFrequency) {
    // With the narrow width each entry drops its frequency byte, and the index loses its leading
    // format byte.
    const PhraseDictBytes dict = PhraseDictFrom("中国 zhong guo 20\n", kNarrowEntryWidth);
    const std::string want = "zhogguo" + std::string("\x80\x00\x00", 3) + "zhongguo" +
                             std::string("\x80\x00\x00", 3) + std::string(1, '\0');
    EXPECT_EQ(Bytes(want), dict.pinyinIndex);
    // Without a format byte the width is still recovered as narrow, so both layouts stay readable.
    EXPECT_EQ(kNarrowEntryWidth, PinyinIndexWidth(dict.pinyinIndex.data(), dict.pinyinIndex.size()));
}

TEST(PhraseDictWriter, FilesLongerPhrasesUnderTheirInitials) {
    // Phrases of four and seven characters are filed in the pinyin index under their initials,
    // "zhrm" and "zhrmghg", and are kept out of the first-letter index.
    const PhraseDictBytes dict = PhraseDictFrom(
        "中华人民 zhong hua ren min\n中华人民共和国 zhong hua ren min gong he guo\n");
    EXPECT_EQ(std::vector<std::string>{Gbk("中华人民")}, PhrasesUnder(dict, "zhrm"));
    EXPECT_EQ(std::vector<std::string>{Gbk("中华人民共和国")}, PhrasesUnder(dict, "zhrmghg"));
    EXPECT_EQ(std::vector<std::string>{}, PhrasesUnder(dict, "zhrg"));  // four initials: up to six characters
    EXPECT_EQ(std::vector<std::string>{Gbk("中华人民共和国")},
              PhrasesUnder(dict, "zhonghuarenmingongheguo"));
    // The contracted spelling reaches the long phrase too, so both key forms are written for every
    // length.
    EXPECT_EQ(std::vector<std::string>{Gbk("中华人民共和国")},
              PhrasesUnder(dict, "zhoghuarenmingogheguo"));
    // Only two- and three-character phrases go into the first-letter index.
    EXPECT_EQ(std::vector<uint8_t>{0}, dict.initialsIndex);
}

struct KeyCase {
    const char* key;
    std::vector<const char*> want;
};

TEST(PhraseIndexSearch, FindsFirstLastAndPrefixSharingKeys) {
    // Five keys beginning with "a" sit next to two beginning with "zuo", which puts the lookup at
    // both ends of the index and among keys that share prefixes.
    const PhraseDictBytes dict = PhraseDictFrom(
        "阿姨 a yi 3\n爱人 ai ren 9\n安心 an xin 4\n昂扬 ang yang 7\n安全 an quan 12\n"
        "左右 zuo you 5\n作业 zuo ye 2\n");
    const KeyCase cases[] = {
        {"ayi", {"阿姨"}},                 // the first key of the index
        {"zuoye", {"作业"}},               // the last key
        {"anxin", {"安心"}},
        {"anquan", {"安全"}},
        {"agyag", {"昂扬"}},               // shares "a" and "ag" with other keys
        {"angyang", {"昂扬"}},
        {"an", {}},                        // only a prefix of stored keys
        {"aaa", {}},                       // sorts before the first key
        {"zzz", {}},                       // after the last
        {"zuoyou", {"左右"}},
    };
    // Each case is run against the same dictionary, and SCOPED_TRACE names the key that failed.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<std::string> want;
        for (const char* text : c.want) {
            want.push_back(Gbk(text));
        }
        EXPECT_EQ(want, PhrasesUnder(dict, c.key));
    }
}

TEST(PhraseIndexSearch, OrdersABlockFromHighToLowFrequency) {
    // Two phrases tie at frequency 3, so the expected order also shows that ties keep the input
    // order.
    const PhraseDictBytes dict =
        PhraseDictFrom("事实 shi shi 3\n实施 shi shi 20\n实时 shi shi 3\n史诗 shi shi 31\n");
    // The order runs 31, 20, 3, 3, and 事实 comes before 实时 because it came first in the input.
    EXPECT_EQ((std::vector<std::string>{Gbk("史诗"), Gbk("实施"), Gbk("事实"), Gbk("实时")}),
              PhrasesUnder(dict, "shishi"));
}

TEST(PhraseDictWriter, OrdersTheFirstLetterIndexByItsOwnFrequencyAndRank) {
    // The arguments are full-key frequency, first-letter frequency, and first-letter rank.
    auto record = [](const char* text, std::vector<std::string> reading, uint8_t frequency,
                     uint8_t initialsFrequency, uint32_t initialsRank) {
        return PhraseRecord{Gbk(text), {std::move(reading)}, frequency, initialsFrequency,
                            initialsRank};
    };
    // All five phrases share the initials "jy", so they land in a single block of the first-letter
    // index.
    const std::vector<PhraseRecord> phrases = {
        record("就有", {"jiu", "you"}, 20, 12, 3), record("建议", {"jian", "yi"}, 18, 18, 0),
        record("就要", {"jiu", "yao"}, 12, 9, 4),  record("经验", {"jing", "yan"}, 12, 12, 2),
        record("教育", {"jiao", "yu"}, 12, 0, 1),  // 0: its full-key frequency
    };
    PhraseDictBytes dict;
    std::string error;
    // The full writer is called instead of PhraseDictFrom, because only PhraseRecord can carry the
    // first-letter frequency and rank.
    ASSERT_TRUE(WritePhraseDict(phrases, kWideEntryWidth, dict, error)) << error;
    // The first-letter index has no format byte, so its span comes from InitialsIndexBlocks with
    // no width argument.
    const KeyBlockSpan span = InitialsIndexBlocks(dict.initialsIndex.data(), dict.initialsIndex.size());
    BucketTable buckets;
    BuildBucketTable(span, buckets);
    KeyBlock block;
    ASSERT_TRUE(FindKeyBlock(span, &buckets, "jy", block));
    std::vector<std::pair<std::string, int>> filed;
    for (const PhraseRef& ref : PhraseRefsOf(span, block, dict.text.size())) {
        filed.emplace_back(PhraseAt(dict.text.data(), dict.text.size(), ref.offset), ref.frequency);
    }
    // The block is sorted by first-letter frequency, highest first, and ties go by ascending rank.
    // 建议 leads with 18. 教育 (rank 1, and 0 falls back to 12), 经验 (rank 2) and 就有 (rank 3) tie at
    // 12. 就要 ends the block at 9.
    const std::vector<std::pair<std::string, int>> want = {
        {Gbk("建议"), 18}, {Gbk("教育"), 12}, {Gbk("经验"), 12}, {Gbk("就有"), 12}, {Gbk("就要"), 9}};
    EXPECT_EQ(want, filed);
    // Full keys keep the full-key frequency and the given order.
    EXPECT_EQ(std::vector<std::string>{Gbk("就有")}, PhrasesUnder(dict, "jiuyou"));
}

struct BucketCase {
    const char* description;
    const char* key;
    uint16_t bucket;
    // Names the key at the bucket's stored offset, which can belong to an earlier letter pair.
    const char* keyAtBucket;  // the key the bucket points at
};

TEST(BucketTable, PointsAtTheFirstKeyOfEachLetterPair) {
    // One-character phrases give keys of one, two and three letters, which covers the way a bucket
    // reads the first two letters.
    const PhraseDictBytes dict = PhraseDictFrom("啊 a\n爱 ai\n安 an\n昂 ang\n八 ba\n");
    const KeyBlockSpan span = PinyinSpan(dict.pinyinIndex);
    BucketTable buckets;
    BuildBucketTable(span, buckets);
    // A bucket index is the first letter's bucket times 50 plus the second's, and a missing second
    // letter counts as 0. "a" gives 24*50 = 1200, "ai" gives 1200+32, and "ba" gives 25*50+24 =
    // 1274. "ang" only reaches 1237 because the third letter is ignored.
    const BucketCase cases[] = {
        {"one-letter key", "a", 1200, "a"},
        {"key after a one-letter key", "ai", 1232, "ai"},
        {"ang shares the bucket of an", "ang", 1237, "an"},
        {"empty bucket takes the last filled one", "az", 1249, "an"},
        {"next letter", "ba", 1274, "ba"},
    };
    for (const BucketCase& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(c.bucket, KeyBucketIndex(c.key));
        KeyBlock block;
        // Each bucket stores the byte offset of a block, and reading the block there must succeed
        // for the key to be checked.
        ASSERT_EQ(KeyBlockRead::Block, ReadKeyBlock(span, buckets[c.bucket], block));
        EXPECT_EQ(c.keyAtBucket, block.key);
    }
}

TEST(BucketTable, LeavesBucketsBeforeTheFirstKeyAtZero) {
    // The index starts at "ba", so every bucket below the one for "b" has no key to point at.
    const PhraseDictBytes dict = PhraseDictFrom("八 ba\n比 bi\n");
    BucketTable buckets;
    BuildBucketTable(PinyinSpan(dict.pinyinIndex), buckets);
    // 1250 is 25*50, the first bucket whose first letter maps like 'b'.
    for (int i = 0; i < 1250; ++i) {
        ASSERT_EQ(0u, buckets[i]) << i;
    }
    const uint32_t bi = buckets[KeyBucketIndex("bi")];
    EXPECT_GT(bi, 0u);
    // The buckets after the last key all repeat the last filled offset, the same fill used for
    // empty buckets in the middle.
    for (int i = KeyBucketIndex("bi"); i < kBucketCount; ++i) {
        ASSERT_EQ(bi, buckets[i]) << i;
    }
}

struct LetterCase {
    char c;
    int bucket;
};

TEST(BucketTable, MapsCharactersToBucketNumbers) {
    // Characters outside a to z are placed around the letters, which map to 24..49. Upper-case
    // letters, '\\' and '{' land in 25..49, and NUL, space, '!' and the high byte 0xB0 fall to 0.
    // Every result here lies in 0..49, so two letters stay inside 50*50 buckets.
    const LetterCase cases[] = {
        {'a', 24}, {'z', 49}, {'`', 23}, {'0', 8},  {'9', 17}, {'A', 25}, {'Z', 49},
        {'\\', 49}, {'{', 49}, {']', 22}, {'[', 21}, {'@', 20}, {'=', 19}, {';', 18},
        {',', 4},  {'\'', 3}, {'#', 1},  {'!', 0},  {' ', 0},  {'\0', 0},
        {static_cast<char>(0xB0), 0},
    };
    for (const LetterCase& c : cases) {
        EXPECT_EQ(c.bucket, LetterToBucket(c.c)) << static_cast<int>(c.c);
    }
}

// Twenty phrases of five bytes fill exactly the smallest loadable text, so the last one
// ends at the last byte of the file.
std::vector<PhraseRecord> TwentyPhrases() {
    std::vector<PhraseRecord> phrases;
    for (int i = 0; i < 20; ++i) {
        PhraseRecord phrase;
        // Each phrase is two GBK-range characters that differ in the second byte, so no two texts
        // repeat.
        phrase.text = {'\xB0', static_cast<char>(0xA1 + i), '\xB1', static_cast<char>(0xA1 + i)};
        // The reading is "k" plus the i-th letter, which gives keys "ka" to "kt" and frequencies 1
        // to 20.
        phrase.readings = {{"k", std::string(1, static_cast<char>('a' + i))}};
        phrase.frequency = static_cast<uint8_t>(1 + i);
        phrases.push_back(phrase);
    }
    return phrases;
}

TEST(PhraseDictFiles, RoundTripFindsPhrasesAtTheFirstAndLastOffset) {
    // Both widths are sent through save and load, so the width the loader detects must match the
    // width that was written.
    for (uint16_t width : {kNarrowEntryWidth, kWideEntryWidth}) {
        SCOPED_TRACE(width);
        TempFolder folder;
        PhraseDictBytes bytes;
        std::string error;
        ASSERT_TRUE(WritePhraseDict(TwentyPhrases(), width, bytes, error)) << error;
        // 20 phrases of 5 bytes each make 100 bytes, and the assertion ties that figure to
        // kMinPhraseTextSize with no padding.
        ASSERT_EQ(kMinPhraseTextSize, bytes.text.size());
        ASSERT_TRUE(SavePhraseDict(folder.Folder(), bytes, error)) << error;

        DataFileBuffer text, index, initials;
        uint16_t loadedWidth = 0;
        BucketTable buckets, initialBuckets;
        ASSERT_TRUE(LoadPhraseText(folder.File(kPhraseTextFileName), text, error)) << error;
        ASSERT_TRUE(LoadPinyinIndex(folder.File(kPinyinIndexFileName), index, loadedWidth,
                                    buckets, error)) << error;
        ASSERT_TRUE(LoadInitialsIndex(folder.File(kInitialsIndexFileName), initials,
                                      initialBuckets, error)) << error;
        EXPECT_EQ(width, loadedWidth);
        // The loader leaves kDataFileSlackBytes zero bytes after the data, so a read that runs
        // just past the end still meets a NUL.
        const uint8_t spare[kDataFileSlackBytes] = {};
        EXPECT_EQ(0, std::memcmp(spare, text.Data() + text.Size(), kDataFileSlackBytes));

        const KeyBlockSpan span = PinyinIndexBlocks(index.Data(), index.Size(), loadedWidth);
        // "kt" is the twentieth phrase, so its offset is 19*5 = 95 and its text ends at the file's
        // last byte.
        const struct { const char* key; uint32_t offset; uint8_t frequency; } cases[] = {
            {"ka", 0, 1}, {"kt", 95, 20}};
        for (const auto& c : cases) {
            KeyBlock block;
            ASSERT_TRUE(FindKeyBlock(span, &buckets, c.key, block)) << c.key;
            const std::vector<PhraseRef> refs = PhraseRefsOf(span, block, text.Size());
            ASSERT_EQ(1u, refs.size());
            EXPECT_EQ(c.offset, refs[0].offset);
            // Narrow entries carry no frequency, so the reference reports 0 for them.
            EXPECT_EQ(width == kWideEntryWidth ? c.frequency : 0, refs[0].frequency);
            EXPECT_EQ(4u, PhraseAt(text.Data(), text.Size(), refs[0].offset).size());
        }
        // Initials equal to a full key ("ka") are filed once, under the full key.
        EXPECT_EQ(1u, initials.Size());
    }
}

TEST(PhraseDictFiles, RefusesPhraseTextShorterThanTheMinimum) {
    TempFolder folder;
    DataFileBuffer text;
    std::string error;
    folder.Write("short.igb", std::string(kMinPhraseTextSize - 1, 'x'));
    // Both files are one byte short of the minimum plus whatever ends them, and only the one
    // ending in NUL reaches the required size.
    folder.Write("enough.igb", std::string(kMinPhraseTextSize - 1, 'y') + '\0');
    EXPECT_FALSE(LoadPhraseText(folder.File("short.igb"), text, error));
    EXPECT_TRUE(text.IsEmpty());
    ASSERT_TRUE(LoadPhraseText(folder.File("enough.igb"), text, error)) << error;
    // A refused reload must not clear or shorten the text that was loaded before.
    EXPECT_FALSE(LoadPhraseText(folder.File("short.igb"), text, error));
    EXPECT_EQ(kMinPhraseTextSize, text.Size());  // the loaded text stays
}

TEST(PhraseText, ReadsOnlyInsideTheText) {
    const std::string text = std::string("ab\0cd", 5);
    const uint8_t* data = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ("ab", PhraseAt(data, text.size(), 0));
    // Reading stops at the buffer end when no NUL follows, so "cd" comes back with nothing read
    // past it.
    EXPECT_EQ("cd", PhraseAt(data, text.size(), 3));  // no NUL before the end
    EXPECT_EQ("", PhraseAt(data, text.size(), 5));
    // An offset near the bound but outside the text gives an empty string rather than a read out
    // of range.
    EXPECT_EQ("", PhraseAt(data, text.size(), kPhraseOffsetBound - 1));
    EXPECT_EQ("", PhraseAt(nullptr, 0, 0));
    // The cost is the four GBK bytes plus the terminating NUL.
    EXPECT_EQ(5u, PhraseTextCost(Gbk("中国")));
}

TEST(PhraseIndexDamage, EveryCutIsRejectedOrReadWhole) {
    const PhraseDictBytes dict = PhraseDictFrom("中国 zhong guo 20\n中心 zhong xin 5\n安 an\n");
    // Every proper prefix of the index is tried, from empty to one byte short.
    for (size_t cut = 0; cut < dict.pinyinIndex.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::vector<uint8_t> cutIndex(dict.pinyinIndex.begin(),
                                            dict.pinyinIndex.begin() + cut);
        const KeyBlockSpan span = PinyinSpan(cutIndex);
        std::string error;
        // Cuts that the check rejects are skipped. The rule only binds the cuts it accepts.
        if (!CheckKeyBlocks(span, error)) {
            continue;
        }
        // What passes the check is a whole prefix of the blocks: every key in it is found.
        BucketTable buckets;
        BuildBucketTable(span, buckets);
        KeyBlock block;
        // Each block is read in turn through nextOffset until the read stops reporting a whole
        // block, and every key met on the way must be found through the buckets.
        for (size_t at = 0; ReadKeyBlock(span, at, block) == KeyBlockRead::Block;
             at = block.nextOffset) {
            KeyBlock found;
            EXPECT_TRUE(FindKeyBlock(span, &buckets, block.key, found));
        }
    }
}

TEST(PhraseIndexDamage, RejectsCutUnsortedAndOverlongIndexes) {
    const std::string entry("\x80\x00\x00\x01", 4);
    // Each case breaks one rule of the block layout: the entries must be whole, the keys must rise
    // strictly with none repeated, and no key may run past kMaxKeyLength.
    const struct {
        const char* what;
        std::string blocks;
    } cases[] = {
        {"entry cut off", "ab" + entry + "ac" + entry.substr(0, 2)},
        {"key without entries", "ab" + entry + "ac"},
        {"unsorted", "ac" + entry + "ab" + entry},
        {"repeated key", "ab" + entry + "ab" + entry},
        {"key too long", std::string(kMaxKeyLength + 1, 'a') + entry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = Bytes(c.blocks);
        std::string error;
        EXPECT_FALSE(CheckKeyBlocks(InitialsIndexBlocks(bytes.data(), bytes.size()), error));
        // A rejection must also leave a message behind, not just return false.
        EXPECT_FALSE(error.empty());
    }
    // A key of exactly kMaxKeyLength is accepted, which fixes the limit as inclusive.
    const std::vector<uint8_t> longest = Bytes(std::string(kMaxKeyLength, 'a') + entry);
    std::string error;
    EXPECT_TRUE(CheckKeyBlocks(InitialsIndexBlocks(longest.data(), longest.size()), error));
}

TEST(PhraseIndexDamage, DamagedFileLeavesTheLoadedIndexInPlace) {
    TempFolder folder;
    const PhraseDictBytes dict = PhraseDictFrom("中国 zhong guo 20\n");
    std::string error;
    ASSERT_TRUE(SavePhraseDict(folder.Folder(), dict, error)) << error;
    DataFileBuffer index;
    uint16_t width = 0;
    BucketTable buckets;
    ASSERT_TRUE(LoadPinyinIndex(folder.File(kPinyinIndexFileName), index, width, buckets, error));
    const BucketTable before = buckets;
    // Dropping the last three bytes cuts off the final entry.
    folder.Write("cut.idx", std::string(dict.pinyinIndex.begin(), dict.pinyinIndex.end() - 3));
    EXPECT_FALSE(LoadPinyinIndex(folder.File("cut.idx"), index, width, buckets, error));
    // The message names the damaged file, so the trace can point at it.
    EXPECT_NE(std::string::npos, error.find("cut.idx"));
    EXPECT_EQ(dict.pinyinIndex.size(), index.Size());
    // The buckets built for the earlier index stay as they were, so they still match the index
    // that was kept.
    EXPECT_EQ(before, buckets);
    // A missing file fails the same way and also keeps the loaded index.
    EXPECT_FALSE(LoadPinyinIndex(folder.File("missing.idx"), index, width, buckets, error));
    EXPECT_EQ(dict.pinyinIndex.size(), index.Size());
}

TEST(PhraseIndexDamage, PassesOverEntriesPointingPastTheText) {
    PhraseDictBytes dict = PhraseDictFrom("中国 zhong guo 20\n中心 zhong xin 5\n");
    // Point the second entry of "zhogguo" past the text: add a phrase offset of 0x7FFFFF.
    const KeyBlockSpan span = PinyinSpan(dict.pinyinIndex);
    KeyBlock block;
    // A null bucket table is allowed here, so the search runs without buckets.
    ASSERT_TRUE(FindKeyBlock(span, nullptr, "zhogguo", block));
    // The span begins after the format byte, so the entry's place in the raw bytes is one further
    // on.
    uint8_t* entry = dict.pinyinIndex.data() + 1 + block.entriesOffset;
    entry[0] = 0xFF;
    entry[1] = 0xFF;
    entry[2] = 0xFF;
    // An entry whose offset lies past the text is passed over rather than read, and this block
    // keeps no phrase.
    EXPECT_TRUE(PhraseRefsOf(span, block, dict.text.size()).empty());
    EXPECT_EQ(std::vector<std::string>{}, PhrasesUnder(dict, "zhogguo"));
    // The damage stays inside one block: other keys still resolve.
    EXPECT_EQ(std::vector<std::string>{Gbk("中心")}, PhrasesUnder(dict, "zhongxin"));
}

struct RefusalCase {
    const char* what;
    PhraseRecord phrase;
    const char* errorPart;
};

TEST(PhraseDictWriter, RefusesWhatTheFormatCannotHold) {
    const std::string zhongguo = Gbk("中国");
    // Frequencies are accepted only in 1..31, keys must be lower-case a to z and no longer than
    // the format allows, the syllable count must match the text, and the text must be non-empty,
    // made of two-byte characters and within the offset bound. Each refusal is checked by a
    // fragment of its message.
    const RefusalCase cases[] = {
        {"frequency 0", {zhongguo, {{"zhong", "guo"}}, 0}, "frequency"},
        {"frequency 32", {zhongguo, {{"zhong", "guo"}}, 32}, "frequency"},
        {"initials frequency 32", {zhongguo, {{"zhong", "guo"}}, 1, 32}, "frequency"},
        {"capital letter", {zhongguo, {{"Zhong", "guo"}}, 1}, "outside a to z"},
        {"digit", {zhongguo, {{"zhong1", "guo"}}, 1}, "outside a to z"},
        {"over-long key", {zhongguo, {{std::string(300, 'a'), std::string(300, 'b')}}, 1},
         "longer than"},
        {"syllable count", {zhongguo, {{"zhong"}}, 1}, "syllables for"},
        {"no reading", {zhongguo, {}, 1}, "no reading"},
        {"empty text", {"", {{}}, 1}, "empty"},
        {"single-byte text", {"ab", {{"a"}}, 1}, "two-byte"},
        {"past the offset bound", {std::string(kPhraseOffsetBound, '\xB0'), {{"a"}}, 1},
         "bound"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        PhraseDictBytes bytes;
        std::string error;
        EXPECT_FALSE(WritePhraseDict({c.phrase}, kWideEntryWidth, bytes, error));
        EXPECT_NE(std::string::npos, error.find(c.errorPart)) << error;
    }
    PhraseDictBytes bytes;
    std::string error;
    // Two records with the same text and reading are refused, instead of being filed twice.
    EXPECT_FALSE(WritePhraseDict({{zhongguo, {{"zhong", "guo"}}, 1},
                                  {zhongguo, {{"zhong", "guo"}}, 1}},
                                 kWideEntryWidth, bytes, error));
    EXPECT_NE(std::string::npos, error.find("twice")) << error;
}

}  // namespace
