#include "FileBytes.h"

#include "AtomicSave.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::vector<uint8_t> ByteVector(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

TEST(FileBytes, WriteReplacesAnExistingFileAndLeavesNoTemporaries) {
    TempFolder folder;
    const std::string path = folder.Write("data.bin", "old contents");
    ASSERT_TRUE(WriteFileBytes(path, ByteVector("new")));
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFileBytes(path, 1024, read));
    EXPECT_EQ(ByteVector("new"), read);
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path)));
    EXPECT_FALSE(std::filesystem::exists(path + ".old"));
}

TEST(FileBytes, FailedWriteKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder.Write("data.bin", "precious");
    // A folder in the temporary file's place makes the write fail before anything is replaced.
    std::filesystem::create_directory(TemporaryPathFor(path));
    EXPECT_FALSE(WriteFileBytes(path, ByteVector("lost?")));
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFileBytes(path, 1024, read));
    EXPECT_EQ(ByteVector("precious"), read);
}

TEST(FileBytes, ReadStopsAtTheLimitAndFailsOnAMissingFile) {
    TempFolder folder;
    const std::string path = folder.Write("data.bin", "0123456789");
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFileBytes(path, 4, read));
    EXPECT_EQ(ByteVector("0123"), read);
    EXPECT_FALSE(ReadFileBytes(folder.File("missing.bin"), 4, read));
    EXPECT_TRUE(read.empty());
}
