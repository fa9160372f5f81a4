// The base of every dialog of the server: while one is open the engine's key dispatcher knows
// it (the dialog-open flag), its texts are in the interface language, pending input is
// cleared, and on close the keyboard goes back to the application the user was typing in. A
// dialog may also switch the input mode for the time it is open.
#pragma once

#include <windows.h>

#include <string>

#include "MixedText.h"
#include "UiDialog.h"

class CChnDlg : public UiDialog {
  public:
    CChnDlg(int templateId, HWND parent);
    ~CChnDlg() override;

    // Switches the server's input mode (1 Western, 0 Chinese) until the dialog closes;
    // returns the Western flag in force before.
    int SetInputMode(int mode);

  protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;

  private:
    void TranslateWindowText(HWND window);
    void SwitchInputMode(int western);

    HWND m_savedForeground = nullptr;
    int m_isInputModeChanged = 0;
    int m_savedInputMode = 0;
    // The dialog-open flag as this dialog found it: a message box over a dialog must leave it
    // raised for the dialog underneath when it closes.
    int m_outerDialogOpen = 0;
};

// Translation of one interface text (UTF-16) into the interface language in effect.
std::u16string TranslateDialogText(const std::u16string& text);
// The same for GBK text, as UTF-16 for a control.
std::u16string TranslateDialogTextGbk(const char* text);
// What the dialogs' text painting reads: the settings and the interface language.
TextPaintContext DialogPaintContext();
