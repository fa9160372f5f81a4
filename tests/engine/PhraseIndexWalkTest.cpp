// The fast walks of loading (keys and phrase starts read eight bytes at a time, entries found
// through the key starts) against the plain byte-by-byte reading they replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DictFixture.h"
#include "KeyBlocks.h"
#include "PhraseIndex.h"
#include "PhraseText.h"

namespace {

const std::string kEntry("\x80\x00\x00\x01", 4);

// Keys of every length around the eight-byte steps, so that each block ends at another place
// of a word.
std::vector<std::string> KeysOfManyLengths() {
    std::vector<std::string> keys;
    for (size_t length = 1; length <= 20; ++length) {
        keys.push_back(std::string(length - 1, 'a') + static_cast<char>('b' + length % 20));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(PhraseIndexWalk, ReadsKeysOfEveryLengthWhole) {
    std::string blocks;
    for (const std::string& key : KeysOfManyLengths()) {
        blocks += key + kEntry;
    }
    const std::vector<uint8_t> bytes = Bytes(blocks);
    const KeyBlockSpan span = InitialsIndexBlocks(bytes.data(), bytes.size());
    std::vector<std::string> read;
    KeyBlock block;
    for (size_t at = 0; ReadKeyBlock(span, at, block) == KeyBlockRead::Block;
         at = block.nextOffset) {
        read.emplace_back(block.key);
        EXPECT_EQ(1u, block.entryCount);
    }
    EXPECT_EQ(KeysOfManyLengths(), read);
    std::string error;
    EXPECT_TRUE(CheckKeyBlocks(span, error)) << error;
}

TEST(PhraseIndexWalk, FindsTheEndOfALongKeyInsideAWord) {
    const struct {
        const char* what;
        std::string blocks;
    } cases[] = {
        {"NUL after nine key bytes", std::string(9, 'a') + std::string(1, '\0') + kEntry},
        {"key cut off after thirteen bytes", std::string(13, 'a')},
        {"entry cut off after a long key", std::string(17, 'a') + kEntry.substr(0, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = Bytes(c.blocks);
        const KeyBlockSpan span = InitialsIndexBlocks(bytes.data(), bytes.size());
        KeyBlock block;
        EXPECT_EQ(KeyBlockRead::Damaged, ReadKeyBlock(span, 0, block));
    }
}

std::vector<size_t> PhraseStartsByBytes(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != 0 && (at == 0 || text[at - 1] == 0)) {
            starts.push_back(at);
        }
    }
    return starts;
}

TEST(PhraseIndexWalk, FindsEveryPhraseStart) {
    const std::string nul(1, '\0');
    const std::string texts[] = {
        "",
        nul,
        "a",
        "ab" + nul + "cdefghij" + nul + nul + "k" + nul,
        nul + nul + "abcdefg" + nul + "h" + nul + "ijklmnopqrstu" + nul + "v",
        std::string(7, 'x') + nul + std::string(8, 'y') + nul + std::string(15, 'z') + nul,
        "\xD6\xD0\xB9\xFA" + nul + "\xB0\xB2" + nul + nul + nul + nul + nul + nul + nul + nul +
            "\xD6\xD0",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::vector<size_t> found;
        ForEachPhraseStart(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                           [&](size_t start) { found.push_back(start); });
        EXPECT_EQ(PhraseStartsByBytes(text), found);
    }
}

TEST(PhraseIndexWalk, KeyStartsGiveTheSameCheckAndUnlistedPhrases) {
    PhraseDictBytes dict = PhraseDictFrom(
        "中国 zhong guo 20\n中心 zhong xin 5\n安 an\n中华人民共和国 zhong hua ren min gong he guo\n");
    // A phrase appended to the texts and never indexed, as a cut-off save leaves it.
    const std::string unlisted = Gbk("北京");
    const uint32_t unlistedOffset = static_cast<uint32_t>(dict.text.size());
    dict.text.insert(dict.text.end(), unlisted.begin(), unlisted.end());
    dict.text.push_back(0);
    const uint16_t width = PinyinIndexWidth(dict.pinyinIndex.data(), dict.pinyinIndex.size());
    KeyBlockSpan span = PinyinIndexBlocks(dict.pinyinIndex.data(), dict.pinyinIndex.size(), width);
    KeyStarts starts;
    starts.Build(span);
    const uint8_t* text = dict.text.data();
    const size_t size = dict.text.size();
    const std::vector<uint32_t> want{unlistedOffset};
    EXPECT_EQ(want, PhrasesMissingFromIndex(span, text, size));
    EXPECT_EQ(want, PhrasesMissingFromIndex(span, text, size, &starts));
    std::string error;
    EXPECT_TRUE(CheckIndexAgainstText(span, text, size, error, &starts)) << error;

    // The last block's entry pointing into the middle of a phrase is found either way.
    uint8_t* lastEntry = dict.pinyinIndex.data() + dict.pinyinIndex.size() - 1 - width;
    lastEntry[2] = static_cast<uint8_t>(lastEntry[2] + 1);
    span = PinyinIndexBlocks(dict.pinyinIndex.data(), dict.pinyinIndex.size(), width);
    std::string byBlocks;
    std::string byStarts;
    EXPECT_FALSE(CheckIndexAgainstText(span, text, size, byBlocks));
    EXPECT_FALSE(CheckIndexAgainstText(span, text, size, byStarts, &starts));
    EXPECT_EQ(byBlocks, byStarts);
    EXPECT_NE(std::string::npos, byStarts.find("no phrase of the texts"));
}

}  // namespace
