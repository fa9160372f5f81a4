// Registration against the system's own framework (under Wine: its msctf), and the COM
// exports' answers.
#include <gtest/gtest.h>

#include <msctf.h>

#include <string>

#include "RegistryChecks_win.h"
#include "TextServiceDll.h"

namespace {

// Registers through the DLL's own export, reads each result back the way the system reads it, then
// unregisters and expects all of it gone.
TEST(Registration, RegistersClassProfileAndCategoriesAndRemovesThem) {
    const TextServiceDll& dll = LoadTextService();
    ASSERT_NE(nullptr, dll.module);
    ASSERT_EQ(S_OK, dll.registerServer());
    // The InProcServer32 subkey holds the DLL path as its default value and the threading model as
    // a named value.
    const std::wstring inproc = std::wstring(kServiceClassKey) + L"\\InProcServer32";
    EXPECT_EQ(L"Zelta Input Engine",
              ReadRegistryText(HKEY_CLASSES_ROOT, kServiceClassKey, nullptr));
    wchar_t modulePath[MAX_PATH] = {};
    // The registered path must equal the full path the module was actually loaded from, beside the
    // test program.
    GetModuleFileNameW(dll.module, modulePath, MAX_PATH);
    EXPECT_EQ(modulePath, ReadRegistryText(HKEY_CLASSES_ROOT, inproc, nullptr));
    EXPECT_EQ(L"Apartment", ReadRegistryText(HKEY_CLASSES_ROOT, inproc, L"ThreadingModel"));
    EXPECT_TRUE(IsServiceProfileEnabled());
    EXPECT_TRUE(IsServiceInKeyboardCategory());

    // After unregistering, the whole class key is gone, not only its values, and the framework no
    // longer reports the profile or the category.
    EXPECT_EQ(S_OK, dll.unregisterServer());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kServiceClassKey));
    EXPECT_FALSE(IsServiceProfileEnabled());
    EXPECT_FALSE(IsServiceInKeyboardCategory());
    EXPECT_EQ(S_OK, dll.unregisterServer());  // nothing left to remove
}

// Each call gets one wrong argument: first the profile GUID in place of the class id, then the
// right class id with an interface that is not a factory's.
TEST(Registration, ClassObjectOnlyForOurClassAndFactoryInterfaces) {
    const TextServiceDll& dll = LoadTextService();
    ASSERT_NE(nullptr, dll.module);
    // The out pointer is seeded non-null, so the check after each call proves the export clears it
    // on failure instead of leaving it as it was.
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
    // Every object made by earlier tests must be released by now, or the unload answers below
    // start from the wrong count.
    ASSERT_EQ(S_OK, dll.canUnloadNow()) << "an object of an earlier test is still alive";
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, dll.getClassObject(kServiceClsid, IID_IClassFactory,
                                       reinterpret_cast<void**>(&factory)));
    EXPECT_EQ(S_FALSE, dll.canUnloadNow());
    EXPECT_EQ(S_OK, factory->LockServer(TRUE));
    factory->Release();
    // Once the factory is released, only the lock keeps the module from unloading, so locks are
    // counted apart from live objects.
    EXPECT_EQ(S_FALSE, dll.canUnloadNow());
    // The factory may have gone with the last release; a new one serves the unlock.
    ASSERT_EQ(S_OK, dll.getClassObject(kServiceClsid, IID_IClassFactory,
                                       reinterpret_cast<void**>(&factory)));
    // Unlocking through a second factory object must balance the lock taken through the first, so
    // the count belongs to the module.
    EXPECT_EQ(S_OK, factory->LockServer(FALSE));
    factory->Release();
    EXPECT_EQ(S_OK, dll.canUnloadNow());
}

}  // namespace
