// Module entry: the module handle, the factory lock and the key window's class. The link
// paths are set up on first use instead: finding the application-data folder loads the shell,
// which must not happen under the loader lock.
#include <windows.h>

#include "BaseWindow.h"
#include "Module.h"

namespace {
HINSTANCE g_module = nullptr;
ATOM g_keyWindowClass = 0;
constexpr wchar_t kKeyWindowClassName[] = L"ZeltaIME.KeyWindow";

ATOM RegisterKeyWindowClass(HINSTANCE module) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_IME | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = SharedWindowProc;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = kKeyWindowClassName;
    return RegisterClassExW(&windowClass);
}
}  // namespace

HINSTANCE ModuleHandle() {
    return g_module;
}

ATOM KeyWindowClassAtom() {
    return g_keyWindowClass;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            g_module = module;
            if (!InitializeCriticalSectionAndSpinCount(&FactoryLock(), 0)) {
                return FALSE;
            }
            g_keyWindowClass = RegisterKeyWindowClass(module);
            if (g_keyWindowClass == 0) {
                DeleteCriticalSection(&FactoryLock());
                return FALSE;
            }
            return TRUE;
        case DLL_PROCESS_DETACH:
            // A later load of the module into this process registers the class again.
            UnregisterClassW(kKeyWindowClassName, module);
            DeleteCriticalSection(&FactoryLock());
            return TRUE;
        default:
            return TRUE;
    }
}
