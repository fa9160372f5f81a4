/*
 * Checks WriteFileBytes and ReadFileBytes on files in a TempFolder. A write goes first to the file
 * at TemporaryPathFor(path) and then replaces the target, so a write that fails leaves the old
 * contents. A read returns at most the given number of bytes. A missing file makes it fail with an
 * empty result.
 */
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
    // After the replacement, neither the temporary file nor a path + ".old" copy may remain.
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
    // read still held "0123", so the empty result shows that a failed read clears its output.
    EXPECT_FALSE(ReadFileBytes(folder.File("missing.bin"), 4, read));
    EXPECT_TRUE(read.empty());
}

// Files around the 64 KB read step come back whole, or cut at the limit.
TEST(FileBytes, ReadsFilesOfEverySizeAroundTheReadStep) {
    struct SizeCase {
        size_t size;
        size_t limit;
    };
    constexpr size_t kStep = 64 * 1024;
    // Sizes sit on both sides of one 64 KB step, plus one file three steps and 7 bytes long. The
    // last two rows put the limit below the size, so the result is cut at kStep and at kStep - 1.
    const SizeCase cases[] = {
        {0, 1024},
        {1, 1024},
        {kStep - 1, 4 * kStep},
        {kStep, 4 * kStep},
        {kStep + 1, 4 * kStep},
        {3 * kStep + 7, 4 * kStep},
        {kStep + 1, kStep},
        {kStep, kStep - 1},
    };
    TempFolder folder;
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, limit " << c.limit);
        // A repeating alphabet makes any chunk that is read out of place, or twice, differ from
        // the expected text.
        std::string text(c.size, '\0');
        for (size_t i = 0; i < c.size; ++i) {
            text[i] = static_cast<char>('a' + i % 26);
        }
        const std::string path = folder.Write("data.bin", text);
        std::vector<uint8_t> read;
        ASSERT_TRUE(ReadFileBytes(path, c.limit, read));
        EXPECT_EQ(ByteVector(text.substr(0, std::min(c.size, c.limit))), read);
    }
}
