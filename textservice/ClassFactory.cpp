// The class factory and the two COM exports that hand it out and decide unloading.
#include "ClassFactory.h"

#include <new>

#include "Module.h"
#include "ServiceIds.h"
#include "ZeltaIME.h"

namespace {
// The class-factory table: one entry, null until first asked for.
CClassFactory* g_factory = nullptr;

// Checks without the lock first, then again under it, so two threads that both see null create
// only one factory. A failed nothrow allocation leaves it null, and DllGetClassObject then answers
// CLASS_E_CLASSNOTAVAILABLE.
void CreateFactoryOnce() {
    if (g_factory != nullptr) {
        return;
    }
    EnterCriticalSection(&FactoryLock());
    if (g_factory == nullptr) {
        g_factory = new (std::nothrow) CClassFactory(CLSID_ZeltaIME, CZeltaIME::CreateInstance);
    }
    LeaveCriticalSection(&FactoryLock());
}
}  // namespace

void FreeClassFactory() {
    EnterCriticalSection(&FactoryLock());
    delete g_factory;
    g_factory = nullptr;
    LeaveCriticalSection(&FactoryLock());
}

STDMETHODIMP CClassFactory::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    if (IsEqualIID(iid, IID_IClassFactory) || IsEqualIID(iid, IID_IUnknown)) {
        *out = static_cast<IClassFactory*>(this);
        DllAddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CClassFactory::AddRef() {
    DllAddRef();
    // The factory has no count of its own, so the returned value is the module count plus one and
    // is only informative.
    return static_cast<ULONG>(ModuleRefCount() + 1);
}

STDMETHODIMP_(ULONG) CClassFactory::Release() {
    DllRelease();  // may free this factory: touch no member afterwards
    return static_cast<ULONG>(ModuleRefCount() + 1);
}

STDMETHODIMP CClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    return m_create(outer, iid, out);
}

// Locking counts as one module reference, so each lock must be paired with an unlock.
STDMETHODIMP CClassFactory::LockServer(BOOL lock) {
    if (lock) {
        DllAddRef();
    } else {
        DllRelease();
    }
    return S_OK;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    CreateFactoryOnce();
    const bool asksFactory = IsEqualIID(iid, IID_IClassFactory) || IsEqualIID(iid, IID_IUnknown);
    // Only the one CLSID, and only IClassFactory or IUnknown, are served. Each success adds a
    // module reference that the caller's Release drops.
    if (asksFactory && g_factory != nullptr && IsEqualCLSID(clsid, g_factory->Clsid())) {
        *out = static_cast<IClassFactory*>(g_factory);
        DllAddRef();
        return S_OK;
    }
    *out = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() {
    // Unloading is allowed only once the module count is below zero. At zero or above, something
    // still holds the module.
    return ModuleRefCount() >= 0 ? S_FALSE : S_OK;
}
