// Binary search over the key starts of an index, and the prefix search's slots gathered by
// runs of keys: both must find exactly what a forward scan from the bucket finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DataFileBuffer.h"
#include "KeyBlockInsertions.h"
#include "KeyBlocks.h"
#include "PrefixSlots.h"
#include "WideSteps.h"

namespace {

constexpr KeyBlockLayout kNarrowLayout{3, false};

// Key blocks of the sorted keys, each with one 3-byte entry.
std::vector<uint8_t> BlocksOf(const std::vector<std::string>& keys) {
    std::vector<uint8_t> bytes;
    for (const std::string& key : keys) {
        bytes.insert(bytes.end(), key.begin(), key.end());
        bytes.insert(bytes.end(), {0x80, 0x00, 0x00});
    }
    bytes.push_back(0);
    return bytes;
}

KeyBlockSpan NarrowSpanOf(const std::vector<uint8_t>& bytes) {
    return KeyBlockSpan{bytes.data(), bytes.size(), kNarrowLayout};
}

// An index of the keys with both ways to search it: the bucket table and the key starts.
struct SearchableBlocks {
    explicit SearchableBlocks(const std::vector<std::string>& keys)
        : bytes(BlocksOf(keys)), span(NarrowSpanOf(bytes)) {
        starts.Build(span);
        BuildBucketTable(span, buckets);
    }
    std::vector<uint8_t> bytes;
    KeyBlockSpan span;
    KeyStarts starts;
    BucketTable buckets;
};

// Key blocks of the sorted keys as a loaded file lies (the slack after its end), and their
// starts as a walk finds them.
struct WalkedBlocks {
    explicit WalkedBlocks(const std::vector<std::string>& keys)
        : bytes(WithSlack(BlocksOf(keys))),
          blockBytes(bytes.size() - kDataFileSlackBytes),
          span{bytes.data(), blockBytes, kNarrowLayout} {
        walked.Build(span);
    }
    static std::vector<uint8_t> WithSlack(std::vector<uint8_t> blocks) {
        blocks.resize(blocks.size() + kDataFileSlackBytes);
        return blocks;
    }
    std::vector<uint8_t> bytes;
    size_t blockBytes;
    KeyBlockSpan span;
    KeyStarts walked;
};

const std::vector<std::string> kKeys = {"a",     "ab",      "zh",   "zha",  "zhan", "zhang",
                                        "zhe",   "zho",     "zhong", "zhongguo", "zhou", "zi"};

// The key at a position, or "end" past the last.
std::string KeyAtOrEnd(size_t position) {
    return position < kKeys.size() ? kKeys[position] : "end";
}

struct BoundCase {
    const char* text;
    const char* lower;      // first key not below the text
    const char* prefixEnd;  // first key after the text and the keys that begin with it
};

const BoundCase kBoundCases[] = {
    {"a", "a", "zh"},         {"zh", "zh", "zi"},        {"zha", "zha", "zhe"},
    {"zhanx", "zhe", "zhe"},  {"zhong", "zhong", "zhou"}, {"zhongguox", "zhou", "zhou"},
    {"zz", "end", "end"},     {"", "a", "end"},          {"b", "zh", "zh"},
};

TEST(KeyStarts, FindsTheBoundsOfKeysAndPrefixesBySearch) {
    const std::vector<uint8_t> bytes = BlocksOf(kKeys);
    KeyStarts starts;
    starts.Build(NarrowSpanOf(bytes));
    ASSERT_EQ(kKeys.size(), starts.Count());
    for (const BoundCase& c : kBoundCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.lower, KeyAtOrEnd(starts.LowerBound(NarrowSpanOf(bytes), c.text)));
        EXPECT_EQ(c.prefixEnd, KeyAtOrEnd(starts.PrefixEnd(NarrowSpanOf(bytes), c.text)));
    }
}

TEST(KeyStarts, FindsTheBlocksTheBucketScanFinds) {
    const SearchableBlocks blocks(kKeys);
    const KeyBlockSpan& span = blocks.span;
    for (const char* key : {"a", "ab", "zh", "zhang", "zhongguo", "zi", "zhon", "b", "zz", ""}) {
        SCOPED_TRACE(key);
        KeyBlock byScan;
        KeyBlock bySearch;
        const bool found = FindKeyBlock(span, &blocks.buckets, key, byScan);
        ASSERT_EQ(found, FindKeyBlock(span, blocks.starts, key, bySearch));
        if (found) {
            EXPECT_EQ(byScan.keyOffset, bySearch.keyOffset);
            EXPECT_EQ(byScan.nextOffset, bySearch.nextOffset);
        }
    }
}

struct LengthCase {
    const char* run;
    size_t minLength;
    size_t maxLength;
    std::vector<std::string> want;
};

TEST(KeyStarts, ListsTheKeysOfARunWithinALengthRangeInKeyOrder) {
    const std::vector<std::string> keys = {"zh",    "zha",   "zhagg", "zhan", "zhang", "zhanq",
                                           "zhaxx", "zhb",   "zhong", "zhongguo"};
    const std::vector<uint8_t> bytes = BlocksOf(keys);
    const KeyBlockSpan span = NarrowSpanOf(bytes);
    KeyStarts starts;
    starts.Build(span);
    const LengthCase cases[] = {
        {"zha", 5, 5, {"zhagg", "zhang", "zhanq", "zhaxx"}},
        {"zha", 3, 4, {"zha", "zhan"}},
        {"zha", 6, 9, {}},
        {"zho", 5, 8, {"zhong", "zhongguo"}},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.run << " " << c.minLength << "-" << c.maxLength);
        std::vector<uint32_t> positions;
        starts.KeysOfLengths(starts.LowerBound(span, c.run), starts.PrefixEnd(span, c.run),
                             c.minLength, c.maxLength, positions);
        std::vector<std::string> found;
        for (uint32_t position : positions) {
            found.emplace_back(starts.KeyAt(span, position));
        }
        EXPECT_EQ(c.want, found);
    }
}

// A run of more keys than a slot can count from its part's start is ordered in parts; the
// keys listed must still be exactly those of the lengths asked, with the runs around it
// untouched.
TEST(KeyStarts, ListsTheKeysOfARunLongerThanOnePart) {
    constexpr size_t kRunKeys = KeyStarts::kMaxLengthPartKeys + KeyStarts::kMaxLengthPartKeys / 2;
    std::vector<std::string> keys = {"zzy", "zzya"};
    uint32_t seed = 7;
    for (size_t i = 0; i < kRunKeys; ++i) {
        seed = seed * 1103515245 + 12345;
        // A unique number, then one to eight letters: lengths spread over the whole run.
        keys.push_back("zzz" + std::to_string(100000 + i) + std::string(1 + (seed >> 16) % 8, 'a'));
    }
    keys.push_back("zzzz");  // the numbers have one width: the keys are in order as made
    const std::vector<uint8_t> bytes = BlocksOf(keys);
    const KeyBlockSpan span = NarrowSpanOf(bytes);
    KeyStarts starts;
    starts.Build(span);
    const size_t runBegin = starts.LowerBound(span, "zzz");
    const size_t runEnd = starts.PrefixEnd(span, "zzz");
    ASSERT_EQ(kRunKeys + 1, runEnd - runBegin);
    for (const auto& [minLength, maxLength] : {std::pair{4, 10}, {11, 13}, {16, 16}, {0, 100}}) {
        SCOPED_TRACE(testing::Message() << minLength << "-" << maxLength);
        std::vector<uint32_t> want;
        for (size_t position = runBegin; position < runEnd; ++position) {
            const size_t length = starts.KeyLength(position);
            if (length >= static_cast<size_t>(minLength) &&
                length <= static_cast<size_t>(maxLength)) {
                want.push_back(static_cast<uint32_t>(position));
            }
        }
        std::vector<uint32_t> found;
        starts.KeysOfLengths(runBegin, runEnd, minLength, maxLength, found);
        EXPECT_EQ(want, found);
    }
}

// Keys out of order (starts from a forged record) make the runs that searches find overlap, so
// that runs share slots of the length order: every position listed stays one of the starts,
// whichever run was ordered last.
TEST(KeyStarts, RunsThatOverlapListOnlyPositionsOfTheStarts) {
    const std::vector<uint8_t> bytes = BlocksOf({"a", "ab", "abc", "abcd", "abcde", "abcdef"});
    const KeyBlockSpan span = NarrowSpanOf(bytes);
    KeyStarts starts;
    starts.Build(span);
    const std::pair<size_t, size_t> runs[] = {{3, 6}, {1, 6}, {3, 6}, {0, 4}, {1, 6}, {3, 5}};
    for (const auto& [runBegin, runEnd] : runs) {
        SCOPED_TRACE(testing::Message() << runBegin << "-" << runEnd);
        std::vector<uint32_t> found;
        starts.KeysOfLengths(runBegin, runEnd, 0, kMaxKeyLength, found);
        EXPECT_EQ(runEnd - runBegin, found.size());
        for (const uint32_t position : found) {
            EXPECT_LT(position, starts.Count());
        }
    }
}

TEST(KeyStarts, ListsOnlyTheBlocksBeforeDamage) {
    std::vector<uint8_t> bytes = BlocksOf({"ba", "bai", "ban"});
    bytes.resize(bytes.size() - 3);  // the entry of "ban" cut off
    KeyStarts starts;
    starts.Build(NarrowSpanOf(bytes));
    EXPECT_EQ(2u, starts.Count());
}

// Starts not listed by a walk (taken from a check record) are taken only when they list keys of
// 1 to kMaxKeyLength bytes inside the index in ascending places, each with room for an entry
// before the next; what the keys hold, and their order, is not looked at. The blocks are
// followed by readable slack, as in a loaded file.
TEST(KeyStarts, StartsAreTakenOnlyWhenTheyListKeysInAscendingPlaces) {
    const std::vector<std::string> keys = {"ba",
                                           "bai",
                                           "zhongguorenmin",
                                           "zhongguorenmingonghe",
                                           "zhongguorenmingongheguo",
                                           "zhongguorenmingongheguoa"};
    const WalkedBlocks index(keys);
    const KeyBlockSpan& span = index.span;
    const KeyStarts& walked = index.walked;
    ASSERT_EQ(keys.size(), walked.Count());
    const std::vector<uint32_t> offsets(walked.Offsets().begin(), walked.Offsets().end());
    const std::vector<uint16_t> lengths(walked.KeyLengths().begin(), walked.KeyLengths().end());
    struct Case {
        const char* name;
        std::vector<size_t> keys;  // positions of the walked starts, in order
        std::vector<int> lengthChange;
        bool taken;
        std::vector<int> offsetChange = {};
    };
    const Case cases[] = {
        {"as walked", {0, 1, 2, 3, 4, 5}, {}, true},
        {"a short key left out", {0, 2, 3, 4, 5}, {}, true},
        {"a long key left out", {0, 1, 2, 3, 5}, {}, true},
        {"a key twice", {0, 1, 1, 2}, {}, false},
        {"keys out of order", {1, 0}, {}, false},
        {"long keys out of order", {0, 1, 2, 3, 5, 4}, {}, false},
        {"a key cut short (a letter follows it)", {0, 1, 2}, {0, -1, 0}, true},
        {"a key taking in its entry byte (no room for one)", {0, 1, 2}, {0, 1, 0}, false},
        {"the last key taking in its entry byte (room to the end)", {0, 1, 2}, {0, 0, 1}, true},
        {"an empty key", {0, 1, 2}, {-2}, false},
        {"the last key running past the index's end", {0, 1, 5}, {0, 0, 8}, false},
        // Four keys and their successors are tested at once: the same faults among more keys.
        {"a key without room for an entry, among more", {0, 1, 2, 3, 4, 5}, {0, 1}, false},
        {"a start whose end wraps round to a small offset", {0, 1, 2, 3, 4, 5}, {}, false, {-3}},
        // "guorenmingongheguo", the end of "zhongguorenmingongheguo", sorts before the key
        // listed before it.
        {"keys out of order (a key listed from inside a block)",
         {0, 1, 2, 3, 4, 5},
         {0, 0, 0, 0, -5, 0},
         true,
         {0, 0, 0, 0, 5, 0}},
        {"a key listed from inside a block, cut short",
         {0, 1, 2, 3, 4},
         {0, 0, 0, 0, -6},
         true,
         {0, 0, 0, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> listedOffsets;
        std::vector<uint16_t> listedLengths;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            const int moved = i < c.offsetChange.size() ? c.offsetChange[i] : 0;
            listedOffsets.push_back(static_cast<uint32_t>(offsets[c.keys[i]] + moved));
            const int change = i < c.lengthChange.size() ? c.lengthChange[i] : 0;
            listedLengths.push_back(static_cast<uint16_t>(lengths[c.keys[i]] + change));
        }
        KeyStarts listed;
        listed.Adopt(std::move(listedOffsets), std::move(listedLengths), span);
        EXPECT_EQ(c.taken, StartsLieInSpan(span, listed));
    }
}

// Among many keys, tested several at a time, a fault at any position is found, whichever
// steps the processor takes: a key of no length or too long, or a start past the index.
TEST(KeyStarts, AFaultAtAnyPositionAmongManyKeysIsFound) {
    std::vector<std::string> keys;
    for (char first = 'a'; first <= 'e'; ++first) {
        for (char second = 'a'; second <= 'h'; ++second) {
            keys.push_back(std::string(1, first) + second + std::string(first - 'a', 'x'));
        }
    }
    const WalkedBlocks index(keys);
    const KeyBlockSpan& span = index.span;
    const KeyStarts& walked = index.walked;
    ASSERT_EQ(keys.size(), walked.Count());
    const auto listed = [&](size_t at, uint16_t length, uint32_t offset) {
        std::vector<uint32_t> offsets(walked.Offsets().begin(), walked.Offsets().end());
        std::vector<uint16_t> lengths(walked.KeyLengths().begin(), walked.KeyLengths().end());
        if (at < offsets.size()) {
            lengths[at] = length;
            offsets[at] = offset;
        }
        KeyStarts starts;
        starts.Adopt(std::move(offsets), std::move(lengths), span);
        return starts;
    };
    for (const bool wide : {false, true}) {
        AllowWideSteps(wide);
        SCOPED_TRACE(wide ? "wide" : "narrow");
        EXPECT_TRUE(StartsLieInSpan(span, listed(keys.size(), 0, 0)));
        for (size_t at = 0; at < keys.size(); ++at) {
            SCOPED_TRACE(at);
            const uint32_t offset = walked.Offsets()[at];
            const uint16_t length = walked.KeyLengths()[at];
            EXPECT_FALSE(StartsLieInSpan(span, listed(at, 0, offset)));
            EXPECT_FALSE(StartsLieInSpan(span, listed(at, kMaxKeyLength + 1, offset)));
            EXPECT_FALSE(StartsLieInSpan(span, listed(at, length, UINT32_MAX - 2)));
            EXPECT_FALSE(StartsLieInSpan(span, listed(at, length, index.blockBytes + 1)));
        }
    }
    AllowWideSteps(true);
}

// A key is handed on up to its first NUL or entry byte, wherever that falls against the
// eight bytes tested at once.
TEST(KeyStarts, KeyBytesEndAtTheFirstByteThatIsNoKeyByte) {
    const struct {
        std::string text;
        size_t keyBytes;
    } cases[] = {
        {"", 0},
        {"zhongguo", 8},
        {"zhongguoren", 11},
        {"zhongguorenmin'", 15},
        {std::string("zhong\0guo", 9), 5},
        {std::string("zhongguo\0ren", 12), 8},
        {std::string("zhongguor\0en", 12), 9},
        {"zhonggu\x80o", 7},
        {"zhongguoren\xff", 11},
        {"\x81zhongguo", 0},
        {std::string("\0", 1), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text.substr(0, c.keyBytes), KeyBytesOf(c.text)) << testing::PrintToString(c.text);
    }
}

// Starts read in place from a record's bytes answer as a list of their own, and a change
// copies them first.
TEST(KeyStarts, BorrowedStartsAnswerAndChangeAsOwnedOnes) {
    const std::vector<uint8_t> bytes = BlocksOf({"ba", "bai", "ban", "bang"});
    const KeyBlockSpan span = NarrowSpanOf(bytes);
    KeyStarts owned;
    owned.Build(span);
    std::vector<uint8_t> record(2);  // the starts' words after two other bytes
    for (const uint32_t offset : owned.Offsets()) {
        for (int shift = 0; shift < 32; shift += 8) {
            record.push_back(static_cast<uint8_t>(offset >> shift));
        }
    }
    for (const uint16_t length : owned.KeyLengths()) {
        record.push_back(static_cast<uint8_t>(length));
        record.push_back(static_cast<uint8_t>(length >> 8));
    }
    for (const size_t at : {size_t{0}, size_t{2}}) {  // aligned or not: copied then
        SCOPED_TRACE(at);
        DataFileBuffer buffer;
        buffer.Assign(record.data() + 2 - at, record.size() - 2 + at);
        KeyStarts borrowed;
        borrowed.Borrow(std::move(buffer), at, at + owned.Count() * sizeof(uint32_t),
                        owned.Count());
        ASSERT_EQ(owned.Count(), borrowed.Count());
        EXPECT_TRUE(std::ranges::equal(owned.Offsets(), borrowed.Offsets()));
        EXPECT_TRUE(std::ranges::equal(owned.KeyLengths(), borrowed.KeyLengths()));
        EXPECT_EQ(owned.LowerBound(span, "ban"), borrowed.LowerBound(span, "ban"));
        // A key "bab" of 3 letters and an entry put in before "bai".
        const std::vector<BlockInsertion> batch = {{owned.Offset(1), 6, 3}};
        KeyStarts followed;
        followed.Adopt(std::vector<uint32_t>(owned.Offsets().begin(), owned.Offsets().end()),
                       std::vector<uint16_t>(owned.KeyLengths().begin(), owned.KeyLengths().end()),
                       span);
        followed.FollowInsertions(batch);
        borrowed.FollowInsertions(batch);
        EXPECT_TRUE(std::ranges::equal(followed.Offsets(), borrowed.Offsets()));
        EXPECT_TRUE(std::ranges::equal(followed.KeyLengths(), borrowed.KeyLengths()));
    }
}

// Pseudo-random keys over a few letters, so that runs share long prefixes, plus more keys
// under one prefix than a slot holds.
std::vector<std::string> GeneratedKeys() {
    std::set<std::string> keys;
    uint32_t seed = 12345;
    const std::string letters = "aghnouz";
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1103515245 + 12345;
        const int length = 1 + static_cast<int>((seed >> 16) % 8);
        std::string key;
        for (int j = 0; j < length; ++j) {
            seed = seed * 1103515245 + 12345;
            key += letters[(seed >> 16) % letters.size()];
        }
        keys.insert(key);
    }
    for (int i = 0; i < 300; ++i) {
        keys.insert("zhong" + std::to_string(1000 + i));
    }
    return std::vector<std::string>(keys.begin(), keys.end());
}

TEST(PrefixSlots, RunsGatherTheSameSlotsAsTheScan) {
    const std::vector<std::string> keys = GeneratedKeys();
    const SearchableBlocks blocks(keys);
    std::vector<std::string> inputs = {"zhong1", "zhongguo", "zhongzz", "zz", "z", "aa"};
    for (size_t i = 0; i < keys.size(); i += 7) {
        inputs.push_back(keys[i]);
        inputs.push_back(keys[i] + "o");
        inputs.push_back(keys[i].substr(0, keys[i].size() / 2 + 1) + "zz");
        inputs.push_back(keys[i] + "zhong1000");  // keys of their own after an unknown beginning
    }
    for (const std::string& typed : inputs) {
        for (int minPrefix = 2; minPrefix <= 4; ++minPrefix) {
            for (int flags = 0; flags < 4; ++flags) {
                SCOPED_TRACE(testing::Message() << typed << " min " << minPrefix << " flags " << flags);
                const int n = static_cast<int>(typed.size());
                PrefixSlotFill scanned(n, (flags & 1) != 0, (flags & 2) != 0);
                PrefixSlotFill byRuns(n, (flags & 1) != 0, (flags & 2) != 0);
                ScanIntoSlots(blocks.span, &blocks.buckets, typed.c_str(), n, minPrefix, scanned);
                FillSlotsByRuns(blocks.span, blocks.starts, typed.c_str(), n, minPrefix, byRuns);
                ASSERT_EQ(scanned.Current(), byRuns.Current());
                for (int slot = 0; slot < kPrefixSlotCount; ++slot) {
                    EXPECT_EQ(scanned.Slot(slot).length, byRuns.Slot(slot).length);
                    EXPECT_EQ(scanned.Slot(slot).keyOffsets, byRuns.Slot(slot).keyOffsets);
                }
            }
        }
    }
}

TEST(DataFileBuffer, EveryNewContentGetsANewGeneration) {
    DataFileBuffer buffer;
    std::set<uint64_t> seen = {buffer.Generation()};
    const uint8_t bytes[] = {1, 2, 3};
    buffer.Assign(bytes, sizeof(bytes));
    EXPECT_TRUE(seen.insert(buffer.Generation()).second);
    buffer.Resize(5);
    EXPECT_TRUE(seen.insert(buffer.Generation()).second);
    DataFileBuffer other;
    other.Assign(bytes, sizeof(bytes));
    EXPECT_TRUE(seen.insert(other.Generation()).second);
    buffer.Free();
    EXPECT_TRUE(seen.insert(buffer.Generation()).second);
}

}  // namespace
