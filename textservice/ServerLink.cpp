// Finding, starting and talking to the server. Key messages are blocking sends: the server
// writes the exchange file before it answers, so the answer can be read right after.
#include "ServerLink.h"

#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ExchangeFileAccess_win.h"
#include "ExchangeSnapshot_win.h"
#include "KeyFilter.h"
#include "PathFiles.h"
#include "ServerKeyPlan.h"
#include "ServerLinkPolicy.h"
#include "ServerTrust.h"
#include "SharedLinkData.h"

namespace {

// The variable a loaded machine names a longer wait for the server's answers in.
constexpr char kServerAnswerVariable[] = "ZLT_SERVER_ANSWER_MS";
constexpr UINT kSendFlags = SMTO_NORMAL | SMTO_ABORTIFHUNG;

constexpr size_t kHwndValueSize = 512;
constexpr size_t kExchangeLineSize = 128;
constexpr char kHwndKey[] = "hwndMain=";

// Per process: the server window last found trusted, shown once at the first activation.
HWND g_cachedServerWindow = nullptr;
bool g_barShownOnce = false;
// The key last sent by this process, for telling auto-repeats; never shared with others.
uint32_t g_lastVirtualKey = 0;

UINT ServerAnswerTimeoutMs() {
    static const UINT timeout = ServerAnswerMs(std::getenv(kServerAnswerVariable));
    return timeout;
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
    const std::string value = ReadExchangeSettled(
        path,
        [path] {
            char read[kHwndValueSize] = {};
            GetPrivateProfileStringA(kExchangeSection, kImeKeyHwndMain, "", read, sizeof read,
                                     path);
            return std::string(read);
        },
        [](const std::string& read) { return !read.empty(); });
    if (!value.empty()) {
        return ParseWindowHandle(value.c_str());
    }
    return ReadHwndLine(path);
}

// The first window of that class or title that passes `check`, or null: a window named in
// the file or the section may not be the server's while the server's own runs too.
HWND FindWindowPassing(const char* className, const char* title, bool (*check)(HWND)) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, className, title)) != nullptr) {
        if (check(window)) {
            return window;
        }
    }
    return nullptr;
}

// The trusted server window, found afresh when the known one went; null when there is none.
HWND FindServerWindow() {
    if (IsTrustedServerWindow(g_cachedServerWindow)) {
        return g_cachedServerWindow;
    }
    HWND window = LinkData().serverWindow;
    if (!IsTrustedServerWindow(window)) {
        window = ReadServerWindowFromExchangeFile();
        if (!IsTrustedServerWindow(window)) {
            window = FindWindowPassing(kServerWindowClass, nullptr, IsTrustedServerWindow);
        }
    }
    g_cachedServerWindow = window;
    if (window != nullptr) {
        LinkData().serverWindow = window;
    }
    return window;
}

bool IsTrustedSplashUp() {
    return FindWindowPassing(nullptr, kServerSplashTitle, IsTrustedServerProcessWindow) != nullptr;
}

bool LaunchServer(const wchar_t* program) {
    // The program is named as the application, never parsed out of a command line.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWDEFAULT;
    PROCESS_INFORMATION process = {};
    bool started = CreateProcessW(program, nullptr, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                                  nullptr, nullptr, &startup, &process) != 0;
    if (started) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        TraceLine("CreateProcess failed (%ld).\n", static_cast<long>(GetLastError()));
        const INT_PTR result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", program, nullptr, nullptr, SW_SHOWNORMAL));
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

// The window side of the link's policy.
class WindowServerChannel : public ServerChannel {
  public:
    uint64_t FindServer() override {
        return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(FindServerWindow()));
    }

    Delivery Send(uint32_t message, uint64_t wParam, int64_t lParam, int64_t& answer) override {
        // Checked at the moment of sending: the window named anywhere may have changed hands.
        HWND window = FindServerWindow();
        if (window == nullptr) {
            return Delivery::NoServer;
        }
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(window, message, static_cast<WPARAM>(wParam),
                                static_cast<LPARAM>(lParam), kSendFlags, ServerAnswerTimeoutMs(),
                                &result) == 0) {
            ForgetKeystrokeTrust();  // checked in full again before anything more is sent
            return Delivery::NoAnswer;
        }
        answer = static_cast<int64_t>(result);
        return Delivery::Answered;
    }

    bool Probe() override {
        HWND window = FindServerWindow();
        DWORD_PTR result = 0;
        return window != nullptr && SendMessageTimeoutW(window, WM_NULL, 0, 0, kSendFlags,
                                                        ServerAnswerTimeoutMs(), &result) != 0;
    }

    bool IsServerStarting() override { return IsTrustedSplashUp(); }

    bool MayStartServer() override {
        return !RunsAboveNormalRights() && InstalledServerProgram()[0] != L'\0';
    }

    bool LaunchServer() override { return ::LaunchServer(InstalledServerProgram()); }

    void DropStaleInput() override {
        if (RunsAboveNormalRights()) {
            return;  // not this process's file to write
        }
        const char* path = ExchangeFilePath();
        if (path != nullptr && PathExists(path)) {
            WriteImeEnlen(0);
            ResetImeEmit();
            EraseImeStr();
        }
        if (HWND window = FindServerWindow()) {
            // In order with the keys sent after it, and not waited for: the server that
            // did not answer may not answer this either.
            SendNotifyMessageW(window, WM_COMMAND, ID_CLEAR_INPUT, 0);
        }
    }

    uint64_t NowMs() override { return GetTickCount64(); }
};

WindowServerChannel g_channel;
ServerLinkPolicy g_link(g_channel);

// The plan reads the file before the key is sent, at most once.
class ExchangeFileReader : public ServerKeyHost {
  public:
    explicit ExchangeFileReader(ExchangeSnapshot& exchange) : m_exchange(exchange) {}
    int ReadInputMode() override { return m_exchange.Int(kImeKeyInputMode, kInputModeChinese); }
    int ReadPendingLength() override { return m_exchange.Int(kImeKeyEnlen, 0); }

  private:
    ExchangeSnapshot& m_exchange;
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
    const int state = g_link.EnsureStarted();
    if (state != 2) {
        return state;
    }
    HWND bar = FindServerWindow();
    if (bar != nullptr && !g_barShownOnce) {
        // Shown without waiting: a server that hangs must not hang the application.
        ShowWindowAsync(bar, SW_SHOWNORMAL);
        g_barShownOnce = true;
    }
    if (window != nullptr) {
        *window = bar;
    }
    return 2;
}

HWND GetServerWindow() {
    return FindServerWindow();
}

bool ServerLinkIsUp() {
    return g_link.IsUp();
}

bool SendToServer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer) {
    int64_t result = 0;
    const bool answered = g_link.Send(message, static_cast<uint64_t>(wParam),
                                      static_cast<int64_t>(lParam), result) == Delivery::Answered;
    if (answer != nullptr) {
        *answer = static_cast<LRESULT>(result);
    }
    return answered;
}

void PostToServer(UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND server = FindServerWindow()) {
        PostMessageW(server, message, wParam, lParam);
    }
}

void CommandServer(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND server = FindServerWindow();
    if (server == nullptr) {
        return;
    }
    // A window takes every sent message before any posted one, so a posted command would be
    // handled after the keys sent behind it. Sent without waiting, it keeps its place among
    // them; a command that opens a dialog does not return before the dialog closes, so the
    // wait is for an empty message, which the server answers once the command ran (or its
    // dialog takes messages).
    if (SendNotifyMessageW(server, message, wParam, lParam) == 0) {
        return;
    }
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(server, WM_NULL, 0, 0, kSendFlags, ServerAnswerTimeoutMs(), &answer);
}

bool RefreshServerInfo() {
    return FindServerWindow() != nullptr;
}

bool SendKeyToServer(bool isKeyDown,
                     UINT vk,
                     LPARAM keyData,
                     ExchangeSnapshot& exchange,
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
    ExchangeFileReader reader(exchange);
    const ServerKeyPlan plan = PlanServerKey(key, g_lastVirtualKey, reader);
    // What follows writes the file or sends: the values read are spent.
    exchange.Forget();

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
        return true;
    }
    if (!SendToServer(MessageOf(plan.message), vk, keyData, nullptr)) {
        return false;
    }
    const bool isWestern =
        plan.message == ServerMessage::RepeatInput || plan.message == ServerMessage::WestKeyUp;
    if (ReadImeEmit() == 0) {
        if (!isWestern) {
            pending = PendingNone;
        }
        return true;
    }
    // Any nonzero "Emit" is text emitted by this key.
    pending = isWestern ? PendingReinsert : PendingEmitted;
    FetchEmittedText(isWestern ? "resultStr=(%d bytes)" : "2resultStr=(%d bytes)", text);
    return true;
}
