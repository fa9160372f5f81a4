// The input options dialog: the pinyin input options of the settings. The caller fills the
// values from the settings and, after OK, takes them back; the dialog itself writes the
// u-mode switch and the number of candidates on OK, and opens the candidate order dialog.
#pragma once

#include <windows.h>

#include "ChnDlg_win.h"
#include "InputOptions.h"

class CInputOptDlg : public CChnDlg {
  public:
    CInputOptDlg(HWND parent, InputOptionsValues& values);

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

  private:
    void ReadControls();
    void WriteControls();
    void ApplyEnablingRules();
    void ApplyFuzzyRule();
    void ShowReorderForSelection();

    void OnShowTip();
    void OnFloatPrompt();
    void OnShuangPin();
    void OnFuzzy();
    void OnForecast();
    void OnOrderChoice();
    void OnReorder();

    InputOptionsValues& m_result;  // written on OK only
    InputOptionsValues m_values;
};

// Runs the dialog modally over the values; IDOK when they were accepted.
INT_PTR RunInputOptionsDialog(HWND parent, InputOptionsValues& values);
