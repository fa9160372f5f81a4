// The saying detail files: which names are theirs, and that each goes when it is no longer
// shown, at the end of the run or, left by an earlier run, at the next start.
#include <gtest/gtest.h>

#include <filesystem>

#include "../common/TempFolder.h"
#include "DetailFiles.h"
#include "SayingSearch.h"

namespace {

TEST(DetailFiles, OnlyPlainDetailNamesAreTheirs) {
    struct Case {
        const char* name;
        bool isDetail;
    };
    const Case cases[] = {
        {"FDS1.TMP", true},         {"FDS1A.TMP", true},      {"fds7f.tmp", true},
        {"FDSFFFFFFFF.TMP", true},  {"FDS.TMP", false},       {"FDSG.TMP", false},
        {"FDS1.TMP.old", false},    {"XFDS1.TMP", false},     {"FDS1.TXT", false},
        {"ZeltaIME.ini", false},    {"FDS 1.TMP", false},     {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.isDetail, IsDetailFileName(c.name)) << c.name;
    }
    EXPECT_TRUE(IsDetailFileName(DetailFileName("", 0x2A)));
}

TEST(DetailFiles, StaleOnesGoAtStartAndTheRunsOwnAtItsEnd) {
    TempFolder folder;
    const std::string stale = folder.Write("FDS3.TMP", "left by a killed run");
    const std::string kept = folder.Write("FDS3.TXT", "not ours");
    EXPECT_EQ(1, RemoveStaleDetailFiles(folder.Folder()));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(kept));

    const std::string shown = folder.Write("FDS4.TMP", "shown");
    const std::string closed = folder.Write("FDS5.TMP", "viewer closed");
    NoteDetailFile(shown);
    NoteDetailFile(closed);
    RemoveDetailFile(closed);
    EXPECT_FALSE(std::filesystem::exists(closed));
    EXPECT_TRUE(std::filesystem::exists(shown));
    RemoveDetailFiles();
    EXPECT_FALSE(std::filesystem::exists(shown));
    // Forgotten once removed: a file of that name written later is not touched again.
    folder.Write("FDS4.TMP", "a later run's");
    RemoveDetailFiles();
    EXPECT_TRUE(std::filesystem::exists(shown));
}

}  // namespace
