// The record of the phrase files' last full check: a load with the same files takes its tables
// from it and answers as a full load does; a record of other files, or a damaged or crafted
// one, costs a full load and nothing else.
#include <gtest/gtest.h>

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

    // Loads the folders in an engine of its own, closed again.
    LoadedTables LoadFresh(EngineHost* otherHost = nullptr) {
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
        tables.keyOffsets = fresh.m_pyKeyStarts.Offsets();
        tables.keyLengths = fresh.m_pyKeyStarts.KeyLengths();
        // The small dictionary lacks some optional files: only the phrase set counts here.
        for (const DataLoadProblem& problem : fresh.LoadReport().Problems()) {
            if (problem.fileName == kPhraseTextFileName ||
                problem.fileName == kPinyinIndexFileName ||
                problem.fileName == kInitialsIndexFileName) {
                tables.problems.push_back(problem.fileName + ": " + problem.reason);
            }
        }
        fresh.Close();
        return tables;
    }

    // The pinyin index of the user's folder through the loader, with the record there.
    PhraseIndexLoad LoadPinyinWithRecord() {
        const PhraseTextLoad text = ReadPhraseTextFile(user.File(kPhraseTextFileName));
        PhraseStartsOnce phraseStarts(text.text);
        PhraseCheckRecord record;
        EXPECT_TRUE(ReadPhraseCheckRecord(RecordPath(), text.stamp, record));
        return ReadPinyinIndexFile(user.File(kPinyinIndexFileName), kWideEntryWidth, &phraseStarts,
                                   user.File(kPhraseTextFileName), &record);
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
// copies of them.
TEST_F(PhraseCheckRecordTest, TheShippedRecordServesTheUsersByteCopies) {
    std::string error;
    ASSERT_TRUE(RecordPhraseFileChecks(folder.Folder(), error)) << error;
    const std::string shipped = TempFolder::Read(folder.File(kPhraseCheckFileName));
    const LoadedTables tables = LoadFresh();
    EXPECT_TRUE(tables.problems.empty());
    EXPECT_FALSE(std::filesystem::exists(RecordPath()));  // nothing to write: it was used
    EXPECT_EQ(shipped, TempFolder::Read(folder.File(kPhraseCheckFileName)));
    std::filesystem::remove(folder.File(kPhraseCheckFileName));
    ExpectSame(tables, LoadFresh());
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
constexpr size_t kKeyCountAt = 64;
constexpr size_t kUnlistedCountAt = 68;
constexpr size_t kKeyStartsHashAt = 72;

uint32_t Field(const std::string& record, size_t at) {
    return ReadLE32(reinterpret_cast<const uint8_t*>(record.data()) + at);
}

void SetField(std::string& record, size_t at, uint32_t value) {
    WriteLE32(reinterpret_cast<uint8_t*>(record.data()) + at, value);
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

// Each change is tried as damage (the hashes left as they were) and as a forgery (the hashes
// made to match): neither may change an answer.
TEST_F(PhraseCheckRecordTest, ADamagedOrCraftedRecordCostsAFullLoadAndNothingElse) {
    const LoadedTables full = LoadFresh();
    const std::string good = TempFolder::Read(RecordPath());
    ASSERT_GT(Field(good, kKeyCountAt), 3u);
    const RecordDamage damages[] = {
        {"cut off", [](std::string& r) { r.resize(r.size() - 1); }},
        {"too short for its header", [](std::string& r) { r.resize(40); }},
        {"other magic", [](std::string& r) { r[0] = 'X'; }},
        {"the version that held the key starts", [](std::string& r) { SetField(r, 8, 2); }},
        {"entry width 5", [](std::string& r) { SetField(r, 12, 5); }},
        {"texts of another size", [](std::string& r) { SetField(r, 16, Field(r, 16) + 1); }},
        {"key count past the bytes", [](std::string& r) { SetField(r, kKeyCountAt, 1u << 31); }},
        {"a key left out",
         [](std::string& r) { SetField(r, kKeyCountAt, Field(r, kKeyCountAt) - 1); }},
        {"a key more", [](std::string& r) { SetField(r, kKeyCountAt, Field(r, kKeyCountAt) + 1); }},
        {"key starts of another list",
         [](std::string& r) { r[kKeyStartsHashAt] = static_cast<char>(r[kKeyStartsHashAt] ^ 1); }},
        {"unlisted phrase past the texts",
         [](std::string& r) {
             SetField(r, kUnlistedCountAt, 1);
             r += std::string("\xF0\xFF\xFF\x7F", 4);
         }},
        {"unlisted offsets not increasing",
         [](std::string& r) {
             SetField(r, kUnlistedCountAt, 2);
             r += std::string("\0\0\0\0\0\0\0\0", 8);
         }},
        {"unlisted offset inside a phrase (the stamps still match)",
         [](std::string& r) {
             SetField(r, kUnlistedCountAt, 1);
             r += std::string("\1\0\0\0", 4);
         }},
    };
    for (const RecordDamage& c : damages) {
        for (const bool forged : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (forged ? " (forged)" : " (damaged)"));
            std::string bytes = good;
            c.damage(bytes);
            if (forged) {
                Reseal(bytes);
            }
            user.Write(kPhraseCheckFileName, bytes);
            ExpectSame(full, LoadFresh());
            // The full load replaced it with a sound record.
            EXPECT_EQ(good, TempFolder::Read(RecordPath()));
        }
    }
    // Any one byte changed anywhere in it is seen: the record is not used.
    const PhraseTextLoad text = ReadPhraseTextFile(user.File(kPhraseTextFileName));
    PhraseStartsOnce phraseStarts(text.text);
    for (size_t at = 0; at < good.size(); at += 7) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
        user.Write(kPhraseCheckFileName, bytes);
        PhraseCheckRecord record;
        const bool read = ReadPhraseCheckRecord(RecordPath(), text.stamp, record);
        EXPECT_FALSE(read && ReadPinyinIndexFile(user.File(kPinyinIndexFileName), kWideEntryWidth,
                                                 &phraseStarts, user.File(kPhraseTextFileName),
                                                 &record)
                                 .recorded)
            << at;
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

// A record forged with the right stamps beside an index damaged so that an entry points into
// a phrase must not spare the check that refuses it: the answers are those of a full load.
TEST_F(PhraseCheckRecordTest, AForgedRecordBesideADamagedIndexChangesNoAnswer) {
    const LoadedTables full = LoadFresh();
    for (const char* file : {kPinyinIndexFileName, kInitialsIndexFileName}) {
        SCOPED_TRACE(file);
        const bool pinyin = file == kPinyinIndexFileName;
        std::string index = TempFolder::Read(user.File(file));
        PhraseCheckRecord record;
        std::string error;
        ASSERT_TRUE(CheckPhraseFiles(user.Folder(), error, &record)) << error;
        size_t entry = pinyin ? 1 : 0;  // past the pinyin index's format byte
        while (static_cast<uint8_t>(index[entry]) < kEntryMark) {
            ++entry;
        }
        const IndexEntry inside = MakeIndexEntry(1, 1);  // the first phrase's second byte
        index.replace(entry, 3, reinterpret_cast<const char*>(inside.bytes), 3);
        user.Write(file, index);
        DataFileBuffer damaged;
        damaged.Assign(reinterpret_cast<const uint8_t*>(index.data()), index.size());
        (pinyin ? record.pinyinIndex : record.initialsIndex) = StampOf(damaged);
        ASSERT_TRUE(WritePhraseCheckRecord(RecordPath(), record, error)) << error;

        const PhraseTextLoad text = ReadPhraseTextFile(user.File(kPhraseTextFileName));
        PhraseStartsOnce phraseStarts(text.text);
        PhraseCheckRecord read;
        ASSERT_TRUE(ReadPhraseCheckRecord(RecordPath(), text.stamp, read));
        const PhraseIndexLoad load =
            pinyin ? ReadPinyinIndexFile(user.File(file), kWideEntryWidth, &phraseStarts,
                                         user.File(kPhraseTextFileName), &read)
                   : ReadInitialsIndexFile(user.File(file), &phraseStarts,
                                           user.File(kPhraseTextFileName), &read);
        EXPECT_FALSE(load.fits);
        EXPECT_NE(std::string::npos, load.error.find("does not match")) << load.error;
        ExpectSame(full, LoadFresh());
    }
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
    for (const size_t size : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{31}, size_t{32},
                              size_t{33}, size_t{100}}) {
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
        // The same bit flipped in two words of one lane does not cancel out.
        if (size >= 64) {
            bytes[7] ^= 0x80;
            bytes[39] ^= 0x80;
            EXPECT_NE(hash, ContentHash64(bytes.data(), size));
        }
    }
    const std::vector<uint8_t> zeros(16, 0);
    EXPECT_NE(ContentHash64(zeros.data(), 15), ContentHash64(zeros.data(), 16));
}

// Two lists hashed as the one buffer a file holds them in, wherever the first one ends among
// the hash's stripes, words and tail bytes.
TEST(ContentHash, TwoPiecesHashAsTheirConcatenation) {
    std::vector<uint8_t> bytes(100);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 53 + 7);
    }
    for (const size_t size : {size_t{0}, size_t{5}, size_t{32}, size_t{45}, size_t{100}}) {
        for (size_t split = 0; split <= size; ++split) {
            const std::vector<uint8_t> second(bytes.begin() + split, bytes.begin() + size);
            EXPECT_EQ(ContentHash64(bytes.data(), size),
                      ContentHash64(bytes.data(), split, second.data(), second.size()))
                << size << " split at " << split;
        }
    }
}

}  // namespace
