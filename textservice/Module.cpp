#include "Module.h"

#include "ClassFactory.h"

namespace {
// Per process by nature: one DLL image, one count.
LONG g_moduleRefCount = -1;
CRITICAL_SECTION g_factoryLock;
}  // namespace

CRITICAL_SECTION& FactoryLock() {
    return g_factoryLock;
}

LONG ModuleRefCount() {
    return InterlockedCompareExchange(&g_moduleRefCount, 0, 0);
}

void DllAddRef() {
    InterlockedIncrement(&g_moduleRefCount);
}

void DllRelease() {
    if (InterlockedDecrement(&g_moduleRefCount) < 0) {
        FreeClassFactory();
    }
}
