// The composition sink: the framework or the application ended our composition.
#include "ZeltaIME.h"

STDMETHODIMP CZeltaIME::OnCompositionTerminated(TfEditCookie ecWrite, ITfComposition* composition) {
    if (composition != nullptr) {
        ComPtr<ITfRange> range;
        if (SUCCEEDED(composition->GetRange(range.Put())) && range) {
            range->SetText(ecWrite, 0, L"", 0);
        }
    }
    ComPtr<ITfContext> context = m_compositionContext;  // held across the request
    if (context) {
        EndComposition(context.Get());
    }
    return S_OK;
}
