// The record of the phrase files' last full check: a load with the same files takes its tables
// from it and answers as a full load does; a record of other files, or a damaged one, costs a
// full load and nothing else. A forged one whose hashes hold is taken only when what it holds
// cannot lead a read outside the files; it may then give wrong answers, nothing worse.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../../tools/query/QueryHost.h"
#include "ByteOrder.h"
#include "CharOrderList.h"
#include "ContentHash.h"
#include "PhraseCheckRecord.h"
#include "PhraseIndex.h"
#include "SearchFixture.h"
#include "WideSteps.h"

namespace {

// What a load leaves in the engine, for comparing two loads.
struct LoadedTables {
    uint16_t width = 0;
    BucketTable pinyinBuckets{};
    BucketTable initialsBuckets{};
    std::vector<uint32_t> keyOffsets;
    std::vector<uint16_t> keyLengths;
    std::vector<std::string> answers;  // the candidates of every typed key, in order
    std::vector<std::string> problems;
};

void ExpectSame(const LoadedTables& expected, const LoadedTables& actual) {
    EXPECT_EQ(expected.width, actual.width);
    EXPECT_TRUE(expected.pinyinBuckets == actual.pinyinBuckets);
    EXPECT_TRUE(expected.initialsBuckets == actual.initialsBuckets);
    EXPECT_EQ(expected.keyOffsets, actual.keyOffsets);
    EXPECT_EQ(expected.keyLengths, actual.keyLengths);
    EXPECT_EQ(expected.answers, actual.answers);
    EXPECT_EQ(expected.problems, actual.problems);
}

const char* const kTypedKeys[] = {"zhongguo", "zg", "yinhang", "nanbei", "xin", "bj", "zhgrm"};

class PhraseCheckRecordTest : public SearchFixture {
  protected:
    void SetUp() override {
        SearchFixture::SetUp();
        host.userFolder = user.Folder();
    }

    std::string RecordPath() const { return user.File(kPhraseCheckFileName); }

    // Loads the folders in an engine of its own, closed again (after `then`, when given).
    LoadedTables LoadFresh(EngineHost* otherHost = nullptr,
                           const std::function<void(CChnChars&)>& then = {}) {
        FakeEngineHost freshHost;
        freshHost.dataFolder = host.dataFolder;
        freshHost.userFolder = host.userFolder;
        ImeSettings freshSettings;
        freshSettings[ImeIndex::NumberOfCandidatesShown] = 10;
        freshSettings[ImeIndex::candidateOrderChoice] = kFixedOrder;  // as zltquery runs
        CChnChars fresh(otherHost != nullptr ? *otherHost : freshHost, freshSettings);
        fresh.Init();
        fresh.LoadDictionaries();
        LoadedTables tables;
        tables.width = fresh.m_pyIndexWidth;
        if (fresh.m_pyBuckets != nullptr && fresh.m_initialsBuckets != nullptr) {
            tables.pinyinBuckets = *fresh.m_pyBuckets;
            tables.initialsBuckets = *fresh.m_initialsBuckets;
        }
        for (const char* keys : kTypedKeys) {
            CandidateArray found;
            fresh.LookupCandidates(AString(keys), found);
            for (int i = 0; i < found.GetSize(); ++i) {
                AString text;
                fresh.BuildCandidateText(found[i], text);
                tables.answers.push_back(std::string(keys) + ":" + text.GetString());
            }
        }
        // The searches listed the starts again if the load filed phrases.
        const KeyStarts& starts = fresh.m_pyKeyStarts;
        tables.keyOffsets.assign(starts.Offsets().begin(), starts.Offsets().end());
        tables.keyLengths.assign(starts.KeyLengths().begin(), starts.KeyLengths().end());
        // The small dictionary lacks some optional files: only the phrase set counts here.
        for (const DataLoadProblem& problem : fresh.LoadReport().Problems()) {
            if (problem.fileName == kPhraseTextFileName ||
                problem.fileName == kPinyinIndexFileName ||
                problem.fileName == kInitialsIndexFileName) {
                tables.problems.push_back(problem.fileName + ": " + problem.reason);
            }
        }
        if (then) {
            then(fresh);
        }
        fresh.Close();
        return tables;
    }

    // The pinyin index of the user's folder through the loader, with the record there.
    PhraseIndexLoad LoadPinyinWithRecord() {
        PhraseTextLoad text = ReadPhraseTextFile(user.File(kPhraseTextFileName));
        PhraseStartsOnce phraseStarts(text.text);
        PhraseCheckRecord record;
        EXPECT_TRUE(ReadPhraseCheckRecord(RecordPath(), text.file, text.text, record));
        return ReadPinyinIndexFile(user.File(kPinyinIndexFileName), kWideEntryWidth, &phraseStarts,
                                   user.File(kPhraseTextFileName), &record);
    }

    // Whether a load of the user's pinyin index takes its findings from `bytes` as the record.
    bool TakesRecord(const std::string& bytes,
                     const PhraseTextLoad& text,
                     PhraseStartsOnce& phraseStarts) {
        user.Write(kPhraseCheckFileName, bytes);
        PhraseCheckRecord record;
        LoadedFile texts = text.file;  // as a start finds them, whatever a record gave before
        return ReadPhraseCheckRecord(RecordPath(), texts, text.text, record) &&
               ReadPinyinIndexFile(user.File(kPinyinIndexFileName), kWideEntryWidth, &phraseStarts,
                                   user.File(kPhraseTextFileName), &record)
                   .recorded;
    }

    TempFolder user;
};

TEST_F(PhraseCheckRecordTest, AFullLoadWritesTheRecordThatTheNextLoadTakesItsTablesFrom) {
    ASSERT_FALSE(std::filesystem::exists(RecordPath()));
    const LoadedTables full = LoadFresh();
    EXPECT_TRUE(full.problems.empty());
    ASSERT_TRUE(std::filesystem::exists(RecordPath()));
    EXPECT_FALSE(std::filesystem::exists(folder.File(kPhraseCheckFileName)));  // shipped data

    EXPECT_TRUE(LoadPinyinWithRecord().recorded);
    const std::string written = TempFolder::Read(RecordPath());
    ExpectSame(full, LoadFresh());
    EXPECT_EQ(written, TempFolder::Read(RecordPath()));  // a used record is not written again
}

// The record of the shipped files serves the first start too: the user's copies are byte
// copies of them, recognised by their contents. That start writes the user's own record,
// which names the copies by identity, so that the next start reads none of them whole.
TEST_F(PhraseCheckRecordTest, TheShippedRecordServesTheUsersByteCopies) {
    std::string error;
    ASSERT_TRUE(RecordPhraseFileChecks(folder.Folder(), error)) << error;
    const std::string shipped = TempFolder::Read(folder.File(kPhraseCheckFileName));
    const LoadedTables tables = LoadFresh();
    EXPECT_TRUE(tables.problems.empty());
    EXPECT_EQ(shipped, TempFolder::Read(folder.File(kPhraseCheckFileName)));
    ASSERT_TRUE(std::filesystem::exists(RecordPath()));
    const std::string own = TempFolder::Read(RecordPath());
    EXPECT_NE(shipped, own);
    std::filesystem::remove(folder.File(kPhraseCheckFileName));
    ExpectSame(tables, LoadFresh());
    EXPECT_EQ(own, TempFolder::Read(RecordPath()));  // it named every file: not written again
}

// After a learning save the files differ from their record: the next load is a full one and
// records them anew.
TEST_F(PhraseCheckRecordTest, ARecordOfOtherContentsIsIgnoredAndReplaced) {
    LoadFresh();
    const std::string oldRecord = TempFolder::Read(RecordPath());
    // A phrase appended to the texts, as a save cut off before the index leaves it.
    std::string texts = TempFolder::Read(user.File(kPhraseTextFileName));
    texts += Gbk("南北") + std::string(1, '\0');
    user.Write(kPhraseTextFileName, texts);
    const LoadedTables tables = LoadFresh();
    EXPECT_NE(oldRecord, TempFolder::Read(RecordPath()));
    // The phrase the texts alone hold is found (and filed again) both times.
    const std::vector<std::string> expected{"nanbei:" + Gbk("南北")};
    EXPECT_NE(std::find(tables.answers.begin(), tables.answers.end(), expected[0]),
              tables.answers.end());
    ExpectSame(tables, LoadFresh());

    // Only the index changed (a frequency byte of a four-byte entry): that index is checked
    // in full, the record of the others still stands.
    std::string index = TempFolder::Read(user.File(kPinyinIndexFileName));
    size_t entry = 1;
    while (static_cast<uint8_t>(index[entry]) < kEntryMark) {
        ++entry;
    }
    index[entry + 3] = static_cast<char>(index[entry + 3] == 1 ? 2 : 1);
    user.Write(kPinyinIndexFileName, index);
    EXPECT_FALSE(LoadPinyinWithRecord().recorded);
}

// Bytes of the record at each field, for crafting damaged ones.
constexpr size_t kTextsAt = 16;
constexpr size_t kFileBytes = 40;
constexpr size_t kPinyinSizeAt = kTextsAt + kFileBytes;
constexpr size_t kKeyCountAt = 136;
constexpr size_t kUnlistedCountAt = 140;
constexpr size_t kBodyAt = 160;
constexpr size_t kPinyinBucketsAt = kBodyAt;
constexpr size_t kKeyOffsetsAt = kBodyAt + 2 * kBucketCount * sizeof(uint32_t);

uint32_t Field(const std::string& record, size_t at) {
    return ReadLE32(reinterpret_cast<const uint8_t*>(record.data()) + at);
}

void SetField(std::string& record, size_t at, uint32_t value) {
    WriteLE32(reinterpret_cast<uint8_t*>(record.data()) + at, value);
}

size_t KeyOffsetAt(size_t key) {
    return kKeyOffsetsAt + key * sizeof(uint32_t);
}

size_t KeyLengthAt(const std::string& record, size_t key) {
    return kKeyOffsetsAt + Field(record, kKeyCountAt) * sizeof(uint32_t) + key * sizeof(uint16_t);
}

uint16_t KeyLength(const std::string& record, size_t key) {
    return ReadLE16(reinterpret_cast<const uint8_t*>(record.data()) + KeyLengthAt(record, key));
}

void SetKeyLength(std::string& record, size_t key, size_t length) {
    WriteLE16(reinterpret_cast<uint8_t*>(record.data()) + KeyLengthAt(record, key),
              static_cast<uint16_t>(length));
}

// The bytes of the pinyin index's key blocks (all but its format byte).
uint32_t PinyinBlockBytes(const std::string& record) {
    return Field(record, kPinyinSizeAt) - 1;
}

// Gives a crafted record the hashes of what it now holds, as a forger would.
void Reseal(std::string& record) {
    std::vector<uint8_t> bytes(record.begin(), record.end());
    SealPhraseCheckRecord(bytes);
    record.assign(bytes.begin(), bytes.end());
}

struct RecordDamage {
    const char* name;
    std::function<void(std::string&)> damage;
};

// A record whose bytes changed (its hashes no longer hold) or that is not for these files
// costs a full load: the answers are those of a load without it, and it is replaced.
TEST_F(PhraseCheckRecordTest, ADamagedRecordCostsAFullLoadAndNothingElse) {
    const LoadedTables full = LoadFresh();
    const std::string good = TempFolder::Read(RecordPath());
    ASSERT_GT(Field(good, kKeyCountAt), 3u);
    const RecordDamage damages[] = {
        {"cut off", [](std::string& r) { r.resize(r.size() - 1); }},
        {"too short for its header", [](std::string& r) { r.resize(40); }},
        {"other magic", [](std::string& r) { r[0] = 'X'; }},
        {"the version that held only the hash of the key starts",
         [](std::string& r) { SetField(r, 8, 3); }},
        {"the version that named the files by their contents alone",
         [](std::string& r) { SetField(r, 8, 4); }},
        {"a key start changed",
         [](std::string& r) { SetField(r, KeyOffsetAt(1), Field(r, KeyOffsetAt(1)) + 1); }},
        {"a bucket changed", [](std::string& r) { r[kPinyinBucketsAt + 4000] ^= 1; }},
        {"a key more",
         [](std::string& r) {
             SetField(r, kKeyCountAt, Field(r, kKeyCountAt) + 1);
             r += std::string(6, '\1');
         }},
    };
    for (const RecordDamage& c : damages) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        c.damage(bytes);
        user.Write(kPhraseCheckFileName, bytes);
        ExpectSame(full, LoadFresh());
        // The full load replaced it with a sound record.
        EXPECT_EQ(good, TempFolder::Read(RecordPath()));
    }
    // Any one byte changed anywhere in it is seen: the record is not used (every byte of the
    // header, bytes of the body spread over its parts).
    PhraseTextLoad text = ReadPhraseTextFile(user.File(kPhraseTextFileName));
    PhraseStartsOnce phraseStarts(text.text);
    constexpr size_t kBodyStep = 61;
    for (size_t at = 0; at < good.size(); at += at < kBodyAt ? 1 : kBodyStep) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
        EXPECT_FALSE(TakesRecord(bytes, text, phraseStarts)) << at;
    }
}

// A forged record (its hashes made to hold) whose contents could lead a read outside the files
// is refused by the checks of what it holds (the keys it lists must lie inside the index in
// ascending places, with room for an entry after each): the load is a full one, with its
// answers, and writes a sound record in its place.
TEST_F(PhraseCheckRecordTest, AForgedRecordThatCouldLeadAReadAstrayIsRefused) {
    const LoadedTables full = LoadFresh();
    const std::string good = TempFolder::Read(RecordPath());
    ASSERT_GT(Field(good, kKeyCountAt), 3u);
    const auto last = [](const std::string& r) { return Field(r, kKeyCountAt) - 1; };
    const RecordDamage forgeries[] = {
        {"a key start past the end of the index",
         [&](std::string& r) { SetField(r, KeyOffsetAt(last(r)), PinyinBlockBytes(r)); }},
        {"the last key running to the end of the index",
         [&](std::string& r) {
             SetKeyLength(r, last(r), PinyinBlockBytes(r) - Field(r, KeyOffsetAt(last(r))));
         }},
        {"key starts out of order",
         [](std::string& r) {
             const uint32_t second = Field(r, KeyOffsetAt(1));
             SetField(r, KeyOffsetAt(1), Field(r, KeyOffsetAt(2)));
             SetField(r, KeyOffsetAt(2), second);
         }},
        {"a key without room for an entry before the next",
         [](std::string& r) {
             SetKeyLength(r, 0, Field(r, KeyOffsetAt(1)) - Field(r, KeyOffsetAt(0)));
         }},
        {"an empty key", [](std::string& r) { SetKeyLength(r, 1, 0); }},
        {"a key longer than any key may be",
         [](std::string& r) { SetKeyLength(r, 1, kMaxKeyLength + 1); }},
        {"a key count larger than the index can hold",
         [](std::string& r) { SetField(r, kKeyCountAt, PinyinBlockBytes(r)); }},
        {"no key at all",
         [](std::string& r) {
             const size_t keys = Field(r, kKeyCountAt);
             r.erase(kKeyOffsetsAt, keys * (sizeof(uint32_t) + sizeof(uint16_t)));
             SetField(r, kKeyCountAt, 0);
         }},
        {"a bucket past the end of its index",
         [](std::string& r) { SetField(r, kPinyinBucketsAt + 4, PinyinBlockBytes(r) + 1); }},
        {"an unlisted phrase past the texts",
         [](std::string& r) {
             SetField(r, kUnlistedCountAt, 1);
             r += std::string("\xF0\xFF\xFF\x7F", 4);
         }},
        {"unlisted offsets not increasing",
         [](std::string& r) {
             SetField(r, kUnlistedCountAt, 2);
             r += std::string("\0\0\0\0\0\0\0\0", 8);
         }},
        {"entry width 5", [](std::string& r) { SetField(r, 12, 5); }},
        {"texts of another size", [](std::string& r) { SetField(r, 16, Field(r, 16) + 1); }},
    };
    const PhraseTextLoad text = ReadPhraseTextFile(user.File(kPhraseTextFileName));
    PhraseStartsOnce phraseStarts(text.text);
    for (const RecordDamage& c : forgeries) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        c.damage(bytes);
        Reseal(bytes);
        EXPECT_FALSE(TakesRecord(bytes, text, phraseStarts));
        ExpectSame(full, LoadFresh());
        EXPECT_EQ(good, TempFolder::Read(RecordPath()));
    }
}

// A damaged index beside a record of its old contents is refused exactly as without one, and
// the load falls back to the shipped set as it does then.
TEST_F(PhraseCheckRecordTest, ADamagedIndexIsRefusedAsWithoutARecord) {
    const LoadedTables full = LoadFresh();
    std::string index = TempFolder::Read(user.File(kPinyinIndexFileName));
    size_t entry = 1;
    while (static_cast<uint8_t>(index[entry]) < kEntryMark) {
        ++entry;
    }
    index[entry] = '\xFF';  // points past the texts
    user.Write(kPinyinIndexFileName, index);

    const PhraseIndexLoad withRecord = LoadPinyinWithRecord();
    const PhraseTextLoad text = ReadPhraseTextFile(user.File(kPhraseTextFileName));
    PhraseStartsOnce phraseStarts(text.text);
    const PhraseIndexLoad withoutRecord =
        ReadPinyinIndexFile(user.File(kPinyinIndexFileName), kWideEntryWidth, &phraseStarts,
                            user.File(kPhraseTextFileName), nullptr);
    EXPECT_FALSE(withRecord.fits);
    EXPECT_FALSE(withoutRecord.fits);
    EXPECT_NE("", withoutRecord.error);
    EXPECT_EQ(withoutRecord.error, withRecord.error);

    ExpectSame(full, LoadFresh());
    EXPECT_TRUE(std::filesystem::exists(user.File(std::string(kPinyinIndexFileName) + ".damaged")));
}

// The key starts of a pinyin index's bytes, as a walk lists them.
KeyStarts StartsOfIndex(const std::string& index) {
    KeyStarts starts;
    starts.Build(PinyinIndexBlocks(reinterpret_cast<const uint8_t*>(index.data()), index.size(),
                                   kWideEntryWidth));
    return starts;
}

// Each even block of the index swapped with the odd one after it (the last block stays): the
// keys are then out of order all through the index.
void SwapBlockPairs(std::string& index) {
    const KeyStarts starts = StartsOfIndex(index);
    const size_t skip = 1;  // the format byte
    for (size_t i = 0; i + 2 < starts.Count(); i += 2) {
        const size_t first = skip + starts.Offset(i);
        const size_t second = skip + starts.Offset(i + 1);
        const size_t end = skip + starts.Offset(i + 2);
        std::rotate(index.begin() + static_cast<std::ptrdiff_t>(first),
                    index.begin() + static_cast<std::ptrdiff_t>(second),
                    index.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

// The record's key starts made to follow SwapBlockPairs.
void SwapKeyPairs(std::string& record) {
    for (size_t i = 0; i + 2 < Field(record, kKeyCountAt); i += 2) {
        const uint32_t first = Field(record, KeyOffsetAt(i));
        const uint32_t secondBlock =
            Field(record, KeyOffsetAt(i + 2)) - Field(record, KeyOffsetAt(i + 1));
        const uint16_t firstLength = KeyLength(record, i);
        SetKeyLength(record, i, KeyLength(record, i + 1));
        SetKeyLength(record, i + 1, firstLength);
        SetField(record, KeyOffsetAt(i + 1), first + secondBlock);
    }
}

// Key bytes that lead a search through every kind of lookup: exact keys, first letters, the
// prefix search and, from nine letters on, the typo search.
const char* const kLookupsThroughEverySearch[] = {
    "zhongguo", "zg",  "nanbei", "zhongguorenmin", "zhonghuarenmingongheguo", "zhongguoremnin",
    "yinhangg", "xin", "bj"};

// A record forged with the right stamps beside an index damaged so that its entries point past
// the texts or into phrases, its keys are out of order or hold bytes no key holds, or with key
// starts that leave a block out, list keys out of order or cut short, is taken as it is: the
// searches, a learning, its save and the next start (a full one: the save changed the files)
// may give wrong answers but never read outside the files nor fail to end.
TEST_F(PhraseCheckRecordTest, AForgedRecordThatIsTakenLeadsNoReadOutsideTheFiles) {
    // Learned in every case; the second's key lies among keys of the index that begin alike.
    constexpr const char* kLearned[] = {"南北银行", "中国银行"};
    constexpr std::string_view kLearnedKey = "zhongguoyinhang";
    LoadFresh();
    const std::string goodIndex = TempFolder::Read(user.File(kPinyinIndexFileName));
    const std::string goodTexts = TempFolder::Read(user.File(kPhraseTextFileName));
    // The entries' offset bytes 0 and 2 (past the pinyin index's format byte).
    const auto everyEntry = [](std::string& index, const std::function<void(char*)>& change) {
        for (size_t at = 1; at + kWideEntryWidth <= index.size(); ++at) {
            if (static_cast<uint8_t>(index[at]) >= kEntryMark) {
                change(&index[at]);
                at += kWideEntryWidth - 1;
            }
        }
    };
    // Each key of the index (past its format byte) with its number, up to the end.
    const auto everyKey = [](std::string& index,
                             const std::function<void(char*, size_t, size_t)>& change) {
        const auto isKeyByte = [&index](size_t at) {
            return at < index.size() && index[at] != '\0' &&
                   static_cast<uint8_t>(index[at]) < kEntryMark;
        };
        size_t number = 0;
        for (size_t at = 1; isKeyByte(at);) {
            size_t next = at;
            while (isKeyByte(next)) {
                ++next;
            }
            const size_t length = next - at;
            while (next < index.size() && static_cast<uint8_t>(index[next]) >= kEntryMark) {
                next += kWideEntryWidth;
            }
            change(&index[at], length, number++);
            at = next;
        }
    };
    const struct {
        const char* name;
        std::function<void(std::string&)> index;
        std::function<void(std::string&)> record;
    } cases[] = {
        {"entries past the texts",
         [&](std::string& index) { everyEntry(index, [](char* entry) { entry[0] = '\xFF'; }); },
         [](std::string&) {}},
        {"entries into the middle of phrases",
         [&](std::string& index) {
             everyEntry(index, [](char* entry) { entry[2] = static_cast<char>(entry[2] + 1); });
         },
         [](std::string&) {}},
        {"a key left out (its block read as entries of the one before)", [](std::string&) {},
         [](std::string& r) {
             const size_t keys = Field(r, kKeyCountAt);
             r.erase(KeyLengthAt(r, 1), sizeof(uint16_t));
             r.erase(KeyOffsetAt(1), sizeof(uint32_t));
             SetField(r, kKeyCountAt, static_cast<uint32_t>(keys - 1));
         }},
        {"keys out of order in the index and the record", SwapBlockPairs, SwapKeyPairs},
        {"keys holding entry bytes and NUL bytes, some from their first byte",
         [&](std::string& index) {
             everyKey(index, [](char* key, size_t length, size_t number) {
                 constexpr size_t kKinds = 4;
                 switch (number % kKinds) {
                     case 0:
                         key[length / 2] = '\xC1';
                         break;
                     case 1:
                         key[length - 1] = '\0';
                         break;
                     case 2:
                         key[0] = number % 3 == 0 ? '\0' : '\xFF';
                         break;
                     default:
                         break;
                 }
             });
         },
         [](std::string&) {}},
        {"keys followed by a letter, not an entry",
         [&](std::string& index) {
             everyKey(index, [](char* key, size_t length, size_t number) {
                 if (number % 2 == 0) {
                     key[length] = 'a';
                 }
             });
         },
         [](std::string&) {}},
        {"a key cut short (a letter follows it, not an entry)", [](std::string&) {},
         [](std::string& r) {
             size_t key = 0;
             while (KeyLength(r, key) < 2) {
                 ++key;
             }
             SetKeyLength(r, key, KeyLength(r, key) - 1);
         }},
        // The longest key that begins the learned one listed as running on to the first key
        // after the learned one: a learning's walk from it puts the new key's block at that
        // key, inside the listed one, and the entries after the listed key end before they
        // begin.
        {"a key listed over the blocks up to where a learning puts its key", [](std::string&) {},
         [&](std::string& r) {
             const auto keyAt = [&](size_t key) {
                 return goodIndex.substr(1 + Field(r, KeyOffsetAt(key)), KeyLength(r, key));
             };
             const size_t keys = Field(r, kKeyCountAt);
             size_t prefix = 0;
             size_t after = 0;
             for (; after + 1 < keys && keyAt(after) < kLearnedKey; ++after) {
                 if (kLearnedKey.starts_with(keyAt(after))) {
                     prefix = after;
                 }
             }
             SetKeyLength(r, prefix,
                          Field(r, KeyOffsetAt(after)) - Field(r, KeyOffsetAt(prefix)) +
                              KeyLength(r, after));
             for (size_t key = after; key > prefix; --key) {
                 r.erase(KeyLengthAt(r, key), sizeof(uint16_t));
             }
             for (size_t key = after; key > prefix; --key) {
                 r.erase(KeyOffsetAt(key), sizeof(uint32_t));
             }
             SetField(r, kKeyCountAt, static_cast<uint32_t>(keys - (after - prefix)));
         }},
        {"a key listed one letter long (out of order)", [](std::string&) {},
         [](std::string& r) { SetKeyLength(r, 1, 1); }},
        {"keys listed from inside their blocks (out of order)", [](std::string&) {},
         [](std::string& r) {
             constexpr size_t kCut = 2;
             for (size_t key = 0; key < Field(r, kKeyCountAt); key += 3) {
                 if (KeyLength(r, key) > kCut) {
                     SetField(r, KeyOffsetAt(key), Field(r, KeyOffsetAt(key)) + kCut);
                     SetKeyLength(r, key, KeyLength(r, key) - kCut);
                 }
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sound record of the intact files, then the index damaged and given its stamp.
        user.Write(kPhraseTextFileName, goodTexts);
        user.Write(kPinyinIndexFileName, goodIndex);
        PhraseCheckRecord record;
        std::string error;
        ASSERT_TRUE(CheckPhraseFiles(user.Folder(), error, &record)) << error;
        std::string index = goodIndex;
        c.index(index);
        user.Write(kPinyinIndexFileName, index);
        record.pinyinIndex = RecordedFile{StampOf(std::vector<uint8_t>(index.begin(), index.end())),
                                          IdentityOfFile(user.File(kPinyinIndexFileName))};
        ASSERT_TRUE(WritePhraseCheckRecord(RecordPath(), record, record.keyStarts, error)) << error;
        std::string bytes = TempFolder::Read(RecordPath());
        c.record(bytes);
        Reseal(bytes);
        user.Write(kPhraseCheckFileName, bytes);

        PhraseTextLoad text = ReadPhraseTextFile(user.File(kPhraseTextFileName));
        PhraseCheckRecord read;
        ASSERT_TRUE(ReadPhraseCheckRecord(RecordPath(), text.file, text.text, read));
        PhraseStartsOnce phraseStarts(text.text);
        EXPECT_TRUE(ReadPinyinIndexFile(user.File(kPinyinIndexFileName), kWideEntryWidth,
                                        &phraseStarts, user.File(kPhraseTextFileName), &read)
                        .recorded);

        LoadFresh(nullptr, [&kLearned](CChnChars& engine) {
            const auto lookUpAll = [&engine] {
                for (const char* keys : kLookupsThroughEverySearch) {
                    CandidateArray found;
                    engine.LookupCandidates(AString(keys), found);
                }
            };
            lookUpAll();
            for (const char* phrase : kLearned) {
                const std::string learned = Gbk(phrase);
                engine.AddPhrase(learned.c_str(), static_cast<int>(learned.size()), -1);
            }
            engine.FlushNewPhrases();
            lookUpAll();  // through the starts the learning changed
            engine.SaveDictionaries(kSaveLockWaitMs);
        });
        LoadFresh();  // a full load of what the save left
    }
}

// Replaces a file of the folder by a byte copy of itself: the same contents under another
// identity, as a copy of the folder or a save of the same bytes leaves it.
void ReplaceByCopy(const TempFolder& folder, const std::string& name) {
    const std::string copy = folder.Write(name + ".copy", TempFolder::Read(folder.File(name)));
    std::filesystem::rename(copy, folder.File(name));
}

// A start takes the content stamp of a file its record names by identity from the record,
// without reading the file: a record whose hashes of the files are not theirs is taken as it
// stands. A byte copy of a file (another identity) is recognised by its contents instead, so
// that record no longer names it; the next start checks in full and names it again.
TEST_F(PhraseCheckRecordTest, AFileNamedByIdentityTakesItsStampFromTheRecordUnread) {
    const LoadedTables full = LoadFresh();
    std::string bytes = TempFolder::Read(RecordPath());
    constexpr size_t kHashAt = sizeof(uint64_t);
    for (size_t file = 0; file < 3; ++file) {
        const size_t at = kTextsAt + file * kFileBytes + kHashAt;
        SetField(bytes, at, Field(bytes, at) ^ 1);
    }
    Reseal(bytes);
    user.Write(kPhraseCheckFileName, bytes);
    const uint64_t recordedTextHash =
        ReadLE64(reinterpret_cast<const uint8_t*>(bytes.data()) + kTextsAt + kHashAt);

    PhraseTextLoad text = ReadUnstampedPhraseTextFile(user.File(kPhraseTextFileName));
    PhraseCheckRecord record;
    ASSERT_TRUE(ReadPhraseCheckRecord(RecordPath(), text.file, text.text, record));
    EXPECT_TRUE(text.file.byIdentity);
    EXPECT_EQ(recordedTextHash, text.file.stamp.hash);
    EXPECT_NE(StampOf(text.text).hash, text.file.stamp.hash);
    EXPECT_TRUE(LoadPinyinWithRecord().recorded);
    uint64_t engineTextHash = 0;
    const LoadedTables taken = LoadFresh(nullptr, [&engineTextHash](CChnChars& engine) {
        engineTextHash = engine.m_phraseTextOnDisk.hash;
    });
    ExpectSame(full, taken);
    EXPECT_EQ(recordedTextHash, engineTextHash);
    EXPECT_EQ(bytes, TempFolder::Read(RecordPath()));

    for (const char* name : {kPhraseTextFileName, kPinyinIndexFileName, kInitialsIndexFileName}) {
        SCOPED_TRACE(name);
        user.Write(kPhraseCheckFileName, bytes);
        ReplaceByCopy(user, name);
        ExpectSame(full, LoadFresh());
        const std::string rewritten = TempFolder::Read(RecordPath());
        EXPECT_NE(bytes, rewritten);
        ExpectSame(full, LoadFresh());
        EXPECT_EQ(rewritten, TempFolder::Read(RecordPath()));  // it names every file now
    }
}

// After a start that took every stamp from the record, the stamps a save compares the folder
// with are the files' contents: a save with nothing saved meanwhile takes nothing in, and a
// save by another process into the folder is noticed and taken in as after a full start.
TEST_F(PhraseCheckRecordTest, AStartByIdentityKeepsTheStampsASaveComparesWith) {
    LoadFresh();
    const auto start = [this](FakeEngineHost& engineHost) {
        engineHost.dataFolder = host.dataFolder;
        engineHost.userFolder = host.userFolder;
        ImeSettings settings;
        settings[ImeIndex::NumberOfCandidatesShown] = 10;
        settings[ImeIndex::candidateOrderChoice] = kFixedOrder;
        auto engine = std::make_unique<CChnChars>(engineHost, settings);
        engine->Init();
        engine->LoadDictionaries();
        return engine;
    };
    const auto learn = [](CChnChars& engine, const char* utf8) {
        const std::string phrase = Gbk(utf8);
        engine.AddPhrase(phrase.c_str(), static_cast<int>(phrase.size()), -1);
        engine.FlushNewPhrases();
        engine.SaveDictionaries(kSaveLockWaitMs);
    };
    const auto mergedElsewhere = [](const FakeEngineHost& engineHost) {
        return std::any_of(engineHost.calls.begin(), engineHost.calls.end(),
                           [](const std::string& call) {
                               return call.find("another process") != std::string::npos;
                           });
    };
    FakeEngineHost hostA;
    FakeEngineHost hostB;
    std::unique_ptr<CChnChars> a = start(hostA);
    EXPECT_TRUE(a->m_phraseTextOnDisk.Matches(
        StampOf(ReadPhraseTextFile(user.File(kPhraseTextFileName)).text)));
    for (const auto& [name, onDisk] :
         {std::pair{kPinyinIndexFileName, &a->m_pyIndexOnDisk},
          std::pair{kInitialsIndexFileName, &a->m_initialsIndexOnDisk}}) {
        const std::string file = TempFolder::Read(user.File(name));
        EXPECT_TRUE(onDisk->Matches(StampOf(std::vector<uint8_t>(file.begin(), file.end()))))
            << name;
    }
    learn(*a, "南北银行");
    EXPECT_FALSE(mergedElsewhere(hostA));
    std::unique_ptr<CChnChars> b = start(hostB);
    learn(*b, "银行南北");
    learn(*a, "北南银行");
    EXPECT_TRUE(mergedElsewhere(hostA));
    a->Close();
    b->Close();
    const std::pair<const char*, const char*> learned[] = {{"nanbeiyinhang", "南北银行"},
                                                           {"yinhangnanbei", "银行南北"},
                                                           {"beinanyinhang", "北南银行"}};
    LoadFresh(nullptr, [&learned](CChnChars& engine) {
        for (const auto& [keys, phrase] : learned) {
            CandidateArray found;
            engine.LookupCandidates(AString(keys), found);
            std::vector<std::string> texts;
            for (int i = 0; i < found.GetSize(); ++i) {
                AString text;
                engine.BuildCandidateText(found[i], text);
                texts.push_back(text.GetString());
            }
            EXPECT_NE(std::find(texts.begin(), texts.end(), Gbk(phrase)), texts.end()) << keys;
        }
    });
}

// A record's copy set aside while a new one replaced it, and left behind, goes at the next
// start; with the record gone it is the record again (and used only if it still fits).
TEST_F(PhraseCheckRecordTest, ASetAsideCopyOfTheRecordIsNotLeftBehind) {
    const LoadedTables full = LoadFresh();
    const std::string aside = RecordPath() + ".old";
    user.Write(std::string(kPhraseCheckFileName) + ".old", "an older record");
    ExpectSame(full, LoadFresh());
    EXPECT_FALSE(std::filesystem::exists(aside));

    const std::string record = TempFolder::Read(RecordPath());
    std::filesystem::rename(RecordPath(), aside);
    ExpectSame(full, LoadFresh());
    EXPECT_FALSE(std::filesystem::exists(aside));
    EXPECT_EQ(record, TempFolder::Read(RecordPath()));
}

// A host without a folder of its own (zltquery reads the data folder in place) gets no
// record written: its folder holds exactly what it held.
TEST_F(PhraseCheckRecordTest, AHostWithoutAFolderOfItsOwnGetsNothingWritten) {
    const auto names = [this] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Folder())) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> before = names();
    QueryHost query(folder.Folder());
    EXPECT_FALSE(query.HasOwnUserFolder());
    const LoadedTables tables = LoadFresh(&query);
    EXPECT_EQ(std::vector<std::string>{}, tables.problems);
    EXPECT_EQ(before, names());
    EXPECT_TRUE(host.HasOwnUserFolder());
}

// The file stamps tell every one-byte change apart, wherever it falls among the hash's
// lanes and tails.
TEST(ContentHash, EveryChangedByteChangesTheHash) {
    for (const size_t size : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{63}, size_t{64},
                              size_t{65}, size_t{200}}) {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<uint8_t>(i * 37 + 11);
        }
        const uint64_t hash = ContentHash64(bytes.data(), size);
        EXPECT_EQ(hash, ContentHash64(bytes.data(), size));
        for (size_t i = 0; i < size; ++i) {
            for (const uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}}) {
                bytes[i] ^= flip;
                EXPECT_NE(hash, ContentHash64(bytes.data(), size)) << size << " at " << i;
                bytes[i] ^= flip;
            }
        }
        // The top bit flipped up in a word and down in the same lane's word two stripes on:
        // the sum of the words stays the same, the products do not.
        constexpr size_t kLaterWord = 7 + 2 * 64;
        if (size > kLaterWord) {
            ASSERT_NE(bytes[7] & 0x80, bytes[kLaterWord] & 0x80);
            bytes[7] ^= 0x80;
            bytes[kLaterWord] ^= 0x80;
            EXPECT_NE(hash, ContentHash64(bytes.data(), size));
        }
    }
    const std::vector<uint8_t> zeros(16, 0);
    EXPECT_NE(ContentHash64(zeros.data(), 15), ContentHash64(zeros.data(), 16));
}

// A record written by one build is read by another (the shipped one is made by the build
// machine's tools): the hash is fixed, whatever steps a build's processor takes.
TEST(ContentHash, EveryBuildGivesTheSameHash) {
    const std::pair<size_t, uint64_t> expected[] = {
        {0, 0xD184285604D35614ull},   {1, 0x3CE37878D5D69440ull},   {7, 0x659212AFD0A6AF67ull},
        {63, 0x1464D264834062F6ull},  {64, 0x704873F835E971EAull},  {65, 0x7EFF6E36BE0C910Aull},
        {200, 0x30295323BEBAD837ull}, {1000, 0x6193DDA8D9762659ull}};
    for (const bool wide : {false, true}) {
        AllowWideSteps(wide);
        for (const auto& [size, hash] : expected) {
            std::vector<uint8_t> bytes(size);
            for (size_t i = 0; i < size; ++i) {
                bytes[i] = static_cast<uint8_t>(i * 37 + 11);
            }
            EXPECT_EQ(hash, ContentHash64(bytes.data(), size)) << size << " wide " << wide;
        }
    }
    AllowWideSteps(true);
}

// Two lists hashed as the one buffer a file holds them in, wherever the first one ends among
// the hash's stripes, words and tail bytes.
TEST(ContentHash, TwoPiecesHashAsTheirConcatenation) {
    std::vector<uint8_t> bytes(200);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 53 + 7);
    }
    for (const size_t size : {size_t{0}, size_t{5}, size_t{64}, size_t{100}, size_t{200}}) {
        for (size_t split = 0; split <= size; ++split) {
            const std::vector<uint8_t> second(bytes.begin() + split, bytes.begin() + size);
            EXPECT_EQ(ContentHash64(bytes.data(), size),
                      ContentHash64(bytes.data(), split, second.data(), second.size()))
                << size << " split at " << split;
        }
    }
}

// A file hashed a part at a time: pieces shorter than a stripe fill one stripe over several
// calls, longer ones leave a part of a stripe for the next.
TEST(ContentHash, PiecesOfAnySizeHashAsTheirConcatenation) {
    std::vector<uint8_t> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 29 + 3);
    }
    for (const size_t pieceBytes : {size_t{1}, size_t{7}, size_t{63}, size_t{64}, size_t{100}}) {
        ContentHasher hasher;
        for (size_t at = 0; at < bytes.size(); at += pieceBytes) {
            hasher.Add(bytes.data() + at, std::min(pieceBytes, bytes.size() - at));
        }
        EXPECT_EQ(ContentHash64(bytes.data(), bytes.size()), hasher.Finish()) << pieceBytes;
    }
}

}  // namespace
