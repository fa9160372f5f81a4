// CZeltaIME, the keyboard text input processor the framework creates in each user-interface
// thread of an application. It converts nothing: it filters keys, forwards them to the server
// and inserts what the server commits. Its members are defined across one file per sink.
#pragma once

#include <windows.h>

#include <memory>

#include "ComPtr.h"
#include "ExchangeSnapshot_win.h"
#include "FrameworkIds.h"
#include "KeyFilter.h"
#include "ServerLink.h"

class CKeyPaneUIPresenter;
class ProfileKeySet;

class CZeltaIME : public ITfTextInputProcessorEx,
                  public ITfThreadMgrEventSink,
                  public ITfTextEditSink,
                  public ITfKeyEventSink,
                  public ITfCompositionSink,
                  public ITfActiveLanguageProfileNotifySink,
                  public ITfThreadFocusSink,
                  public ITfFunctionProvider,
                  public ITfFnGetPreferredTouchKeyboardLayout {
  public:
    static HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out);

    // IUnknown (ZeltaIME.cpp)
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // ITfTextInputProcessorEx (ZeltaIME.cpp)
    STDMETHODIMP Activate(ITfThreadMgr* threadMgr, TfClientId clientId) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP ActivateEx(ITfThreadMgr* threadMgr, TfClientId clientId, DWORD flags) override;

    // ITfThreadMgrEventSink (ThreadMgrEventSink.cpp)
    STDMETHODIMP OnInitDocumentMgr(ITfDocumentMgr* docMgr) override;
    STDMETHODIMP OnUninitDocumentMgr(ITfDocumentMgr* docMgr) override;
    STDMETHODIMP OnSetFocus(ITfDocumentMgr* focus, ITfDocumentMgr* previous) override;
    STDMETHODIMP OnPushContext(ITfContext* context) override;
    STDMETHODIMP OnPopContext(ITfContext* context) override;

    // ITfTextEditSink (TextEditSink.cpp)
    STDMETHODIMP OnEndEdit(ITfContext* context,
                           TfEditCookie ecReadOnly,
                           ITfEditRecord* record) override;

    // ITfKeyEventSink (KeyEventSink.cpp)
    STDMETHODIMP OnSetFocus(BOOL foreground) override;
    STDMETHODIMP OnTestKeyDown(ITfContext* context,
                               WPARAM vk,
                               LPARAM keyData,
                               BOOL* eaten) override;
    STDMETHODIMP OnTestKeyUp(ITfContext* context, WPARAM vk, LPARAM keyData, BOOL* eaten) override;
    STDMETHODIMP OnKeyDown(ITfContext* context, WPARAM vk, LPARAM keyData, BOOL* eaten) override;
    STDMETHODIMP OnKeyUp(ITfContext* context, WPARAM vk, LPARAM keyData, BOOL* eaten) override;
    STDMETHODIMP OnPreservedKey(ITfContext* context, REFGUID guid, BOOL* eaten) override;

    // ITfCompositionSink (CompositionSink.cpp)
    STDMETHODIMP OnCompositionTerminated(TfEditCookie ecWrite,
                                         ITfComposition* composition) override;

    // ITfActiveLanguageProfileNotifySink (ActiveLanguageProfileNotifySink.cpp)
    STDMETHODIMP OnActivated(REFCLSID clsid, REFGUID profile, BOOL activated) override;

    // ITfThreadFocusSink (ThreadFocusSink.cpp)
    STDMETHODIMP OnSetThreadFocus() override;
    STDMETHODIMP OnKillThreadFocus() override;

    // ITfFunctionProvider, ITfFnGetPreferredTouchKeyboardLayout (FunctionProvider.cpp)
    STDMETHODIMP GetType(GUID* guid) override;
    STDMETHODIMP GetDescription(BSTR* description) override;
    STDMETHODIMP GetFunction(REFGUID guid, REFIID iid, IUnknown** out) override;
    STDMETHODIMP GetDisplayName(BSTR* name) override;
    STDMETHODIMP GetLayout(TKBLayoutType* layoutType, WORD* preferredLayout) override;

    // Compositions and edit sessions (Composition.cpp and one file per session).
    void RequestKeyHandlerSession(ITfContext* context, WPARAM code, WCHAR character);
    void StartComposition(ITfContext* context);
    void EndComposition(ITfContext* context);
    HRESULT HandleOrdinaryKey(TfEditCookie ec, ITfContext* context);
    HRESULT InsertPendingText(TfEditCookie ec, ITfContext* context);
    HRESULT InsertTextInComposition(TfEditCookie ec, ITfContext* context, const std::wstring& text);
    HRESULT InsertAndEnd(TfEditCookie ec, ITfContext* context);
    void TerminateComposition(TfEditCookie ec);
    void CompleteComposition(TfEditCookie ec);
    HRESULT CreatePresenter(TfEditCookie ec, ITfContext* context);
    void OnCompositionStarted(ITfComposition* composition, ITfContext* context);
    bool IsComposing() const { return static_cast<bool>(m_composition); }
    ITfComposition* Composition() const { return m_composition.Get(); }
    void DropPresenter() { ReleasePresenter(m_presenter); }
    // Tears the presenter down and lets it go when it is still this object's presenter.
    void ReleasePresenter(CKeyPaneUIPresenter* presenter);
    CKeyPaneUIPresenter* Presenter() const { return m_presenter; }

    PendingInsert Pending() const { return m_pending; }
    TfClientId ClientId() const { return m_clientId; }

    // The server link of this object (KeyEventSink.cpp). S_FALSE when the key was to reach
    // the server and did not: the application keeps it.
    HRESULT ForwardKey(bool isKeyDown, WPARAM vk, LPARAM keyData);

  private:
    CZeltaIME();
    virtual ~CZeltaIME();

    bool AdviseSourceSink(REFIID iid, IUnknown* sink, DWORD& cookie);
    void UnadviseSourceSink(DWORD& cookie);
    bool MoveTextEditSink(ITfDocumentMgr* docMgr);
    void LeaveInputBehind(ITfDocumentMgr* focus);
    bool IsChineseLanguageActive(bool& isChinese);
    bool CreateKeySet();
    bool KeyboardBlocked();
    bool TranslateKey(ITfContext* context, WPARAM vk);
    void TrackModifiers();
    KeyFilterResult RunFilter(WPARAM vk, LPARAM keyData, bool isKeyDown, bool isTest);
    // Ends the composition of input the server no longer holds.
    void DropStaleComposition();

    PendingInsert m_pending = PendingNone;
    FetchedText m_fetchedText;
    ComPtr<ITfThreadMgr> m_threadMgr;
    TfClientId m_clientId = TF_CLIENTID_NULL;
    DWORD m_activateFlags = 0;
    DWORD m_threadMgrSinkCookie = TF_INVALID_COOKIE;
    ComPtr<ITfContext> m_textEditContext;
    DWORD m_textEditSinkCookie = TF_INVALID_COOKIE;
    DWORD m_profileSinkCookie = TF_INVALID_COOKIE;
    DWORD m_threadFocusSinkCookie = TF_INVALID_COOKIE;
    bool m_isKeySinkAdvised = false;
    std::unique_ptr<ProfileKeySet> m_keySet;
    ComPtr<ITfComposition> m_composition;
    CKeyPaneUIPresenter* m_presenter = nullptr;
    ComPtr<ITfDocumentMgr> m_focusDocMgr;
    ComPtr<ITfContext> m_compositionContext;
    LONG m_refCount = 1;
    // Modifiers and the toned-vowel chord: kept per object, not per process, so that two
    // threads of one application never mix their keys.
    KeyFilterState m_keyState;
    // The exchange file as the test call of the keystroke in hand read it (KeyEventSink.cpp).
    KeystrokeExchange m_keystroke;
};
