// The engine over two folders: the shipped dictionary stays as installed, the user's copy is
// made at first start and learned into, and a refused copy is kept aside for the user while
// the shipped one takes its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "CharOrderList.h"
#include "DependMapFile.h"
#include "LearningFixture.h"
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
    EXPECT_FALSE(ReplaceWithShippedCopies(shipped.Folder(), shipped.Folder(), PhraseSetFileNames()));
}

}  // namespace
