// The thread-manager event sink: follows the focus document manager so that the text-edit
// sink always watches the focused document's top context.
#include "ZeltaIME.h"

STDMETHODIMP CZeltaIME::OnInitDocumentMgr(ITfDocumentMgr*) {
    return E_NOTIMPL;
}

STDMETHODIMP CZeltaIME::OnUninitDocumentMgr(ITfDocumentMgr*) {
    return E_NOTIMPL;
}

STDMETHODIMP CZeltaIME::OnSetFocus(ITfDocumentMgr* focus, ITfDocumentMgr*) {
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
