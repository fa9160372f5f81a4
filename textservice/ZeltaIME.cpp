// CZeltaIME's IUnknown, creation, activation (each sink advised in order) and deactivation
// (the same undone in reverse).
#include "ZeltaIME.h"

#include <new>

#include "KeyPaneUIPresenter.h"
#include "Module.h"
#include "PreservedKeys.h"
#include "ServiceIds.h"

// Aggregation is refused, and *out is cleared before any later failure, so a caller never sees a
// stale pointer.
HRESULT CZeltaIME::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    *out = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    CZeltaIME* service = new (std::nothrow) CZeltaIME();
    if (service == nullptr) {
        return E_OUTOFMEMORY;
    }
    // The object starts at a count of 1: a successful query raises it to 2 and the Release below
    // leaves 1, owned by the caller; a failed query leaves 1, which Release takes to 0.
    const HRESULT hr = service->QueryInterface(iid, out);
    service->Release();  // a failed query destroys it
    return hr;
}

// Each live object holds one module reference, released in the destructor, so the DLL stays loaded
// while any instance exists.
CZeltaIME::CZeltaIME() {
    DllAddRef();
}

CZeltaIME::~CZeltaIME() {
    DropPresenter();
    DllRelease();
}

STDMETHODIMP CZeltaIME::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    *out = nullptr;
    // IUnknown is answered through ITfTextInputProcessorEx, so every query for IUnknown yields the
    // same pointer; ITfFunction is answered with the touch-keyboard layout function.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ITfTextInputProcessor) ||
        IsEqualIID(iid, IID_ITfTextInputProcessorEx)) {
        *out = static_cast<ITfTextInputProcessorEx*>(this);
    } else if (IsEqualIID(iid, IID_ITfThreadMgrEventSink)) {
        *out = static_cast<ITfThreadMgrEventSink*>(this);
    } else if (IsEqualIID(iid, IID_ITfTextEditSink)) {
        *out = static_cast<ITfTextEditSink*>(this);
    } else if (IsEqualIID(iid, IID_ITfKeyEventSink)) {
        *out = static_cast<ITfKeyEventSink*>(this);
    } else if (IsEqualIID(iid, IID_ITfCompositionSink)) {
        *out = static_cast<ITfCompositionSink*>(this);
    } else if (IsEqualIID(iid, IID_ITfActiveLanguageProfileNotifySink)) {
        *out = static_cast<ITfActiveLanguageProfileNotifySink*>(this);
    } else if (IsEqualIID(iid, IID_ITfThreadFocusSink)) {
        *out = static_cast<ITfThreadFocusSink*>(this);
    } else if (IsEqualIID(iid, IID_ITfFunctionProvider)) {
        *out = static_cast<ITfFunctionProvider*>(this);
    } else if (IsEqualIID(iid, IID_ITfFunction) ||
               IsEqualIID(iid, IID_ITfFnGetPreferredTouchKeyboardLayout)) {
        *out = static_cast<ITfFnGetPreferredTouchKeyboardLayout*>(this);
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CZeltaIME::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_refCount));
}

STDMETHODIMP_(ULONG) CZeltaIME::Release() {
    const LONG count = InterlockedDecrement(&m_refCount);
    if (count == 0) {
        delete this;
    }
    return static_cast<ULONG>(count);
}

// Sinks are advised on the thread manager's ITfSource; any result other than S_OK counts as
// failure and leaves the cookie invalid.
bool CZeltaIME::AdviseSourceSink(REFIID iid, IUnknown* sink, DWORD& cookie) {
    ComPtr<ITfSource> source = m_threadMgr.As<ITfSource>(IID_ITfSource);
    if (!source) {
        return false;
    }
    if (source->AdviseSink(iid, sink, &cookie) != S_OK) {
        cookie = TF_INVALID_COOKIE;
        return false;
    }
    return true;
}

// Resetting the cookie makes a second call do nothing, so Deactivate may run after a partial
// activation or more than once.
void CZeltaIME::UnadviseSourceSink(DWORD& cookie) {
    if (cookie == TF_INVALID_COOKIE) {
        return;
    }
    if (ComPtr<ITfSource> source = m_threadMgr.As<ITfSource>(IID_ITfSource)) {
        source->UnadviseSink(cookie);
    }
    cookie = TF_INVALID_COOKIE;
}

STDMETHODIMP CZeltaIME::Activate(ITfThreadMgr* threadMgr, TfClientId clientId) {
    return ActivateEx(threadMgr, clientId, 0);
}

STDMETHODIMP CZeltaIME::ActivateEx(ITfThreadMgr* threadMgr, TfClientId clientId, DWORD flags) {
    // Stored before any advise so that Deactivate, called on failure, can reach the thread manager
    // and the client id.
    m_threadMgr = ComPtr<ITfThreadMgr>::Share(threadMgr);
    m_clientId = clientId;
    m_activateFlags = flags;
    if (!m_threadMgr ||
        !AdviseSourceSink(IID_ITfThreadMgrEventSink, static_cast<ITfThreadMgrEventSink*>(this),
                          m_threadMgrSinkCookie)) {
        Deactivate();
        return E_FAIL;
    }
    ComPtr<ITfDocumentMgr> focus;
    // A document that already has the focus gets the text-edit sink now instead of waiting for the
    // next OnSetFocus.
    if (SUCCEEDED(m_threadMgr->GetFocus(focus.Put())) && focus) {
        MoveTextEditSink(focus.Get());
    }
    // The server is started before anything that may still fail: a framework that refuses a
    // sink (one that activates the service before it knows its client id does) would
    // otherwise leave every later activation without a server to talk to.
    StartServer(nullptr);
    // Each later step runs only when every earlier one succeeded; m_isKeySinkAdvised records the
    // key sink so that Deactivate unadvises only a sink that was advised.
    bool ok = false;
    if (ComPtr<ITfKeystrokeMgr> keystrokes = m_threadMgr.As<ITfKeystrokeMgr>(IID_ITfKeystrokeMgr)) {
        ok = keystrokes->AdviseKeyEventSink(clientId, static_cast<ITfKeyEventSink*>(this), TRUE) ==
             S_OK;
        m_isKeySinkAdvised = ok;
    }
    ok = ok && AdviseSourceSink(IID_ITfActiveLanguageProfileNotifySink,
                                static_cast<ITfActiveLanguageProfileNotifySink*>(this),
                                m_profileSinkCookie);
    ok = ok && AdviseSourceSink(IID_ITfThreadFocusSink, static_cast<ITfThreadFocusSink*>(this),
                                m_threadFocusSinkCookie);
    ok = ok && CreateKeySet();
    // Deactivate undoes whatever part succeeded; nothing in it stops the server started above.
    if (!ok) {
        Deactivate();
        return E_FAIL;
    }
    return S_OK;
}

STDMETHODIMP CZeltaIME::Deactivate() {
    m_keySet.reset();  // unpreserves its keys
    // The composition is ended while the thread manager is still held and the sinks are still
    // advised.
    if (m_compositionContext) {
        ComPtr<ITfContext> context = m_compositionContext;  // held across the request
        EndComposition(context.Get());
    }
    // The presenter holds this object; left alive it would keep it (and the module) forever.
    DropPresenter();
    // Sinks are unadvised in the reverse order of activation, with the thread-manager sink last
    // among them.
    UnadviseSourceSink(m_threadFocusSinkCookie);
    UnadviseSourceSink(m_profileSinkCookie);
    if (m_isKeySinkAdvised) {
        if (ComPtr<ITfKeystrokeMgr> keystrokes =
                m_threadMgr.As<ITfKeystrokeMgr>(IID_ITfKeystrokeMgr)) {
            keystrokes->UnadviseKeyEventSink(m_clientId);
        }
        m_isKeySinkAdvised = false;
    }
    UnadviseSourceSink(m_threadMgrSinkCookie);
    // The text-edit sink would otherwise keep the context calling a deactivated object.
    MoveTextEditSink(nullptr);

    // Starting at true means that a failed language query never reaches the send below.
    bool isChinese = true;
    // Only a running server is told: hiding a bar never starts one.
    if (IsChineseLanguageActive(isChinese) && !isChinese && GetServerWindow() != nullptr) {
        SendToServer(WM_SRV_SHOWBAR, 0, 0, nullptr);
    }
    // Cleared only now, because each unadvise above reaches its source through the thread manager.
    m_threadMgr.Reset();
    m_clientId = TF_CLIENTID_NULL;
    m_focusDocMgr.Reset();
    return S_OK;
}

// Returns false, leaving isChinese as the caller set it, when the profiles object or the current
// language cannot be had.
bool CZeltaIME::IsChineseLanguageActive(bool& isChinese) {
    ComPtr<ITfInputProcessorProfiles> profiles;
    if (FAILED(CoCreateInstance(CLSID_TF_InputProcessorProfiles, nullptr, CLSCTX_INPROC_SERVER,
                                IID_ITfInputProcessorProfiles, profiles.PutVoid()))) {
        return false;
    }
    LANGID language = 0;
    if (FAILED(profiles->GetCurrentLanguage(&language))) {
        return false;
    }
    // Only the primary language is compared: 0x0804, the service's own language id, has primary
    // 0x04, LANG_CHINESE, and so does 0x0404.
    isChinese = PRIMARYLANGID(language) == LANG_CHINESE;
    return true;
}

bool CZeltaIME::CreateKeySet() {
    ComPtr<ITfInputProcessorProfiles> profiles;
    if (FAILED(CoCreateInstance(CLSID_TF_InputProcessorProfiles, nullptr, CLSCTX_INPROC_SERVER,
                                IID_ITfInputProcessorProfiles, profiles.PutVoid()))) {
        return false;
    }
    LANGID language = 0;
    CLSID tip = GUID_NULL;
    GUID profile = GUID_NULL;
    // The key set follows the default keyboard profile of the current language; the tip class id
    // is read but not used here.
    if (FAILED(profiles->GetCurrentLanguage(&language)) ||
        FAILED(profiles->GetDefaultLanguageProfile(language, GUID_TFCAT_TIP_KEYBOARD, &tip,
                                                   &profile))) {
        return false;
    }
    // An existing set for the same language and profile is kept, so repeated calls register
    // nothing new.
    if (m_keySet && m_keySet->Matches(language, profile)) {
        return true;
    }
    // A set for another language or profile is unpreserved before the new one registers, or
    // the keys would be preserved twice and the old slots leak.
    m_keySet.reset();
    m_keySet.reset(new (std::nothrow) ProfileKeySet());
    if (!m_keySet) {
        return false;
    }
    // A set that fails to set up is dropped, so m_keySet is always either null or fully set up.
    if (!m_keySet->Setup(m_threadMgr.Get(), language, profile, m_clientId)) {
        m_keySet.reset();
        return false;
    }
    return true;
}
