// Crash-safe saving: the set-aside path taken when the one-step replace is refused, putting
// a set-aside file back, and the removal of temporary files of ended processes.
#include "AtomicSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FileBytes.h"
#include "FileReplace.h"
#include "TempFolder.h"

namespace {

// No process runs under this id (above every system's largest id).
constexpr unsigned long kEndedProcess = 2000000000UL;

const uint8_t* TextBytes(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

}  // namespace

TEST(AtomicSave, RefusedOneStepReplaceGoesThroughASetAsideCopy) {
    TempFolder folder;
    const std::string path = folder.Write("data.bin", "old");
    SetOneStepReplaceRefused(true);
    const bool saved = SaveFileAtomically(path, TextBytes("new"), 3);
    SetOneStepReplaceRefused(false);
    ASSERT_TRUE(saved);
    EXPECT_EQ("new", TempFolder::Read(path));
    EXPECT_FALSE(Exists(SetAsidePathFor(path)));
    EXPECT_FALSE(Exists(TemporaryPathFor(path)));
}

TEST(AtomicSave, SetAsideCopyIsPutBackOnlyWhenTheFileIsMissing) {
    struct Case {
        bool fileThere;
        bool asideThere;
        const char* expected;  // the file's contents afterwards; null: missing
    };
    const Case cases[] = {
        {false, true, "aside"},
        {true, true, "file"},
        {true, false, "file"},
        {false, false, nullptr},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.File("data.bin");
        if (c.fileThere) {
            folder.Write("data.bin", "file");
        }
        if (c.asideThere) {
            folder.Write("data.bin.old", "aside");
        }
        EXPECT_EQ(c.expected != nullptr, RestoreSetAside(path));
        if (c.expected != nullptr) {
            EXPECT_EQ(c.expected, TempFolder::Read(path));
        }
        EXPECT_FALSE(Exists(SetAsidePathFor(path)));
    }
}

TEST(AtomicSave, OnlyTemporaryFilesOfEndedProcessesAreRemoved) {
    TempFolder folder;
    const std::string ended = std::to_string(kEndedProcess);
    const std::string self = std::to_string(CurrentProcessId());
    // Eleven digits are no process id this system gives: not a temporary name of ours.
    const char* kept[] = {"keep.tmp", "data.bin", "FDS1.TMP", "a.x.tmp", "b_.tmp",
                          "x.12345678901.tmp"};
    for (const char* name : kept) {
        folder.Write(name, "x");
    }
    folder.Write("data.bin." + self + ".tmp", "x");
    folder.Write("data.bin." + ended + ".tmp", "x");
    folder.Write("cizudirty0_" + ended + ".tmp", "x");
    // Ten digits beyond any 32-bit process id: the number is read without overflowing, and
    // names no running process.
    folder.Write("x.9999999999.tmp", "x");
    EXPECT_EQ(3, RemoveStaleTemporaries(folder.Folder()));
    for (const char* name : kept) {
        EXPECT_TRUE(Exists(folder.File(name))) << name;
    }
    EXPECT_TRUE(Exists(folder.File("data.bin." + self + ".tmp")));
}
