// The key path joined: the framework's choice between the preserved keys and the key event
// sink, the service's sink steps around the real filter and plan, the bar's real key path,
// the real engine, and small models of the exchange file, the symbol pane and the
// application's windows.
#include "KeyPathHarness.h"

#include <cstdio>
#include <cstdlib>

#include "CodePage.h"
#include "CommandRules.h"
#include "ExchangeText.h"
#include "ImeSettings.h"
#include "KeyCodes.h"
#include "OemKeys.h"
#include "ServerKeyPlan.h"
#include "ServerProtocol.h"
#include "SymbolInput.h"
#include "SymbolPaneKeys.h"

namespace {

constexpr uint32_t kKeyDataExtendedBit = 1u << 24;
constexpr uint32_t kKeyDataWasDown = 1u << 30;
constexpr uint32_t kKeyDataReleased = 1u << 31;
constexpr uint32_t kDefaultScan = 0x1E;
constexpr uint32_t kLeftShiftScan = 0x2A;
constexpr uint32_t kCtrlScan = 0x1D;
constexpr uint32_t kAltScan = 0x38;
constexpr uint32_t kInjectedBackScan = 0xA9;
constexpr int kOemSemicolonIndex = 5;

uint32_t UsualScan(int vk) {
    switch (vk) {
        case Vk::Shift:
            return kLeftShiftScan;
        case Vk::Control:
            return kCtrlScan;
        case Vk::Menu:
            return kAltScan;
        default:
            return kDefaultScan;
    }
}

// The argument of a recorded call "Name(argument)".
std::string ArgumentOf(const std::string& call) {
    const size_t open = call.find('(');
    return call.substr(open + 1, call.size() - open - 2);
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The character a passed key types in a plain text window, 0 for none.
char TypedChar(int vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z') {
        return static_cast<char>(shift ? vk : vk - 'A' + 'a');
    }
    if ((vk >= '0' && vk <= '9') || vk == Vk::Space) {
        return static_cast<char>(vk);
    }
    return 0;
}

// The application a window belongs to, which has one user-interface thread.
int ApplicationOf(FocusWindow window) {
    return window == kOtherApplicationWindow ? 2 : 1;
}

}  // namespace

// ---- the text service's side ----

class KeyPathHarness::FilterHost : public KeyFilterHost {
  public:
    explicit FilterHost(KeyPathHarness& harness) : m_h(harness) {}
    int ReadInputMode() override { return m_h.ExchangeInt("InputMode", kInputModeChinese); }
    int ReadPendingLength() override { return m_h.ExchangeInt("Enlen", 0); }
    bool AskServerToEat(bool isTest, uint32_t vk, uint32_t keyData) override {
        const KeyMessageKind kind = isTest ? KeyMessageKind::Test : KeyMessageKind::Sink;
        return m_h.SendToBar(kind, static_cast<int>(vk), keyData) != 0;
    }
    void PostToggleInputMode() override { m_h.PostCommand(ID_TOGGLE_INPUT_MODE); }
    void ForwardBackspace(uint32_t vk, uint32_t keyData) override {
        m_h.ForwardKey(true, static_cast<int>(vk), keyData);
        forwardedPassedKey = true;
    }
    void ForwardModifier(uint32_t vk, uint32_t keyData, bool isKeyDown) override {
        m_h.ForwardKey(isKeyDown, static_cast<int>(vk), keyData);
        forwardedPassedKey = true;
    }
    void InjectToneVowel() override {
        m_h.m_injected.push_back({Vk::Back, static_cast<int>(kInjectedBackScan), 0});
        m_h.m_injected.push_back(
            {static_cast<int>(Vk::Accept), static_cast<int>(SCAN_TONE_VOWEL), kKeyInputExtended});
    }
    bool forwardedPassedKey = false;

  private:
    KeyPathHarness& m_h;
};

class KeyPathHarness::PlanHost : public ServerKeyHost {
  public:
    explicit PlanHost(KeyPathHarness& harness) : m_h(harness) {}
    int ReadInputMode() override { return m_h.ExchangeInt("InputMode", kInputModeChinese); }
    int ReadPendingLength() override { return m_h.ExchangeInt("Enlen", 0); }

  private:
    KeyPathHarness& m_h;
};

// ---- the bar's side ----

class KeyPathHarness::BarHost : public KeyPathHost {
  public:
    explicit BarHost(KeyPathHarness& harness) : m_h(harness) {}
    bool IsKeyHeld(int vk) override { return m_h.IsDown(vk); }
    bool IsForecastPaneVisible() override { return m_h.m_forecastPaneVisible; }
    bool IsBarVisible() override { return m_h.m_barVisible; }
    int HandleSymbolPaneKey(int vk, int symbolKey, int shifted, int test) override {
        return m_h.SymbolPaneKey(vk, symbolKey, shifted, test);
    }
    void PostCommand(int command) override { m_h.PostCommand(command); }
    void WriteImeRetVal(int value) override { Write("RetVal", value); }
    void WriteImeEmit(int value) override { Write("Emit", value); }
    void WriteImeEnlen(int value) override { Write("Enlen", value); }
    KeyPathPoint TakeAnchor() override { return {}; }
    void ReplacePanes(KeyPathPoint) override {}
    void RaisePriority() override {}
    FocusWindow ClientFocusWindow() override { return m_h.m_focus; }

  private:
    void Write(const char* key, int value) {
        m_h.SyncEngineWrites();  // the engine's writes of this message came first
        if (key == std::string(kImeKeyRetVal)) {
            m_h.m_exchange.WriteRetVal(value);
        } else if (key == std::string(kImeKeyEmit)) {
            m_h.m_exchange.WriteEmit(value);
        } else {
            m_h.m_exchange.WriteEnlen(value);
        }
    }
    KeyPathHarness& m_h;
};

KeyPathHarness::KeyPathHarness(CChnChars& engine, FakeEngineHost& host)
    : m_engine(engine), m_host(host), m_scannedCalls(host.calls.size()) {
    m_exchange.InitPath("exchange\\");
    m_host.statusFollowsText = true;
    m_host.symbolPane = [this](int vk, int symbolKey, int shifted, int test) {
        return SymbolPaneKey(vk, symbolKey, shifted, test);
    };
    for (int vk : {Vk::Prior, Vk::Home, Vk::Left, Vk::Up}) {
        m_host.navClasses[vk] = 1;
    }
    for (int vk : {Vk::Next, Vk::End, Vk::Right, Vk::Down}) {
        m_host.navClasses[vk] = 2;
    }
    // The service's activation: its key set is filled and registered.
    m_serviceKeys.Fill();
    m_preserved = m_serviceKeys.Registrations();
}

KeyPathHarness::~KeyPathHarness() {
    m_host.symbolPane = nullptr;
    m_host.statusFollowsText = false;
}

uint32_t KeyPathHarness::KeyData(int vk,
                                 uint32_t scan,
                                 bool extended,
                                 bool down,
                                 bool wasDown) const {
    uint32_t data = 1u | ((scan != 0 ? scan : UsualScan(vk)) << 16);
    if (extended) {
        data |= kKeyDataExtendedBit;
    }
    // The context bit: Alt is down with the key (never on Alt's own release).
    if (IsDown(Vk::Menu) && (down || vk != Vk::Menu)) {
        data |= kKeyDataAlt;
    }
    if (!down) {
        data |= kKeyDataWasDown | kKeyDataReleased;
    } else if (wasDown) {
        data |= kKeyDataWasDown;
    }
    return data;
}

void KeyPathHarness::Press(int vk, uint32_t scan, bool extended) {
    const bool wasDown = m_down.count(vk) != 0;
    m_down.insert(vk);
    if (vk == Vk::Capital) {
        m_capsToggled = !m_capsToggled;
    }
    if (!m_injecting) {
        m_lastPressAnswer = 0;
    }
    Deliver(vk, KeyData(vk, scan, extended, true, wasDown), true);
}

void KeyPathHarness::Release(int vk, uint32_t scan, bool extended) {
    const uint32_t data = KeyData(vk, scan, extended, false, true);
    m_down.erase(vk);
    Deliver(vk, data, false);
}

// OnKillThreadFocus of the thread left, or OnSetFocus of the thread's thread manager
// (ThreadFocusSink.cpp, ThreadMgrEventSink.cpp); both post the clear to the bar.
void KeyPathHarness::FocusOn(FocusWindow window) {
    if (window == m_focus) {
        return;
    }
    const int left = ApplicationOf(m_focus);
    if (left != ApplicationOf(window)) {
        PostCommand(ID_CLEAR_INPUT);
    } else {
        FocusWindow& composing = m_compositions[left];
        if (composing != 0 && composing != window) {
            composing = 0;
            PostCommand(ID_CLEAR_INPUT);
        }
    }
    m_focus = window;
    RunPostedAndInjected();
}

void KeyPathHarness::SymbolKey() {
    Press(Vk::Menu);
    Tap(OemKeyVk(kOemSemicolonIndex));
    Release(Vk::Menu);
}

// The framework's keystroke manager: a press whose key and modifiers (either Alt, either
// Ctrl, either Shift) are exactly those of a registered key goes to the service's
// OnPreservedKey, which posts the row's message and eats the press.
bool KeyPathHarness::OnPreservedKeyPressed(int vk) {
    uint32_t held = 0;
    held |= IsDown(Vk::Menu) ? PreservedKeyMod::Alt : 0;
    held |= IsDown(Vk::Control) ? PreservedKeyMod::Control : 0;
    held |= IsDown(Vk::Shift) ? PreservedKeyMod::Shift : 0;
    for (const PreservedKeySlots::Registration& entry : m_preserved) {
        if (entry.key.vk == static_cast<uint32_t>(vk) && entry.key.modifiers == held) {
            const PreservedKeyPost* post = m_serviceKeys.PostFor(entry.guid);
            if (post == nullptr) {
                return false;
            }
            m_posted.push_back({post->message, post->wParam, post->lParam});
            return true;
        }
    }
    return false;
}

// The framework: a preserved chord goes to OnPreservedKey and no further; any other key gets
// the test call first, and the handler only when the test ate it; a key that is not eaten in
// the end goes to the application. (The release of a preserved chord is an ordinary key.)
void KeyPathHarness::Deliver(int vk, uint32_t data, bool down) {
    ++m_delivering;
    const bool isSystemKey = vk == Vk::Tab && IsDown(Vk::Menu);
    const bool preserved = down && OnPreservedKeyPressed(vk);
    if (down && !m_injecting) {
        m_lastPressPreserved = preserved;
    }
    bool eaten = preserved;
    if (preserved || isSystemKey) {
        // the key event sink never hears of it
    } else if (down) {
        eaten = SinkTestKeyDown(vk, data) && SinkKeyDown(vk, data);
    } else {
        eaten = SinkTestKeyUp(vk, data);
        if (eaten) {
            SinkKeyUp(vk, data);
        }
    }
    if (down) {
        if (!m_injecting) {
            m_lastPressEaten = eaten;
        }
        if (!eaten) {
            ApplicationGets(vk);
        }
    }
    --m_delivering;
    RunPostedAndInjected();
}

void KeyPathHarness::TrackModifiers() {
    m_filterState.altHeld = IsDown(Vk::Menu);
    m_filterState.ctrlHeld = IsDown(Vk::Control);
}

KeyFilterResult KeyPathHarness::RunFilter(int vk, uint32_t data, bool down, bool test) {
    FilterHost host(*this);
    const KeyStroke key{static_cast<uint32_t>(vk), data, down, test};
    const KeyFilterResult result = FilterKey(key, m_filterState, host);
    if (host.forwardedPassedKey) {
        m_pending = Pending::None;
    }
    return result;
}

bool KeyPathHarness::SinkTestKeyDown(int vk, uint32_t data) {
    TrackModifiers();
    return RunFilter(vk, data, true, true) != KeyFilterResult::Pass;
}

bool KeyPathHarness::SinkKeyDown(int vk, uint32_t data) {
    TrackModifiers();
    switch (RunFilter(vk, data, true, false)) {
        case KeyFilterResult::Pass:
            return false;
        case KeyFilterResult::Eat:
            return true;
        case KeyFilterResult::ToneVowelKey:
            m_pending = Pending::ToneVowel;
            break;
        case KeyFilterResult::ReinsertKey:
            m_pending = Pending::Reinsert;
            break;
        case KeyFilterResult::FetchKey:
            SyncEngineWrites();
            m_pending = Pending::Fetched;
            FetchStr();
            break;
        case KeyFilterResult::Forward:
            ForwardKey(true, vk, data);
            break;
    }
    InsertPending();  // the key-handler session
    return true;
}

bool KeyPathHarness::SinkTestKeyUp(int vk, uint32_t data) {
    return RunFilter(vk, data, false, true) != KeyFilterResult::Pass;
}

void KeyPathHarness::SinkKeyUp(int vk, uint32_t data) {
    RunFilter(vk, data, false, false);
    TrackModifiers();
    ForwardKey(false, vk, data);
}

// ForwardKey and SendKeyToServer: the plan decides the message; a nonzero "Emit" afterwards
// means the key emitted text, which is fetched at once.
void KeyPathHarness::ForwardKey(bool down, int vk, uint32_t data) {
    m_pending = Pending::None;
    ServerKeyInput key;
    key.isKeyDown = down;
    key.vk = static_cast<uint32_t>(vk);
    key.keyData = data;
    key.ctrlDown = IsDown(Vk::Control);
    key.altDown = IsDown(Vk::Menu);
    key.shiftDown = IsDown(Vk::Shift);
    key.capsToggled = m_capsToggled;
    PlanHost host(*this);
    const ServerKeyPlan plan = PlanServerKey(key, m_lastVirtualKey, host);
    if (plan.resetEmitAndRetVal) {
        ServiceWrites(kImeKeyEmit, "0");
        ServiceWrites(kImeKeyRetVal, "0");
    }
    if (plan.capslockValue >= 0) {
        ServiceWrites(kImeKeyCapslock, plan.capslockValue != 0 ? "1" : "0");
    }
    bool isWestern = false;
    switch (plan.message) {
        case ServerMessage::None:
            return;
        case ServerMessage::KeyDown:
            SendToBar(KeyMessageKind::KeyDown, vk, data);
            break;
        case ServerMessage::KeyUp:
            SendToBar(KeyMessageKind::KeyUp, vk, data);
            break;
        case ServerMessage::RepeatInput:
        case ServerMessage::WestKeyUp:
            isWestern = true;  // the bar's Western paths emit nothing the cases here need
            break;
    }
    SyncEngineWrites();
    if (ExchangeInt("Emit", 0) == 0) {
        if (!isWestern) {
            m_pending = Pending::None;
        }
        return;
    }
    m_pending = isWestern ? Pending::Reinsert : Pending::Emitted;
    FetchStr();
}

int KeyPathHarness::SendToBar(KeyMessageKind kind, int vk, uint32_t data) {
    SyncEngineWrites();
    m_host.heldKeys = m_down;
    ++m_keyMessages;
    BarHost bar(*this);
    m_exchange.BeginGathering();  // as the bar does for each key message
    const int answer =
        HandleKeyMessage(kind, vk, data, m_barState, bar, &m_engine, m_engine.Settings(), m_ui);
    SyncEngineWrites();
    m_exchange.Flush();
    m_lastAnswer = answer;
    if (kind != KeyMessageKind::KeyUp && !m_injecting) {
        m_lastPressAnswer = answer;
    }
    return answer;
}

// The key-handler session: with nothing to insert it opens a composition in the focused
// document (where none is open); an insertion ends it.
void KeyPathHarness::InsertPending() {
    std::string& text = m_apps[m_focus].text;
    FocusWindow& composing = m_compositions[ApplicationOf(m_focus)];
    switch (m_pending) {
        case Pending::None:
            if (composing == 0) {
                composing = m_focus;
            }
            return;
        case Pending::ToneVowel:
            text.append(m_filterState.tonedVowelText, 2);
            break;
        case Pending::Emitted:
        case Pending::Reinsert:
        case Pending::Fetched:
            text += m_fetched;
            break;
    }
    composing = 0;
    m_pending = Pending::None;
}

void KeyPathHarness::DeleteLastChar(std::string& text) {
    size_t last = 0;
    for (size_t at = 0; at < text.size();) {
        last = at;
        at += static_cast<unsigned char>(text[at]) >= 0x81 ? 2 : 1;
    }
    text.resize(last);
}

void KeyPathHarness::ApplicationGets(int vk) {
    if (vk == Vk::Shift || vk == Vk::Control || vk == Vk::Menu) {
        return;  // the modifiers always reach it; only the keys they come with are kept
    }
    Application& app = m_apps[m_focus];
    app.keys.push_back(vk);
    if (vk == Vk::Back) {
        DeleteLastChar(app.text);
        return;
    }
    if (IsDown(Vk::Control) || IsDown(Vk::Menu)) {
        return;
    }
    const char typed = TypedChar(vk, IsDown(Vk::Shift));
    if (typed != 0) {
        app.text += typed;
    }
}

// What waits until the key is through: the bar's posted messages (it serves them as soon as
// the key message returns), then the injected keystrokes in the order they were sent.
void KeyPathHarness::RunPostedAndInjected() {
    if (m_delivering != 0 || m_draining || m_serverPaused) {
        return;
    }
    m_draining = true;
    SyncEngineWrites();
    while (!m_posted.empty() || !m_injected.empty()) {
        if (!m_posted.empty()) {
            const Posted posted = m_posted.front();
            m_posted.erase(m_posted.begin());
            ServePosted(posted);
            SyncEngineWrites();
            continue;
        }
        const Injected key = m_injected.front();
        m_injected.erase(m_injected.begin());
        const bool up = (key.flags & kKeyInputKeyUp) != 0;
        const bool extended = (key.flags & kKeyInputExtended) != 0;
        m_injecting = true;
        if (up) {
            Release(key.vk, static_cast<uint32_t>(key.scan), extended);
        } else {
            // An injected key-down comes alone: it does not leave the key down.
            const bool wasDown = m_down.count(key.vk) != 0;
            Press(key.vk, static_cast<uint32_t>(key.scan), extended);
            if (!wasDown) {
                m_down.erase(key.vk);
            }
        }
        m_injecting = false;
    }
    m_draining = false;
}

void KeyPathHarness::PostCommand(int command) {
    m_posted.push_back({kCommandMessage, static_cast<uintptr_t>(command), 0});
}

// The bar's window procedure for what is posted to it (ControlBarWndProc_win.cpp).
void KeyPathHarness::ServePosted(const Posted& posted) {
    m_host.heldKeys = m_down;  // the server reads the keyboard as it is now
    m_served.push_back(posted);
    if (posted.message == kCommandMessage) {
        RunCommand(static_cast<int>(posted.wParam), posted.lParam);
        return;
    }
    m_messagesRun.push_back(posted.message);
    if (posted.message == WM_SRV_SYMBOLINPUT && posted.wParam == kSymbolInputRequest) {
        SymbolPaneKey(Vk::OemPeriod, 1, 0, 0);
    } else if (posted.message == WM_SRV_REPEATINPUT) {
        RepeatInput();
    }
}

// OnRepeatInput: the forecast's first word while a forecast shows in Chinese mode, else the
// last choice again.
void KeyPathHarness::RepeatInput() {
    const bool western = m_engine.Settings()[ImeIndex::WesternMode] != 0;
    if (western || m_engine.m_forecastShown == 0 || m_engine.m_forecastItems.GetSize() == 0) {
        m_engine.RepeatLastChoice(m_focus);
        return;
    }
    m_engine.ChooseForecast(0, 0);
    m_injected.push_back({static_cast<int>(kMarkerVirtualKey),
                          static_cast<int>(SCAN_FETCH_FORECAST), kKeyInputExtended});
}

// The bar's commands that change what the key path holds, as BarCommands_win.cpp runs them;
// the others (menus, dialogs, windows) are only recorded.
void KeyPathHarness::RunCommand(int command, intptr_t lParam) {
    m_commandsRun.push_back(command);
    const CommandEntry* entry = FindCommand(static_cast<uintptr_t>(command));
    ImeSettings& settings = m_engine.Settings();
    int& western = settings[ImeIndex::WesternMode];
    if (entry == nullptr || !CommandRunsNow(*entry, western != 0, false)) {
        return;
    }
    switch (entry->action) {
        case CommandAction::ToggleInputMode:
            western = western != 0 ? 0 : 1;
            m_engine.ResetInput(1, 0, 0);
            break;
        case CommandAction::ClearInput:
            m_engine.ResetInput(1, 0, 0);
            break;
        case CommandAction::AltMinusKey:
            m_engine.m_clientFocus = m_focus;
            m_engine.ChangeItemOnRequest(lParam == kItemChangeReverse);
            break;
        case CommandAction::FullSize:
            settings[ImeIndex::FullSize] = settings[ImeIndex::FullSize] != 0 ? 0 : 1;
            break;
        case CommandAction::ChinesePunctuation:
            settings[ImeIndex::UseChnPunctMark] = settings[ImeIndex::UseChnPunctMark] != 0 ? 0 : 1;
            break;
        case CommandAction::ChineseNumber:
            m_engine.ToggleDigitMode();
            break;
        case CommandAction::TraditionalNumber:
            if (western == 0 && ToggleCapitalNumerals(m_engine.m_uMode)) {
                m_engine.ResetInput(1, 0, 0);
                m_engine.m_lastChoice = MakeCandidateRecord(CAND_NONE);
            }
            break;
        case CommandAction::HideToolbar:
            // Hiding the bar leaves Chinese input with it, and showing it brings it back.
            if (m_barVisible) {
                m_engine.ResetInput(1, 0, 0);
                if (western == 0) {
                    PostCommand(ID_TOGGLE_INPUT_MODE);
                }
                m_barVisible = false;
                m_symbolPaneVisible = false;
            }
            break;
        case CommandAction::ShowToolbar:
            if (!m_barVisible) {
                if (western != 0) {
                    PostCommand(ID_TOGGLE_INPUT_MODE);
                }
                m_barVisible = true;
            }
            break;
        case CommandAction::ToggleTraditional: {
            const TraditionalToggle toggle =
                ToggleTraditionalOutput(settings[ImeIndex::FanTi], settings[ImeIndex::ChnUI]);
            settings[ImeIndex::FanTi] = toggle.fanTi;
            settings[ImeIndex::ChnUI] = toggle.chnUi;
            break;
        }
        default:
            break;
    }
    if ((entry->after & CommandAfter::ClearEnlen) != 0) {
        SyncEngineWrites();
        m_exchange.WriteEnlen(0);
    }
}

// The engine reaches the exchange file, the injected keys and the bar's commands through its
// host, which records each call; they take effect here in the order made.
void KeyPathHarness::SyncEngineWrites() {
    for (; m_scannedCalls < m_host.calls.size(); ++m_scannedCalls) {
        const std::string& call = m_host.calls[m_scannedCalls];
        if (StartsWith(call, "WriteImeEmit(")) {
            m_exchange.WriteEmit(std::stoi(ArgumentOf(call)));
        } else if (StartsWith(call, "WriteImeRetVal(")) {
            m_exchange.WriteRetVal(std::stoi(ArgumentOf(call)));
        } else if (StartsWith(call, "WriteImeInputMode(")) {
            m_exchange.WriteInputMode(std::stoi(ArgumentOf(call)));
        } else if (StartsWith(call, "WriteImeStr(")) {
            const std::string text = ArgumentOf(call);
            m_exchange.WriteStr(text.data(), static_cast<int>(text.size()));
        } else if (StartsWith(call, "SendKeyInput(")) {
            Injected key = {};
            unsigned flags = 0;
            std::sscanf(ArgumentOf(call).c_str(), "%d,%d,%u", &key.vk, &key.scan, &flags);
            key.flags = flags;
            m_injected.push_back(key);
        } else if (StartsWith(call, "ShowForecastPane(")) {
            m_forecastPaneVisible = std::stoi(ArgumentOf(call)) != 0;
        } else if (StartsWith(call, "PostCommand(")) {
            PostCommand(std::stoi(ArgumentOf(call)));
        }
    }
}

int KeyPathHarness::ExchangeInt(const char* key, int fallback) const {
    return m_profile.ReadInt(m_exchange.Path().c_str(), kExchangeSection, key, fallback);
}

void KeyPathHarness::ServiceWrites(const char* key, const char* value) {
    m_profile.WriteString(m_exchange.Path().c_str(), kExchangeSection, key, value);
}

void KeyPathHarness::FetchStr() {
    constexpr uint32_t kReadBuffer = 4096;
    const std::string value = m_profile.ReadString(m_exchange.Path().c_str(), kExchangeSection,
                                                   kImeKeyStr, "", kReadBuffer);
    m_fetched = value.empty() ? std::string() : UnmarkServerText(value, false);
    ServiceWrites(kImeKeyStr, nullptr);
}

std::string MemoryProfile::ReadString(const char*,
                                      const char*,
                                      const char* key,
                                      const char* fallback,
                                      uint32_t bufferSize) const {
    const auto found = m_values.find(key);
    std::string value = found != m_values.end() ? found->second : (fallback ? fallback : "");
    if (bufferSize > 0 && value.size() >= bufferSize) {
        value.resize(bufferSize - 1);
    }
    return value;
}

int32_t MemoryProfile::ReadInt(const char*, const char*, const char* key, int32_t fallback) const {
    const auto found = m_values.find(key);
    return found == m_values.end() || found->second.empty() ? fallback
                                                            : std::atoi(found->second.c_str());
}

bool MemoryProfile::WriteString(const char*,
                                const char*,
                                const char* key,
                                const char* value) const {
    if (value == nullptr) {
        m_values.erase(key);
    } else {
        m_values[key] = value;
    }
    return true;
}

int KeyPathHarness::SymbolPaneKey(int vk, int symbolKey, int shifted, int test) {
    ImeSettings& settings = m_engine.Settings();
    SymbolPaneFacts pane;
    pane.visible = m_symbolPaneVisible;
    pane.mouseOnly = settings[ImeIndex::InputSymbolOnlyUseMouse] != 0;
    pane.inputPending = !m_engine.m_keys.IsEmpty() || m_engine.m_segmentMode != 0;
    pane.page = settings[ImeIndex::CurSymbolPage];
    const SymbolKeyAnswer answer = DecideSymbolPaneKey(vk, symbolKey, shifted, test, pane);
    switch (answer.action) {
        case SymbolKeyAction::None:
            break;
        case SymbolKeyAction::TogglePane:
            m_engine.ResetInput(0, 0, 0);
            m_symbolPaneVisible = !m_symbolPaneVisible;
            break;
        case SymbolKeyAction::HidePane:
            m_symbolPaneVisible = false;
            break;
        case SymbolKeyAction::InputSymbol:
            if (EmitPickedSymbol(m_engine, m_host, answer.symbol) &&
                settings[ImeIndex::CloseSymbolWndAfterInput] != 0) {
                m_symbolPaneVisible = false;
            }
            break;
    }
    return answer.used;
}

std::string KeyPathHarness::Utf8Text(FocusWindow window) {
    const std::string& gbk = Text(window);
    const std::u16string wide = GbkToWideString(gbk.data(), static_cast<int>(gbk.size()));
    AString utf8;
    WideToMultiByte(wide.data(), static_cast<int>(wide.size()), utf8, kCodePageUtf8);
    return std::string(utf8.GetString(), static_cast<size_t>(utf8.GetByteLength()));
}
