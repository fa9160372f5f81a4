// The server's start-up when its bar cannot be made, run in a child process of its own (the
// application object, its window classes and the one-instance lock are once per process).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "MdiApp_win.h"
#include "ServerProtocol.h"
#include "SettingsFile.h"
#include "UserFolders.h"

namespace {

constexpr char kInstanceMutexName[] = "ZeltaOneInstanceLocker";
constexpr UINT kLoopProbe = WM_APP + 7;

int g_barAttempts = 0;

// Refuses the creation of every window of the bar's class.
LRESULT CALLBACK RefuseBar(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        char className[64] = {};
        GetClassNameA(reinterpret_cast<HWND>(wParam), className, sizeof className);
        if (std::string(className) == kServerWindowClass) {
            ++g_barAttempts;
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool IsInstanceLockFree() {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kInstanceMutexName);
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    if (mutex != nullptr) {
        CloseHandle(mutex);
    }
    return mutex != nullptr && !existed;
}

// Where the server keeps the user's settings: the user's own server folder. Empty when the
// system gives no such folder.
std::filesystem::path UsersSettingsFile() {
    std::string vendor;
    if (!UserVendorFolder(vendor)) {
        return {};
    }
    return std::filesystem::path(ServerFolderIn(vendor) + kSettingsFileName);
}

std::optional<std::string> FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Exit code 0 when the start ended at once with nothing left behind; otherwise the number of
// the first thing that went wrong.
int RunServerWithoutBar() {
    const std::filesystem::path settings = UsersSettingsFile();
    if (settings.empty()) {
        return 9;
    }
    const std::optional<std::string> settingsBefore = FileBytes(settings);
    HHOOK hook = SetWindowsHookExA(WH_CBT, RefuseBar, nullptr, GetCurrentThreadId());
    if (hook == nullptr) {
        return 10;
    }
    // Were the message loop entered, it would take the probe and end on the quit message.
    PostThreadMessageA(GetCurrentThreadId(), kLoopProbe, 0, 0);
    PostQuitMessage(0);
    {
        CMdiApp app;
        app.Run(GetModuleHandleA(nullptr));
    }
    UnhookWindowsHookEx(hook);
    MSG probe;
    if (g_barAttempts != 1) {
        return 11;
    }
    if (!PeekMessageA(&probe, nullptr, kLoopProbe, kLoopProbe, PM_REMOVE)) {
        return 12;  // the loop ran with no window to serve
    }
    if (!IsInstanceLockFree()) {
        return 13;
    }
    if (FindWindowA(nullptr, kServerSplashTitle) != nullptr ||
        FindWindowA("ZLT_STATUS", nullptr) != nullptr) {
        return 14;
    }
    if (FileBytes(settings) != settingsBefore) {
        return 15;  // nothing was loaded, so nothing may be saved
    }
    return 0;
}

TEST(ServerStartFailure, NoBarEndsTheServerAndFreesTheLock) {
    EXPECT_EXIT(std::exit(RunServerWithoutBar()), testing::ExitedWithCode(0), "");
}

}  // namespace
