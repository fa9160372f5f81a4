/*
 * Counts references for edit sessions: each starts at 1 and holds a service reference until
 * deleted. RequestSession hands the session over and drops that first reference. IsRangeCovered
 * compares range anchors inside a session.
 */
#include "EditSession.h"

#include "ZeltaIME.h"

CEditSessionBase::CEditSessionBase(CZeltaIME* service, ITfContext* context)
    : m_context(ComPtr<ITfContext>::Share(context)), m_service(service) {
    // Keeps the service alive while a queued session still waits to run.
    m_service->AddRef();
}

CEditSessionBase::~CEditSessionBase() {
    m_service->Release();
}

STDMETHODIMP CEditSessionBase::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ITfEditSession)) {
        *out = static_cast<ITfEditSession*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CEditSessionBase::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_refCount));
}

STDMETHODIMP_(ULONG) CEditSessionBase::Release() {
    const LONG count = InterlockedDecrement(&m_refCount);
    if (count == 0) {
        delete this;
    }
    return static_cast<ULONG>(count);
}

HRESULT RequestSession(ITfContext* context,
                       TfClientId clientId,
                       CEditSessionBase* session,
                       DWORD flags) {
    // A null session means the nothrow allocation failed.
    if (session == nullptr) {
        return E_OUTOFMEMORY;
    }
    HRESULT sessionResult = E_FAIL;
    const HRESULT hr = context->RequestEditSession(clientId, session, flags, &sessionResult);
    session->Release();
    return FAILED(hr) ? hr : sessionResult;
}

bool IsRangeCovered(TfEditCookie ec, ITfRange* test, ITfRange* cover) {
    LONG startOrder = 0;
    LONG endOrder = 0;
    if (test == nullptr || cover == nullptr ||
        FAILED(cover->CompareStart(ec, test, TF_ANCHOR_START, &startOrder)) ||
        FAILED(cover->CompareEnd(ec, test, TF_ANCHOR_END, &endOrder))) {
        return false;
    }
    // Cover [2,8] against test [3,5] gives start order -1 and end order 1, so true. Test [3,9]
    // gives end order -1, so false.
    return startOrder <= 0 && endOrder >= 0;
}
