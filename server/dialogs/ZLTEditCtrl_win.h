// The server's rich edit control for GBK text: a dialog's rich edit taken over (subclassed)
// so that its text is exchanged in a code page of the control's own (936 unless told
// otherwise), formatted with the preferred Chinese face, pasted and copied through the
// clipboard as GBK, and so that its parent hears of focus, key and mouse events.
#pragma once

#include <windows.h>

#include <richedit.h>

#include "AString.h"
#include "UiSubclass.h"

constexpr int kCodePageUtf16 = 1200;

class CZLTEditCtrl : public UiSubclassedWindow {
  public:
    // Loads the rich edit library, so that a dialog template made after this can hold the
    // control.
    CZLTEditCtrl();
    ~CZLTEditCtrl() override;

    void Init(int language);

    int SetText(const char* text, bool keepSelection, int fontSize, int codePage, bool noFormat);
    int AppendText(const char* text, int codePage);
    int SetTextEx(const char* text, int codePage, bool keepUndo);
    void GetTextA(AString& out);
    // The selected text; its byte length is the string's length (twice the units for 1200).
    void GetSelText(AString& out, int codePage, bool useCrlf);
    int GetTextLengthEx(DWORD flags, int codePage) const;
    // end -1: to the end of the text. size < 0 leaves sizes alone.
    void ApplyFont(int start, int end, int size);
    void CopySelectionAsGbk();

    // One key press as the control handles it, with the modifiers given (the window reads
    // them from the keyboard); public so that tests can press keys without a keyboard.
    void HandleKey(WPARAM virtualKey, LPARAM keyData, bool ctrl, bool shift);

    int CodePage() const { return m_codePage; }
    void SetCodePage(int codePage) { m_codePage = codePage; }
    void SetNotify(bool notify) { m_isNotifying = notify; }
    bool IsInitialised() const { return m_isInitialised; }

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void Notify(UINT message);
    void Paste();
    void ScrollKeepingCaret(bool down);
    void SendContextMenuAtSelectionEnd();
    int ReplaceSelection(const char* text, int codePage, DWORD flags);
    CHARRANGE GetSelection() const;
    void SetSelection(LONG start, LONG end);
    void HideSelection(bool hide);
    bool IsReadOnly() const;

    bool m_isInitialised = false;
    int m_language = 0;
    int m_codePage = 936;
    bool m_isNotifying = false;
};
