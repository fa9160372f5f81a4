// The layout sink: a change of layout asks for the range's new extent in a read-only session;
// a destroyed layout ends the watch.
#include "TextLayoutSink.h"

#include "Module.h"
#include "ZeltaIME.h"

// The sink keeps the service and the module alive until its destructor, which only Release can
// reach because the destructor is protected.
CTfTextLayoutSink::CTfTextLayoutSink(CZeltaIME* service) : m_service(service) {
    m_service->AddRef();
    DllAddRef();
}

CTfTextLayoutSink::~CTfTextLayoutSink() {
    m_service->Release();
    DllRelease();
}

STDMETHODIMP CTfTextLayoutSink::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ITfTextLayoutSink)) {
        *out = static_cast<ITfTextLayoutSink*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CTfTextLayoutSink::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_refCount));
}

STDMETHODIMP_(ULONG) CTfTextLayoutSink::Release() {
    const LONG count = InterlockedDecrement(&m_refCount);
    if (count == 0) {
        delete this;
    }
    return static_cast<ULONG>(count);
}

// Range and context are stored before advising and stay held even when advising fails, until
// UnadviseLayout; a failed advise leaves the cookie invalid, so no unadvise is attempted later.
HRESULT CTfTextLayoutSink::AdviseLayout(TfEditCookie ec, ITfContext* context, ITfRange* range) {
    m_editCookie = ec;
    m_range = ComPtr<ITfRange>::Share(range);
    m_context = ComPtr<ITfContext>::Share(context);
    ComPtr<ITfSource> source = m_context.As<ITfSource>(IID_ITfSource);
    if (!source) {
        return E_FAIL;
    }
    const HRESULT hr = source->AdviseSink(IID_ITfTextLayoutSink,
                                          static_cast<ITfTextLayoutSink*>(this), &m_sinkCookie);
    if (FAILED(hr)) {
        m_sinkCookie = TF_INVALID_COOKIE;
    }
    return hr;
}

// The sink is unadvised through the context kept at advise time, so this must run before that
// context is reset; a second call finds an invalid cookie and does nothing more.
void CTfTextLayoutSink::UnadviseLayout() {
    m_range.Reset();
    if (m_sinkCookie != TF_INVALID_COOKIE) {
        if (ComPtr<ITfSource> source = m_context.As<ITfSource>(IID_ITfSource)) {
            source->UnadviseSink(m_sinkCookie);
        }
        m_sinkCookie = TF_INVALID_COOKIE;
    }
    m_context.Reset();
}

STDMETHODIMP CTfTextLayoutSink::OnLayoutChange(ITfContext* context,
                                               TfLayoutCode code,
                                               ITfContextView* view) {
    // Events that carry no context, or a context other than the one advised, are ignored.
    if (context == nullptr || context != m_context.Get()) {
        return S_OK;
    }
    AddRef();  // a destroyed layout may drop the last other reference
    // A changed layout with a view asks for the range's extent; TF_LC_CREATE and a change without
    // a view do nothing.
    if (code == TF_LC_CHANGE && view != nullptr) {
        RequestTextExtent(m_service, context, view, m_range.Get(), this);
    } else if (code == TF_LC_DESTROY) {
        LayoutDestroyed();
    }
    // This may delete the sink, so nothing after it touches a member.
    Release();
    return S_OK;
}
