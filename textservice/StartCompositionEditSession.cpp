// Starts an empty composition at the selection.
#include <new>

#include "EditSession.h"
#include "ZeltaIME.h"

namespace {

class CStartCompositionEditSession : public CEditSessionBase {
  public:
    using CEditSessionBase::CEditSessionBase;

    STDMETHODIMP DoEditSession(TfEditCookie ec) override {
        // TF_IAS_QUERYONLY with empty text inserts nothing and only returns the range where text
        // would go, which becomes the composition's range.
        ComPtr<ITfInsertAtSelection> insert =
            ComPtr<ITfContext>::Share(Context()).As<ITfInsertAtSelection>(IID_ITfInsertAtSelection);
        ComPtr<ITfRange> range;
        // Any failure here or below returns S_OK with no composition started, so the service's
        // state is left as it was.
        if (!insert ||
            FAILED(insert->InsertTextAtSelection(ec, TF_IAS_QUERYONLY, L"", 0, range.Put())) ||
            !range) {
            return S_OK;
        }
        ComPtr<ITfContextComposition> compositions =
            ComPtr<ITfContext>::Share(Context()).As<ITfContextComposition>(
                IID_ITfContextComposition);
        ComPtr<ITfComposition> composition;
        // The service is passed as the composition sink, so the framework reports a termination to
        // its OnCompositionTerminated.
        if (!compositions ||
            FAILED(compositions->StartComposition(
                ec, range.Get(), static_cast<ITfCompositionSink*>(Service()), composition.Put())) ||
            !composition) {
            return S_OK;
        }
        TF_SELECTION selection = {};
        selection.range = range.Get();
        selection.style.ase = TF_AE_NONE;
        selection.style.fInterimChar = FALSE;
        Context()->SetSelection(ec, 1, &selection);
        // The service records the composition only after every step succeeded; if any failed,
        // IsComposing stays false.
        Service()->OnCompositionStarted(composition.Get(), Context());
        return S_OK;
    }
};

}  // namespace

void CZeltaIME::StartComposition(ITfContext* context) {
    // TF_ES_SYNC asks for the session to run before the request returns, so when it is granted,
    // IsComposing is already up to date here.
    RequestSession(context, m_clientId,
                   new (std::nothrow) CStartCompositionEditSession(this, context),
                   TF_ES_SYNC | TF_ES_READWRITE);
}

void CZeltaIME::OnCompositionStarted(ITfComposition* composition, ITfContext* context) {
    // Both references are held until the composition ends; m_compositionContext is the context
    // that Deactivate and LeaveInputBehind end it in.
    m_composition = ComPtr<ITfComposition>::Share(composition);
    m_compositionContext = ComPtr<ITfContext>::Share(context);
}
