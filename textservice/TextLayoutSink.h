// Watches the layout of one range of a context and reports where its text lies on screen.
#pragma once

#include <windows.h>

#include "ComPtr.h"
#include "FrameworkIds.h"

class CZeltaIME;

class CTfTextLayoutSink : public ITfTextLayoutSink {
  public:
    explicit CTfTextLayoutSink(CZeltaIME* service);
    CTfTextLayoutSink(const CTfTextLayoutSink&) = delete;
    CTfTextLayoutSink& operator=(const CTfTextLayoutSink&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP OnLayoutChange(ITfContext* context,
                                TfLayoutCode code,
                                ITfContextView* view) override;

    // The range's text moved to `extent` (screen coordinates).
    virtual void LayoutChanged(const RECT& extent) = 0;
    virtual void LayoutDestroyed() = 0;

    TfEditCookie EditCookie() const { return m_editCookie; }

  protected:
    virtual ~CTfTextLayoutSink();

    HRESULT AdviseLayout(TfEditCookie ec, ITfContext* context, ITfRange* range);
    void UnadviseLayout();
    ITfContext* Context() const { return m_context.Get(); }
    ITfRange* Range() const { return m_range.Get(); }
    CZeltaIME* Service() const { return m_service; }

  private:
    TfEditCookie m_editCookie = 0;
    ComPtr<ITfRange> m_range;
    ComPtr<ITfContext> m_context;
    CZeltaIME* m_service;
    DWORD m_sinkCookie = TF_INVALID_COOKIE;
    LONG m_refCount = 1;
};

// Requests a synchronous read-only session that posts the range's extent to the server and
// hands it to the layout sink.
void RequestTextExtent(CZeltaIME* service,
                       ITfContext* context,
                       ITfContextView* view,
                       ITfRange* range,
                       CTfTextLayoutSink* layoutSink);
