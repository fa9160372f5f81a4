// What DllRegisterServer writes and DllUnregisterServer removes. Wine's profile manager lacks
// RegisterProfile (E_NOTIMPL) and stores added profiles disabled, so the older calls and an
// explicit enable follow there.
#include "Register.h"

#include <cwchar>

#include "ComPtr.h"
#include "FrameworkIds.h"
#include "Module.h"
#include "ServiceIds.h"

namespace {

// Registration and unregistration walk this same list of seven categories.
const GUID* const kCategories[] = {
    &GUID_TFCAT_TIP_KEYBOARD,
    &GUID_TFCAT_TIPCAP_UIELEMENTENABLED,
    &GUID_TFCAT_TIPCAP_SECUREMODE,
    &GUID_TFCAT_TIPCAP_COMLESS,
    &GUID_TFCAT_TIPCAP_INPUTMODECOMPARTMENT,
    &GUID_TFCAT_TIPCAP_IMMERSIVESUPPORT,
    &GUID_TFCAT_TIPCAP_SYSTRAYSUPPORT,
};

constexpr DWORD kModulePathSize = MAX_PATH;
constexpr DWORD kRegKeyNameSize = 256;
// The cast wraps the negative value: a resource id of 101 becomes -101, which is 0xFFFFFF9B as a
// ULONG.
constexpr ULONG kIconIndex = static_cast<ULONG>(-kZeltaIconResource);  // a resource id, negated

// "CLSID\" plus the 38-character GUID text and the terminator come to 45 units, within the 64
// available.
void ClassKeyName(wchar_t (&name)[64]) {
    wchar_t clsid[39];
    GuidToText(CLSID_ZeltaIME, clsid);
    std::swprintf(name, 64, L"CLSID\\%ls", clsid);
}

// The module's full path; false when it does not fit, since a cut path names another file.
bool ModulePath(wchar_t (&path)[kModulePathSize], DWORD& length) {
    length = GetModuleFileNameW(ModuleHandle(), path, kModulePathSize);
    // GetModuleFileNameW returns the full buffer size when it truncates, so a length equal to the
    // size counts as failure.
    return length > 0 && length < kModulePathSize;
}

bool SetText(HKEY key, const wchar_t* name, const wchar_t* text, size_t length) {
    // REG_SZ takes a byte count including the terminator: "Apartment" with length 9 gives 20
    // bytes.
    const DWORD bytes = static_cast<DWORD>((length + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes) ==
           ERROR_SUCCESS;
}

ComPtr<ITfInputProcessorProfiles> CreateProfiles() {
    ComPtr<ITfInputProcessorProfiles> profiles;
    // CoCreateInstance leaves the pointer null on failure, so callers test the returned object
    // rather than a result code.
    CoCreateInstance(CLSID_TF_InputProcessorProfiles, nullptr, CLSCTX_INPROC_SERVER,
                     IID_ITfInputProcessorProfiles, profiles.PutVoid());
    return profiles;
}

ComPtr<ITfCategoryMgr> CreateCategoryMgr() {
    ComPtr<ITfCategoryMgr> categories;
    CoCreateInstance(CLSID_TF_CategoryMgr, nullptr, CLSCTX_INPROC_SERVER, IID_ITfCategoryMgr,
                     categories.PutVoid());
    return categories;
}

// The older way of the profile manager: register the class, add the profile, enable it.
bool AddLanguageProfile(ITfInputProcessorProfiles* profiles, const wchar_t* path, DWORD length) {
    // The length excludes the terminator of the description array.
    const ULONG descriptionLength = ARRAYSIZE(kZeltaDescription) - 1;
    if (FAILED(profiles->Register(CLSID_ZeltaIME)) ||
        FAILED(profiles->AddLanguageProfile(CLSID_ZeltaIME, kZeltaLangId, GUID_ZeltaProfile,
                                            kZeltaDescription, descriptionLength, path, length,
                                            kIconIndex))) {
        return false;
    }
    // Enables the profile by default for new users and also for the current user.
    profiles->EnableLanguageProfileByDefault(CLSID_ZeltaIME, kZeltaLangId, GUID_ZeltaProfile, TRUE);
    profiles->EnableLanguageProfile(CLSID_ZeltaIME, kZeltaLangId, GUID_ZeltaProfile, TRUE);
    return true;
}

}  // namespace

void GuidToText(const GUID& guid, wchar_t (&text)[39]) {
    // 32 hex digits, 4 dashes and 2 braces make the 38 characters, plus the terminator.
    std::swprintf(text, 39, L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                  guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                  guid.Data4[6], guid.Data4[7]);
}

LONG DeleteRegKeyTree(HKEY parent, const wchar_t* name) {
    HKEY key = nullptr;
    // A key that cannot be opened returns 0 (ERROR_SUCCESS), so a missing tree counts as already
    // deleted.
    if (RegOpenKeyW(parent, name, &key) != ERROR_SUCCESS) {
        return 0;
    }
    LONG failure = ERROR_SUCCESS;
    for (;;) {
        wchar_t sub[kRegKeyNameSize];
        // Index 0 every time, because each deleted sub-key moves the next one into first place.
        // The loop ends when enumeration finds nothing left.
        DWORD subLength = kRegKeyNameSize;
        if (RegEnumKeyExW(key, 0, sub, &subLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        // Depth first; the first failing sub-tree stops the loop and is returned, and the parent
        // key is then left in place.
        failure = DeleteRegKeyTree(key, sub);
        if (failure != ERROR_SUCCESS) {
            break;
        }
    }
    RegCloseKey(key);
    // The key is closed before it is deleted, and it is deleted only once all its sub-keys are
    // gone.
    return failure != ERROR_SUCCESS ? failure : RegDeleteKeyW(parent, name);
}

bool RegisterComServer() {
    wchar_t keyName[64];
    ClassKeyName(keyName);
    wchar_t path[kModulePathSize];
    DWORD pathLength = 0;
    if (!ModulePath(path, pathLength)) {
        return false;
    }
    HKEY classKey = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, keyName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &classKey, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // The class key's default value is the description, without its terminator in the length.
    bool ok = SetText(classKey, nullptr, kZeltaDescription, ARRAYSIZE(kZeltaDescription) - 1);
    HKEY serverKey = nullptr;
    if (ok && RegCreateKeyExW(classKey, L"InProcServer32", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE, nullptr, &serverKey, nullptr) == ERROR_SUCCESS) {
        // The in-process server path and the apartment threading model; 9 is the length of
        // "Apartment".
        ok = SetText(serverKey, nullptr, path, pathLength) &&
             SetText(serverKey, L"ThreadingModel", L"Apartment", 9);
        RegCloseKey(serverKey);
    } else {
        ok = false;
    }
    // Reached on every path after the class key opened, including when the server key could not be
    // created.
    RegCloseKey(classKey);
    return ok;
}

void UnregisterComServer() {
    wchar_t keyName[64];
    ClassKeyName(keyName);
    DeleteRegKeyTree(HKEY_CLASSES_ROOT, keyName);
}

bool RegisterLanguageProfile() {
    ComPtr<ITfInputProcessorProfiles> profiles = CreateProfiles();
    ComPtr<ITfInputProcessorProfileMgr> manager =
        profiles.As<ITfInputProcessorProfileMgr>(IID_ITfInputProcessorProfileMgr);
    if (!manager) {
        return false;
    }
    wchar_t path[kModulePathSize];
    DWORD pathLength = 0;
    if (!ModulePath(path, pathLength)) {
        return false;
    }
    // Registered with the icon, no substitute keyboard layout, and enabled by default.
    const HRESULT hr = manager->RegisterProfile(CLSID_ZeltaIME, kZeltaLangId, GUID_ZeltaProfile,
                                                kZeltaDescription, ARRAYSIZE(kZeltaDescription) - 1,
                                                path, pathLength, kIconIndex, nullptr, 0, TRUE, 0);
    // Any other failure, and also S_FALSE, reports failure, since only S_OK counts.
    if (hr == E_NOTIMPL) {
        return AddLanguageProfile(profiles.Get(), path, pathLength);
    }
    return hr == S_OK;
}

void UnregisterLanguageProfile() {
    ComPtr<ITfInputProcessorProfiles> profiles = CreateProfiles();
    ComPtr<ITfInputProcessorProfileMgr> manager =
        profiles.As<ITfInputProcessorProfileMgr>(IID_ITfInputProcessorProfileMgr);
    // The older Unregister runs only when there is no profile manager or it answers E_NOTIMPL.
    if (manager && manager->UnregisterProfile(CLSID_ZeltaIME, kZeltaLangId, GUID_ZeltaProfile, 0) !=
                       E_NOTIMPL) {
        return;
    }
    if (profiles) {
        profiles->Unregister(CLSID_ZeltaIME);
    }
}

bool RegisterTipCategories() {
    ComPtr<ITfCategoryMgr> categories = CreateCategoryMgr();
    if (!categories) {
        return false;
    }
    bool ok = true;
    for (const GUID* category : kCategories) {
        // The call comes before `&& ok`, so every category is tried even after an earlier failure.
        ok = categories->RegisterCategory(CLSID_ZeltaIME, *category, CLSID_ZeltaIME) == S_OK && ok;
    }
    return ok;
}

void UnregisterTipCategories() {
    ComPtr<ITfCategoryMgr> categories = CreateCategoryMgr();
    if (!categories) {
        return;
    }
    for (const GUID* category : kCategories) {
        categories->UnregisterCategory(CLSID_ZeltaIME, *category, CLSID_ZeltaIME);
    }
}

STDAPI DllUnregisterServer() {
    // Undoes the steps in reverse order; each step tolerates parts that were never written, so it
    // can also undo a partial registration.
    UnregisterLanguageProfile();
    UnregisterTipCategories();
    UnregisterComServer();
    return S_OK;
}

STDAPI DllRegisterServer() {
    // Short-circuits at the first failure, then removes whatever the earlier steps wrote.
    if (RegisterComServer() && RegisterLanguageProfile() && RegisterTipCategories()) {
        return S_OK;
    }
    DllUnregisterServer();
    return E_FAIL;
}
