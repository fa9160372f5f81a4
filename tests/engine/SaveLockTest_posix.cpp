// The portable save lock between two processes of one account: one holds it, the other's wait
// runs out, and once the holder lets go (or ends) the other has it. The lock makes no file of
// its own: none in the shared temporary folder, where another user's file of that name could
// block it or lead it elsewhere, and none among the user's files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../common/TempFolder.h"
#include "DictSavePaths.h"
#include "SaveLock.h"

namespace {

constexpr int kHeldWaitMs = 20;
constexpr int kFreeWaitMs = 10000;

std::unique_ptr<SaveLock> OpenFolderLock(const std::string& folder) {
    std::string name;
    EXPECT_TRUE(MakeSaveLockName(folder, name));
    return SaveLock::Open(name, folder);
}

// In the child: takes the lock, tells the parent, holds it until the parent writes.
[[noreturn]] void HoldUntilTold(const std::string& folder, int tellParent, int hearParent) {
    std::unique_ptr<SaveLock> lock = OpenFolderLock(folder);
    const char held =
        lock != nullptr && lock->Wait(kFreeWaitMs) == SaveLockWait::Acquired ? 'h' : 'x';
    char go = 0;
    const bool told = write(tellParent, &held, 1) == 1 && read(hearParent, &go, 1) == 1;
    _exit(told && held == 'h' ? 0 : 1);  // ending frees the lock without a Release
}

TEST(PortableSaveLock, ExcludesAnotherProcessAndLeavesNoFile) {
    TempFolder folder;
    std::string name;
    ASSERT_TRUE(MakeSaveLockName(folder.Folder(), name));
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(0, pipe(toParent));
    ASSERT_EQ(0, pipe(toChild));
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        HoldUntilTold(folder.Folder(), toParent[1], toChild[0]);
    }
    char held = 0;
    ASSERT_EQ(1, read(toParent[0], &held, 1));
    EXPECT_EQ('h', held);

    std::unique_ptr<SaveLock> lock = OpenFolderLock(folder.Folder());
    ASSERT_NE(nullptr, lock);
    EXPECT_EQ(SaveLockWait::TimedOut, lock->Wait(kHeldWaitMs));
    const char go = 'g';
    EXPECT_EQ(1, write(toChild[1], &go, 1));
    int status = 0;
    EXPECT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(SaveLockWait::Acquired, lock->Wait(kFreeWaitMs));
    lock->Release();
    for (int end : {toParent[0], toParent[1], toChild[0], toChild[1]}) {
        close(end);
    }

    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::temp_directory_path() / (name + ".lock")));
    EXPECT_FALSE(std::filesystem::exists("/tmp/" + name + ".lock"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Folder()));
}

}  // namespace
