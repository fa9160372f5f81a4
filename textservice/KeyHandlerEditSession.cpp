// The session that follows every handled key: it inserts the pending text, or makes sure an
// empty composition is open at the caret while the server collects keys.
#include <new>

#include "EditSession.h"
#include "ZeltaIME.h"

namespace {

class CKeyHandlerEditSession : public CEditSessionBase {
  public:
    CKeyHandlerEditSession(CZeltaIME* service, ITfContext* context, WPARAM code, WCHAR character)
        : CEditSessionBase(service, context), m_code(code), m_character(character) {}

    STDMETHODIMP DoEditSession(TfEditCookie ec) override {
        switch (Service()->Pending()) {
            case PendingNone:
                Service()->HandleOrdinaryKey(ec, Context());
                break;
            case PendingEmitted:
                Service()->InsertPendingText(ec, Context());
                Service()->InsertAndEnd(ec, Context());
                break;
            case PendingReinsert:
            case PendingToneVowel:
            case PendingFetched:
                Service()->InsertPendingText(ec, Context());
                break;
        }
        return S_OK;
    }

  private:
    WPARAM m_code;  // carried for the session; the text comes from the server
    WCHAR m_character;
};

}  // namespace

void CZeltaIME::RequestKeyHandlerSession(ITfContext* context, WPARAM code, WCHAR character) {
    RequestSession(context, m_clientId,
                   new (std::nothrow) CKeyHandlerEditSession(this, context, code, character),
                   TF_ES_READWRITE);
}
