// Registration against the system's own framework (under Wine: its msctf), and the COM
// exports' answers.
#include <gtest/gtest.h>

#include <msctf.h>

#include <string>

#include "TextServiceDll.h"

namespace {

const wchar_t kClassKey[] = L"CLSID\\{D2291A80-84D8-4641-9AB2-BDD1472C846B}";

std::wstring ReadText(HKEY root, const std::wstring& key, const wchar_t* name) {
    wchar_t value[512] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return L"<missing>";
    }
    return value;
}

bool KeyExists(HKEY root, const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(opened);
    return true;
}

bool IsProfileEnabled() {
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
    return SUCCEEDED(hr) && enabled;
}

bool IsInKeyboardCategory() {
    ITfCategoryMgr* categories = nullptr;
    if (FAILED(CoCreateInstance(CLSID_TF_CategoryMgr, nullptr, CLSCTX_INPROC_SERVER,
                                IID_ITfCategoryMgr, reinterpret_cast<void**>(&categories)))) {
        return false;
    }
    GUID found = GUID_NULL;
    const GUID* wanted[] = {&GUID_TFCAT_TIP_KEYBOARD};
    const HRESULT hr = categories->FindClosestCategory(kServiceClsid, &found, wanted, 1);
    categories->Release();
    return hr == S_OK && IsEqualGUID(found, GUID_TFCAT_TIP_KEYBOARD);
}

TEST(Registration, RegistersClassProfileAndCategoriesAndRemovesThem) {
    const TextServiceDll& dll = LoadTextService();
    ASSERT_NE(nullptr, dll.module);
    ASSERT_EQ(S_OK, dll.registerServer());
    const std::wstring inproc = std::wstring(kClassKey) + L"\\InProcServer32";
    EXPECT_EQ(L"Zelta Input Engine", ReadText(HKEY_CLASSES_ROOT, kClassKey, nullptr));
    wchar_t modulePath[MAX_PATH] = {};
    GetModuleFileNameW(dll.module, modulePath, MAX_PATH);
    EXPECT_EQ(modulePath, ReadText(HKEY_CLASSES_ROOT, inproc, nullptr));
    EXPECT_EQ(L"Apartment", ReadText(HKEY_CLASSES_ROOT, inproc, L"ThreadingModel"));
    EXPECT_TRUE(IsProfileEnabled());
    EXPECT_TRUE(IsInKeyboardCategory());

    EXPECT_EQ(S_OK, dll.unregisterServer());
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_FALSE(IsProfileEnabled());
    EXPECT_FALSE(IsInKeyboardCategory());
    EXPECT_EQ(S_OK, dll.unregisterServer());  // nothing left to remove
}

TEST(Registration, ClassObjectOnlyForOurClassAndFactoryInterfaces) {
    const TextServiceDll& dll = LoadTextService();
    ASSERT_NE(nullptr, dll.module);
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE,
              dll.getClassObject(kServiceProfile, IID_IClassFactory, &out));
    EXPECT_EQ(nullptr, out);
    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE,
              dll.getClassObject(kServiceClsid, IID_ITfTextInputProcessor, &out));
    EXPECT_EQ(nullptr, out);
}

TEST(Registration, LockServerKeepsTheModuleLoaded) {
    const TextServiceDll& dll = LoadTextService();
    ASSERT_NE(nullptr, dll.module);
    ASSERT_EQ(S_OK, dll.canUnloadNow()) << "an object of an earlier test is still alive";
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, dll.getClassObject(kServiceClsid, IID_IClassFactory,
                                       reinterpret_cast<void**>(&factory)));
    EXPECT_EQ(S_FALSE, dll.canUnloadNow());
    EXPECT_EQ(S_OK, factory->LockServer(TRUE));
    factory->Release();
    EXPECT_EQ(S_FALSE, dll.canUnloadNow());
    // The factory may have gone with the last release; a new one serves the unlock.
    ASSERT_EQ(S_OK, dll.getClassObject(kServiceClsid, IID_IClassFactory,
                                       reinterpret_cast<void**>(&factory)));
    EXPECT_EQ(S_OK, factory->LockServer(FALSE));
    factory->Release();
    EXPECT_EQ(S_OK, dll.canUnloadNow());
}

}  // namespace
