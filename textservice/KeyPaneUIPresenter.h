// Keeps the key window next to the composition's text while a composition is open.
#pragma once

#include <memory>

#include "KeyWindow.h"
#include "TextLayoutSink.h"

// A text layout sink that owns at most one key window. Layout changes move the window, and layout
// destruction tears it down and hands the presenter back to the service.
class CKeyPaneUIPresenter : public CTfTextLayoutSink {
  public:
    CKeyPaneUIPresenter(CZeltaIME* service, ATOM windowClass);

    HRESULT Start(TfClientId clientId,
                  ITfDocumentMgr* docMgr,
                  ITfContext* context,
                  TfEditCookie ec,
                  ITfRange* range);
    void TearDown();
    void MoveToTextExtent(const RECT& extent);

    void LayoutChanged(const RECT& extent) override { MoveToTextExtent(extent); }
    void LayoutDestroyed() override;

    // Null before a successful Start and after TearDown.
    HWND KeyWindowHandle() const { return m_keyWindow ? m_keyWindow->Window() : nullptr; }

  private:
    // The destructor is private, so outside code cannot delete the presenter directly.
    ~CKeyPaneUIPresenter() override;
    HRESULT CreateKeyWindow(ITfContext* context);

    std::unique_ptr<CKeyWindow> m_keyWindow;
    ATOM m_windowClass;
};
