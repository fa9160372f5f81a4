// A stand-in for the server: a hidden window of the server's class in the test process that
// answers the service's messages and writes the exchange file the way the server does.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

struct ServerMessageRecord {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class FakeServer {
  public:
    FakeServer();
    ~FakeServer();

    static std::string ExchangePath();
    static std::string LogPath();  // the service's trace log
    void Write(const char* key, const std::string& value) const;
    std::string Read(const char* key) const;

    // What the server answers to a key: the pending length afterwards and, when not empty,
    // the committed GBK text.
    struct Reply {
        int pendingLength;
        std::string committed;
    };
    std::map<UINT, Reply> replies;
    LRESULT chordAnswer = 0;  // answer to WM_SRV_TESTKEY / WM_SRV_SINKKEY
    // Called with each command's id once it is recorded, on the window's thread.
    std::function<void(WPARAM)> onCommand;

    std::vector<ServerMessageRecord> received;
    // Delivers the messages posted to the window so far.
    void Pump();
    int CountOf(UINT message) const;
    int CountOf(UINT message, WPARAM wParam) const;
    HWND Window() const { return m_window; }

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
};
