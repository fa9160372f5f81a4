// A backup set as the current word base while another program (a backup or scanning tool)
// holds one of the base's files open without letting it be replaced, on the real engine: the
// engine goes on serving one whole base, what is taught afterwards is kept, and the folder
// holds one whole base with nothing of the restore left behind once the program lets go.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AtomicSave.h"
#include "PathFiles_win.h"
#include "PhraseSaveSet.h"
#include "WordBaseEngineFixture.h"

namespace {

// The pauses of a refused replace pass at once: the holder lets go only when told.
void NoPause(int) {}

class WordBaseHeldElsewhere : public WordBaseEngineFixture {
  protected:
    void SetUp() override {
        WordBaseEngineFixture::SetUp();
        SetReplacePause(NoPause);
    }
    void TearDown() override {
        LetGo();
        SetReplacePause(nullptr);
    }

    // Opens the file as such a tool does: others may read it, nobody may replace it.
    void Hold(const std::string& path) {
        m_held = CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, m_held) << path;
    }
    void LetGo() {
        if (m_held != INVALID_HANDLE_VALUE) {
            CloseHandle(m_held);
            m_held = INVALID_HANDLE_VALUE;
        }
    }

    // Files of the user's folder that only an unfinished save or restore, or a start that
    // refused a file, leaves. (The folder is listed by its wide path: its narrow one is in the
    // system's code page.)
    std::vector<std::string> LeftOvers() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(WidePath(m_user))) {
            const std::string name = entry.path().filename().string();
            const std::string extension = entry.path().extension().string();
            if (extension == ".restore" || extension == ".tmp" || extension == ".old" ||
                name == kPhraseSaveSetFileName ||
                name.find(kDamagedCopySuffix) != std::string::npos) {
                names.push_back(name);
            }
        }
        return names;
    }

    // The bytes of the current word base's files and word links.
    std::vector<std::string> FilesOfTheBase() {
        const WordBaseFiles current = Context().current;
        std::vector<std::string> files;
        for (const std::string& path : current.paths) {
            files.push_back(TempFolder::Read(path));
        }
        for (const std::string& path : current.linkPaths) {
            files.push_back(TempFolder::Read(path));
        }
        return files;
    }

    void RefusedRestoreLeavesOneWholeBaseAndLosesNoLearning();

    HANDLE m_held = INVALID_HANDLE_VALUE;
};

// The same in a user folder whose path holds Chinese, as a user profile's may: reached through
// its exact narrow form under a Chinese system, through its short form under any other.
class WordBaseHeldElsewhereInChineseFolder : public WordBaseHeldElsewhere {
  protected:
    std::string MakeUserFolder() override {
        const std::wstring wide =
            WidePath(folder.Folder()) + L"\x7528\x6237\x8BCD\x5E93";  // 用户词库
        std::string narrow;
        if (!CreateDirectoryW(wide.c_str(), nullptr) || !UsableNarrowPath(wide, narrow)) {
            return std::string();
        }
        return narrow + "\\";
    }
};

void WordBaseHeldElsewhere::RefusedRestoreLeavesOneWholeBaseAndLosesNoLearning() {
    // Each file of the set in turn is the one held: the phrase texts, then an index.
    for (const int heldFile : {1, 0, 2}) {
        SCOPED_TRACE("held: " + Context().current.paths[heldFile]);
        Teach(kBeforeBackup);
        const std::string backup = BackUp();
        Teach(kAfterBackup);

        ASSERT_TRUE(Context().flushLearned());
        const std::vector<std::string> before = FilesOfTheBase();
        Hold(Context().current.paths[heldFile]);
        m_now += 600;
        const RestoreOutcome outcome = SetCurrentWordBase(Context(), backup);
        EXPECT_EQ(RestoreResult::ReplaceFailed, outcome.result);
        // No file of the base changed: none is of one base, another of the other.
        EXPECT_EQ(before, FilesOfTheBase());
        // The base served is the one that was current (the restore did not happen).
        ExpectOffered({{&kBeforeBackup, true}, {&kAfterBackup, true}});
        Teach(kAfterRestore);
        LetGo();
        Restart();
        ExpectOffered({{&kBeforeBackup, true}, {&kAfterBackup, true}, {&kAfterRestore, true}});
        EXPECT_EQ(std::vector<std::string>{}, LeftOvers());

        // With the program gone the same restore goes through.
        Restore(backup);
        ExpectOffered({{&kBeforeBackup, true}, {&kAfterBackup, false}, {&kAfterRestore, false}});
        Restore(kFactoryBackupName);
        ExpectOffered({{&kBeforeBackup, false}});
    }
}

TEST_F(WordBaseHeldElsewhere, RefusedRestoreLeavesOneWholeBase) {
    RefusedRestoreLeavesOneWholeBaseAndLosesNoLearning();
}

TEST_F(WordBaseHeldElsewhereInChineseFolder, RefusedRestoreLeavesOneWholeBase) {
    RefusedRestoreLeavesOneWholeBaseAndLosesNoLearning();
}

}  // namespace
