// Restoring backups on the real engine: what each base holds is what the engine serves, at
// once and after a restart, and no start refuses the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PhraseSaveSet.h"
#include "WordBaseEngineFixture.h"

namespace {

using WordBaseOnEngine = WordBaseEngineFixture;

// What was taught before a backup comes back with it, what was taught after it goes, what is
// taught into the restored base stays - at once and after a restart, in either input mode -
// and no start refuses the files.
TEST_F(WordBaseOnEngine, RestoredBaseIsServedWholeAndLearningGoesOnInIt) {
    for (const bool western : {false, true}) {
        SCOPED_TRACE(western ? "restored in Western mode" : "restored in Chinese mode");
        Teach(kBeforeBackup);
        const std::string backup = BackUp();
        Teach(kAfterBackup);

        settings[ImeIndex::WesternMode] = western ? 1 : 0;
        Restore(backup);
        EXPECT_FALSE(engine.m_phraseData.IsEmpty());
        if (western) {
            settings[ImeIndex::WesternMode] = 0;
            engine.OnInputModeSwitched(1, 0);
        }
        ExpectOffered({{&kBeforeBackup, true}, {&kAfterBackup, false}});
        Teach(kAfterRestore);
        Restart();
        ExpectOffered({{&kBeforeBackup, true}, {&kAfterBackup, false}, {&kAfterRestore, true}});

        // The factory backup holds the shipped word base: nothing taught, no word links.
        Restore(kFactoryBackupName);
        ExpectOffered({{&kBeforeBackup, false}, {&kAfterBackup, false}, {&kAfterRestore, false}});
        EXPECT_EQ(0, engine.m_dependByChar.GetCount());
        EXPECT_EQ(0, engine.m_dependByPhrase.GetCount());
        Restart();
        ExpectOffered({{&kBeforeBackup, false}});
        EXPECT_EQ(0, engine.m_dependByChar.GetCount());
        EXPECT_TRUE(DamagedFiles().empty());
        EXPECT_FALSE(std::filesystem::exists(m_user + kPhraseSaveSetFileName));
    }
}

// The word links name phrases by their offsets in the texts: they come back with the base
// they were learned in.
TEST_F(WordBaseOnEngine, WordLinksComeBackWithTheirBase) {
    Teach(kBeforeBackup);
    const int charLinks = engine.m_dependByChar.GetCount();
    const int phraseLinks = engine.m_dependByPhrase.GetCount();
    ASSERT_GT(charLinks + phraseLinks, 0);
    const std::string backup = BackUp();
    Restore(kFactoryBackupName);
    ASSERT_EQ(0, engine.m_dependByChar.GetCount() + engine.m_dependByPhrase.GetCount());
    Restore(backup);
    EXPECT_EQ(charLinks, engine.m_dependByChar.GetCount());
    EXPECT_EQ(phraseLinks, engine.m_dependByPhrase.GetCount());
    Restart();
    EXPECT_EQ(charLinks, engine.m_dependByChar.GetCount());
    EXPECT_EQ(phraseLinks, engine.m_dependByPhrase.GetCount());
}

// A backup the engine would refuse is not put in place: the word base stays as it was.
TEST_F(WordBaseOnEngine, DamagedBackupIsNotSetAsCurrent) {
    Teach(kBeforeBackup);
    const std::string backup = BackUp();
    // The first-letter index names a phrase past the end of the texts.
    const std::string initials = BackupFilesIn(BackupFolderPath(m_user, backup)).paths[2];
    std::ofstream(initials, std::ios::binary | std::ios::trunc) << "bj\xFF\xFF\xFF\x05";
    Teach(kAfterBackup);
    m_now += 600;
    EXPECT_EQ(RestoreResult::BackupDamaged, SetCurrentWordBase(Context(), backup).result);
    ExpectOffered({{&kBeforeBackup, true}, {&kAfterBackup, true}});
    Restart();
    ExpectOffered({{&kBeforeBackup, true}, {&kAfterBackup, true}});
}

}  // namespace
