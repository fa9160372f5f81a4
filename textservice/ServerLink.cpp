// Finding, starting and talking to the server. Key messages are blocking sends: the server
// writes the exchange file before it answers, so the answer can be read right after.
#include "ServerLink.h"

#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ExchangeSnapshot_win.h"
#include "KeyFilter.h"
#include "PathFiles.h"
#include "ServerKeyPlan.h"
#include "SharedLinkData.h"

namespace {

// Per process: the search and start happen once per process, again only after a failure.
bool g_serverStarted = false;
HWND g_cachedServerWindow = nullptr;

constexpr size_t kHwndValueSize = 512;
constexpr size_t kExchangeLineSize = 128;
constexpr char kHwndKey[] = "hwndMain=";

// The handle comes from a file anyone may write: accept only a live window of the server's
// class, so key messages never go to a stranger's window.
bool IsServerWindow(HWND window) {
    char className[64] = {};
    return window != nullptr && IsWindow(window) &&
           GetClassNameA(window, className, sizeof className) > 0 &&
           std::strcmp(className, kServerWindowClass) == 0;
}

HWND ParseWindowHandle(const char* text) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text) {
        return nullptr;
    }
    return reinterpret_cast<HWND>(static_cast<intptr_t>(value));
}

HWND ReadHwndLine(const char* path) {
    FILE* file = OpenFile(path, "r");
    if (file == nullptr) {
        return nullptr;
    }
    HWND window = nullptr;
    char line[kExchangeLineSize];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, kHwndKey, sizeof kHwndKey - 1) == 0) {
            window = ParseWindowHandle(line + sizeof kHwndKey - 1);
            break;
        }
    }
    std::fclose(file);
    return window;
}

HWND ReadServerWindowFromExchangeFile() {
    const char* path = ExchangeFilePath();
    if (path == nullptr) {
        return nullptr;
    }
    char value[kHwndValueSize] = {};
    if (GetPrivateProfileStringA(kExchangeSection, kImeKeyHwndMain, "", value, sizeof value, path) >
        0) {
        return ParseWindowHandle(value);
    }
    return ReadHwndLine(path);
}

bool ServerProgramPath(char (&path)[MAX_PATH]) {
    char folder[MAX_PATH] = {};
    if (!VendorDataFolder(folder)) {
        return false;
    }
    const int written = std::snprintf(path, sizeof path, "%sZeltaIMEServer\\ZLTd.exe", folder);
    return written > 0 && static_cast<size_t>(written) < sizeof path;
}

bool IsServerRunningOrStarting() {
    if (FindWindowA(nullptr, kServerSplashTitle) != nullptr) {
        return true;
    }
    if (HWND bar = FindWindowA(kServerWindowClass, nullptr)) {
        ShowWindow(bar, SW_SHOWNORMAL);
        return true;
    }
    return false;
}

bool LaunchServer(const char* program) {
    // The program is named as the application, never parsed out of a command line.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWDEFAULT;
    PROCESS_INFORMATION process = {};
    bool started = CreateProcessA(program, nullptr, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                                  nullptr, nullptr, &startup, &process) != 0;
    if (started) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        TraceLine("CreateProcess failed (%ld).\n", static_cast<long>(GetLastError()));
        const INT_PTR result = reinterpret_cast<INT_PTR>(
            ShellExecuteA(nullptr, "open", program, nullptr, nullptr, SW_SHOWNORMAL));
        started = result > 32;
        TraceLine(started ? "ShellExecuteA OK!!!(%ld).\n" : "ShellExecuteA failed (%ld).\n",
                  static_cast<long>(started ? result : GetLastError()));
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    TraceLine("StartZeltaServer OK (%ld).\n", static_cast<long>(GetLastError()));
    return started;
}

// The plan reads the file before the key is sent, at most once.
class ExchangeFileReader : public ServerKeyHost {
  public:
    ExchangeFileReader() : m_exchange(ExchangeFilePath()) {}
    int ReadInputMode() override { return m_exchange.Int(kImeKeyInputMode, kInputModeChinese); }
    int ReadPendingLength() override { return m_exchange.Int(kImeKeyEnlen, 0); }

  private:
    ExchangeSnapshot m_exchange;
};

bool IsAsyncKeyDown(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

bool IsCapsToggled() {
    BYTE state[256] = {};
    return GetKeyboardState(state) && (state[VK_CAPITAL] & 1) != 0;
}

void ForceCapsToggleOn() {
    BYTE state[256] = {};
    if (GetKeyboardState(state) && (state[VK_CAPITAL] & 1) == 0) {
        state[VK_CAPITAL] |= 1;
        SetKeyboardState(state);
    }
}

UINT MessageOf(ServerMessage message) {
    switch (message) {
        case ServerMessage::KeyDown:
            return WM_SRV_KEYDOWN;
        case ServerMessage::KeyUp:
            return WM_SRV_KEYUP;
        case ServerMessage::RepeatInput:
            return WM_SRV_REPEATINPUT;
        case ServerMessage::WestKeyUp:
            return WM_SRV_WESTKEYUP;
        case ServerMessage::None:
            break;
    }
    return 0;
}

// The trace names how much text came, never the text: the log is a plain file anyone on the
// machine may read, and the text is what the user typed.
void FetchEmittedText(const char* traceFormat, FetchedText& text) {
    ReadImeStr(text);
    TraceLine(traceFormat, static_cast<int>(text.size()));
    ResetImeEmit();
    ResetImeRetVal();
}

}  // namespace

int StartServer(HWND* window) {
    if (window != nullptr) {
        *window = nullptr;
    }
    if (!g_serverStarted) {
        char program[MAX_PATH] = {};
        const bool havePath = ServerProgramPath(program);
        if (IsServerRunningOrStarting()) {
            g_serverStarted = true;
        } else {
            g_serverStarted = havePath && LaunchServer(program);
            return g_serverStarted ? 1 : 0;
        }
    }
    if (window != nullptr) {
        *window = GetServerWindow();
    }
    return 2;
}

HWND GetServerWindow() {
    if (g_cachedServerWindow != nullptr && IsServerWindow(g_cachedServerWindow)) {
        return g_cachedServerWindow;
    }
    HWND window = ReadServerWindowFromExchangeFile();
    g_cachedServerWindow = IsServerWindow(window) ? window : nullptr;
    return g_cachedServerWindow;
}

void PostToServer(UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND server = GetServerWindow()) {
        PostMessageW(server, message, wParam, lParam);
    }
}

bool RefreshServerInfo() {
    HWND window = GetServerWindow();
    if (window == nullptr) {
        return false;
    }
    LinkData().serverWindow = window;
    return true;
}

void SendKeyToServer(bool isKeyDown,
                     UINT vk,
                     LPARAM keyData,
                     PendingInsert& pending,
                     FetchedText& text) {
    ServerKeyInput key;
    key.isKeyDown = isKeyDown;
    key.vk = vk;
    key.keyData = static_cast<uint32_t>(keyData);
    key.ctrlDown = IsAsyncKeyDown(VK_CONTROL);
    key.altDown = IsAsyncKeyDown(VK_MENU);
    key.shiftDown = IsAsyncKeyDown(VK_SHIFT);
    key.capsToggled = IsCapsToggled();
    ExchangeFileReader reader;
    SharedLinkData& link = LinkData();
    uint32_t lastVirtualKey = static_cast<uint32_t>(link.lastVirtualKey);
    const ServerKeyPlan plan = PlanServerKey(key, lastVirtualKey, reader);
    link.lastVirtualKey = static_cast<LONG>(lastVirtualKey);

    if (plan.resetEmitAndRetVal) {
        ResetImeEmit();
        ResetImeRetVal();
    }
    if (plan.forceCapsToggleOn) {
        ForceCapsToggleOn();
    }
    if (plan.capslockValue >= 0) {
        WriteImeCapslock(plan.capslockValue);
    }
    if (plan.message == ServerMessage::None) {
        return;
    }
    SendMessageW(link.serverWindow, MessageOf(plan.message), vk, keyData);
    const bool isWestern =
        plan.message == ServerMessage::RepeatInput || plan.message == ServerMessage::WestKeyUp;
    if (ReadImeEmit() == 0) {
        if (!isWestern) {
            pending = PendingNone;
        }
        return;
    }
    // Any nonzero "Emit" is text emitted by this key.
    pending = isWestern ? PendingReinsert : PendingEmitted;
    FetchEmittedText(isWestern ? "resultStr=(%d bytes)" : "2resultStr=(%d bytes)", text);
}
