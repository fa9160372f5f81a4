/*
 * Reads back what registration left behind: registry values and keys through the Win32 registry
 * calls, and the profile and keyboard-category state through the text framework's own profile and
 * category managers. The managers are created with CoCreateInstance, so COM must already be
 * initialised on the calling thread. Each check turns any failure into "<missing>" or false rather
 * than an error.
 */
#include "RegistryChecks_win.h"

#include <msctf.h>

#include "TextServiceDll.h"

std::wstring ReadRegistryText(HKEY root, const std::wstring& key, const wchar_t* name) {
    wchar_t value[512] = {};
    // RegGetValueW takes the size in bytes, and a value too long for the 512-character buffer
    // fails the read and is reported as "<missing>".
    DWORD size = sizeof value;
    if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return L"<missing>";
    }
    return value;
}

bool RegistryKeyExists(HKEY root, const std::wstring& key) {
    HKEY opened = nullptr;
    // Any failure to open, whether the key is absent or access is refused, reads as "does not
    // exist".
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(opened);
    return true;
}

bool IsServiceProfileEnabled() {
    ITfInputProcessorProfiles* profiles = nullptr;
    if (FAILED(CoCreateInstance(CLSID_TF_InputProcessorProfiles, nullptr, CLSCTX_INPROC_SERVER,
                                IID_ITfInputProcessorProfiles,
                                reinterpret_cast<void**>(&profiles)))) {
        return false;
    }
    BOOL enabled = FALSE;
    const HRESULT hr =
        profiles->IsEnabledLanguageProfile(kServiceClsid, 0x0804, kServiceProfile, &enabled);
    profiles->Release();
    // A failed query counts as not enabled, whatever value enabled holds.
    return SUCCEEDED(hr) && enabled;
}

bool IsServiceInKeyboardCategory() {
    ITfCategoryMgr* categories = nullptr;
    if (FAILED(CoCreateInstance(CLSID_TF_CategoryMgr, nullptr, CLSCTX_INPROC_SERVER,
                                IID_ITfCategoryMgr, reinterpret_cast<void**>(&categories)))) {
        return false;
    }
    GUID found = GUID_NULL;
    const GUID* wanted[] = {&GUID_TFCAT_TIP_KEYBOARD};
    const HRESULT hr = categories->FindClosestCategory(kServiceClsid, &found, wanted, 1);
    categories->Release();
    // Only S_OK together with the keyboard GUID itself in found counts; any other success code or
    // closest category reads as not filed.
    return hr == S_OK && IsEqualGUID(found, GUID_TFCAT_TIP_KEYBOARD);
}
