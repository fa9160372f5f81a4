// A control that a dialog template created, taken over so that an object of ours sees its
// messages first and passes on what it does not handle to the control's own procedure.
#pragma once

#include <windows.h>

#include "UiWindow.h"

class UiSubclassedWindow : public UiWindow {
  public:
    ~UiSubclassedWindow() override;
    void Subclass(HWND control);

  protected:
    // Every message of the control but its last; `Default` hands one to the control itself.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
        return Default(message, wParam, lParam);
    }
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Unhook();

    WNDPROC m_oldProc = nullptr;
};
