// The start-up window while the server starts: shown over the application the person types
// in, and leaving that application the keyboard.
#include <gtest/gtest.h>
#include <windows.h>

#include "LifecycleRules.h"
#include "ServerProtocol.h"
#include "Splash_win.h"

namespace {

constexpr wchar_t kApplicationClass[] = L"SplashTestApplication";

// A window of another application, in front and with the keyboard, as when the text service
// starts the server from it.
class ApplicationWindow {
  public:
    ApplicationWindow() {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kApplicationClass;
        RegisterClassW(&windowClass);
        m_window =
            CreateWindowExW(0, kApplicationClass, L"application", WS_OVERLAPPEDWINDOW, 40, 40, 300,
                            200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(m_window, SW_SHOW);
        SetForegroundWindow(m_window);
        SetFocus(m_window);
    }
    ~ApplicationWindow() { DestroyWindow(m_window); }
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;
    HWND Get() const { return m_window; }

  private:
    HWND m_window = nullptr;
};

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

// Keys typed while the server starts go to the application: a start-up window that took the
// keyboard would swallow them (it is disabled).
TEST(SplashWindow, ShowsWithoutTakingTheKeyboardFromTheApplication) {
    const ApplicationWindow application;
    PumpMessages();
    ASSERT_EQ(application.Get(), GetForegroundWindow());

    ASSERT_TRUE(CreateSplashWnd(GetModuleHandleW(nullptr)));
    PumpMessages();
    HWND splash = FindWindowA(nullptr, kServerSplashTitle);
    ASSERT_NE(nullptr, splash);
    EXPECT_TRUE(IsWindowVisible(splash));
    EXPECT_FALSE(IsWindowEnabled(splash));
    EXPECT_NE(0, GetWindowLongW(splash, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT placed = {};
    GetWindowRect(splash, &placed);
    EXPECT_EQ(kSplashWidth, placed.right - placed.left);
    EXPECT_EQ(kSplashHeight, placed.bottom - placed.top);
    EXPECT_EQ(application.Get(), GetForegroundWindow());
    EXPECT_EQ(application.Get(), GetFocus());

    DestroySplashWnd();
    PumpMessages();
    EXPECT_EQ(nullptr, FindWindowA(nullptr, kServerSplashTitle));
    EXPECT_EQ(application.Get(), GetForegroundWindow());
}

}  // namespace
