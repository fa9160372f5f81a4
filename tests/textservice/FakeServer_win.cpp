/*
 * Imitates the server for the text service: a hidden popup window registered under the server's
 * class name records every message it receives, and answers key messages by writing results into a
 * private profile file under the local application data folder. The constructor registers the
 * class once per process, stores `this` in the window's user data for the static procedure,
 * deletes the file and writes the starting values. Posted messages are handled only when Pump
 * dispatches them, and the destructor pumps one last time before destroying the window.
 */
#include "FakeServer.h"

#include <shlobj.h>

#include <cstdio>

#include "ExchangeText.h"

namespace {
// These four ids get answers from Handle. Every other message at or above WM_USER is only recorded
// and answered with 0.
constexpr UINT kKeyDown = 0x40A;
constexpr UINT kTestKey = 0x40F;
constexpr UINT kSinkKey = 0x410;
constexpr UINT kRepeatInput = 0x413;
}  // namespace

std::string FakeServer::ExchangePath() {
    char base[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base);
    std::string folder = std::string(base) + "\\Zelta\\ZeltaIME\\ZeltaIMEServer";
    // Every Read and Write passes through here, so the folder exists before the first write.
    SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
    return folder + "\\ZltIme.dat";
}

std::string FakeServer::LogPath() {
    char base[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base);
    return std::string(base) + "\\Zelta\\ZeltaIME\\\\ZltImeLog.txt";
}

FakeServer::FakeServer() {
    static const ATOM kClass = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ZLT_MAINPANE";
        return RegisterClassA(&windowClass);
    }();
    m_window = CreateWindowA(kClass != 0 ? "ZLT_MAINPANE" : "", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    // Set after creation, so messages sent during CreateWindowA see null user data and go to
    // DefWindowProcA.
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    DeleteFileA(ExchangePath().c_str());
    Write("InputMode", "1");
    Write("Enlen", "0");
    Write("hwndMain", std::to_string(reinterpret_cast<intptr_t>(m_window)));
}

FakeServer::~FakeServer() {
    Pump();
    DestroyWindow(m_window);
}

void FakeServer::Write(const char* key, const std::string& value) const {
    WritePrivateProfileStringA("IME", key, value.c_str(), ExchangePath().c_str());
}

std::string FakeServer::Read(const char* key) const {
    // Values are cut to 511 characters, and a missing key reads as an empty string.
    char value[512] = {};
    GetPrivateProfileStringA("IME", key, "", value, sizeof value, ExchangePath().c_str());
    return value;
}

void FakeServer::Pump() {
    MSG message;
    // The null window filter drains messages for every window of the calling thread.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

int FakeServer::CountOf(UINT message) const {
    int count = 0;
    for (const ServerMessageRecord& r : received) {
        count += r.message == message ? 1 : 0;
    }
    return count;
}

int FakeServer::CountOf(UINT message, WPARAM wParam) const {
    int count = 0;
    for (const ServerMessageRecord& r : received) {
        count += r.message == message && r.wParam == wParam ? 1 : 0;
    }
    return count;
}

LRESULT CALLBACK FakeServer::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* server = reinterpret_cast<FakeServer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (server == nullptr || message < WM_USER) {
        // WM_COMMAND is the one message below WM_USER that is recorded. It goes to onCommand and
        // is answered with 0.
        if (server != nullptr && message == WM_COMMAND) {
            server->received.push_back({message, wParam, lParam});
            if (server->onCommand) {
                server->onCommand(wParam);
            }
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return server->Handle(message, wParam, lParam);
}

LRESULT FakeServer::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    received.push_back({message, wParam, lParam});
    if (message == kTestKey || message == kSinkKey) {
        return chordAnswer;
    }
    if (message != kKeyDown && message != kRepeatInput) {
        return 0;
    }
    // Reset first so that a key with no reply leaves RetVal and Emit at 0, while Enlen keeps its
    // previous value.
    Write("RetVal", "0");
    Write("Emit", "0");
    auto found = replies.find(static_cast<UINT>(wParam));
    if (found == replies.end()) {
        return 0;
    }
    if (!found->second.committed.empty()) {
        Write("Emit", "1");
        Write("str", MarkServerText(found->second.committed.data(),
                                    static_cast<int>(found->second.committed.size())));
    }
    Write("Enlen", std::to_string(found->second.pendingLength));
    Write("RetVal", "1");
    return 1;
}
