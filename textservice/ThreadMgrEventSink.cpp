// The thread-manager event sink: follows the focus document manager so that the text-edit
// sink always watches the focused document's top context, and leaves what was typed in one
// document behind when the focus moves to another.
#include "ZeltaIME.h"

STDMETHODIMP CZeltaIME::OnInitDocumentMgr(ITfDocumentMgr*) {
    return E_NOTIMPL;
}

STDMETHODIMP CZeltaIME::OnUninitDocumentMgr(ITfDocumentMgr*) {
    return E_NOTIMPL;
}

STDMETHODIMP CZeltaIME::OnSetFocus(ITfDocumentMgr* focus, ITfDocumentMgr*) {
    LeaveInputBehind(focus);
    MoveTextEditSink(focus);
    m_focusDocMgr = ComPtr<ITfDocumentMgr>::Share(focus);
    return S_OK;
}

STDMETHODIMP CZeltaIME::OnPushContext(ITfContext*) {
    return E_NOTIMPL;
}

STDMETHODIMP CZeltaIME::OnPopContext(ITfContext*) {
    return E_NOTIMPL;
}

bool CZeltaIME::MoveTextEditSink(ITfDocumentMgr* docMgr) {
    if (m_textEditSinkCookie != TF_INVALID_COOKIE) {
        if (ComPtr<ITfSource> source = m_textEditContext.As<ITfSource>(IID_ITfSource)) {
            source->UnadviseSink(m_textEditSinkCookie);
        }
        m_textEditSinkCookie = TF_INVALID_COOKIE;
    }
    m_textEditContext.Reset();
    if (docMgr == nullptr) {
        return true;
    }
    if (FAILED(docMgr->GetTop(m_textEditContext.Put())) || !m_textEditContext) {
        m_textEditContext.Reset();
        return true;  // an empty document manager: nothing to watch yet
    }
    ComPtr<ITfSource> source = m_textEditContext.As<ITfSource>(IID_ITfSource);
    if (!source || source->AdviseSink(IID_ITfTextEditSink, static_cast<ITfTextEditSink*>(this),
                                      &m_textEditSinkCookie) != S_OK) {
        m_textEditSinkCookie = TF_INVALID_COOKIE;
        m_textEditContext.Reset();
        return false;
    }
    return true;
}

// Keys typed in one document never end up in another: when the focus leaves the document
// being composed in, the composition ends there (only a session of its own context may end
// it) and the server drops the typed keys, as when the application's thread loses the focus.
void CZeltaIME::LeaveInputBehind(ITfDocumentMgr* focus) {
    if (!m_composition || !m_compositionContext) {
        return;
    }
    ComPtr<ITfDocumentMgr> composing;
    if (SUCCEEDED(m_compositionContext->GetDocumentMgr(composing.Put())) &&
        composing.Get() == focus) {
        return;
    }
    ComPtr<ITfContext> context = m_compositionContext;  // held across the request
    EndComposition(context.Get());
    CommandServer(WM_COMMAND, ID_CLEAR_INPUT, 0);
}
