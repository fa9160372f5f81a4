// Saving the phrase dictionary: round trips through the files, what is written when, and
// that a failed save loses nothing.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "DictSavePaths.h"
#include "LearningFixture.h"
#include "PhraseSaveSet.h"

namespace {

constexpr int kShortWaitMs = 20;

// Holds the save lock of a folder on another thread, as another server would.
class LockHolder {
  public:
    explicit LockHolder(const std::string& folder) {
        std::string name;
        EXPECT_TRUE(MakeSaveLockName(folder, name));
        m_thread = std::thread([this, name, folder] {
            std::unique_ptr<SaveLock> lock = SaveLock::Open(name, folder);
            const bool held = lock != nullptr && lock->Wait(1000) == SaveLockWait::Acquired;
            std::unique_lock<std::mutex> guard(m_mutex);
            m_held = held;
            m_ready = true;
            m_changed.notify_all();
            m_changed.wait(guard, [this] { return m_released; });
            if (held) {
                lock->Release();
            }
        });
        std::unique_lock<std::mutex> guard(m_mutex);
        m_changed.wait(guard, [this] { return m_ready; });
        EXPECT_TRUE(m_held);
    }
    ~LockHolder() { Release(); }

    void Release() {
        if (!m_thread.joinable()) {
            return;
        }
        {
            const std::lock_guard<std::mutex> guard(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

  private:
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ready = false;
    bool m_held = false;
    bool m_released = false;
};

class DictSaving : public LearningFixture {
  protected:
    std::string Staging(int number) const {
        return folder.File("cizudirty" + std::to_string(number) + "_4242.tmp");
    }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }
    // The text of the host's last TellUser call ("" when there was none).
    std::string LastTold() const {
        for (auto call = host.calls.rbegin(); call != host.calls.rend(); ++call) {
            if (call->starts_with("TellUser(")) {
                return *call;
            }
        }
        return "";
    }
};

TEST_F(DictSaving, LearnedPhrasesSurviveSaveAndReload) {
    ASSERT_EQ(1, Learn("国人"));
    ASSERT_EQ(1, Learn("中国人民"));
    ASSERT_EQ(1, engine.PromotePhrase(PhraseCandidate("事件", "shijian"), 0));
    EXPECT_EQ(1, engine.SaveDictionaries(kShortWaitMs));
    EXPECT_EQ(0, engine.m_phraseDirty);
    EXPECT_EQ(0, engine.m_pyIndexDirty);
    EXPECT_EQ(0, engine.m_dictChangeTime);
    for (int number : {0, 1, 3}) {
        EXPECT_FALSE(Exists(Staging(number))) << number;
    }

    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("gr", true));
    EXPECT_EQ(Phrases{"中国人民"}, PhrasesUnder("zgrm"));
    EXPECT_EQ((Phrases{"事件", "时间"}), PhrasesUnder("shijian"));
    EXPECT_EQ(-1, Learn("国人"));
}

TEST_F(DictSaving, NothingChangedTouchesNothing) {
    host.calls.clear();
    EXPECT_EQ(0, engine.SaveDictionaries(kShortWaitMs));
    EXPECT_TRUE(host.calls.empty());
    for (int number : {0, 1, 3}) {
        EXPECT_FALSE(Exists(Staging(number))) << number;
    }
}

TEST_F(DictSaving, PromotionAloneRewritesOnlyTheIndexes) {
    const std::string text = folder.Read(folder.File("CiZuFlat.igb"));
    const auto textTime = std::filesystem::last_write_time(folder.File("CiZuFlat.igb"));
    ASSERT_EQ(1, engine.PromotePhrase(PhraseCandidate("事件", "shijian"), 0));
    host.calls.clear();
    EXPECT_EQ(1, engine.SaveDictionaries(kShortWaitMs));
    EXPECT_EQ(0, host.CountCalls("MakeFileWritable(" + Staging(0)));
    EXPECT_EQ(1, host.CountCalls("MakeFileWritable(" + Staging(1)));
    EXPECT_EQ(1, host.CountCalls("MakeFileWritable(" + Staging(3)));
    EXPECT_EQ(text, folder.Read(folder.File("CiZuFlat.igb")));
    EXPECT_EQ(textTime, std::filesystem::last_write_time(folder.File("CiZuFlat.igb")));
    Reopen();
    EXPECT_EQ((Phrases{"事件", "时间"}), PhrasesUnder("shijian"));
}

TEST_F(DictSaving, MissingFolderKeepsEverythingForTheNextSave) {
    ASSERT_EQ(1, Learn("国人"));
    std::filesystem::remove_all(folder.Folder());
    EXPECT_EQ(0, engine.SaveDictionaries(kShortWaitMs));
    EXPECT_EQ(1,
              host.CountCalls("ChnMessageBox(Error131: Cannot open file[" + Staging(0) + "]!,0)"));
    EXPECT_EQ(1, engine.m_phraseDirty);
    EXPECT_EQ(1, engine.m_pyIndexDirty);
    EXPECT_NE(0, engine.m_dictChangeTime);

    // The real files are gone too: the staged files take their places.
    std::filesystem::create_directories(folder.Folder());
    EXPECT_EQ(1, engine.SaveDictionaries(kShortWaitMs));
    EXPECT_FALSE(Exists(Staging(0)));
    WriteReadingsOf(kLearningSyllables);
    std::string error;
    ASSERT_TRUE(SaveCharOrder(folder.Folder(), CharOrderFrom(kLearningSyllables), error));
    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    EXPECT_EQ((Phrases{"时间", "事件"}), PhrasesUnder("shijian"));
}

TEST_F(DictSaving, BusyLockLeavesTheFilesAndRetries) {
    const std::string index = folder.Read(folder.File("pycizudic.idx"));
    ASSERT_EQ(1, Learn("国人"));
    {
        LockHolder other(folder.Folder());
        EXPECT_EQ(0, engine.SaveDictionaries(kShortWaitMs));
        EXPECT_EQ(1, engine.m_phraseDirty);
        EXPECT_EQ(1, engine.m_pyIndexDirty);
        EXPECT_NE(0, engine.m_dictChangeTime);
        // The lock is taken before anything is written (what another server saved is merged
        // under it first): a busy lock leaves the folder as it was.
        EXPECT_FALSE(Exists(Staging(1)));
        EXPECT_EQ(index, folder.Read(folder.File("pycizudic.idx")));
    }
    EXPECT_EQ(1, engine.SaveDictionaries(kShortWaitMs));
    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
}

TEST_F(DictSaving, DamagedFileOnDiskNeverReplacesWhatWasLearned) {
    ASSERT_EQ(1, Learn("国人"));
    // A folder in the way of the staged file makes every save fail before the lock.
    std::filesystem::create_directory(Staging(0));
    folder.Write("pycizudic.idx", "damaged");
    // The reload cannot save first, so it keeps the index in memory.
    engine.ReloadCharData(0);
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    engine.Close();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    Open();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    EXPECT_EQ("damaged", folder.Read(folder.File("pycizudic.idx")));

    std::filesystem::remove(Staging(0));
    EXPECT_EQ(1, engine.SaveDictionaries(kShortWaitMs));
    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
}

// Two servers learning into one folder (one account logged on twice): each save first learns
// what the other saved since it loaded, so no phrase is lost whichever saves first, and a
// phrase both learned is kept once.
TEST_F(DictSaving, TwoEnginesLearningIntoOneFolderLoseNothing) {
    FakeEngineHost otherHost;
    otherHost.dataFolder = folder.Folder();
    otherHost.processId = 4343;
    ImeSettings otherSettings;
    otherSettings[ImeIndex::NumberOfCandidatesShown] = 10;
    CChnChars other(otherHost, otherSettings);
    other.Init();
    other.LoadDictionaries();
    const auto otherLearns = [&other](const char* utf8) {
        const std::string gbk = Gbk(utf8);
        return other.AddPhrase(gbk.c_str(), static_cast<int>(gbk.size()), -1);
    };

    ASSERT_EQ(1, Learn("国人"));
    ASSERT_EQ(1, Learn("小国"));
    ASSERT_EQ(1, otherLearns("小人"));
    ASSERT_EQ(1, otherLearns("小国"));
    EXPECT_EQ(1, engine.SaveDictionaries(kShortWaitMs));
    EXPECT_EQ(1, other.SaveDictionaries(kShortWaitMs));
    ASSERT_EQ(1, Learn("时事"));
    engine.Close();
    ASSERT_EQ(1, otherLearns("民间"));
    other.Close();

    Open();
    for (const auto& [phrase, key] : std::vector<std::pair<std::string, std::string>>{
             {"国人", "guoren"}, {"小人", "xiaoren"}, {"时事", "shishi"}, {"民间", "minjian"}}) {
        EXPECT_EQ(Phrases{phrase}, PhrasesUnder(key)) << phrase;
    }
    EXPECT_EQ(Phrases{"小国"}, PhrasesUnder("xiaoguo"));
    const std::string text(reinterpret_cast<const char*>(engine.m_phraseData.Data()),
                           engine.m_phraseData.Size());
    const std::string xiaoguo = Gbk("小国") + '\0';
    EXPECT_EQ(text.find(xiaoguo), text.rfind(xiaoguo));
}

// Each server saves its own copy whole: the promotions, learned character order and word
// links of the one that saved first must be taken in by the other's save, and a phrase link
// follows its phrase to that phrase's offset in the merged texts.
TEST_F(DictSaving, TwoEnginesKeepEachOthersPromotionsOrderAndLinks) {
    OtherEngine other(folder.Folder());
    // Frequencies: one promotes in the pinyin index, the other in the first-letter index.
    ASSERT_EQ(1, engine.PromotePhrase(PhraseCandidate("事件", "shijian"), 0));
    ASSERT_EQ(1, other->PromotePhrase(other.PhraseCandidate("事件", "sj"), 1));
    // Character order: each raises a character of another syllable.
    ASSERT_EQ(1, engine.PromoteChar(CharCandidate("事", "shi")));
    ASSERT_EQ(1, other->PromoteChar(CharCandidate("件", "jian")));
    // Links: only the other learns 小国人 after 小国, so only it links 人 to 小国, which
    // lies at another offset here.
    ASSERT_EQ(1, Learn("小国人"));
    ASSERT_EQ(1, other.Learn("小国"));
    ASSERT_EQ(1, other.Learn("小国人"));

    EXPECT_EQ(1, other->SaveDictionaries(kShortWaitMs));
    EXPECT_EQ(1, engine.SaveDictionaries(kShortWaitMs));
    other->Close();
    engine.Close();

    Open();
    EXPECT_EQ((Phrases{"事件", "时间"}), PhrasesUnder("shijian"));
    EXPECT_EQ((Phrases{"事件", "时间"}), PhrasesUnder("sj", true));
    EXPECT_EQ("事", CharsOf(engine, "shi").front());
    EXPECT_EQ("件", CharsOf(engine, "jian").front());
    const std::string ren = Gbk("人");
    const uint32_t renValue = static_cast<uint8_t>(ren[0]) | static_cast<uint8_t>(ren[1]) << 8;
    const ADWordArray* followers = engine.m_dependByPhrase.Find(
        kDependPhraseBit | PhraseOffsetOf(PhraseCandidate("小国", "")));
    ASSERT_NE(nullptr, followers);
    ASSERT_EQ(1, followers->GetSize());
    EXPECT_EQ(renValue, (*followers)[0]);
}

// Once both learned, the two copies hold the same phrases in another order: a save that
// wrote its indexes alone over the other's texts would point them at the wrong phrases.
TEST_F(DictSaving, IndexesAreNeverSavedOverTextsOfAnotherOrder) {
    OtherEngine other(folder.Folder());
    ASSERT_EQ(1, Learn("国人"));
    ASSERT_EQ(1, other.Learn("小人"));
    EXPECT_EQ(1, engine.SaveDictionaries(kShortWaitMs));  // 国人
    EXPECT_EQ(1, other->SaveDictionaries(kShortWaitMs));  // 小人, 国人
    ASSERT_EQ(1, engine.PromotePhrase(PhraseCandidate("事件", "shijian"), 0));
    EXPECT_EQ(1, engine.SaveDictionaries(kShortWaitMs));  // 国人, 小人
    ASSERT_EQ(1, other->PromotePhrase(other.PhraseCandidate("事件", "sj"), 1));
    EXPECT_EQ(1, other->SaveDictionaries(kShortWaitMs));  // learns nothing new
    other->Close();
    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    EXPECT_EQ(Phrases{"小人"}, PhrasesUnder("xiaoren"));
    EXPECT_EQ((Phrases{"事件", "时间"}), PhrasesUnder("shijian"));
}

// A refused save is told once in a run (the phrases wait in memory); at the end of the run
// the user learns where the unsaved phrases are kept, or that they could not be kept.
TEST_F(DictSaving, TheUserIsToldWhatBecameOfPhrasesThatCouldNotBeSaved) {
    ASSERT_EQ(1, Learn("国人"));
    std::filesystem::create_directory(Staging(0));  // every save fails before the lock
    EXPECT_EQ(0, engine.SaveDictionaries(kShortWaitMs));
    EXPECT_EQ(0, engine.SaveDictionaries(kShortWaitMs));
    ASSERT_EQ(1, host.CountCalls("TellUser("));
    EXPECT_EQ(1, host.CountCalls("TellUser(Your learned phrases could not be saved just now."));

    engine.Close();
    ASSERT_EQ(2, host.CountCalls("TellUser("));
    EXPECT_NE(std::string::npos, LastTold().find(engine.KeptLearningPath()));

    // The next run merges the kept phrase; when its end can keep nothing either (the folder
    // is gone), the user is told how many phrases are lost.
    Open();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    std::filesystem::remove_all(folder.Folder());
    host.calls.clear();
    engine.Close();
    ASSERT_EQ(1, host.CountCalls("TellUser("));
    EXPECT_NE(std::string::npos, LastTold().find("1 phrases learned since the last save"))
        << LastTold();
}

TEST_F(DictSaving, FlushFilesQueuedPhrasesIntoAnIndexReadFromDisk) {
    EXPECT_EQ(0, engine.FlushNewPhrases());
    const std::string oldIndex = folder.Read(folder.File("pycizudic.idx"));
    ASSERT_EQ(1, Learn("国人"));
    ASSERT_EQ(1, engine.SaveDictionaries(kShortWaitMs));
    // The index on disk goes back to one without the phrase (a restored backup).
    folder.Write("pycizudic.idx", oldIndex);
    engine.m_pyBuckets.reset();
    engine.m_pyIndex.Free();
    EXPECT_EQ(1, engine.FlushNewPhrases());
    EXPECT_EQ(0, engine.m_newPhrases.GetSize());
    EXPECT_TRUE(engine.m_pyIndex.IsEmpty());  // loaded for the flush only
    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
}

TEST_F(DictSaving, CloseLearnsThePendingPhraseWithoutRepeatingEntries) {
    ASSERT_EQ(1, Learn("国人"));
    engine.m_learnedPhrase = Gbk("人中").c_str();
    engine.Close();
    Open();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    EXPECT_EQ(Phrases{"人中"}, PhrasesUnder("renzhong"));
}

struct NameCase {
    const char* folder;
    bool ok;
    const char* staging;
    const char* lock;
};

TEST(DictSavePaths, BuildsCheckedBoundedNames) {
    const std::string longFolder = "C:\\" + std::string(250, 'x') + "\\";
    const NameCase cases[] = {
        {"C:\\IME\\", true, "C:\\IME\\cizudirty1_4242.tmp", "ZLTDicSaveLock_C__IME_"},
        {"/tmp/a/", true, "/tmp/a/cizudirty1_4242.tmp", "ZLTDicSaveLock__tmp_a_"},
        {"", false, "", ""},
        {"C:\\IME", false, "", ""},
        {"C:\\I\nME\\", false, "", ""},
        {longFolder.c_str(), false, "", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string staging;
        std::string lock;
        EXPECT_EQ(c.ok, MakeStagingPath(c.folder, 1, 4242, staging));
        EXPECT_EQ(c.ok, MakeSaveLockName(c.folder, lock));
        EXPECT_EQ(c.staging, staging);
        EXPECT_EQ(c.lock, lock);
    }
}

// A save recorded but cut off after its first replace is finished by the next start, so the
// texts and both indexes agree again.
TEST_F(DictSaving, InterruptedRecordedSaveIsFinishedAtTheNextStart) {
    ASSERT_EQ(1, Learn("国人"));
    const std::string oldIndex = folder.Read(folder.File(kPinyinIndexFileName));
    ASSERT_EQ(1, engine.SaveDictionaries(kShortWaitMs));
    const std::string newIndex = folder.Read(folder.File(kPinyinIndexFileName));
    // Put the state back to "texts replaced, index still waiting under its temporary name".
    folder.Write("cizudirty1_77.tmp", newIndex);
    folder.Write(kPinyinIndexFileName, oldIndex);
    folder.Write(kPhraseSaveSetFileName,
                 "cizudirty1_77.tmp " + std::string(kPinyinIndexFileName) + " " +
                     std::to_string(newIndex.size()) + "\n");
    engine.m_phraseDirty = engine.m_pyIndexDirty = 0;
    engine.m_dictChangeTime = 0;
    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    EXPECT_FALSE(Exists(folder.File(kPhraseSaveSetFileName)));
    EXPECT_FALSE(Exists(folder.File("cizudirty1_77.tmp")));
}

// A record that names anything but the phrase files is dropped without touching a file.
TEST_F(DictSaving, RecordNamingOtherFilesIsRefused) {
    const std::string index = folder.Read(folder.File(kPinyinIndexFileName));
    for (const char* record : {"evil.tmp ../outside 5\n", "x.tmp ZeltaIME.ini 3\n", "garbage"}) {
        folder.Write("evil.tmp", "12345");
        folder.Write(kPhraseSaveSetFileName, record);
        Reopen();
        EXPECT_FALSE(Exists(folder.File(kPhraseSaveSetFileName))) << record;
        EXPECT_EQ(index, folder.Read(folder.File(kPinyinIndexFileName))) << record;
        EXPECT_TRUE(Exists(folder.File("evil.tmp"))) << record;
    }
}

// A run whose save found the lock busy keeps its phrases in a side file; the next start
// learns them, saves and removes the file.
TEST_F(DictSaving, LearningKeptAsideByABusySaveIsMergedAtTheNextStart) {
    ASSERT_EQ(1, Learn("国人"));
    {
        LockHolder other(folder.Folder());
        EXPECT_EQ(0, engine.SaveDictionaries(kShortWaitMs));
        engine.KeepUnsavedLearning();
    }
    const std::string keptPath = engine.KeptLearningPath();
    ASSERT_TRUE(Exists(keptPath));
    // The run ends without another save, as when the process is stopped at exit.
    engine.m_phraseDirty = engine.m_pyIndexDirty = 0;
    engine.m_dictChangeTime = 0;
    engine.m_unsavedPhrases.clear();
    engine.m_newPhrases.RemoveAll();
    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
    EXPECT_FALSE(Exists(keptPath));
    Reopen();
    EXPECT_EQ(Phrases{"国人"}, PhrasesUnder("guoren"));
}

// A damaged or mismatched file of the phrase set is refused with its name in the trace, and
// nothing is learned into what is left, so the damage is never saved back.
TEST_F(DictSaving, DamagedPhraseFilesAreRefusedAndNeverLearnedInto) {
    const std::string text = folder.Read(folder.File(kPhraseTextFileName));
    const std::string index = folder.Read(folder.File(kPinyinIndexFileName));
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
        const char* refused;  // the file the trace names
    };
    const Case cases[] = {
        {"texts cut inside a phrase", kPhraseTextFileName, text.substr(0, text.size() - 3),
         kPhraseTextFileName},
        {"empty pinyin index", kPinyinIndexFileName, "", kPinyinIndexFileName},
        {"texts cut before indexed phrases", kPhraseTextFileName,
         text.substr(0, text.find('\0') + 1) + std::string(kMinPhraseTextSize, '\0'),
         kPinyinIndexFileName},
    };
    for (const Case& c : cases) {
        folder.Write(kPhraseTextFileName, text);
        folder.Write(kPinyinIndexFileName, index);
        folder.Write(c.file, c.bytes);
        host.calls.clear();
        Reopen();
        EXPECT_EQ(1, host.CountCalls(std::string("Trace(") + folder.File(c.refused))) << c.what;
        EXPECT_EQ(0, Learn("国人")) << c.what;
        engine.Close();
        EXPECT_EQ(c.bytes, folder.Read(folder.File(c.file))) << c.what;
        Open();
    }
}

}  // namespace
