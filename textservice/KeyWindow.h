// The key window: an invisible 1-pixel window kept beside the composition. Its only job is to
// report where the caret is, so the server's panes can follow it.
#pragma once

#include "BaseWindow.h"

class CKeyWindow : public CBaseWindow {
  public:
    static constexpr int kHeight = 1;

    ~CKeyWindow() override;
    // Reports the new position to the server before moving.
    void Move(int x, int y) override;
    // Never visible: showing it hides it.
    void Show(bool isShown) override;
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
};
