// The exchange file's lock is a named mutex of the logon session: any process there can open it
// by its name and keep it. Keys must still be answered within the text service's wait and every
// value written; once the holder lets go, writes are guarded by the lock again.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "../common/ChildTestProcess_win.h"
#include "BarWindowFixture_win.h"
#include "ExchangeFileAccess_win.h"
#include "ImeExchangeFile.h"

namespace {

constexpr const char* kHolderVariable = "ZLT_EXCHANGE_LOCK_HOLDER";  // "<event prefix>|<file>"
constexpr DWORD kHolderWaitMs = 60000;
// How long the text service waits for the answer to a key before it drops the typed input.
constexpr ULONGLONG kAnswerWaitMs = 500;
constexpr int kKeys = 6;
constexpr ULONGLONG kBriefHoldMs = 100;

std::string HolderEventName(const std::string& prefix, const char* what) {
    return "ZltExchangeLockHolder_" + prefix + "_" + what;
}

// The child's part: another process of the session that takes the lock and keeps it.
TEST(ExchangeLockHolderChild, HoldsUntilTold) {
    const char* task = std::getenv(kHolderVariable);
    if (task == nullptr) {
        GTEST_SKIP() << "run by ExchangeLockHeld in a process of its own";
    }
    const std::string value(task);
    const std::string prefix = value.substr(0, value.find('|'));
    const std::string path = value.substr(value.find('|') + 1);
    HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, HolderEventName(prefix, "held").c_str());
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, HolderEventName(prefix, "stop").c_str());
    ASSERT_NE(nullptr, held);
    ASSERT_NE(nullptr, stop);
    ExchangeFileLock lock(path.c_str());
    ASSERT_TRUE(lock.Acquire());
    SetEvent(held);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(stop, kHolderWaitMs));
    lock.Release();
    CloseHandle(held);
    CloseHandle(stop);
}

class ExchangeLockHeldTest : public BarWindowTest {
  protected:
    void SetUp() override {
        BarWindowTest::SetUp();
        SetKeyHeldProbe([](int) { return false; });
        g_uiSettings.DefHotkey = 1;  // F12 switches the input mode
    }
    void TearDown() override {
        SetKeyHeldProbe(nullptr);
        BarWindowTest::TearDown();
    }
    std::string Path() const { return m_dir.File(kExchangeFileName); }
};

TEST_F(ExchangeLockHeldTest, KeysAreAnsweredInTimeAndWrittenWhileAnotherProcessHoldsTheLock) {
    const std::string prefix = std::to_string(GetCurrentProcessId());
    HANDLE held = CreateEventA(nullptr, TRUE, FALSE, HolderEventName(prefix, "held").c_str());
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, HolderEventName(prefix, "stop").c_str());
    ASSERT_NE(nullptr, held);
    ASSERT_NE(nullptr, stop);
    const TempFolder outputs;
    ChildTestProcess holder("ExchangeLockHolderChild.*", kHolderVariable, prefix + "|" + Path(),
                            outputs.File("holder.txt"));
    ASSERT_TRUE(holder.IsStarted());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(held, kHolderWaitMs));

    for (int key = 0; key < kKeys; ++key) {
        SCOPED_TRACE("key " + std::to_string(key));
        WriteImeEnlen(5);
        WriteImeRetVal(7);
        WriteImeEmit(1);
        const ULONGLONG start = GetTickCount64();
        EXPECT_EQ(1, SendMessageW(g_barWindow, WM_SRV_KEYDOWN, VK_F12, 0));
        EXPECT_LT(GetTickCount64() - start, kAnswerWaitMs);
        EXPECT_EQ("1", Exchange(kImeKeyRetVal));
        EXPECT_EQ("0", Exchange(kImeKeyEmit));
        EXPECT_EQ("0", Exchange(kImeKeyEnlen));

        // What the text service writes when it drops stale input, from the application's
        // thread: each write that waited would hold the application still.
        const ULONGLONG serviceStart = GetTickCount64();
        EXPECT_TRUE(WriteExchangeValue(Path().c_str(), kImeKeyEnlen, "3"));
        EXPECT_TRUE(WriteExchangeValue(Path().c_str(), kImeKeyEmit, "2"));
        EXPECT_LT(GetTickCount64() - serviceStart, kAnswerWaitMs);
        EXPECT_EQ("3", Exchange(kImeKeyEnlen));
        EXPECT_EQ("2", Exchange(kImeKeyEmit));
    }

    SetEvent(stop);
    holder.ExpectPassed(kHolderWaitMs);
    CloseHandle(held);
    CloseHandle(stop);

    // The holder let go and typing goes on: a writer of the other end that holds the lock
    // briefly is waited for again.
    EXPECT_EQ(1, SendMessageW(g_barWindow, WM_SRV_KEYDOWN, VK_F12, 0));
    ExchangeFileLock other(Path().c_str());
    HANDLE otherHeld = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread otherEnd([&] {
        ExchangeLockScope scope(other);
        SetEvent(otherHeld);
        Sleep(static_cast<DWORD>(kBriefHoldMs));
    });
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(otherHeld, kHolderWaitMs));
    ExchangeFileLock lock(Path().c_str());
    EXPECT_TRUE(lock.Acquire());
    lock.Release();
    otherEnd.join();
    CloseHandle(otherHeld);
}

}  // namespace
