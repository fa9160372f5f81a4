/*
 * Subclassing swaps the control's window procedure for SubclassProc, stores the object in
 * GWLP_USERDATA and keeps the old procedure for Default. SubclassProc gives each message to the
 * object's WindowProc except WM_NCDESTROY, where it restores the old procedure, detaches and hands
 * the message to the control. A window whose user data is zero falls through to DefWindowProcW.
 */
#include "UiSubclass.h"

UiSubclassedWindow::~UiSubclassedWindow() {
    if (Handle() != nullptr && IsWindow(Handle())) {
        Unhook();
    }
}

void UiSubclassedWindow::Subclass(HWND control) {
    Attach(control);
    // Set before the procedure is swapped, so SubclassProc never runs on this control without an
    // object to find.
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
}

void UiSubclassedWindow::Unhook() {
    if (m_oldProc != nullptr) {
        SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
        SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
    }
}

LRESULT UiSubclassedWindow::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(m_oldProc, Handle(), message, wParam, lParam);
}

LRESULT CALLBACK UiSubclassedWindow::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    auto* self = reinterpret_cast<UiSubclassedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        // The window goes: hand it back to its own procedure, which frees what it holds.
        WNDPROC old = self->m_oldProc;
        self->Unhook();
        self->m_oldProc = nullptr;
        self->Detach();
        return CallWindowProcW(old, window, message, wParam, lParam);
    }
    return self->WindowProc(message, wParam, lParam);
}
