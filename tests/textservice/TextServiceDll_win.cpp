#include "TextServiceDll.h"

#include <gtest/gtest.h>
#include <objbase.h>

namespace {

// The service's export, by ordinal only, that names the program it takes for the server.
constexpr WORD kTrustProgramOrdinal = 5;

class ComEnvironment : public testing::Environment {
  public:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }
};

testing::Environment* const g_com = testing::AddGlobalTestEnvironment(new ComEnvironment);

template <typename Fn>
void Bind(HMODULE module, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

const TextServiceDll& LoadTextService() {
    static TextServiceDll dll = [] {
        TextServiceDll loaded;
        wchar_t exe[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        loaded.path = exe;
        loaded.path.resize(loaded.path.find_last_of(L"\\/") + 1);
        loaded.path += L"ZeltaIME.dll";
        loaded.module = LoadLibraryW(loaded.path.c_str());
        if (loaded.module != nullptr) {
            Bind(loaded.module, "DllGetClassObject", loaded.getClassObject);
            Bind(loaded.module, "DllCanUnloadNow", loaded.canUnloadNow);
            Bind(loaded.module, "DllRegisterServer", loaded.registerServer);
            Bind(loaded.module, "DllUnregisterServer", loaded.unregisterServer);
            // The fake server's window lives in this program: the service is told to take
            // this program for the installed server.
            using TrustProgram = void(WINAPI*)(const wchar_t*);
            auto trust = reinterpret_cast<TrustProgram>(reinterpret_cast<void*>(
                GetProcAddress(loaded.module, MAKEINTRESOURCEA(kTrustProgramOrdinal))));
            if (trust != nullptr) {
                trust(exe);
            }
        }
        return loaded;
    }();
    return dll;
}
