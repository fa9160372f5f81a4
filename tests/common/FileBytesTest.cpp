#include "FileBytes.h"

#include "AtomicSave.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

TEST(FileBytes, WriteReplacesAnExistingFileAndLeavesNoTemporaries) {
    TempFolder folder;
    const std::string path = folder.Write("data.bin", "old contents");
    ASSERT_TRUE(WriteFileBytes(path, Bytes("new")));
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFileBytes(path, 1024, read));
    EXPECT_EQ(Bytes("new"), read);
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path)));
    EXPECT_FALSE(std::filesystem::exists(path + ".old"));
}

TEST(FileBytes, FailedWriteKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder.Write("data.bin", "precious");
    // A folder in the temporary file's place makes the write fail before anything is replaced.
    std::filesystem::create_directory(TemporaryPathFor(path));
    EXPECT_FALSE(WriteFileBytes(path, Bytes("lost?")));
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFileBytes(path, 1024, read));
    EXPECT_EQ(Bytes("precious"), read);
}

TEST(FileBytes, ReadStopsAtTheLimitAndFailsOnAMissingFile) {
    TempFolder folder;
    const std::string path = folder.Write("data.bin", "0123456789");
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFileBytes(path, 4, read));
    EXPECT_EQ(Bytes("0123"), read);
    EXPECT_FALSE(ReadFileBytes(folder.File("missing.bin"), 4, read));
    EXPECT_TRUE(read.empty());
}
