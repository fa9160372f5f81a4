// Ends the open composition, leaving its text in the document.
#include <new>

#include "EditSession.h"
#include "ZeltaIME.h"

namespace {

class CEndCompositionEditSession : public CEditSessionBase {
  public:
    using CEditSessionBase::CEditSessionBase;

    // Ends the composition with its text left in place, since TerminateComposition does not empty
    // the range.
    STDMETHODIMP DoEditSession(TfEditCookie ec) override {
        Service()->TerminateComposition(ec);
        return S_OK;
    }
};

}  // namespace

void CZeltaIME::EndComposition(ITfContext* context) {
    if (context == nullptr) {
        return;
    }
    // A failed allocation passes null, which RequestSession turns into E_OUTOFMEMORY; the result
    // is ignored here.
    RequestSession(context, m_clientId,
                   new (std::nothrow) CEndCompositionEditSession(this, context), TF_ES_READWRITE);
}
