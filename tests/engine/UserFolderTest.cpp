// The engine over two folders: the shipped dictionary stays as installed, the user's copy is
// made at first start and learned into, and a refused copy is kept aside for the user while
// the shipped one takes its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "AtomicSave.h"
#include "CharOrderList.h"
#include "DependMapFile.h"
#include "KeptCharChoices.h"
#include "LearningFixture.h"
#include "PhraseSalvage.h"
#include "UserDataCopies.h"

namespace {

class UserFolder : public LearningFixture {
  protected:
    void SetUp() override {
        host.userFolder = user.Folder();
        LearningFixture::SetUp();
    }

    // Every file of a folder with its bytes.
    static std::map<std::string, std::string> Contents(const TempFolder& dir) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Folder())) {
            files[entry.path().filename().string()] = TempFolder::Read(entry.path().string());
        }
        return files;
    }

    TempFolder user;
};

// What the user is told once when the learned character order is kept aside in `kept`.
std::string KeptOrderNotice(const std::string& kept) {
    return "TellUser(Your learned character order could not be saved just now.\nThe disk may be "
           "full or read-only, or another program holds the files.\nIt is kept in this file and "
           "taken back at the next start:\n" +
           kept + ")";
}

TEST_F(UserFolder, LearningGoesToTheUsersCopyAndTheShippedFilesStayAsInstalled) {
    const std::map<std::string, std::string> shipped = Contents(folder);
    for (const std::string& name : PhraseSetFileNames()) {
        EXPECT_EQ(shipped.at(name), user.Read(user.File(name))) << name;
    }
    ASSERT_EQ(1, Learn("国人"));
    engine.Close();
    EXPECT_EQ(shipped, Contents(folder));
    EXPECT_NE(shipped.at(kPinyinIndexFileName), user.Read(user.File(kPinyinIndexFileName)));

    Open();  // the user's copy is there now: never replaced by the shipped one again
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    EXPECT_EQ(-1, Learn("国人"));
}

TEST_F(UserFolder, ARefusedUserCopyIsKeptAsideAndTheShippedSetIsUsed) {
    engine.Close();
    const std::string text = user.Read(user.File(kPhraseTextFileName));
    struct Case {
        const char* what;
        const char* file;
        const char* bytes;  // null: the file is missing
    };
    const Case cases[] = {
        {"texts cut inside a phrase", kPhraseTextFileName, "\xD6\xD0"},
        {"empty pinyin index", kPinyinIndexFileName, ""},
        {"first-letter index missing", kInitialsIndexFileName, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : PhraseSetFileNames()) {
            user.Write(name, folder.Read(folder.File(name)));
            std::filesystem::remove(user.File(name + kDamagedCopySuffix));
        }
        if (c.bytes == nullptr) {
            std::filesystem::remove(user.File(c.file));
        } else {
            user.Write(c.file, c.bytes);
        }
        Open();
        if (c.bytes != nullptr) {
            EXPECT_EQ(c.bytes, user.Read(user.File(std::string(c.file) + kDamagedCopySuffix)));
        }
        for (const std::string& name : PhraseSetFileNames()) {
            EXPECT_EQ(folder.Read(folder.File(name)), user.Read(user.File(name))) << name;
        }
        EXPECT_EQ(Phrases{"中国"}, PhrasesUnder("zhongguo"));
        EXPECT_EQ(1, Learn("国人"));
        engine.Close();
    }
}

// One flipped byte in any file of the user's set gets it refused; the salvage keeps every
// learned phrase, and every refused set lies aside under a number of its own, twice running.
TEST_F(UserFolder, EveryLearnedPhraseOutlivesAFlippedByteInEachFileTwiceInARow) {
    const std::vector<std::pair<const char*, const char*>> learned{{"国人", "guoren"},
                                                                   {"小人", "xiaoren"},
                                                                   {"时事", "shishi"},
                                                                   {"中国民间", "zhongguominjian"}};
    for (const auto& [phrase, key] : learned) {
        ASSERT_EQ(1, Learn(phrase)) << phrase;
    }
    engine.Close();
    // Each byte breaks what the load checks: a NUL between phrases moves every later phrase
    // start, a key byte with its top bit set reads as an entry.
    const std::string text = user.Read(user.File(kPhraseTextFileName));
    const std::vector<std::pair<const char*, size_t>> flips{{kPhraseTextFileName, text.find('\0')},
                                                            {kPinyinIndexFileName, 1},
                                                            {kInitialsIndexFileName, 0}};
    const std::vector<std::string>& set = PhraseSetFileNames();
    std::map<std::string, std::string> setAside;  // path -> the bytes it must keep
    int number = 0;
    for (const auto& [file, at] : flips) {
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(std::string(file) + " round " + std::to_string(round));
            std::string bytes = user.Read(user.File(file));
            ASSERT_LT(at, bytes.size());
            bytes[at] = static_cast<char>(bytes[at] ^ (bytes[at] == 0 ? 0x01 : 0x80));
            ++number;
            for (const std::string& name : set) {
                setAside[DamagedCopyPath(user.File(name), number)] =
                    name == file ? bytes : user.Read(user.File(name));
            }
            user.Write(file, bytes);
            host.calls.clear();
            Open();
            for (const auto& [path, kept] : setAside) {
                EXPECT_EQ(kept, user.Read(path)) << path;
            }
            const auto told =
                std::find_if(host.calls.begin(), host.calls.end(),
                             [](const std::string& call) { return call.starts_with("TellUser("); });
            ASSERT_NE(host.calls.end(), told);
            EXPECT_EQ(1, host.CountCalls("TellUser("));
            EXPECT_NE(std::string::npos,
                      told->find(DamagedCopyPath(user.File(kPhraseTextFileName), number)));
            EXPECT_NE(std::string::npos, told->find(std::to_string(learned.size()) + " learned"));
            for (const auto& [phrase, key] : learned) {
                const Phrases offered = PhrasesUnder(key);
                EXPECT_NE(offered.end(), std::find(offered.begin(), offered.end(), phrase))
                    << phrase;
            }
            EXPECT_EQ(Phrases{"中国"}, PhrasesUnder("zhongguo"));
            engine.Close();
        }
    }
    // The salvaged set was saved: the next start loads it as it is.
    host.calls.clear();
    Open();
    EXPECT_EQ(0, host.CountCalls("TellUser("));
    EXPECT_EQ(-1, Learn("国人"));
}

// The salvage of a refused set keeps what its indexes learned as far as they read: a phrase
// raised in the user's pinyin index keeps its place when only the other index is damaged.
TEST_F(UserFolder, ASalvageKeepsTheLearnedOrderOfWhatItRecovers) {
    ASSERT_EQ(1, Learn("国人"));
    ASSERT_EQ(1, engine.PromotePhrase(PhraseCandidate("事件", "shijian"), 0));
    engine.Close();
    std::string initials = user.Read(user.File(kInitialsIndexFileName));
    initials[0] = static_cast<char>(initials[0] ^ 0x80);
    user.Write(kInitialsIndexFileName, initials);
    Open();
    ASSERT_TRUE(std::filesystem::exists(DamagedCopyPath(user.File(kInitialsIndexFileName), 1)));
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    EXPECT_EQ((Phrases{"事件", "时间"}), PhrasesUnder("shijian"));
    Reopen();
    EXPECT_EQ((Phrases{"事件", "时间"}), PhrasesUnder("shijian"));
}

// A damaged map of word links or list of the character order is set aside under a number of
// its own (an earlier copy is never replaced), the user is told where it lies, and learning
// goes on into a fresh file.
TEST_F(UserFolder, RefusedLinksAndOrderAreSetAsideAndLearningGoesOn) {
    engine.Close();
    const std::string damagedMap("\x05\x00\x00\x00\x34\x12", 6);
    const std::string damagedList(150, '\xFF');
    const struct {
        const char* file;
        int choice;
        const std::string& bytes;
        const char* told;
        const char* learned;
    } cases[] = {
        {kDepend1FileName, kAutoOrder, damagedMap, "The word links you taught", "人国"},
        {kDepend2FileName, kAutoOrder, damagedMap, "The word links you taught", "民国"},
        {kAutoOrderFileName, kAutoOrder, damagedList, "The character order you taught", "小民"},
        {kAdjustedOrderFileName, kAdjustedOrder, damagedList, "The character order you taught",
         "国民"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = user.File(c.file);
        user.Write(std::string(c.file) + kDamagedCopySuffix, "an earlier copy");
        user.Write(c.file, c.bytes);
        settings[ImeIndex::candidateOrderChoice] = c.choice;
        host.calls.clear();
        Open();
        EXPECT_EQ("an earlier copy", user.Read(DamagedCopyPath(path, 1)));
        EXPECT_EQ(c.bytes, user.Read(DamagedCopyPath(path, 2)));
        EXPECT_EQ(1, host.CountCalls("TellUser("));
        EXPECT_EQ(1, host.CountCalls(std::string("TellUser(") + c.told));
        const auto told =
            std::find_if(host.calls.begin(), host.calls.end(),
                         [](const std::string& call) { return call.starts_with("TellUser("); });
        ASSERT_NE(host.calls.end(), told);
        EXPECT_NE(std::string::npos, told->find("\n" + DamagedCopyPath(path, 2) + "\n")) << *told;
        ASSERT_EQ(1, Learn(c.learned));
        engine.PromoteChar(CharCandidate("事", "shi"));
        engine.Close();
        host.calls.clear();
        Open();
        EXPECT_EQ(0, host.CountCalls("TellUser("));
        EXPECT_NE(c.bytes, user.Read(path));
        engine.Close();
        for (int number : {1, 2}) {
            std::filesystem::remove(DamagedCopyPath(path, number));
        }
    }
    settings[ImeIndex::candidateOrderChoice] = kAutoOrder;
    Open();
}

// A refused save of the word links or the character order is told once in a run, and what
// was learned is written by a later save.
TEST_F(UserFolder, RefusedSavesOfLinksAndOrderAreToldOnceAndRetried) {
    const std::vector<std::string> blocked{TemporaryPathFor(user.File(kDepend1FileName)),
                                           TemporaryPathFor(user.File(kAutoOrderFileName))};
    for (const std::string& path : blocked) {
        std::filesystem::create_directories(path);  // in the way of the temporary file
    }
    const CandidateRecord shi = CharCandidate("事", "shi");
    host.calls.clear();
    for (const char* phrase : {"国人", "人国"}) {
        ASSERT_EQ(1, Learn(phrase));
        ASSERT_EQ(1, engine.PromoteChar(shi));
        EXPECT_EQ(1, engine.SaveDictionaries(kSaveLockWaitMs));
        EXPECT_EQ(0, engine.SaveAutoAdjust());
    }
    EXPECT_EQ(2, host.CountCalls("TellUser("));
    EXPECT_EQ(1, host.CountCalls("TellUser(Your learned word links could not be saved just now.\n"
                                 "The disk may be full or read-only, or another program holds the "
                                 "files.\nWhat was learned is kept and saved again later."));
    EXPECT_EQ(1, host.CountCalls("TellUser(Your learned character order could not be saved"));
    for (const std::string& path : blocked) {
        std::filesystem::remove_all(path);
    }
    engine.Close();
    EXPECT_EQ(2, host.CountCalls("TellUser("));
    Open();
    EXPECT_EQ(2, engine.m_dependByChar.GetCount());  // 国 and 人 have followers
    EXPECT_EQ("事", CharsOf(engine, "shi").front());
}

// The learned character order cannot be written at the end of a run: the choices since its
// last save are kept aside and the user is told once where they are. The run's engine opened
// again (a cancelled logoff) saves its own list and drops the file; a later start takes
// nothing twice.
TEST_F(UserFolder, CharacterOrderRefusedAtTheExitIsKeptAndTakenOnce) {
    const std::string blocked = TemporaryPathFor(user.File(kAutoOrderFileName));
    const std::string kept = user.File(kKeptCharOrderFileName);
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate("事", "shi")));
    ASSERT_EQ(1, engine.SaveAutoAdjust());
    const std::string saved = user.Read(user.File(kAutoOrderFileName));
    std::filesystem::create_directories(blocked);  // in the way of the temporary file
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate("件", "jian")));
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate("时", "shi")));
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate("时", "shi")));
    const Phrases shi = CharsOf(engine, "shi");
    const Phrases jian = CharsOf(engine, "jian");
    host.calls.clear();
    engine.Close();
    EXPECT_EQ(1, host.CountCalls("TellUser(")) << testing::PrintToString(host.calls);
    EXPECT_EQ(1, host.CountCalls(KeptOrderNotice(kept))) << testing::PrintToString(host.calls);
    EXPECT_EQ(saved, user.Read(user.File(kAutoOrderFileName)));
    EXPECT_TRUE(std::filesystem::exists(kept));

    std::filesystem::remove_all(blocked);
    Open();
    EXPECT_FALSE(std::filesystem::exists(kept));
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(shi, CharsOf(engine, "shi")) << start;
        EXPECT_EQ(jian, CharsOf(engine, "jian")) << start;
        engine.Close();
        Open();
    }
    EXPECT_EQ(1, host.CountCalls("TellUser("));
}

// The options change the learned order for another while its file refuses the save: the
// choices are kept aside rather than dropped with the learned list, the user is told once
// where, and they come back at the first start with the learned order chosen again.
TEST_F(UserFolder, CharacterOrderRefusedWhenTheChoiceChangesIsKept) {
    const std::string blocked = TemporaryPathFor(user.File(kAutoOrderFileName));
    const std::string kept = user.File(kKeptCharOrderFileName);
    std::filesystem::create_directories(blocked);  // in the way of the temporary file
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate("件", "jian")));
    const Phrases jian = CharsOf(engine, "jian");
    host.calls.clear();
    EXPECT_EQ(0, engine.SaveAutoAdjustBeforeChange());  // as the options command saves first
    settings[ImeIndex::candidateOrderChoice] = kFixedOrder;
    ASSERT_TRUE(engine.LoadCharOrderDict());
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(1, host.CountCalls("TellUser(")) << testing::PrintToString(host.calls);
    EXPECT_EQ(1, host.CountCalls(KeptOrderNotice(kept))) << testing::PrintToString(host.calls);
    EXPECT_NE(jian, CharsOf(engine, "jian"));
    engine.Close();

    std::filesystem::remove_all(blocked);
    Open();
    EXPECT_TRUE(std::filesystem::exists(kept));  // taken into the learned order only
    engine.Close();
    settings[ImeIndex::candidateOrderChoice] = kAutoOrder;
    Open();
    EXPECT_EQ(jian, CharsOf(engine, "jian"));
    EXPECT_FALSE(std::filesystem::exists(kept));
}

// The bytes of a literal that holds NUL bytes, without the closing one.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

// What a start finds in the file of kept choices: each whole record of a key and a GBK
// character, in order; anything else is skipped.

TEST(KeptCharChoices, ReadsTheWholeRecordsAndSkipsTheRest) {
    using Read = std::vector<std::pair<std::string, uint16_t>>;
    const std::vector<uint8_t> written = EncodeKeptCharChoices(
        {{"shi", MakeGbkCode(0xCA, 0xC2)}, {"jian", MakeGbkCode(0xBC, 0xFE)}});
    EXPECT_EQ(Bytes("shi\xCA\xC2\0jian\xBC\xFE\0"), std::string(written.begin(), written.end()));
    const Read both{{"shi", 0xCAC2}, {"jian", 0xBCFE}};
    const Read second{{"jian", 0xBCFE}};
    const struct {
        const char* what;
        std::string bytes;
        Read read;
    } cases[] = {
        {"as written", std::string(written.begin(), written.end()), both},
        {"cut inside the last record", Bytes("shi\xCA\xC2\0jian\xBC"), {both[0]}},
        {"a key without a character", Bytes("shi\0jian\xBC\xFE\0"), second},
        {"a control byte in a key", Bytes("s\x01hi\xCA\xC2\0jian\xBC\xFE\0"), second},
        {"not a GBK character", Bytes("shi\xCA\x7F\0jian\xBC\xFE\0"), second},
        {"empty", std::string(), {}},
    };
    for (const auto& c : cases) {
        Read read;
        for (const KeptCharChoice& choice :
             DecodeKeptCharChoices(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()))) {
            read.emplace_back(choice.key, ValueOf(choice.ch));
        }
        EXPECT_EQ(c.read, read) << c.what;
    }
}

TEST(PhraseSalvage, ReadsTheWholeGbkPhrasesBetweenDamagedBytes) {
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> phrases;
    } cases[] = {
        {"intact",
         std::string("\xD6\xD0\xB9\xFA\0\xC8\xCB\xC3\xF1\0", 10),
         {"\xD6\xD0\xB9\xFA", "\xC8\xCB\xC3\xF1"}},
        {"a lead byte lost its top bit",
         std::string("\x56\xD0\xB9\xFA\0\xC8\xCB\xC3\xF1\0", 10),
         {"\xC8\xCB\xC3\xF1"}},
        {"a NUL gone: the joined piece holds a control byte",
         std::string("\xD6\xD0\xB9\xFA\x01\xC8\xCB\xC3\xF1\0", 10),
         {}},
        {"one character, an odd byte, a repeat, no closing NUL",
         std::string("\xD6\xD0\0\xD6\xD0\xB9\0\xC8\xCB\xC3\xF1\0\xC8\xCB\xC3\xF1", 16),
         {"\xC8\xCB\xC3\xF1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.phrases,
                  ReadablePhrases(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()))
            << c.what;
    }
}

TEST_F(UserFolder, OnlyMissingFilesAreCopiedAndAPartialPhraseSetIsNotCompleted) {
    TempFolder shipped;
    TempFolder mine;
    for (const std::string& name : RewrittenFileNames()) {
        shipped.Write(name, "shipped " + name);
    }
    mine.Write(kPhraseTextFileName, "mine");
    mine.Write(kAutoOrderFileName, "mine");
    EXPECT_EQ(3, CopyMissingUserFiles(shipped.Folder(), mine.Folder()));
    EXPECT_EQ("mine", mine.Read(mine.File(kPhraseTextFileName)));
    EXPECT_EQ("mine", mine.Read(mine.File(kAutoOrderFileName)));
    EXPECT_FALSE(std::filesystem::exists(mine.File(kPinyinIndexFileName)));
    EXPECT_EQ("shipped " + std::string(kDepend1FileName), mine.Read(mine.File(kDepend1FileName)));
    // One folder for both: nothing to copy or set aside.
    EXPECT_EQ(0, CopyMissingUserFiles(shipped.Folder(), shipped.Folder()));
    EXPECT_FALSE(
        ReplaceWithShippedCopies(shipped.Folder(), shipped.Folder(), PhraseSetFileNames()));
}

// Another program removes or damages a file of the user's phrase set while the engine runs.
// The engine holds the whole set: the next save writes what the folder lacks, so nothing
// learned is lost and the next start finds nothing to set aside.
TEST_F(UserFolder, ASetFileRemovedOrDamagedWhileRunningIsWrittenAgainByTheNextSave) {
    struct Case {
        const char* file;
        const char* bytes;  // null: the file is removed
        const char* learned;
        const char* key;
    };
    const Case cases[] = {{kPhraseTextFileName, nullptr, "国人", "guoren"},
                          {kPhraseTextFileName, "\x01\x02", "小人", "xiaoren"},
                          {kInitialsIndexFileName, nullptr, "时事", "shishi"}};
    for (size_t c = 0; c < std::size(cases); ++c) {
        const Case& removed = cases[c];
        SCOPED_TRACE(std::string(removed.file) +
                     (removed.bytes == nullptr ? " removed" : " damaged"));
        ASSERT_EQ(1, Learn(removed.learned));
        ASSERT_EQ(1, engine.SaveDictionaries(kSaveLockWaitMs));
        if (removed.bytes == nullptr) {
            ASSERT_TRUE(std::filesystem::remove(user.File(removed.file)));
        } else {
            user.Write(removed.file, removed.bytes);
        }
        // A raised frequency changes the indexes alone.
        ASSERT_EQ(1, engine.PromotePhrase(PhraseCandidate("事件", "shijian"), 0));
        engine.SaveDictionaries(kSaveLockWaitMs);
        host.calls.clear();
        Reopen();
        EXPECT_EQ(0, host.CountCalls("TellUser(")) << testing::PrintToString(host.calls);
        for (size_t i = 0; i <= c; ++i) {
            EXPECT_EQ(Phrases{cases[i].learned}, PhrasesUnder(cases[i].key)) << cases[i].learned;
        }
        EXPECT_EQ((Phrases{"事件", "时间"}), PhrasesUnder("shijian"));
    }
}

}  // namespace
