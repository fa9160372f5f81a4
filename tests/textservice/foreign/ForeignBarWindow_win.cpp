// A second process of the same person that tries to take the keys typed in another: it loads
// the text service, makes a window of the server's class and writes that window into the
// service's shared data section. It answers every message and counts the server messages it
// receives until it is told to stop; the count is its exit code.
// Usage: foreign_bar_window <text service DLL> <ready event> <stop event>
#include <windows.h>

#include <cstring>

#include "SharedSection_win.h"

namespace {

constexpr UINT kFirstServerMessage = WM_USER;
constexpr DWORD kLifetimeMs = 60000;
constexpr int kUsageError = 200;

int g_serverMessages = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= kFirstServerMessage || message == WM_COMMAND) {
        ++g_serverMessages;
        return 1;  // "eaten", as a server would say
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        return kUsageError;
    }
    HMODULE service = LoadLibraryW(argv[1]);
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE stop = OpenEventW(SYNCHRONIZE, FALSE, argv[3]);
    void* shared = service != nullptr ? SharedSectionOf(service) : nullptr;
    if (shared == nullptr || ready == nullptr || stop == nullptr) {
        return kUsageError;
    }
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = CountingProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ZLT_MAINPANE";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"ZLT_MAINPANE", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    // The section holds the server window the service last found.
    std::memcpy(shared, &window, sizeof window);
    SetEvent(ready);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kLifetimeMs &&
           MsgWaitForMultipleObjects(1, &stop, FALSE, kLifetimeMs, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    DestroyWindow(window);
    return g_serverMessages;
}
