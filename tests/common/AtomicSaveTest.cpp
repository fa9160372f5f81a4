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

// A copy is streamed in chunks: sizes around the chunk's edges come over whole; a source
// missing or larger than the limit leaves the target as it was and no temporary file.
TEST(AtomicSave, CopyTakesTheWholeFileOrLeavesTheTargetAsItWas) {
    constexpr size_t kChunk = size_t{64} << 10;
    struct Case {
        size_t size;  // of the source; npos: no source
        size_t maxBytes;
        bool copied;
    };
    const Case cases[] = {
        {0, 10, true},
        {1, 10, true},
        {kChunk - 1, kChunk, true},
        {kChunk, kChunk, true},
        {kChunk + 1, 3 * kChunk, true},
        {3 * kChunk + 17, 3 * kChunk + 17, true},
        {3 * kChunk + 17, 3 * kChunk + 16, false},
        {kChunk + 1, kChunk, false},
        {std::string::npos, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.maxBytes);
        TempFolder folder;
        std::string bytes;
        for (size_t i = 0; c.size != std::string::npos && i < c.size; ++i) {
            bytes += static_cast<char>((i * 131 + i / 251) & 0xFF);
        }
        const std::string from =
            c.size == std::string::npos ? folder.File("none.bin") : folder.Write("from.bin", bytes);
        const std::string to = folder.Write("to.bin", "old");
        EXPECT_EQ(c.copied, CopyFileAtomically(from, to, c.maxBytes));
        EXPECT_EQ(c.copied ? bytes : "old", TempFolder::Read(to));
        EXPECT_FALSE(Exists(TemporaryPathFor(to)));
    }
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
