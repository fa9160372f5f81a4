// The text-edit sink: when the selection leaves the open composition (the user clicked
// elsewhere), the composition ends.
#include "EditSession.h"
#include "ZeltaIME.h"

STDMETHODIMP CZeltaIME::OnEndEdit(ITfContext* context,
                                  TfEditCookie ecReadOnly,
                                  ITfEditRecord* record) {
    // Only a missing record is an argument error up front; a missing context matters only once a
    // composition may need ending.
    if (record == nullptr) {
        return E_INVALIDARG;
    }
    BOOL selectionChanged = FALSE;
    if (FAILED(record->GetSelectionStatus(&selectionChanged)) || !selectionChanged ||
        !m_composition) {
        return S_OK;
    }
    if (context == nullptr) {
        return E_INVALIDARG;
    }
    TF_SELECTION selection = {};
    ULONG fetched = 0;
    if (FAILED(context->GetSelection(ecReadOnly, TF_DEFAULT_SELECTION, 1, &selection, &fetched)) ||
        fetched != 1) {
        return S_FALSE;
    }
    // The range reference that GetSelection handed back is owned here and released when the
    // function returns.
    ComPtr<ITfRange> selected;
    *selected.Put() = selection.range;
    ComPtr<ITfRange> composed;
    // If the composition's range cannot be read, the composition is kept; it ends only when
    // IsRangeCovered reports the selection outside it.
    if (SUCCEEDED(m_composition->GetRange(composed.Put())) && composed &&
        !IsRangeCovered(ecReadOnly, selected.Get(), composed.Get())) {
        EndComposition(context);
    }
    return S_OK;
}
