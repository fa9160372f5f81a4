// A bucket table and key starts brought up to date after keys and entries are put into the
// blocks must be exactly what a walk over the enlarged blocks builds: new keys before the
// first key, at the end, side by side at one place, sharing the leading pair of the key
// after them (which then loses its mark), one-character keys, keys whose characters fall
// into one bucket, and keys with a space second (where the table is built again).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KeyBlockInsertions.h"
#include "KeyBlocks.h"

namespace {

constexpr uint8_t kWidth = 3;
constexpr KeyBlockLayout kLayout{kWidth, false};

struct HeldBlock {
    std::string key;
    size_t entries;
};

std::vector<uint8_t> BytesOf(const std::vector<HeldBlock>& blocks) {
    std::vector<uint8_t> bytes;
    for (const HeldBlock& block : blocks) {
        bytes.insert(bytes.end(), block.key.begin(), block.key.end());
        for (size_t i = 0; i < block.entries; ++i) {
            bytes.insert(bytes.end(), {0x80, 0x01, static_cast<uint8_t>(i)});
        }
    }
    bytes.push_back(0);
    return bytes;
}

KeyBlockSpan SpanOf(const std::vector<uint8_t>& bytes) {
    return KeyBlockSpan{bytes.data(), bytes.size(), kLayout};
}

struct InsertionCase {
    const char* name;
    std::vector<std::string> oldKeys;
    std::vector<std::string> newKeys;  // sorted
    std::vector<std::string> widened;  // old keys that get one more entry
};

// Where the batch puts its bytes in the old blocks, as learning plans it.
std::vector<BlockInsertion> BatchFor(const std::vector<HeldBlock>& old, const InsertionCase& c) {
    std::vector<BlockInsertion> batch;
    size_t offset = 0;
    size_t next = 0;
    for (const HeldBlock& block : old) {
        for (; next < c.newKeys.size() && c.newKeys[next] < block.key; ++next) {
            batch.push_back({offset, c.newKeys[next].size() + kWidth, c.newKeys[next].size()});
        }
        const size_t end = offset + block.key.size() + block.entries * kWidth;
        if (std::find(c.widened.begin(), c.widened.end(), block.key) != c.widened.end()) {
            batch.push_back({end, kWidth, 0});
        }
        offset = end;
    }
    for (; next < c.newKeys.size(); ++next) {
        batch.push_back({offset, c.newKeys[next].size() + kWidth, c.newKeys[next].size()});
    }
    return batch;
}

std::vector<HeldBlock> BlocksAfter(const InsertionCase& c) {
    std::vector<HeldBlock> blocks;
    for (const std::string& key : c.oldKeys) {
        const bool widened = std::find(c.widened.begin(), c.widened.end(), key) != c.widened.end();
        blocks.push_back({key, widened ? size_t{3} : size_t{2}});
    }
    for (const std::string& key : c.newKeys) {
        blocks.push_back({key, 1});
    }
    std::sort(blocks.begin(), blocks.end(),
              [](const HeldBlock& a, const HeldBlock& b) { return a.key < b.key; });
    return blocks;
}

TEST(KeyBlockInsertions, TableAndStartsFollowAsAWalkBuildsThem) {
    const std::vector<InsertionCase> cases = {
        {"before the first key", {"ba", "bai", "ce"}, {"a", "ab"}, {}},
        {"new pair before the first key's", {"ba", "bai"}, {"aa"}, {"bai"}},
        {"at the end", {"ba", "ce"}, {"zh", "zhu"}, {"ba"}},
        {"same pair as the key after", {"ba", "ce", "cei", "da"}, {"ca"}, {}},
        {"same pair, old key after", {"ba", "ce", "da"}, {"ca", "cb"}, {"da"}},
        {"inside a pair", {"ce", "cea", "ceb", "da"}, {"ceab"}, {"ceb"}},
        {"one-character key", {"ba", "c", "ce", "da"}, {"ca", "d"}, {"c"}},
        {"one-character before its pair", {"a!", "ab", "b"}, {"a"}, {"b"}},
        {"apostrophes", {"xi'an", "xia", "xian"}, {"xi'a", "xi'ao"}, {"xia"}},
        {"one bucket for several characters", {"Za", "\\a", "^b", "ab"}, {"Zb", "^a"}, {"\\a"}},
        {"entries only", {"ba", "bai", "ce", "da"}, {}, {"ba", "ce", "da"}},
        {"space after a one-character key", {"a", "a!", "a#", "b"}, {"a "}, {"a#"}},
        {"space second before", {"a", "a ", "b"}, {"a!"}, {}},
        {"into nothing", {}, {"ma", "na"}, {}},
    };
    for (const InsertionCase& c : cases) {
        std::vector<HeldBlock> old;
        for (const std::string& key : c.oldKeys) {
            old.push_back({key, 2});
        }
        const std::vector<uint8_t> before = BytesOf(old);
        KeyStarts starts;
        starts.Build(SpanOf(before));
        BucketTable table;
        BuildBucketTable(SpanOf(before), table);

        const std::vector<uint8_t> after = BytesOf(BlocksAfter(c));
        const std::vector<BlockInsertion> batch = BatchFor(old, c);
        starts.FollowInsertions(batch);
        FollowInsertions(SpanOf(after), starts, batch, table);

        KeyStarts walked;
        walked.Build(SpanOf(after));
        BucketTable built;
        BuildBucketTable(SpanOf(after), built);
        EXPECT_TRUE(std::ranges::equal(walked.Offsets(), starts.Offsets())) << c.name;
        EXPECT_TRUE(std::ranges::equal(walked.KeyLengths(), starts.KeyLengths())) << c.name;
        EXPECT_TRUE(built == table) << c.name;
    }
}

}  // namespace
