// The fast walks of loading (keys and phrase starts read eight bytes at a time, entries found
// through the key starts) against the plain byte-by-byte reading they replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DataFileBuffer.h"
#include "DictFixture.h"
#include "KeyBlocks.h"
#include "PhraseIndex.h"
#include "PhraseText.h"

namespace {

// Entry bytes appended after every key in the hand-built blocks; four bytes long, so it fills
// exactly one entry of the four-byte layouts used below.
const std::string kEntry("\x80\x00\x00\x01", 4);

// Keys of every length around the eight-byte steps, so that each block ends at another place
// of a word.
std::vector<std::string> KeysOfManyLengths() {
    std::vector<std::string> keys;
    for (size_t length = 1; length <= 20; ++length) {
        // Each length from 1 to 20 gets one key: length - 1 letters 'a' and then 'b' + length %
        // 20. Length 1 gives "c", length 2 gives "ad", and length 20 wraps to 19 'a's and then
        // 'b'. The lengths differ, so no two keys are equal.
        keys.push_back(std::string(length - 1, 'a') + static_cast<char>('b' + length % 20));
    }
    // Sorted because key blocks must rise in key order; without this the structure check would
    // refuse the data.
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
    // ReadKeyBlock fills the block and gives its next start in nextOffset; the walk ends at the
    // first result that is not a whole block.
    for (size_t at = 0; ReadKeyBlock(span, at, block) == KeyBlockRead::Block;
         at = block.nextOffset) {
        read.emplace_back(block.key);
        // Every block was built with one entry, so any other count means the walk read into the
        // entry or past it.
        EXPECT_EQ(1u, block.entryCount);
    }
    // Built again rather than kept, so this compares against a fresh, sorted list of the same
    // keys.
    EXPECT_EQ(KeysOfManyLengths(), read);
    std::string error;
    // The data has no fault, so the check must pass; on failure its message is printed.
    EXPECT_TRUE(CheckKeyBlocks(span, error)) << error;
}

// Each case breaks a key or entry that is longer than one eight-byte word, so the fault lies past
// the first word the fast reader loads.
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

// What the structure check must say of a run of blocks, read byte by byte: the fault ("" for
// none) and the start and key length of every block before it.
struct BlocksByBytes {
    std::string error;
    std::vector<std::pair<uint32_t, size_t>> starts;
};

BlocksByBytes ReadBlocksByBytes(const std::vector<uint8_t>& bytes, KeyBlockLayout layout) {
    BlocksByBytes read;
    const size_t size = bytes.size();
    std::string previous;
    size_t at = 0;
    // A NUL where a block would start ends the walk without an error, so bytes after that NUL are
    // never read.
    while (at < size && bytes[at] != 0) {
        size_t end = at;
        // Key bytes are the nonzero bytes below kEntryMark; the first byte at or above it starts
        // the entries.
        while (end < size && bytes[end] != 0 && bytes[end] < kEntryMark) {
            ++end;
        }
        // A block is whole only if its key is no longer than kMaxKeyLength and is followed by an
        // entry byte. A key ended by a NUL or by the end of the data is damaged.
        bool whole = end - at <= kMaxKeyLength && end < size && bytes[end] >= kEntryMark;
        size_t next = end;
        // Takes entries of entryWidth bytes. An entry cut short by the end is damage. In the
        // one-entry layout the block stops after one entry; otherwise it goes on while the next
        // byte starts another entry.
        while (whole) {
            if (next + layout.entryWidth > size) {
                whole = false;
                break;
            }
            next += layout.entryWidth;
            if (layout.oneEntryPerKey || next >= size || bytes[next] < kEntryMark) {
                break;
            }
        }
        if (!whole) {
            // The message must match CheckAndIndexKeyBlocks word for word, because the test
            // compares the two strings.
            read.error = "damaged key block at offset " + std::to_string(at);
            return read;
        }
        const std::string key(bytes.begin() + static_cast<ptrdiff_t>(at),
                              bytes.begin() + static_cast<ptrdiff_t>(end));
        // Keys must rise strictly. An equal key, or a key that is a prefix of the one before it,
        // ends the walk with an error.
        if (!previous.empty() && key <= previous) {
            read.error = "key \"" + key + "\" at offset " + std::to_string(at) +
                         " is not after \"" + previous + "\"";
            return read;
        }
        // Records the block start and key length; these are the pairs expected from KeyStarts and
        // from ReadKeyBlock.
        read.starts.emplace_back(static_cast<uint32_t>(at), key.size());
        previous = key;
        at = next;
    }
    return read;
}

struct StructureCase {
    const char* what;
    std::vector<std::string> keys;  // each followed by one entry, or two for odd positions
    std::string tail;               // raw bytes after the blocks (damage at the end)
    bool sameEntryBytes;            // neighbouring entries identical, or their first bytes differ
};

const std::string kA8(8, 'a');
// A key of exactly the allowed length; appending one byte to it gives the shortest key that is too
// long.
const std::string kMaxKey(kMaxKeyLength, 'k');

// Each case is built into blocks by StructureBlocks and judged by ReadBlocksByBytes. Cases with a
// tail place broken bytes at the end of the data. A tail that opens with a NUL ends the walk
// without an error.
const StructureCase kStructureCases[] = {
    {"keys ending around the eight-byte steps",
     {"a", std::string(7, 'a'), kA8, kA8 + "a", std::string(15, 'a'), std::string(16, 'a'),
      std::string(17, 'a'), std::string(24, 'a') + "b"},
     "",
     true},
    {"first difference at a word's first and last byte",
     {kA8 + "b", kA8 + "c", kA8 + "caaaaaab", kA8 + "caaaaaac", kA8 + "d"},
     "",
     false},
    {"equal neighbouring keys, same entry bytes", {"ab", kA8, kA8, "b"}, "", true},
    {"equal neighbouring keys, other entry bytes", {"ab", kA8, kA8, "b"}, "", false},
    {"equal keys of a whole word", {"ab", std::string(16, 'c'), std::string(16, 'c')}, "", true},
    {"a key that is a prefix of the previous one", {kA8 + "b", kA8}, "", true},
    {"a prefix ending at the word before", {std::string(16, 'a') + "b", kA8}, "", false},
    {"a key one byte shorter than the previous", {"abc", "ab"}, "", true},
    {"keys out of order", {"abd", "abc"}, "", false},
    {"the previous key a prefix of a long key", {kA8, kA8 + std::string(20, 'z')}, "", true},
    {"control and top ASCII bytes in keys", {std::string("a\x01\x7f", 3), "a\x7f", "b"}, "", true},
    {"the longest key", {"a", kMaxKey}, "", true},
    {"a key one byte too long", {"a", kMaxKey + "k"}, "", true},
    {"a too long key after the longest", {kMaxKey, kMaxKey + "k"}, "", true},
    {"a too long key sharing a long prefix",
     {"a", kMaxKey.substr(1) + "a", kMaxKey + "kk"},
     "",
     false},
    {"NUL inside a key", {"ab", "ac"}, std::string("ad\0\x80\0\0\x01", 7), true},
    {"a key cut off by the end", {"ab", "ac"}, kA8 + "ad", true},
    {"a key of one byte cut off by the end", {"ab"}, "b", true},
    {"entries cut off", {"ab", "ac"}, "ad" + std::string("\x80\x01\x02\x03\x80\x01", 6), true},
    {"a NUL after the blocks", {"ab", "ac"}, std::string("\0zz\x80\x01\x02\x03", 8), true},
};

// The case's blocks, with filler blocks before (so no case key is the first) and, without a
// tail, after (so that its keys lie far from the end of the data, where the check reads
// whole words).
std::vector<uint8_t> StructureBlocks(const StructureCase& c,
                                     KeyBlockLayout layout,
                                     bool fillAfter) {
    // Eighty filler blocks on each side. Filler keys are '0' or '~' followed by four digits, so
    // those before sort below the letter keys and those after sort above them.
    constexpr int kFillers = 80;
    std::string bytes;
    int entryNumber = 0;
    auto addBlock = [&](const std::string& key, int entries) {
        bytes += key;
        for (int i = 0; i < entries; ++i, ++entryNumber) {
            // In the other-bytes cases, the low bit of each entry's first byte follows the running
            // entry count, so neighbouring entries differ in that byte.
            const char first =
                static_cast<char>(c.sameEntryBytes ? 0x80 : 0x80 | (entryNumber & 1));
            // Cut to the layout's entry width, so the same builder serves three-byte and four-byte
            // entries.
            bytes += std::string{first, '\x01', '\x02', '\x03'}.substr(0, layout.entryWidth);
        }
    };
    for (int i = 0; i < kFillers; ++i) {
        addBlock("0" + std::to_string(1000 + i), 1);
    }
    for (size_t i = 0; i < c.keys.size(); ++i) {
        // In the layouts that allow several entries, keys at odd positions get two entries, so
        // blocks of one and two entries alternate.
        addBlock(c.keys[i], layout.oneEntryPerKey ? 1 : 1 + static_cast<int>(i % 2));
    }
    bytes += c.tail;
    // Never true when the case has a tail (the test skips that pairing), so a tail always ends the
    // data.
    if (fillAfter) {
        for (int i = 0; i < kFillers; ++i) {
            addBlock("~" + std::to_string(1000 + i), 1);
        }
    }
    return Bytes(bytes);
}

// The check that gives back the pages behind it stops its word-wise walk at every step to
// say how far it has read: at any step, it finds what the plain check found.
void ExpectSameCheckGivingPagesBack(const std::vector<uint8_t>& bytes,
                                    KeyBlockLayout layout,
                                    const std::string& wantError,
                                    const KeyStarts& wantStarts) {
    // Copied into a DataFileBuffer because PagesBehindPass works on a file buffer, not on a plain
    // vector.
    DataFileBuffer file;
    file.Assign(bytes.data(), bytes.size());
    const KeyBlockSpan span{file.Data(), file.Size(), layout};
    // Page give-back is tried after every byte, after every five bytes and after every 64 bytes.
    // This puts the stops in different places relative to the word steps.
    for (const size_t step : {size_t{1}, size_t{5}, size_t{64}}) {
        SCOPED_TRACE(testing::Message() << "pages given back every " << step << " bytes");
        PagesBehindPass behind(file, file.Data(), step);
        BucketTable buckets;
        KeyStarts starts;
        std::string error;
        // The check returns true exactly when no error is expected.
        EXPECT_EQ(wantError.empty(),
                  CheckAndIndexKeyBlocks(span, buckets, &starts, error, &behind));
        EXPECT_EQ(wantError, error);
        if (wantError.empty()) {
            // ASSERT, so that the loop below never reads a start past the shorter list.
            ASSERT_EQ(wantStarts.Count(), starts.Count());
            for (size_t i = 0; i < starts.Count(); ++i) {
                EXPECT_EQ(wantStarts.Offset(i), starts.Offset(i));
                EXPECT_EQ(wantStarts.KeyLength(i), starts.KeyLength(i));
            }
        }
    }
}

TEST(PhraseIndexWalk, StructureCheckAgreesWithAByteByByteReading) {
    // Four-byte and three-byte entries with several entries per key, and four-byte entries with
    // only one entry per key.
    const KeyBlockLayout layouts[] = {{4, false}, {3, false}, {4, true}};
    for (const KeyBlockLayout layout : layouts) {
        for (const StructureCase& c : kStructureCases) {
            for (const bool fillAfter : {false, true}) {
                // A tail must stay at the end of the data, so the variant with blocks after it is
                // skipped.
                if (fillAfter && !c.tail.empty()) {
                    continue;
                }
                SCOPED_TRACE(testing::Message()
                             << c.what << ", entries of " << int{layout.entryWidth}
                             << (layout.oneEntryPerKey ? " one per key" : "")
                             << (fillAfter ? ", blocks after" : ", at the end"));
                const std::vector<uint8_t> bytes = StructureBlocks(c, layout, fillAfter);
                const KeyBlockSpan span{bytes.data(), bytes.size(), layout};
                const BlocksByBytes want = ReadBlocksByBytes(bytes, layout);
                BucketTable buckets;
                KeyStarts starts;
                std::string error;
                EXPECT_EQ(want.error.empty(),
                          CheckAndIndexKeyBlocks(span, buckets, &starts, error));
                EXPECT_EQ(want.error, error);
                // The plain check's own error and starts become what the page-giving check must
                // reproduce at every step size.
                ExpectSameCheckGivingPagesBack(bytes, layout, error, starts);
                // After an error the starts are not compared: only intact data yields a full list.
                if (!want.error.empty()) {
                    continue;
                }
                std::vector<std::pair<uint32_t, size_t>> listed;
                for (size_t i = 0; i < starts.Count(); ++i) {
                    listed.emplace_back(starts.Offset(i), starts.KeyLength(i));
                }
                EXPECT_EQ(want.starts, listed);
                // Walking block by block must land on the same starts as the byte reading and the
                // index.
                std::vector<std::pair<uint32_t, size_t>> read;
                KeyBlock block;
                for (size_t at = 0; ReadKeyBlock(span, at, block) == KeyBlockRead::Block;
                     at = block.nextOffset) {
                    read.emplace_back(static_cast<uint32_t>(at), block.key.size());
                }
                EXPECT_EQ(want.starts, read);
            }
        }
    }
}

std::vector<size_t> PhraseStartsByBytes(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size(); ++at) {
        // A phrase starts at each nonzero byte that is first in the text or follows a NUL. For
        // "ab\0cd" this gives 0 and 3.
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
        // Longer than the 64 bytes gathered at once: NULs at the last and first byte of each
        // 64-byte step, and a phrase running across two steps.
        std::string(63, 'a') + nul + "b" + nul + std::string(61, 'c') + nul + nul + "d" +
            std::string(70, 'e') + nul + "f",
        std::string(64, 'a') + nul + std::string(62, 'b') + nul + std::string(64, 'c'),
        nul + std::string(62, 'a') + nul + nul + std::string(63, 'b') + nul,
        std::string(129, '\xB0'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        const PhraseStartBits bits(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        std::vector<size_t> found;
        // Past the end too: no bit is set there.
        for (size_t at = 0; at < text.size() + PhraseStartBits::kBitsPerWord; ++at) {
            if (bits.IsStart(static_cast<uint32_t>(at))) {
                found.push_back(at);
            }
        }
        // Empty and all-NUL texts must give no starts at all.
        EXPECT_EQ(PhraseStartsByBytes(text), found);
    }
}

TEST(PhraseIndexWalk, KeyStartsGiveTheSameCheckAndUnlistedPhrases) {
    PhraseDictBytes dict = PhraseDictFrom(
        "中国 zhong guo 20\n中心 zhong xin 5\n安 an\n中华人民共和国 zhong hua ren min gong he guo\n");
    // A phrase appended to the texts and never indexed, as a cut-off save leaves it.
    const std::string unlisted = Gbk("北京");
    // The appended phrase starts where the old text ended; the NUL pushed after it closes it.
    const uint32_t unlistedOffset = static_cast<uint32_t>(dict.text.size());
    dict.text.insert(dict.text.end(), unlisted.begin(), unlisted.end());
    dict.text.push_back(0);
    const uint16_t width = PinyinIndexWidth(dict.pinyinIndex.data(), dict.pinyinIndex.size());
    KeyBlockSpan span = PinyinIndexBlocks(dict.pinyinIndex.data(), dict.pinyinIndex.size(), width);
    KeyStarts starts;
    // The key starts are built once and used by both checks below; only an entry byte changes
    // later, so the key positions stay valid.
    starts.Build(span);
    const uint8_t* text = dict.text.data();
    const size_t size = dict.text.size();
    const std::vector<uint32_t> want{unlistedOffset};
    // With and without key starts, the only phrase the index lacks is the appended one.
    EXPECT_EQ(want, PhrasesMissingFromIndex(span, text, size));
    EXPECT_EQ(want, PhrasesMissingFromIndex(span, text, size, &starts));
    std::string error;
    // The check passes even though a phrase is missing from the index: here it only tests that the
    // entries present point at phrase starts.
    EXPECT_TRUE(CheckIndexAgainstText(span, text, size, error, &starts)) << error;

    // The last block's entry pointing into the middle of a phrase is found either way.
    uint8_t* lastEntry = dict.pinyinIndex.data() + dict.pinyinIndex.size() - 1 - width;
    // Raising this byte by one moves the entry's offset so that it no longer lands on a phrase
    // start.
    lastEntry[2] = static_cast<uint8_t>(lastEntry[2] + 1);
    span = PinyinIndexBlocks(dict.pinyinIndex.data(), dict.pinyinIndex.size(), width);
    std::string byBlocks;
    std::string byStarts;
    EXPECT_FALSE(CheckIndexAgainstText(span, text, size, byBlocks));
    EXPECT_FALSE(CheckIndexAgainstText(span, text, size, byStarts, &starts));
    // Both ways of reading must fail with the same message.
    EXPECT_EQ(byBlocks, byStarts);
    EXPECT_NE(std::string::npos, byStarts.find("no phrase of the texts"));
}

// The entries of many blocks checked against the texts through the key starts, in batches of
// blocks: an entry pointing inside a phrase is found wherever it lies among the batches.
TEST(PhraseIndexWalk, KeyStartsFindAStrayEntryInAnyBatch) {
    // With "ab" and a NUL per phrase, phrase i starts at 3 * i. For example, phrase 255 starts at
    // 765.
    constexpr size_t kKeys = 700;
    std::string text;
    for (size_t i = 0; i < kKeys; ++i) {
        text += "ab";
        text.push_back('\0');
    }
    const std::vector<uint8_t> textBytes = Bytes(text);
    const PhraseStartBits phraseStarts(textBytes.data(), textBytes.size());
    const KeyBlockLayout layout{4, false};
    for (const size_t stray :
         {size_t{0}, size_t{255}, size_t{256}, size_t{511}, kKeys - 2, kKeys - 1, kKeys}) {
        SCOPED_TRACE(testing::Message() << "stray entry in block " << stray);
        std::string blocks;
        for (size_t i = 0; i < kKeys; ++i) {
            // Keys run from "k10000" to "k10699". They all have the same length, so they rise in
            // the order built.
            blocks += "k" + std::to_string(10000 + i);
            // The stray entry points one byte into its phrase, at the 'b'. For block 255 that is
            // offset 766, inside the phrase starting at 765.
            const uint32_t phrase = static_cast<uint32_t>(3 * i + (i == stray ? 1 : 0));
            const IndexEntry entry = MakeIndexEntry(phrase, 1);
            blocks.append(reinterpret_cast<const char*>(entry.bytes), sizeof entry.bytes);
        }
        DataFileBuffer file;
        const std::vector<uint8_t> bytes = Bytes(blocks);
        file.Assign(bytes.data(), bytes.size());
        const KeyBlockSpan span{file.Data(), file.Size(), layout};
        KeyStarts starts;
        starts.Build(span);
        ASSERT_EQ(kKeys, starts.Count());
        std::string plain;
        const bool plainFits = CheckIndexAgainstText(span, phraseStarts, plain);
        // The plain check fails exactly when some block holds a stray entry.
        EXPECT_EQ(stray == kKeys, plainFits);
        PagesBehindPass behind(file, file.Data(), 64);
        std::string batched;
        EXPECT_EQ(plainFits,
                  CheckIndexAgainstText(span, phraseStarts, batched, &starts, nullptr, &behind));
        EXPECT_EQ(plain, batched);
        if (!plainFits) {
            // The error names the key of the block holding the stray entry.
            EXPECT_NE(std::string::npos, batched.find("k" + std::to_string(10000 + stray)));
        }
    }
}

}  // namespace
