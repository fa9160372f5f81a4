// Drives the text service from its DLL on fake framework objects, with a fake server window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ExchangeText.h"
#include "FakeFramework.h"
#include "FakeServer.h"
#include "foreign/SharedSection_win.h"
#include "ServerLink.h"
#include "TextServiceDll.h"

namespace {

// The preserved key Alt+O.
const GUID kModeKeyGuid = {0x4b62b54b,
                           0xf828,
                           0x43b5,
                           {0x90, 0x95, 0xa9, 0x6d, 0xf9, 0xcb, 0xdf, 0x38}};

// The preserved key Alt+B (full-width letters and punctuation).
const GUID kFullSizeKeyGuid = {0x5a08d6c4,
                               0x4563,
                               0x4e46,
                               {0x8d, 0xdb, 0x65, 0xe7, 0x5c, 0x4e, 0x73, 0xa3}};

constexpr UINT kVkAccept = 0x1E;

// Sets the thread's key state that the service reads with GetKeyState.
void HoldKey(int vk, bool isDown) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[vk] = isDown ? 0x80 : 0;
    SetKeyboardState(state);
}

class TextServiceHost : public testing::Test {
  protected:
    void SetUp() override {
        const TextServiceDll& dll = LoadTextService();
        ASSERT_NE(nullptr, dll.module) << "ZeltaIME.dll beside the test program";
        m_framework = std::make_unique<FakeFrameworkHost>(doc, kServiceProfile);
        ASSERT_EQ(S_OK, m_framework->registration);
        m_server = std::make_unique<FakeServer>();
        IClassFactory* factory = nullptr;
        ASSERT_EQ(S_OK, dll.getClassObject(kServiceClsid, IID_IClassFactory,
                                           reinterpret_cast<void**>(&factory)));
        ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_ITfTextInputProcessor,
                                                reinterpret_cast<void**>(&m_service)));
        factory->Release();
    }

    void TearDown() override {
        HoldKey(VK_CONTROL, false);
        HoldKey(VK_MENU, false);
        if (m_service != nullptr) {
            if (m_isActive) {
                m_service->Deactivate();
            }
            m_service->Release();
        }
        m_framework.reset();
        m_server.reset();
        // Every object of the service is gone once the framework lets go of it.
        EXPECT_EQ(S_OK, LoadTextService().canUnloadNow());
    }

    HRESULT Activate() {
        const HRESULT hr = m_service->Activate(m_framework->threadMgr, kClientId);
        m_isActive = SUCCEEDED(hr);
        return hr;
    }
    FakeServer& Server() { return *m_server; }
    FakeThreadMgr& ThreadMgr() { return *m_framework->threadMgr; }
    FakeDocumentMgr* DocMgr() { return m_framework->docMgr; }
    FakeContext& Context() { return m_framework->docMgr->Context(); }
    ITfTextInputProcessor* Service() { return m_service; }
    template <typename T>
    T* ServiceAs(REFIID iid) {
        T* out = nullptr;
        m_service->QueryInterface(iid, reinterpret_cast<void**>(&out));
        return out;
    }
    // A press and release of a letter or other key, as typed.
    bool Type(UINT vk, UINT scan = 0x1E) {
        const bool eaten = ThreadMgr().PressKey(vk, scan);
        ThreadMgr().ReleaseKey(vk, scan);
        return eaten;
    }

    // "n" and "i" typed: the server holds them, an empty composition stands in the document.
    void TypeNi() {
        Server().replies['N'] = {1, ""};
        Server().replies['I'] = {2, ""};
        EXPECT_TRUE(Type('N'));
        EXPECT_TRUE(Type('I'));
        ASSERT_EQ(1, doc.openCompositions);
    }

    static constexpr TfClientId kClientId = 7;
    FakeDocument doc;

  private:
    std::unique_ptr<FakeFrameworkHost> m_framework;
    std::unique_ptr<FakeServer> m_server;
    ITfTextInputProcessor* m_service = nullptr;
    bool m_isActive = false;
};

TEST_F(TextServiceHost, ActivationAdvisesEverySinkAndPreservesTheKeys) {
    ASSERT_EQ(S_OK, Activate());
    EXPECT_NE(nullptr, ThreadMgr().keySink);
    EXPECT_EQ(1, ThreadMgr().sinks.CountOf(IID_ITfThreadMgrEventSink));
    EXPECT_EQ(1, ThreadMgr().sinks.CountOf(IID_ITfActiveLanguageProfileNotifySink));
    EXPECT_EQ(1, ThreadMgr().sinks.CountOf(IID_ITfThreadFocusSink));
    EXPECT_EQ(1, Context().sinks.CountOf(IID_ITfTextEditSink));
    ASSERT_EQ(13u, ThreadMgr().preserved.size());
    EXPECT_EQ(UINT('O'), ThreadMgr().preserved[0].vk);
    EXPECT_EQ(L"Chinese/English mode (Alt+O)", ThreadMgr().preserved[0].description);
    // Stored "on key-up", registered with the low 16 bits only.
    EXPECT_EQ(0xBAu, ThreadMgr().preserved[3].vk);
    EXPECT_EQ(UINT(TF_MOD_CONTROL), ThreadMgr().preserved[3].modifiers);
    EXPECT_EQ(UINT('J'), ThreadMgr().preserved[12].vk);
    EXPECT_EQ(UINT(TF_MOD_CONTROL), ThreadMgr().preserved[12].modifiers);

    EXPECT_EQ(S_OK, Service()->Deactivate());
    EXPECT_EQ(nullptr, ThreadMgr().keySink);
    EXPECT_EQ(0u, ThreadMgr().sinks.Count());
    EXPECT_EQ(0u, Context().sinks.Count());
    EXPECT_TRUE(ThreadMgr().preserved.empty());
}

TEST_F(TextServiceHost, FailedKeySinkAdviceUndoesTheWholeActivation) {
    ThreadMgr().adviseKeySinkResult = E_FAIL;
    EXPECT_EQ(E_FAIL, Activate());
    EXPECT_EQ(0u, ThreadMgr().sinks.Count());
    EXPECT_EQ(0u, Context().sinks.Count());
    EXPECT_TRUE(ThreadMgr().preserved.empty());
}

BOOL CALLBACK NoteVisibleServerBar(HWND window, LPARAM found) {
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "ZLT_MAINPANE" && IsWindowVisible(window)) {
        *reinterpret_cast<bool*>(found) = true;
    }
    return TRUE;
}

bool IsAServerBarVisible() {
    bool found = false;
    EnumWindows(NoteVisibleServerBar, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The server is found (or started) once per process: a fresh process shows whether a refused
// key sink still lets the activation reach the server (a found bar is shown).
TEST_F(TextServiceHost, RefusedKeySinkStillReachesTheServer) {
    EXPECT_EXIT(
        {
            ThreadMgr().adviseKeySinkResult = E_FAIL;
            const bool failed = Activate() == E_FAIL;
            std::exit(failed && IsAServerBarVisible() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(TextServiceHost, PinyinKeysOpenOneEmptyCompositionAndTheResultReplacesIt) {
    ASSERT_EQ(S_OK, Activate());
    Server().replies['N'] = {1, ""};
    Server().replies['I'] = {2, ""};
    Server().replies[VK_SPACE] = {0, "\xC4\xE3\xBA\xC3"};  // GBK for ni hao
    EXPECT_TRUE(Type('N'));
    Server().Pump();
    EXPECT_EQ(1, doc.compositionsStarted);
    EXPECT_EQ(1, doc.openCompositions);
    // A new presenter reports the caret at the text's corner, then at its fitted place.
    EXPECT_EQ(2, Server().CountOf(WM_SRV_CARETPOS));
    EXPECT_TRUE(Type('I'));
    EXPECT_EQ(1, doc.compositionsStarted);
    EXPECT_TRUE(Type(VK_SPACE, 0x39));
    EXPECT_EQ(L"\x4F60\x597D", doc.text);
    EXPECT_EQ(2, doc.selStart);
    EXPECT_EQ(2, doc.selEnd);
    EXPECT_EQ(0, doc.openCompositions);
    EXPECT_EQ("0", Server().Read("Emit"));
    EXPECT_EQ(3, Server().CountOf(WM_SRV_KEYDOWN));
    EXPECT_EQ(0, Server().CountOf(WM_SRV_KEYUP));  // plain releases are not sent
}

TEST_F(TextServiceHost, ServerKeystrokeFetchesAndReinsertsTheText) {
    ASSERT_EQ(S_OK, Activate());
    Server().Write("str", MarkServerText("\xD6\xD0", 2));  // GBK for zhong
    EXPECT_TRUE(ThreadMgr().PressKey(kVkAccept, 0xB7));
    EXPECT_EQ(L"\x4E2D", doc.text);
    EXPECT_TRUE(ThreadMgr().PressKey(kVkAccept, 0xA9));
    EXPECT_EQ(L"\x4E2D\x4E2D", doc.text);
    EXPECT_EQ(0, Server().CountOf(WM_SRV_KEYDOWN));
}

TEST_F(TextServiceHost, HeldVowelAndToneDigitInsertTheTonedVowelWithoutAComposition) {
    ASSERT_EQ(S_OK, Activate());
    Server().Write("InputMode", "0");
    EXPECT_FALSE(ThreadMgr().PressKey('A', 0x1E));  // the application types the a
    EXPECT_TRUE(ThreadMgr().PressKey('3', 0x04));
    // The injected marker comes back through the sink.
    EXPECT_TRUE(ThreadMgr().PressKey(kVkAccept, 0x77));
    EXPECT_EQ(L"\x01CE", doc.text);
    EXPECT_EQ(0, doc.compositionsStarted);
}

TEST_F(TextServiceHost, F12PressAndReleaseGiveTheModeSwitchOnce) {
    ASSERT_EQ(S_OK, Activate());
    EXPECT_TRUE(Type(VK_F12, 0x58));
    Server().Pump();
    EXPECT_EQ(1, Server().CountOf(WM_COMMAND, ID_TOGGLE_INPUT_MODE));
    EXPECT_EQ(0, Server().CountOf(WM_SRV_KEYDOWN));
}

TEST_F(TextServiceHost, CtrlChordsAreAskedOfTheServerInBothPhases) {
    ASSERT_EQ(S_OK, Activate());
    Server().chordAnswer = 1;
    HoldKey(VK_CONTROL, true);
    EXPECT_TRUE(ThreadMgr().PressKey('C', 0x2E));
    EXPECT_EQ(1, Server().CountOf(WM_SRV_TESTKEY, 'C'));
    EXPECT_EQ(1, Server().CountOf(WM_SRV_SINKKEY, 'C'));
    EXPECT_FALSE(ThreadMgr().PressKey(VK_ESCAPE, 0x01));
    EXPECT_FALSE(ThreadMgr().ReleaseKey('C', 0x2E));
    Server().chordAnswer = 0;
    EXPECT_FALSE(ThreadMgr().PressKey('V', 0x2F));
    EXPECT_EQ(0, Server().CountOf(WM_SRV_KEYDOWN));
}

TEST_F(TextServiceHost, BackspaceWithNothingPendingReachesServerAndApplication) {
    ASSERT_EQ(S_OK, Activate());
    EXPECT_FALSE(ThreadMgr().PressKey(VK_BACK, 0x0E));
    EXPECT_EQ(1, Server().CountOf(WM_SRV_KEYDOWN, VK_BACK));
    EXPECT_FALSE(ThreadMgr().PressKey(VK_RETURN, 0x1C));
    EXPECT_EQ(1, Server().CountOf(WM_SRV_KEYDOWN));
}

TEST_F(TextServiceHost, KeyNotSentForLackOfAServerDoesNotInsertEarlierTextAgain) {
    ASSERT_EQ(S_OK, Activate());
    Server().replies[VK_SPACE] = {0, "\xD6\xD0"};
    EXPECT_TRUE(ThreadMgr().PressKey(VK_SPACE, 0x39));  // the release comes later
    ASSERT_EQ(L"\x4E2D", doc.text);
    DestroyWindow(Server().Window());  // the server ends; its handle stays in the file
    EXPECT_FALSE(IsWindow(Server().Window()));
    EXPECT_FALSE(ThreadMgr().PressKey('N', 0x31));  // the application's, nothing inserted
    EXPECT_EQ(L"\x4E2D", doc.text);
}

// The server ends with input pending: the application gets every key (letters, Enter) as if
// the input method were off, the pending input and its composition go, and once a server is
// back the next input is Chinese again.
TEST_F(TextServiceHost, ServerGoneMidInputLeavesTheApplicationTyping) {
    ASSERT_EQ(S_OK, Activate());
    ASSERT_NO_FATAL_FAILURE(TypeNi());
    DestroyWindow(Server().Window());
    for (UINT vk : {UINT('H'), UINT('A'), UINT('O'), UINT(VK_RETURN)}) {
        EXPECT_FALSE(Type(vk)) << vk;
    }
    EXPECT_EQ(0, doc.openCompositions);
    EXPECT_EQ(L"", doc.text);
    EXPECT_EQ("0", Server().Read("Enlen"));

    FakeServer back;  // a server is up again
    back.replies['N'] = {1, ""};
    back.replies[VK_SPACE] = {0, "\xC4\xE3"};  // GBK for ni
    EXPECT_TRUE(Type('N'));
    EXPECT_TRUE(Type(VK_SPACE, 0x39));
    EXPECT_EQ(L"\x4F60", doc.text);
    EXPECT_EQ(2, back.CountOf(WM_SRV_KEYDOWN));
}

// A server window whose thread answers nothing.
class HungServer {
  public:
    HungServer() {
        m_release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this, created] {
            FakeServer server;
            m_window = server.Window();
            SetEvent(created);
            WaitForSingleObject(m_release, INFINITE);  // hung: no message is handled
        });
        WaitForSingleObject(created, INFINITE);
        CloseHandle(created);
    }
    ~HungServer() {
        SetEvent(m_release);
        m_thread.join();
        CloseHandle(m_release);
    }
    HWND Window() const { return m_window; }

  private:
    HANDLE m_release = nullptr;
    HWND m_window = nullptr;
    std::thread m_thread;
};

TEST_F(TextServiceHost, HungServerDoesNotHoldTheApplication) {
    ASSERT_EQ(S_OK, Activate());
    DestroyWindow(Server().Window());
    HungServer hung;
    Server().Write("hwndMain", std::to_string(reinterpret_cast<intptr_t>(hung.Window())));
    // A preserved key's command is waited for no longer than a key.
    ITfKeyEventSink* keys = ServiceAs<ITfKeyEventSink>(IID_ITfKeyEventSink);
    ASSERT_NE(nullptr, keys);
    BOOL eaten = FALSE;
    EXPECT_EQ(S_OK, keys->OnPreservedKey(&Context(), kFullSizeKeyGuid, &eaten));
    keys->Release();
    EXPECT_FALSE(Type('N'));  // not answered in time: the application's
    EXPECT_FALSE(Type('I'));  // and no more waiting for it at each key
    EXPECT_EQ(L"", doc.text);
}

// A server window on a thread of its own that handles nothing until a message is sent to
// it, then everything in the order the window system hands it over. A command posted to it
// before that send is still waiting then, and a window takes sent messages before posted ones.
class BusyServer {
  public:
    // `setUp` runs on the server's thread before anything reaches the window.
    explicit BusyServer(const std::function<void(FakeServer&)>& setUp) {
        HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this, created, &setUp] {
            FakeServer server;
            setUp(server);
            m_threadId = GetCurrentThreadId();
            SetEvent(created);
            MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) {
                DispatchMessageW(&message);
            }
            m_received = server.received;
        });
        WaitForSingleObject(created, INFINITE);
        CloseHandle(created);
    }
    ~BusyServer() { Stop(); }

    // Ends the server's thread (once all that came before was handled) and tells what it
    // handled, in order.
    const std::vector<ServerMessageRecord>& Stop() {
        if (m_thread.joinable()) {
            PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
            m_thread.join();
        }
        return m_received;
    }

  private:
    DWORD m_threadId = 0;
    std::vector<ServerMessageRecord> m_received;
    std::thread m_thread;
};

// Where `message` (with `wParam`) first stands among the messages handled; -1 when absent.
int PlaceOf(const std::vector<ServerMessageRecord>& handled, UINT message, WPARAM wParam) {
    for (size_t i = 0; i < handled.size(); ++i) {
        if (handled[i].message == message && handled[i].wParam == wParam) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A command the service hands the server (a preserved key's, the mode switch, dropping the
// input) is handled before the key typed right after it, even when the server is too busy to
// take either at once: the key's result shows the command. Run in a process of its own, where
// the service waits long for answers: the server's thread answering in time is no question here.
class CommandsBeforeKeys : public TextServiceHost {
  protected:
    // The cases that went wrong, each told on the error stream.
    int Faults() {
        if (Activate() != S_OK) {
            return 1;
        }
        DestroyWindow(Server().Window());
        ITfKeyEventSink* keys = ServiceAs<ITfKeyEventSink>(IID_ITfKeyEventSink);
        ITfThreadFocusSink* focus =
            ThreadMgr().sinks.Find<ITfThreadFocusSink>(IID_ITfThreadFocusSink);
        struct Case {
            const char* name;
            WPARAM command;
            std::function<void()> give;
        };
        const Case cases[] = {
            {"Alt+B", ID_FULL_SIZE,
             [&] {
                 BOOL eaten = FALSE;
                 keys->OnPreservedKey(&Context(), kFullSizeKeyGuid, &eaten);
             }},
            {"F12", ID_TOGGLE_INPUT_MODE, [&] { Type(VK_F12, 0x58); }},
            {"focus lost", ID_CLEAR_INPUT, [&] { focus->OnKillThreadFocus(); }},
        };
        int faults = 0;
        for (const Case& c : cases) {
            // The digit comes out full-width only once the server has had the command.
            const std::function<void(FakeServer&)> setUp = [&c](FakeServer& server) {
                server.replies['1'] = {0, "1"};
                server.onCommand = [&server, &c](WPARAM command) {
                    if (command == c.command) {
                        server.replies['1'] = {0, "\xA3\xB1"};
                    }
                };
            };
            BusyServer busy(setUp);
            doc.text.clear();
            doc.selStart = doc.selEnd = 0;
            c.give();
            Type('1', 0x02);
            const std::vector<ServerMessageRecord>& handled = busy.Stop();
            const int command = PlaceOf(handled, WM_COMMAND, c.command);
            const int key = PlaceOf(handled, WM_SRV_KEYDOWN, '1');
            if (command < 0 || key < 0 || command > key || doc.text != L"\xFF11") {
                std::fprintf(stderr, "%s: command at %d, key at %d, %d characters\n", c.name,
                             command, key, static_cast<int>(doc.text.size()));
                ++faults;
            }
        }
        keys->Release();
        return faults;
    }
};

TEST_F(CommandsBeforeKeys, ReachABusyServerBeforeTheKeysTypedAfterThem) {
    EXPECT_EXIT(
        {
            _putenv("ZLT_SERVER_ANSWER_MS=60000");
            std::exit(Faults());
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(TextServiceHost, PreservedKeysHandTheServerTheirCommands) {
    ASSERT_EQ(S_OK, Activate());
    ITfKeyEventSink* keys = ServiceAs<ITfKeyEventSink>(IID_ITfKeyEventSink);
    ASSERT_NE(nullptr, keys);
    BOOL eaten = FALSE;
    EXPECT_EQ(S_OK, keys->OnPreservedKey(&Context(), kModeKeyGuid, &eaten));
    EXPECT_TRUE(eaten);
    EXPECT_EQ(S_OK, keys->OnPreservedKey(&Context(), kServiceProfile, &eaten));
    EXPECT_FALSE(eaten);
    keys->Release();
    Server().Pump();
    EXPECT_EQ(1, Server().CountOf(WM_COMMAND, ID_TOGGLE_INPUT_MODE));
}

TEST_F(TextServiceHost, LosingThreadFocusClearsTheServersInput) {
    ASSERT_EQ(S_OK, Activate());
    ITfThreadFocusSink* focus = ThreadMgr().sinks.Find<ITfThreadFocusSink>(IID_ITfThreadFocusSink);
    ASSERT_NE(nullptr, focus);
    EXPECT_EQ(S_OK, focus->OnKillThreadFocus());
    Server().Pump();
    EXPECT_EQ(1, Server().CountOf(WM_COMMAND, ID_CLEAR_INPUT));
}

// The application ends the composition: only its empty place in the document goes; the keys
// typed so far stay with the server, the next key opens a composition again and the result
// goes in once, at the caret.
TEST_F(TextServiceHost, CompositionEndedByTheApplicationKeepsTheTypedKeys) {
    ASSERT_EQ(S_OK, Activate());
    doc.text = L"ab";
    doc.selStart = doc.selEnd = 2;
    ASSERT_NO_FATAL_FAILURE(TypeNi());
    ASSERT_TRUE(Context().TerminateComposition());
    EXPECT_EQ(0, doc.openCompositions);
    EXPECT_EQ(L"ab", doc.text);
    Server().Pump();
    EXPECT_EQ(0, Server().CountOf(WM_COMMAND, ID_CLEAR_INPUT));

    Server().replies['H'] = {3, ""};
    Server().replies[VK_SPACE] = {0, "\xC4\xE3\xBA\xC3"};  // GBK for ni hao
    EXPECT_TRUE(Type('H'));
    EXPECT_EQ(2, doc.compositionsStarted);
    EXPECT_EQ(1, doc.openCompositions);
    EXPECT_TRUE(Type(VK_SPACE, 0x39));
    EXPECT_EQ(L"ab\x4F60\x597D", doc.text);
    EXPECT_EQ(0, doc.openCompositions);
    EXPECT_EQ(4, doc.selStart);
}

// Keys typed in one document are not carried into another: when the focus moves on, the
// composition ends in its own document and the server drops the typed keys; typing goes on
// in the new document alone. A focus move with nothing typed tells the server nothing.
TEST_F(TextServiceHost, FocusMovingToAnotherDocumentEndsTheCompositionAndDropsTheKeys) {
    ASSERT_EQ(S_OK, Activate());
    ASSERT_NO_FATAL_FAILURE(TypeNi());

    FakeDocument other;
    auto* otherMgr = new FakeDocumentMgr(other);
    ThreadMgr().MoveFocus(otherMgr);
    EXPECT_EQ(0, Context().sinks.CountOf(IID_ITfTextEditSink));
    EXPECT_EQ(1, otherMgr->Context().sinks.CountOf(IID_ITfTextEditSink));
    EXPECT_EQ(0, doc.openCompositions);
    EXPECT_EQ(L"", doc.text);
    Server().Pump();
    EXPECT_EQ(1, Server().CountOf(WM_COMMAND, ID_CLEAR_INPUT));

    Server().replies[VK_SPACE] = {0, "\xC4\xE3"};  // GBK for ni
    EXPECT_TRUE(Type('N'));
    EXPECT_EQ(1, other.openCompositions);
    EXPECT_TRUE(Type(VK_SPACE, 0x39));
    EXPECT_EQ(L"\x4F60", other.text);
    EXPECT_EQ(0, other.openCompositions);
    EXPECT_EQ(L"", doc.text);
    EXPECT_EQ(0, doc.openCompositions);

    ThreadMgr().MoveFocus(DocMgr());
    Server().Pump();
    EXPECT_EQ(1, Server().CountOf(WM_COMMAND, ID_CLEAR_INPUT));
    EXPECT_EQ(1, Context().sinks.CountOf(IID_ITfTextEditSink));
    otherMgr->Release();
}

TEST_F(TextServiceHost, ProfileActivationShowsTheBar) {
    ASSERT_EQ(S_OK, Activate());
    auto* profileSink = ThreadMgr().sinks.Find<ITfActiveLanguageProfileNotifySink>(
        IID_ITfActiveLanguageProfileNotifySink);
    ASSERT_NE(nullptr, profileSink);
    EXPECT_EQ(S_OK, profileSink->OnActivated(kServiceClsid, kServiceProfile, TRUE));
    EXPECT_EQ(1, Server().CountOf(WM_SRV_SHOWBAR, 1));
    EXPECT_EQ(S_OK, profileSink->OnActivated(kServiceClsid, kServiceProfile, FALSE));
    EXPECT_EQ(S_OK, profileSink->OnActivated(kServiceProfile, kServiceProfile, TRUE));
    EXPECT_EQ(1, Server().CountOf(WM_SRV_SHOWBAR));
    EXPECT_EQ(13u, ThreadMgr().preserved.size());  // the same key set is kept
}

TEST_F(TextServiceHost, ClickOutsideTheCompositionEndsIt) {
    ASSERT_EQ(S_OK, Activate());
    Server().replies['N'] = {1, ""};
    doc.text = L"abc";
    EXPECT_TRUE(Type('N'));
    ASSERT_EQ(1, doc.openCompositions);
    doc.selStart = doc.selEnd = 3;
    class SelectionMoved : public StubTfEditRecord {
      public:
        STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        STDMETHODIMP_(ULONG) AddRef() override { return 2; }
        STDMETHODIMP_(ULONG) Release() override { return 1; }
        STDMETHODIMP GetSelectionStatus(WINBOOL* changed) override {
            *changed = TRUE;
            return S_OK;
        }
    } record;
    ITfTextEditSink* edits = Context().sinks.Find<ITfTextEditSink>(IID_ITfTextEditSink);
    ASSERT_NE(nullptr, edits);
    EXPECT_EQ(S_OK, edits->OnEndEdit(&Context(), 1, &record));
    EXPECT_EQ(0, doc.openCompositions);
    EXPECT_EQ(L"abc", doc.text);
}

TEST_F(TextServiceHost, SwitchingToAnotherLanguageHidesTheBar) {
    ASSERT_EQ(S_OK, Activate());
    // The test's profile manager now reports English as the current language.
    FakeProfiles* profiles = nullptr;
    CoCreateInstance(CLSID_TF_InputProcessorProfiles, nullptr, CLSCTX_INPROC_SERVER,
                     IID_ITfInputProcessorProfiles, reinterpret_cast<void**>(&profiles));
    ASSERT_NE(nullptr, profiles);
    profiles->language = 0x0409;
    profiles->Release();
    EXPECT_EQ(S_OK, Service()->Deactivate());
    EXPECT_EQ(1, Server().CountOf(WM_SRV_SHOWBAR, 0));
}

TEST_F(TextServiceHost, FunctionProviderOffersTheTouchLayoutOnly) {
    auto* provider = ServiceAs<ITfFunctionProvider>(IID_ITfFunctionProvider);
    ASSERT_NE(nullptr, provider);
    GUID type = GUID_NULL;
    EXPECT_EQ(S_OK, provider->GetType(&type));
    EXPECT_TRUE(IsEqualGUID(kServiceClsid, type));
    IUnknown* function = nullptr;
    EXPECT_EQ(E_NOINTERFACE,
              provider->GetFunction(GUID_NULL, IID_ITfFnSearchCandidateProvider, &function));
    EXPECT_EQ(nullptr, function);
    EXPECT_EQ(E_NOINTERFACE, provider->GetFunction(kServiceProfile, IID_ITfFunction, &function));
    ASSERT_EQ(S_OK, provider->GetFunction(GUID_NULL, IID_ITfFnGetPreferredTouchKeyboardLayout,
                                          &function));
    auto* layout = static_cast<ITfFnGetPreferredTouchKeyboardLayout*>(function);
    TKBLayoutType layoutType = TKBLT_UNDEFINED;
    WORD preferred = 0;
    EXPECT_EQ(S_OK, layout->GetLayout(&layoutType, &preferred));
    EXPECT_EQ(TKBLT_OPTIMIZED, layoutType);
    EXPECT_EQ(0x0804, preferred);
    EXPECT_EQ(E_INVALIDARG, layout->GetLayout(nullptr, &preferred));
    function->Release();
    provider->Release();
}

TEST_F(TextServiceHost, CompositionSinkInterfaceIsItsOwnTable) {
    auto* sink = ServiceAs<ITfCompositionSink>(IID_ITfCompositionSink);
    ASSERT_NE(nullptr, sink);
    EXPECT_NE(static_cast<void*>(sink), static_cast<void*>(Service()));
    sink->Release();
    IUnknown* nothing = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(E_NOINTERFACE,
              Service()->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&nothing)));
    EXPECT_EQ(nullptr, nothing);
}

}  // namespace

namespace {

// A commit of any length arrives whole, by a server keystroke and by a key's own commit.
TEST_F(TextServiceHost, LongServerTextArrivesWhole) {
    ASSERT_EQ(S_OK, Activate());
    std::string text = "x";  // one ASCII byte shifts the character pairs
    for (int i = 0; i < 700; ++i) {
        text += "\xD6\xD0";  // 1400 bytes of zhong, past every first read
    }
    Server().Write("str", MarkServerText(text.data(), static_cast<int>(text.size())));
    EXPECT_TRUE(ThreadMgr().PressKey(kVkAccept, 0xB7));
    EXPECT_EQ(L"x" + std::wstring(700, L'\x4E2D'), doc.text);

    doc.text.clear();
    doc.selStart = doc.selEnd = 0;
    Server().replies[VK_SPACE] = {0, text.substr(0, 131)};  // 131 bytes: x and 65 zhong
    EXPECT_TRUE(Type(VK_SPACE, 0x39));
    EXPECT_EQ(L"x" + std::wstring(65, L'\x4E2D'), doc.text);
}

int g_strangerServerMessages = 0;

LRESULT CALLBACK StrangerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_SRV_KEYUP && message <= WM_SRV_WESTKEYUP) {
        ++g_strangerServerMessages;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(TextServiceHost, KeysGoOnlyToAWindowOfTheServersClass) {
    ASSERT_EQ(S_OK, Activate());
    // A stranger's window named in the exchange file gets nothing.
    WNDCLASSA strangerClass = {};
    strangerClass.lpfnWndProc = StrangerProc;
    strangerClass.hInstance = GetModuleHandleA(nullptr);
    strangerClass.lpszClassName = "ZLT_STRANGER";
    RegisterClassA(&strangerClass);
    HWND stranger = CreateWindowA("ZLT_STRANGER", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    DestroyWindow(Server().Window());
    Server().Write("hwndMain", std::to_string(reinterpret_cast<intptr_t>(stranger)));
    EXPECT_FALSE(ThreadMgr().PressKey('N', 0x31));
    EXPECT_EQ(0, g_strangerServerMessages);
    DestroyWindow(stranger);
}

// The trace tells how much text came, never the text itself.
TEST_F(TextServiceHost, FetchedTextIsTracedByItsLengthOnly) {
    ASSERT_EQ(S_OK, Activate());
    Server().replies[VK_SPACE] = {0, "ok"};
    EXPECT_TRUE(ThreadMgr().PressKey(VK_SPACE, 0x39));
    std::string log;
    char line[256];
    if (FILE* file = std::fopen(FakeServer::LogPath().c_str(), "r")) {
        while (std::fgets(line, sizeof line, file) != nullptr) {
            log += line;
        }
        std::fclose(file);
    }
    EXPECT_NE(std::string::npos, log.find("]2resultStr=(2 bytes)")) << log;
    EXPECT_EQ(std::string::npos, log.find("=ok")) << log;
}

}  // namespace

namespace {

std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring beside = path;
    return beside.substr(0, beside.find_last_of(L"\\/") + 1) + name;
}

// Another process of the person writes its own window of the server's class into the shared
// section and the exchange file: it gets no key, whether our server runs or is gone.
TEST_F(TextServiceHost, ForeignWindowInTheSharedSectionGetsNoKey) {
    ASSERT_EQ(S_OK, Activate());
    const std::wstring tag = std::to_wstring(GetCurrentProcessId());
    const std::wstring readyName = L"ZltForeignReady" + tag;
    const std::wstring stopName = L"ZltForeignStop" + tag;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, stopName.c_str());
    std::wstring command = L"\"" + BesideThisProgram(L"foreign_bar_window.exe") + L"\" \"" +
                           LoadTextService().path + L"\" " + readyName + L" " + stopName;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    HANDLE waits[] = {ready, process.hProcess};
    ASSERT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, waits, FALSE, 30000));
    // The window it wrote there, as this process reads the section.
    void* shared = SharedSectionOf(LoadTextService().module);
    ASSERT_NE(nullptr, shared);
    HWND foreign = nullptr;
    std::memcpy(&foreign, shared, sizeof foreign);
    ASSERT_NE(nullptr, foreign);
    ASSERT_NE(Server().Window(), foreign);
    char className[64] = {};
    GetClassNameA(foreign, className, sizeof className);
    ASSERT_EQ(std::string("ZLT_MAINPANE"), className);
    Server().Write("hwndMain", std::to_string(reinterpret_cast<intptr_t>(foreign)));

    Server().replies['N'] = {1, ""};
    EXPECT_TRUE(Type('N'));  // our server still takes it
    EXPECT_EQ(1, Server().CountOf(WM_SRV_KEYDOWN));
    DestroyWindow(Server().Window());
    for (UINT vk : {UINT('I'), UINT(VK_SPACE), UINT(VK_RETURN)}) {
        EXPECT_FALSE(Type(vk)) << vk;  // the application's, not the stranger's
    }

    SetEvent(stop);
    WaitForSingleObject(process.hProcess, 30000);
    DWORD received = 0;
    GetExitCodeProcess(process.hProcess, &received);
    EXPECT_EQ(0u, received) << "server messages the foreign window received";
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    CloseHandle(ready);
    CloseHandle(stop);
}

}  // namespace
