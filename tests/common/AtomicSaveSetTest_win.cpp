// Files that must change together, replaced while another holder keeps one of them open
// without letting it be replaced (as a backup or scanning tool does): none changes until all
// can, and nothing of the attempt stays behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AtomicSave.h"
#include "FileBytes.h"
#include "PathFiles_win.h"
#include "TempFolder.h"

namespace {

int g_pauses = 0;
void CountPause(int) {
    ++g_pauses;
}

class AtomicSaveSet : public testing::Test {
  protected:
    void SetUp() override {
        g_pauses = 0;
        SetReplacePause(CountPause);
        for (const char* name : {"a", "b"}) {
            m_dir.Write(name, std::string("old ") + name);
        }
        for (const char* name : {"a", "b", "c"}) {
            m_files.push_back({m_dir.Write(std::string(name) + ".new", std::string("new ") + name),
                               m_dir.File(name)});
        }
    }
    void TearDown() override { SetReplacePause(nullptr); }

    // Every file's contents, "-" for a missing one, then the names of the folder.
    std::string State() const {
        std::string state;
        for (const FileReplacement& file : m_files) {
            state += (std::filesystem::exists(file.path) ? TempFolder::Read(file.path) : "-") + ",";
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Folder())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            state += " " + name;
        }
        return state;
    }

    TempFolder m_dir;
    std::vector<FileReplacement> m_files;
};

TEST_F(AtomicSaveSet, NoneIsReplacedWhileOneIsHeldAndAllOnceItIsNot) {
    const std::string before = State();
    HANDLE held = CreateFileW(WidePath(m_dir.File("b")).c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_FALSE(ReplaceAllWithTemporaries(m_files));
    EXPECT_GT(g_pauses, 1);  // it waited for the holder, within the bound
    EXPECT_EQ(before, State());
    CloseHandle(held);

    EXPECT_TRUE(ReplaceAllWithTemporaries(m_files));
    EXPECT_EQ("new a,new b,new c, a b c", State());
}

}  // namespace
