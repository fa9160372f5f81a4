// The scramble of the character data files: the buffer form against known bytes and its own
// inverse, and the file-to-file form with its refusals.
#include "DataScramble.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../common/TempFolder.h"

namespace {

// Descrambling a zero buffer returns the key bytes themselves. The loop then checks that output
// byte i equals byte i plus the key length, so the key repeats from the start after one full
// length.
TEST(DataScramble, ZerosGiveTheKeyRepeatedFromByte55On) {
    std::vector<uint8_t> bytes(kDataScrambleKeyLength + 5, 0);
    // The source and destination are the same buffer here, so this checks the in-place form. A
    // return of 1 means success.
    EXPECT_EQ(1, DescrambleBuffer(bytes.data(), bytes.data(), bytes.size()));
    EXPECT_EQ(0xD4, bytes[0]);  // the key's first GBK character, 泽
    EXPECT_EQ(0xF3, bytes[1]);
    EXPECT_EQ('T', bytes[54]);  // its last byte
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(bytes[i], bytes[kDataScrambleKeyLength + i]) << "byte " << i;
    }
}

// Applying the scramble twice restores the input, both from one buffer into another and in place.
TEST(DataScramble, TwiceGivesTheSameBytesBackAlsoIntoAnotherBuffer) {
    std::vector<uint8_t> original(200);
    for (size_t i = 0; i < original.size(); ++i) {
        // The product wraps modulo 256, giving 200 varied bytes. For example, i = 7 gives 270,
        // which is stored as 14.
        original[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    std::vector<uint8_t> scrambled(original.size());
    DescrambleBuffer(original.data(), scrambled.data(), original.size());
    // Without this check, a scramble that left these bytes unchanged would let the round trip
    // below pass trivially.
    EXPECT_NE(original, scrambled);
    DescrambleBuffer(scrambled.data(), scrambled.data(), scrambled.size());
    EXPECT_EQ(original, scrambled);
}

struct FileCase {
    const char* name;
    std::string contents;
};

// Each source file holds the plain contents already scrambled once, so DescrambleFileToFile must
// write back exactly the plain text. The cases are empty, shorter than the key, and longer than
// one key length.
TEST(DataScramble, FileToFileDescramblesWholeFiles) {
    const FileCase cases[] = {
        {"empty", ""},
        {"short", "abc"},
        {"past one key length", std::string(130, 'x') + "\n\r\0end"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::vector<uint8_t> bytes(c.contents.begin(), c.contents.end());
        DescrambleBuffer(bytes.data(), bytes.data(), bytes.size());
        // The destination is only a name inside the temporary folder and does not exist yet, which
        // this call needs in order to succeed.
        const std::string source = folder.Write("in.dat", std::string(bytes.begin(), bytes.end()));
        const std::string destination = folder.File("out.bin");
        EXPECT_EQ(1, DescrambleFileToFile(source, destination));
        EXPECT_EQ(c.contents, TempFolder::Read(destination));
    }
}

// A missing source returns 0 and creates no destination file. An existing destination returns 0
// and keeps its old contents.
TEST(DataScramble, FileToFileRefusesAMissingSourceAndAnExistingDestination) {
    TempFolder folder;
    EXPECT_EQ(0, DescrambleFileToFile(folder.File("none.dat"), folder.File("out.bin")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.bin")));

    const std::string source = folder.Write("in.dat", "data");
    const std::string taken = folder.Write("taken.bin", "another process's file");
    EXPECT_EQ(0, DescrambleFileToFile(source, taken));
    EXPECT_EQ("another process's file", TempFolder::Read(taken));
}

#ifndef _WIN32
// A link planted at the destination's name is not followed: its target stays untouched.
TEST(DataScramble, FileToFileNeverWritesThroughALink) {
    TempFolder folder;
    const std::string source = folder.Write("in.dat", "data");
    const std::string target = folder.Write("target.txt", "keep me");
    std::filesystem::create_symlink(target, folder.File("link.bin"));
    EXPECT_EQ(0, DescrambleFileToFile(source, folder.File("link.bin")));
    EXPECT_EQ("keep me", TempFolder::Read(target));
}
#endif

}  // namespace
