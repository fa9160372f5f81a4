// The function provider: the service offers the preferred touch-keyboard layout and no
// candidate search.
#include "ZeltaIME.h"

#include <cguid.h>

#include "ServiceIds.h"

// Reports the service's own class id as its type; a null out pointer is rejected before anything
// is written.
STDMETHODIMP CZeltaIME::GetType(GUID* guid) {
    if (guid == nullptr) {
        return E_INVALIDARG;
    }
    *guid = CLSID_ZeltaIME;
    return S_OK;
}

// No description is offered, but the out pointer is still set to null first, so a caller never
// reads an unset string.
STDMETHODIMP CZeltaIME::GetDescription(BSTR* description) {
    if (description != nullptr) {
        *description = nullptr;
    }
    return E_NOTIMPL;
}

// Only the default function group (GUID_NULL) is served, and the candidate-search interface is
// refused there too; every refusal leaves *out null.
STDMETHODIMP CZeltaIME::GetFunction(REFGUID guid, REFIID iid, IUnknown** out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    *out = nullptr;
    if (!IsEqualGUID(guid, GUID_NULL) || IsEqualIID(iid, IID_ITfFnSearchCandidateProvider)) {
        return E_NOINTERFACE;
    }
    return QueryInterface(iid, reinterpret_cast<void**>(out));
}

STDMETHODIMP CZeltaIME::GetDisplayName(BSTR* name) {
    if (name != nullptr) {
        *name = nullptr;
    }
    return E_NOTIMPL;
}

// Both out pointers must be non-null, or neither is written.
STDMETHODIMP CZeltaIME::GetLayout(TKBLayoutType* layoutType, WORD* preferredLayout) {
    if (layoutType == nullptr || preferredLayout == nullptr) {
        return E_INVALIDARG;
    }
    *layoutType = TKBLT_OPTIMIZED;
    *preferredLayout = TKBL_OPT_SIMPLIFIED_CHINESE_PINYIN;
    return S_OK;
}
