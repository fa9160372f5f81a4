// Base of the service's edit sessions: holds the context and the service for the session's
// lifetime. Text reaches the document only inside such a session.
#pragma once

#include <windows.h>

#include "ComPtr.h"
#include "FrameworkIds.h"

class CZeltaIME;

class CEditSessionBase : public ITfEditSession {
  public:
    CEditSessionBase(CZeltaIME* service, ITfContext* context);
    CEditSessionBase(const CEditSessionBase&) = delete;
    CEditSessionBase& operator=(const CEditSessionBase&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

  protected:
    virtual ~CEditSessionBase();

    CZeltaIME* Service() const { return m_service; }
    ITfContext* Context() const { return m_context.Get(); }

  private:
    ComPtr<ITfContext> m_context;
    CZeltaIME* m_service;
    LONG m_refCount = 1;
};

// Requests the session and releases it right after; returns the session's own result when it
// ran synchronously.
HRESULT RequestSession(ITfContext* context,
                       TfClientId clientId,
                       CEditSessionBase* session,
                       DWORD flags);

// True when `cover` starts at or before `test` and ends at or after it.
bool IsRangeCovered(TfEditCookie ec, ITfRange* test, ITfRange* cover);
