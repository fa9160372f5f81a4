// The whole key path in one process: keys as the framework delivers them (the test phase, then
// the handling phase, presses and releases, with the modifiers and the focus window of the
// moment) go through the text service's key filter and server-key plan, the bar's key path with
// its answer memo and the symbol pane, and the real engine. What the application receives is
// kept per window; the keystrokes the server and the service inject come back the same way.
// The text service's sink and link are Windows code; their few steps are followed here
// (KeyEventSink.cpp, SendKeyToServer) around the real, portable decisions. As in the framework,
// a chord the service preserved goes to its OnPreservedKey (the real preserved-key table and
// dispatch) before, and instead of, the key event sink; everything else goes to the sink.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ChnChars.h"
#include "FakeEngineHost.h"
#include "ImeExchangeFile.h"
#include "KeyFilter.h"
#include "KeyMessagePath.h"
#include "PreservedKeyTable.h"
#include "UiSettings.h"

// Client windows: two documents of the application under test (one thread), and a window of
// another application.
constexpr FocusWindow kFirstWindow = 0x1001;
constexpr FocusWindow kSecondWindow = 0x2002;
constexpr FocusWindow kOtherApplicationWindow = 0x3003;

// The exchange file in memory, through the profile functions both ends use: a null value
// removes the key, as the system's functions do.
class MemoryProfile : public ProfileApi {
  public:
    std::string ReadString(const char* path,
                           const char* section,
                           const char* key,
                           const char* fallback,
                           uint32_t bufferSize) const override;
    int32_t ReadInt(const char* path,
                    const char* section,
                    const char* key,
                    int32_t fallback) const override;
    bool WriteString(const char* path,
                     const char* section,
                     const char* key,
                     const char* value) const override;

  private:
    mutable std::map<std::string, std::string> m_values;
};

class KeyPathHarness {
  public:
    // Takes over the host's symbol pane and status pane until it is destroyed; what the
    // engine did before it is not replayed.
    KeyPathHarness(CChnChars& engine, FakeEngineHost& host);
    ~KeyPathHarness();
    KeyPathHarness(const KeyPathHarness&) = delete;
    KeyPathHarness& operator=(const KeyPathHarness&) = delete;

    // ---- the keyboard and the mouse ----
    // A key pressed or released as the framework delivers it. The right Alt and Ctrl are the
    // extended ones; a scan code of 0 takes the key's usual one.
    void Press(int vk, uint32_t scan = 0, bool extended = false);
    void Release(int vk, uint32_t scan = 0, bool extended = false);
    void Tap(int vk, uint32_t scan = 0, bool extended = false) {
        Press(vk, scan, extended);
        Release(vk, scan, extended);
    }
    // A click puts the keyboard focus into another window; no key is involved. The service
    // follows the framework's focus calls: when the focus leaves the application's thread,
    // the server is told to drop the typed keys; within the thread, a move to another document
    // ends a composition open in the one left and drops its keys the same way.
    void FocusOn(FocusWindow window);
    FocusWindow Focus() const { return m_focus; }
    // The symbol key, Alt+;: a preserved key, which the service posts to the bar as a request.
    void SymbolKey();
    // The bar's thread busy elsewhere (a long lookup, a save): what is posted to it, and the
    // keystrokes injected behind it, wait until ResumeServer. The messages the service sends
    // meanwhile are answered at once, as a busy thread serves sent messages before posted
    // ones when it gets to its queue.
    void PauseServer() { m_serverPaused = true; }
    void ResumeServer() {
        m_serverPaused = false;
        RunPostedAndInjected();
    }

    // ---- what the application received ----
    // GBK text inserted into the window (typed characters, inserted text, deletions).
    const std::string& Text(FocusWindow window) { return m_apps[window].text; }
    std::string Utf8Text(FocusWindow window);
    // Keys that reached the window, as virtual keys (Backspace and typed characters too).
    const std::vector<int>& ReceivedKeys(FocusWindow window) { return m_apps[window].keys; }
    void ClearText(FocusWindow window) { m_apps[window].text.clear(); }
    bool WasLastPressEaten() const { return m_lastPressEaten; }
    // Whether the last typed key press was a chord the service preserved, which the framework
    // handed to OnPreservedKey instead of the key event sink.
    bool WasLastPressPreserved() const { return m_lastPressPreserved; }
    // The server's answer to the last message of the last typed key press (0 when none was
    // sent), and to the last message of any key.
    int LastPressAnswer() const { return m_lastPressAnswer; }
    int LastAnswer() const { return m_lastAnswer; }

    // ---- what the panes show and the bar did ----
    bool IsBarVisible() const { return m_barVisible; }
    bool IsSymbolPaneVisible() const { return m_symbolPaneVisible; }
    bool IsStatusPaneVisible() const { return m_host.statusPaneVisible; }
    // WM_COMMAND ids the bar served, and the private messages a preserved key posted to it.
    const std::vector<int>& PostedCommands() const { return m_commandsRun; }
    const std::vector<uint32_t>& PostedMessages() const { return m_messagesRun; }
    // Everything the bar served of what was posted to it, in order, with both parameters.
    struct Posted {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
    };
    const std::vector<Posted>& ServedPosts() const { return m_served; }
    // Messages the bar's key path handled, and of those the ones the engine saw.
    int KeyMessages() const { return m_keyMessages; }

    UiSettings& Ui() { return m_ui; }

  private:
    enum class Pending { None, Emitted, Reinsert, ToneVowel, Fetched };
    struct Application {
        std::string text;
        std::vector<int> keys;
    };
    class FilterHost;
    class PlanHost;
    class BarHost;

    void Deliver(int vk, uint32_t data, bool down);
    bool OnPreservedKeyPressed(int vk);
    bool SinkTestKeyDown(int vk, uint32_t data);
    bool SinkKeyDown(int vk, uint32_t data);
    bool SinkTestKeyUp(int vk, uint32_t data);
    void SinkKeyUp(int vk, uint32_t data);
    KeyFilterResult RunFilter(int vk, uint32_t data, bool down, bool test);
    void TrackModifiers();
    void ForwardKey(bool down, int vk, uint32_t data);
    int SendToBar(KeyMessageKind kind, int vk, uint32_t data);
    void InsertPending();
    void PostCommand(int command);
    void ServePosted(const Posted& posted);
    void RunCommand(int command, intptr_t lParam);
    void RepeatInput();
    void ApplicationGets(int vk);
    void DeleteLastChar(std::string& text);
    void RunPostedAndInjected();
    void SyncEngineWrites();
    int SymbolPaneKey(int vk, int symbolKey, int shifted, int test);
    bool IsDown(int vk) const { return m_down.count(vk) != 0; }
    uint32_t KeyData(int vk, uint32_t scan, bool extended, bool down, bool wasDown) const;
    int ExchangeInt(const char* key, int fallback) const;
    // The text service's own writes of the exchange file; a null value removes the key.
    void ServiceWrites(const char* key, const char* value);
    // The text service fetches the committed text and removes it from the file.
    void FetchStr();

    CChnChars& m_engine;
    FakeEngineHost& m_host;
    UiSettings m_ui;
    KeyPathState m_barState;

    // The keyboard.
    std::set<int> m_down;
    bool m_capsToggled = false;
    FocusWindow m_focus = kFirstWindow;

    // The exchange file: the server writes it through its own end, which gathers the writes
    // of a key message and skips values it believes the file holds.
    MemoryProfile m_profile;
    ImeExchangeFile m_exchange{m_profile};
    size_t m_scannedCalls = 0;

    // The text service of the focused application (its key state and pending text are shared
    // by the applications; the cases switch them with no key held and nothing pending).
    KeyFilterState m_filterState;
    // Per application, the window whose document holds the service's open composition.
    std::map<int, FocusWindow> m_compositions;
    Pending m_pending = Pending::None;
    std::string m_fetched;
    uint32_t m_lastVirtualKey = 0;

    // The service's preserved keys (filled at activation) and the keystroke manager's record
    // of what it registered.
    PreservedKeySlots m_serviceKeys;
    std::vector<PreservedKeySlots::Registration> m_preserved;

    // Posted to the bar and injected, in order, until the current key is through.
    std::vector<Posted> m_posted;
    struct Injected {
        int vk;
        int scan;
        uint32_t flags;
    };
    std::vector<Injected> m_injected;
    int m_delivering = 0;
    bool m_draining = false;   // the posted and injected queue is being served
    bool m_injecting = false;  // the key on its way was injected, not typed
    bool m_serverPaused = false;
    std::vector<Posted> m_served;

    std::map<FocusWindow, Application> m_apps;
    bool m_barVisible = true;
    bool m_symbolPaneVisible = false;
    bool m_forecastPaneVisible = false;
    std::vector<int> m_commandsRun;
    std::vector<uint32_t> m_messagesRun;
    int m_keyMessages = 0;
    bool m_lastPressEaten = false;
    bool m_lastPressPreserved = false;
    int m_lastPressAnswer = 0;
    int m_lastAnswer = 0;
};
