// The narrow and wide forms of paths on Windows: a path of the ANSI code page goes to the wide
// functions unchanged in meaning, and a folder whose name that code page cannot hold is still
// reached through its short form.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "PathFiles.h"
#include "PathFiles_win.h"

namespace {

constexpr wchar_t kForeignName[] = L"\x0E01\x0E02\x0E03";  // Thai: in none of 936, 950, 1252

std::wstring TempFolderW() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    return std::wstring(path, length);
}

bool IsPlainAscii(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(PathFilesWin, AFolderTheCodePageCannotNameIsReachedThroughItsShortForm) {
    const std::wstring folder =
        TempFolderW() + kForeignName + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    std::string narrow;
    EXPECT_FALSE(ExactNarrowPath(folder, narrow));
    ASSERT_TRUE(UsableNarrowPath(folder, narrow));
    EXPECT_TRUE(IsPlainAscii(narrow)) << narrow;
    EXPECT_TRUE(IsFolder(narrow));

    std::FILE* file = OpenFile(narrow + "\\flatAuto.dic", "wb");
    ASSERT_NE(nullptr, file);
    std::fclose(file);
    const std::wstring written = folder + L"\\flatAuto.dic";
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(written.c_str()));
    EXPECT_TRUE(DeleteFileW(written.c_str()));
    EXPECT_TRUE(RemoveDirectoryW(folder.c_str()));
}

TEST(PathFilesWin, ANarrowPathMeansWhatTheAnsiCodePageSays) {
    if (GetACP() != 936) {
        GTEST_SKIP() << "needs the code page of a Chinese system (LANG=zh_CN.UTF-8 under Wine)";
    }
    const std::string gbk = "C:\\users\\\xB2\xE2\xCA\xD4\\";  // 测试
    const std::wstring wide = L"C:\\users\\\x6D4B\x8BD5\\";
    EXPECT_EQ(wide, WidePath(gbk));
    std::string narrow;
    ASSERT_TRUE(ExactNarrowPath(wide, narrow));
    EXPECT_EQ(gbk, narrow);
}
