// The key event sink. The framework's contract: for each key it first asks (OnTestKeyDown /
// OnTestKeyUp) and calls the handler (OnKeyDown / OnKeyUp) only for a key the test ate; some
// applications repeat or skip the test call, so both phases run the same filter. An eaten key
// never reaches the application.
#include <windows.h>

#include "ExchangeSnapshot_win.h"
#include "KeyCodes.h"
#include "PreservedKeys.h"
#include "ServerTrust.h"
#include "ZeltaIME.h"

namespace {

bool IsKeyDownNow(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

// Alt+Tab belongs to the system: never eaten, nothing else done. (Alt itself goes through
// the filter, which lets the server hear it and never eats it.)
bool IsSystemKey(WPARAM vk) {
    return vk == VK_TAB && IsKeyDownNow(VK_MENU);
}

constexpr WORD kInjectedBackspaceScan = SCAN_REINSERT;

// The filter's outside world for one service object.
class ServiceFilterHost : public KeyFilterHost {
  public:
    ServiceFilterHost(CZeltaIME& service, ExchangeSnapshot& exchange)
        : m_service(service), m_exchange(exchange) {}

    // The filter reads the mode and the pending length, often both, before it sends anything.
    int ReadInputMode() override { return m_exchange.Int(kImeKeyInputMode, kInputModeChinese); }
    int ReadPendingLength() override { return m_exchange.Int(kImeKeyEnlen, 0); }
    bool AskServerToEat(bool isTest, uint32_t vk, uint32_t keyData) override {
        m_exchange.Forget();
        LRESULT answer = 0;
        return SendToServer(isTest ? WM_SRV_TESTKEY : WM_SRV_SINKKEY, vk, keyData, &answer) &&
               answer != 0;
    }
    void PostToggleInputMode() override { CommandServer(WM_COMMAND, ID_TOGGLE_INPUT_MODE, 0); }
    void ForwardBackspace(uint32_t vk, uint32_t keyData) override {
        m_exchange.Forget();
        m_service.ForwardKey(true, vk, keyData);
        m_forwardedPassedKey = true;
    }
    void ForwardModifier(uint32_t vk, uint32_t keyData, bool isKeyDown) override {
        m_exchange.Forget();
        m_service.ForwardKey(isKeyDown, vk, keyData);
        m_forwardedPassedKey = true;
    }
    void InjectToneVowel() override {
        // Each a single key-down: the Backspace deletes the plain vowel (its scan code keeps
        // it from the server), the marker comes back through the sink and inserts the toned one.
        INPUT inputs[2] = {};
        inputs[0].type = INPUT_KEYBOARD;
        inputs[0].ki.wVk = VK_BACK;
        inputs[0].ki.wScan = kInjectedBackspaceScan;
        inputs[1].type = INPUT_KEYBOARD;
        inputs[1].ki.wVk = static_cast<WORD>(Vk::Accept);
        inputs[1].ki.wScan = static_cast<WORD>(SCAN_TONE_VOWEL);
        inputs[1].ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
        SendInput(1, &inputs[0], sizeof(INPUT));
        SendInput(1, &inputs[1], sizeof(INPUT));
    }

    bool ForwardedPassedKey() const { return m_forwardedPassedKey; }

  private:
    CZeltaIME& m_service;
    ExchangeSnapshot& m_exchange;
    bool m_forwardedPassedKey = false;
};

// The handler call of a keystroke: it takes the values its test call read, and what it read
// of the exchange file is not kept past it.
class HandlerCall {
  public:
    HandlerCall(KeystrokeExchange& keystroke, WPARAM vk, LPARAM keyData, bool isKeyDown)
        : m_keystroke(keystroke) {
        keystroke.BeginHandler(ExchangeFilePath(), static_cast<uint32_t>(vk),
                               static_cast<uint32_t>(keyData), isKeyDown);
    }
    ~HandlerCall() { m_keystroke.EndHandler(); }
    HandlerCall(const HandlerCall&) = delete;
    HandlerCall& operator=(const HandlerCall&) = delete;

  private:
    KeystrokeExchange& m_keystroke;
};

}  // namespace

void CZeltaIME::TrackModifiers() {
    m_keyState.altHeld = IsKeyDownNow(VK_MENU);
    m_keyState.ctrlHeld = IsKeyDownNow(VK_CONTROL);
}

KeyFilterResult CZeltaIME::RunFilter(WPARAM vk, LPARAM keyData, bool isKeyDown, bool isTest) {
    if (!ServerLinkIsUp()) {
        // No server takes keys: they are the application's, as with the input method off,
        // and the composition of the input the server left goes with that input.
        DropStaleComposition();
        return KeyFilterResult::Pass;
    }
    const KeyStroke key{static_cast<uint32_t>(vk), static_cast<uint32_t>(keyData), isKeyDown,
                        isTest};
    if (isTest) {
        m_keystroke.BeginTest(ExchangeFilePath(), key.vk, key.keyData, isKeyDown);
    }
    ServiceFilterHost host(*this, m_keystroke.Values());
    const KeyFilterResult result = FilterKey(key, m_keyState, host);
    if (host.ForwardedPassedKey()) {
        m_pending = PendingNone;  // the application keeps the key; nothing to insert
    }
    return result;
}

bool CZeltaIME::KeyboardBlocked() {
    if (!m_threadMgr) {
        return true;
    }
    ComPtr<ITfDocumentMgr> focus;
    if (FAILED(m_threadMgr->GetFocus(focus.Put())) || !focus) {
        return true;
    }
    ComPtr<ITfContext> top;
    if (FAILED(focus->GetTop(top.Put())) || !top) {
        return true;
    }
    ComPtr<ITfCompartmentMgr> compartments =
        m_threadMgr.As<ITfCompartmentMgr>(IID_ITfCompartmentMgr);
    if (!compartments) {
        return false;
    }
    for (const GUID* id : {&GUID_COMPARTMENT_KEYBOARD_DISABLED, &GUID_COMPARTMENT_EMPTYCONTEXT}) {
        ComPtr<ITfCompartment> compartment;
        VARIANT value;
        VariantInit(&value);
        if (SUCCEEDED(compartments->GetCompartment(*id, compartment.Put())) && compartment &&
            SUCCEEDED(compartment->GetValue(&value)) && value.vt == VT_I4 && value.lVal != 0) {
            return true;
        }
        VariantClear(&value);
    }
    return false;
}

bool CZeltaIME::TranslateKey(ITfContext*, WPARAM) {
    return !KeyboardBlocked();
}

STDMETHODIMP CZeltaIME::OnSetFocus(BOOL) {
    return S_OK;
}

STDMETHODIMP CZeltaIME::OnTestKeyDown(ITfContext*, WPARAM vk, LPARAM keyData, BOOL* eaten) {
    if (eaten == nullptr) {
        return E_INVALIDARG;
    }
    const ServerTrustKeystroke trust;
    *eaten = FALSE;
    if (IsSystemKey(vk)) {
        return S_OK;
    }
    TrackModifiers();
    *eaten = RunFilter(vk, keyData, true, true) != KeyFilterResult::Pass;
    m_keystroke.EndTest(*eaten != FALSE);
    return S_OK;
}

STDMETHODIMP CZeltaIME::OnKeyDown(ITfContext* context, WPARAM vk, LPARAM keyData, BOOL* eaten) {
    if (eaten == nullptr) {
        return E_INVALIDARG;
    }
    const ServerTrustKeystroke trust;
    const HandlerCall call(m_keystroke, vk, keyData, true);
    *eaten = FALSE;
    if (IsSystemKey(vk)) {
        return S_OK;
    }
    TrackModifiers();
    switch (RunFilter(vk, keyData, true, false)) {
        case KeyFilterResult::Pass:
            return S_OK;
        case KeyFilterResult::Eat:
            *eaten = TRUE;
            return S_OK;
        case KeyFilterResult::ToneVowelKey:
            m_pending = PendingToneVowel;
            break;
        case KeyFilterResult::ReinsertKey:
            m_pending = PendingReinsert;
            break;
        case KeyFilterResult::FetchKey:
            m_pending = PendingFetched;
            ReadImeStr(m_fetchedText);
            break;
        case KeyFilterResult::Forward:
            if (ForwardKey(true, vk, keyData) != S_OK) {
                DropStaleComposition();  // the server went: the application keeps the key
                return S_OK;
            }
            break;
    }
    *eaten = TranslateKey(context, vk) ? TRUE : FALSE;
    if ((*eaten || m_pending != PendingNone) && context != nullptr) {
        RequestKeyHandlerSession(context, vk, 0);
    }
    return S_OK;
}

STDMETHODIMP CZeltaIME::OnTestKeyUp(ITfContext*, WPARAM vk, LPARAM keyData, BOOL* eaten) {
    if (eaten == nullptr) {
        return E_INVALIDARG;
    }
    const ServerTrustKeystroke trust;
    *eaten = FALSE;
    if (IsSystemKey(vk)) {
        return S_OK;
    }
    *eaten = RunFilter(vk, keyData, false, true) != KeyFilterResult::Pass;
    m_keystroke.EndTest(*eaten != FALSE);
    return S_OK;
}

STDMETHODIMP CZeltaIME::OnKeyUp(ITfContext* context, WPARAM vk, LPARAM keyData, BOOL* eaten) {
    if (eaten == nullptr) {
        return E_INVALIDARG;
    }
    const ServerTrustKeystroke trust;
    const HandlerCall call(m_keystroke, vk, keyData, false);
    *eaten = FALSE;
    if (IsSystemKey(vk)) {
        return S_OK;
    }
    RunFilter(vk, keyData, false, false);  // for the chord's release
    TrackModifiers();
    ForwardKey(false, vk, keyData);
    *eaten = TranslateKey(context, vk) ? TRUE : FALSE;
    return S_OK;
}

STDMETHODIMP CZeltaIME::OnPreservedKey(ITfContext*, REFGUID guid, BOOL* eaten) {
    if (eaten == nullptr) {
        return E_INVALIDARG;
    }
    *eaten = m_keySet && m_keySet->DispatchPreservedKey(guid) ? TRUE : FALSE;
    return S_OK;
}

HRESULT CZeltaIME::ForwardKey(bool isKeyDown, WPARAM vk, LPARAM keyData) {
    SetupLinkPaths();
    // A key that is not sent has nothing to insert; the text of an earlier key stays for a
    // later reinsert but is not pending again.
    m_pending = PendingNone;
    const bool delivered = SendKeyToServer(isKeyDown, static_cast<UINT>(vk), keyData,
                                           m_keystroke.Values(), m_pending, m_fetchedText);
    return delivered ? S_OK : S_FALSE;
}

void CZeltaIME::DropStaleComposition() {
    m_pending = PendingNone;
    if (m_compositionContext) {
        ComPtr<ITfContext> context = m_compositionContext;  // held across the request
        EndComposition(context.Get());
    }
}
