// The thread-focus sink: when the application's thread loses focus the server drops the
// pending input.
#include "ZeltaIME.h"

STDMETHODIMP CZeltaIME::OnSetThreadFocus() {
    return S_OK;
}

STDMETHODIMP CZeltaIME::OnKillThreadFocus() {
    CommandServer(WM_COMMAND, ID_CLEAR_INPUT, 0);
    return S_OK;
}
