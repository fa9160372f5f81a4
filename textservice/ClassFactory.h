// The class factory of the service's one COM class.
#pragma once

#include <windows.h>

#include <unknwn.h>

using CreateInstanceFn = HRESULT (*)(IUnknown* outer, REFIID iid, void** out);

// Has no count of its own: its references are the module's.
class CClassFactory : public IClassFactory {
  public:
    CClassFactory(const CLSID& clsid, CreateInstanceFn create)
        : m_clsid(&clsid), m_create(create) {}
    virtual ~CClassFactory() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    STDMETHODIMP LockServer(BOOL lock) override;

    const CLSID& Clsid() const { return *m_clsid; }

  private:
    const CLSID* m_clsid;
    CreateInstanceFn m_create;
};

// Frees the factory (under the factory lock) when the module count has dropped below 0.
void FreeClassFactory();
