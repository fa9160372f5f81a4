// The path layer on a folder whose name holds Chinese (GBK bytes, as the server's narrow paths
// carry them under code page 936): every operation finds what the others made, and a path that
// cannot be used is a plain failure, never an exception.
#include "PathFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "TempFolder.h"

namespace {

// Every byte is above 0x7F, so each path built from it is not plain ASCII.
constexpr char kChineseName[] = "\xB2\xE2\xCA\xD4\xD3\xC3\xBB\xA7";  // 测试用户 in GBK

// Deleter for unique_ptr, which calls it only for a non-null file, so each return closes whatever
// was opened.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// True only when the file opened and every byte was written.
bool WriteText(const std::string& path, const std::string& text) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenFile(path, "wb"));
    return file != nullptr && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
}

// A file that cannot be opened reads as an empty string, since the loop tests the handle first.
std::string ReadText(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenFile(path, "rb"));
    std::string text;
    char buffer[256];
    size_t got = 0;
    while (file != nullptr && (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, got);
    }
    return text;
}

// Sorts the names so the tests do not rely on the order ListFolder returns.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(PathFiles, EveryOperationWorksInAFolderNamedInChinese) {
    TempFolder temp;
    const std::string folder = temp.Folder() + kChineseName;
    ASSERT_TRUE(CreateFolder(folder));
    EXPECT_FALSE(CreateFolder(folder)) << "a second creation reports the folder as there";
    // inside ends with the separator; ListFolder and ReadFreeSpace are also given it in that form.
    const std::string inside = folder + kPathSeparator;
    const std::string file = inside + "CiZuFlat.igb";
    const std::string copy = inside + "flatAdjust.dic";

    ASSERT_TRUE(WriteText(file, "phrases"));
    EXPECT_TRUE(PathExists(file));
    EXPECT_TRUE(IsFile(file));
    EXPECT_FALSE(IsFolder(file));
    EXPECT_TRUE(IsFolder(folder));
    EXPECT_FALSE(IsFile(folder));
    FileFacts facts;
    ASSERT_TRUE(ReadFileFacts(file, facts));
    // The size counts the bytes written: "phrases" is 7.
    EXPECT_EQ(7u, facts.size);
    EXPECT_GT(facts.changeTime, 0);
    EXPECT_FALSE(ReadFileFacts(folder, facts)) << "a folder has no file facts";

    ASSERT_TRUE(CopyFileOver(file, copy));
    // Shorter content is written over the old file, so the copy must hold "new" alone, with no
    // leftover bytes.
    ASSERT_TRUE(WriteText(file, "new"));
    ASSERT_TRUE(CopyFileOver(file, copy)) << "an existing target is replaced";
    EXPECT_EQ("new", ReadText(copy));
    ASSERT_TRUE(CreateFolder(inside + "DicBk1"));
    std::vector<std::string> names;
    // The DicBk1 folder is left out of a listing of files.
    ASSERT_TRUE(ListFolder(folder, FolderEntryKind::File, names));
    EXPECT_EQ((std::vector<std::string>{"CiZuFlat.igb", "flatAdjust.dic"}), Sorted(names));
    ASSERT_TRUE(ListFolder(inside, FolderEntryKind::Folder, names));
    // names held two entries before this call, so exact equality shows the listing replaces them
    // instead of appending.
    EXPECT_EQ(std::vector<std::string>{"DicBk1"}, names);
    uint64_t free = 0;
    EXPECT_TRUE(ReadFreeSpace(inside, free));

    EXPECT_TRUE(MakeWritable(copy));
    EXPECT_FALSE(RemoveEmptyFolder(folder)) << "a folder that holds files stays";
    // Removal goes files first, then the inner folder, then the outer one, since a folder is
    // removed only once empty.
    EXPECT_TRUE(RemoveFile(file));
    EXPECT_FALSE(PathExists(file));
    EXPECT_FALSE(RemoveFile(file));
    EXPECT_TRUE(RemoveFile(copy));
    EXPECT_TRUE(RemoveEmptyFolder(inside + "DicBk1"));
    EXPECT_TRUE(RemoveEmptyFolder(folder));
    EXPECT_FALSE(PathExists(folder));
}

// A save puts a new file of the same size in place at once: its identity tells it from the old
// one, while an untouched file keeps its identity.
TEST(PathFiles, IdentityTellsAReplacedFileOfTheSameSize) {
    TempFolder temp;
    const std::string folder = temp.Folder() + kChineseName;
    ASSERT_TRUE(CreateFolder(folder));
    const std::string file = folder + kPathSeparator + "pycizudic.idx";
    // The staged text has the same 13 bytes as the first, so size alone cannot show the change.
    const std::string staged = file + ".1.tmp";
    ASSERT_TRUE(WriteText(file, "frequencies 1"));
    const FileIdentity first = IdentityOfFile(file);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(13u, first.size);
    EXPECT_TRUE(first == IdentityOfFile(file)) << "nothing changed";
    ASSERT_TRUE(WriteText(staged, "frequencies 2"));
    // After the replace, the staged name is gone and the target's identity differs from the
    // snapshot taken before.
    ASSERT_TRUE(ReplaceFileWithTemporary(staged, file));
    const FileIdentity replaced = IdentityOfFile(file);
    EXPECT_TRUE(replaced.exists);
    EXPECT_FALSE(first == replaced);
    EXPECT_FALSE(IdentityOfFile(staged).exists);
    EXPECT_FALSE(IdentityOfFile(folder).exists) << "a folder is no file";
    EXPECT_FALSE(IdentityOfFile("").exists);
}

TEST(PathFiles, MissingAndEmptyPathsFailWithoutThrowing) {
    TempFolder temp;
    const std::string missing = temp.Folder() + kChineseName + kPathSeparator + "x.bin";
    // Both a path under a folder that was never made and an empty path; gtest would report a
    // thrown exception as a failure.
    for (const std::string& path : {missing, std::string()}) {
        SCOPED_TRACE(path);
        FileFacts facts;
        uint64_t free = 0;
        // "stale" must be cleared even though the listing fails.
        std::vector<std::string> names{"stale"};
        EXPECT_EQ(nullptr, OpenFile(path, "rb"));
        EXPECT_EQ(nullptr, OpenFile(path, "wb")) << "its folder does not exist";
        EXPECT_FALSE(PathExists(path));
        EXPECT_FALSE(IsFile(path));
        EXPECT_FALSE(IsFolder(path));
        EXPECT_FALSE(ReadFileFacts(path, facts));
        EXPECT_FALSE(RemoveFile(path));
        EXPECT_FALSE(CopyFileOver(path, temp.File("copy")));
        EXPECT_FALSE(CreateFolder(path));
        EXPECT_FALSE(RemoveEmptyFolder(path));
        EXPECT_FALSE(MakeWritable(path));
        EXPECT_FALSE(ReadFreeSpace(path, free));
        EXPECT_FALSE(ListFolder(path, FolderEntryKind::File, names));
        EXPECT_TRUE(names.empty());
    }
}
