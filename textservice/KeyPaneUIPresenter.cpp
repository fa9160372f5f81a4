// Starting the presenter advises the layout sink, makes the key window (a child of the
// document's window) and moves it to the range's text.
#include "KeyPaneUIPresenter.h"

#include <algorithm>

#include "WindowPlacement.h"
#include "ZeltaIME.h"

namespace {

// Returns the work area of the monitor nearest the point. If that monitor's info cannot be read,
// it falls back to the primary display's work area; if that also fails, the rectangle stays all
// zero.
RECT WorkAreaAt(POINT corner) {
    RECT workArea = {};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return monitor.rcWork;
    }
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    return workArea;
}

// True only when a range is given, the context has an active view, and that view measures the
// range.
bool ReadTextExtent(ITfContext* context, TfEditCookie ec, ITfRange* range, RECT& extent) {
    ComPtr<ITfContextView> view;
    BOOL isClipped = FALSE;
    return range != nullptr && SUCCEEDED(context->GetActiveView(view.Put())) && view &&
           SUCCEEDED(view->GetTextExt(ec, range, &extent, &isClipped));
}

}  // namespace

CKeyPaneUIPresenter::CKeyPaneUIPresenter(CZeltaIME* service, ATOM windowClass)
    : CTfTextLayoutSink(service), m_windowClass(windowClass) {}

CKeyPaneUIPresenter::~CKeyPaneUIPresenter() {
    TearDown();
}

// The window is a topmost tool popup. It is owned by the document's window when the view reports
// one, and unowned otherwise. Its width is at least twice the frame width, so an empty client area
// still has a size: a frame of 4 gives 8. A failed Create is reported as E_OUTOFMEMORY and leaves
// m_keyWindow empty.
HRESULT CKeyPaneUIPresenter::CreateKeyWindow(ITfContext* context) {
    HWND parent = nullptr;
    ComPtr<ITfContextView> view;
    if (SUCCEEDED(context->GetActiveView(view.Put())) && view) {
        view->GetWnd(&parent);
    }
    auto window = std::make_unique<CKeyWindow>();
    if (!window->Create(m_windowClass, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP | WS_BORDER, 0, 0,
                        parent)) {
        return E_OUTOFMEMORY;
    }
    const int width = std::max<int>(window->ClientRect().right, 2 * GetSystemMetrics(SM_CXFRAME));
    window->MoveAndSize(0, 0, width, CKeyWindow::kHeight);
    // Only a fully created window is stored, so a set m_keyWindow always holds a created window.
    m_keyWindow = std::move(window);
    return S_OK;
}

// The order matters. The layout is advised first so that later moves arrive through LayoutChanged,
// and the window is made only once, so a restart reuses it. Any failure, including a range that
// cannot be measured, tears down both the window and the advise.
HRESULT CKeyPaneUIPresenter::Start(TfClientId,
                                   ITfDocumentMgr*,
                                   ITfContext* context,
                                   TfEditCookie ec,
                                   ITfRange* range) {
    HRESULT hr = AdviseLayout(ec, context, range);
    if (SUCCEEDED(hr) && !m_keyWindow) {
        hr = CreateKeyWindow(context);
    }
    RECT extent = {};
    if (SUCCEEDED(hr) && !ReadTextExtent(context, ec, range, extent)) {
        hr = E_FAIL;
    }
    if (FAILED(hr)) {
        TearDown();
        return hr;
    }
    // The window is first placed under the text's left corner and shown. The text is then measured
    // again and the window placed against the work area.
    m_keyWindow->Move(extent.left, extent.bottom);
    m_keyWindow->Show(false);
    if (ReadTextExtent(context, ec, range, extent)) {
        MoveToTextExtent(extent);
    }
    return S_OK;
}

// Does nothing without a window. The window's client size is fitted against the text's rectangle
// inside the work area of the monitor that holds the text's top-left corner.
void CKeyPaneUIPresenter::MoveToTextExtent(const RECT& extent) {
    if (!m_keyWindow) {
        return;
    }
    const RECT client = m_keyWindow->ClientRect();
    const RECT work = WorkAreaAt(POINT{extent.left, extent.top});
    const PlacementPoint at =
        PlaceWindowNearRect(PlacementRect{extent.left, extent.top, extent.right, extent.bottom},
                            client.right - client.left, client.bottom - client.top,
                            PlacementRect{work.left, work.top, work.right, work.bottom});
    m_keyWindow->Move(at.x, at.y);
}

// The destructor and LayoutDestroyed both end here. The window is destroyed before the layout
// advise is dropped.
void CKeyPaneUIPresenter::TearDown() {
    m_keyWindow.reset();  // destroys the window
    UnadviseLayout();
}

// The service is told to release the presenter only after the presenter has torn itself down.
void CKeyPaneUIPresenter::LayoutDestroyed() {
    TearDown();
    Service()->ReleasePresenter(this);
}
