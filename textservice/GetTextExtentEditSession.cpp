// Reads where the watched range's text lies and tells the server, so its panes follow the
// caret.
#include <new>

#include "EditSession.h"
#include "TextLayoutSink.h"
#include "ZeltaIME.h"

namespace {

// A read-only session that measures the watched range on screen. It then sends that rectangle to
// the server and to the layout sink. It keeps a reference on the sink from construction until
// destruction, so the sink outlives the request.
class CGetTextExtentEditSession : public CEditSessionBase {
  public:
    CGetTextExtentEditSession(CZeltaIME* service,
                              ITfContext* context,
                              ITfContextView* view,
                              ITfRange* range,
                              CTfTextLayoutSink* layoutSink)
        : CEditSessionBase(service, context),
          m_view(ComPtr<ITfContextView>::Share(view)),
          m_range(ComPtr<ITfRange>::Share(range)),
          m_layoutSink(layoutSink) {
        m_layoutSink->AddRef();
    }

    STDMETHODIMP DoEditSession(TfEditCookie ec) override {
        RECT extent = {};
        BOOL isClipped = FALSE;
        // With no range, or a failed measurement, the session still returns S_OK. Nothing is
        // posted, so the server and the sink keep the last position.
        if (!m_range || FAILED(m_view->GetTextExt(ec, m_range.Get(), &extent, &isClipped))) {
            return S_OK;
        }
        // Each corner is packed into two 16-bit halves. For example, left 300 and top 520 give
        // MAKELONG(300, 520) = 520·65536 + 300 = 34079020.
        PostToServer(WM_SRV_CARETPOS, MAKELONG(extent.left, extent.top),
                     MAKELONG(extent.right, extent.bottom));
        m_layoutSink->LayoutChanged(extent);
        return S_OK;
    }

  protected:
    ~CGetTextExtentEditSession() override { m_layoutSink->Release(); }

  private:
    ComPtr<ITfContextView> m_view;
    ComPtr<ITfRange> m_range;
    CTfTextLayoutSink* m_layoutSink;
};

}  // namespace

void RequestTextExtent(CZeltaIME* service,
                       ITfContext* context,
                       ITfContextView* view,
                       ITfRange* range,
                       CTfTextLayoutSink* layoutSink) {
    // Asks for a synchronous, read-only lock on the context.
    RequestSession(context, service->ClientId(),
                   new (std::nothrow)
                       CGetTextExtentEditSession(service, context, view, range, layoutSink),
                   TF_ES_SYNC | TF_ES_READ);
}
