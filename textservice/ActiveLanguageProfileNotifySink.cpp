// The language-profile sink: when our profile becomes active, make sure the server runs, keep
// the preserved keys current and ask the server to show its bar.
#include "ServiceIds.h"
#include "ZeltaIME.h"

STDMETHODIMP CZeltaIME::OnActivated(REFCLSID clsid, REFGUID, BOOL activated) {
    if (!IsEqualCLSID(clsid, CLSID_ZeltaIME) || !activated) {
        return S_OK;
    }
    HWND server = nullptr;
    StartServer(&server);
    CreateKeySet();
    if (server != nullptr) {
        SendToServer(WM_SRV_SHOWBAR, 1, 0, nullptr);
    }
    return S_OK;
}
