// The about box: the product, its version and the dictionary it uses.
#pragma once

#include <windows.h>

#include "ChnDlg_win.h"

class CAboutDlg : public CChnDlg {
  public:
    explicit CAboutDlg(HWND parent);

  protected:
    BOOL OnInitDialog() override;
};

void RunAboutBox(HWND parent);
