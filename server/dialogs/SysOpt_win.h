// The interface preferences dialog: interface language, pane style, pane background and, for
// the custom style, the colour variation and the colours, picked on a live sample of the key
// and candidate panes. The panes change while the dialog is open; the caller keeps them on OK
// and restores its saved set on Cancel.
#pragma once

#include <windows.h>

#include <functional>

#include "ChnDlg_win.h"
#include "SysPrefs.h"

class PaneGdiSet;
class CSysOpt;

// The owner-drawn sample; in the custom style its little buttons open the colour picker.
class CCandidateBarOwnerDrawButton : public UiWindow {
  public:
    explicit CCandidateBarOwnerDrawButton(CSysOpt& owner) : m_owner(owner) {}
    ~CCandidateBarOwnerDrawButton() override;

    void Subclass(HWND button);
    void SetStyle(int32_t style) { m_style = style; }
    void DrawItem(const DRAWITEMSTRUCT& item);
    // In client coordinates; public so that tests can click a little button.
    void OnLButtonDown(int x, int y);
    // Laid out on the first custom draw; empty before.
    bool HasButtons() const { return m_hasButtons; }
    const SampleButtons& Buttons() const { return m_buttons; }

  private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CSysOpt& m_owner;
    WNDPROC m_oldProc = nullptr;
    int32_t m_style = kStyleModern;
    bool m_hasButtons = false;
    SampleButtons m_buttons;
};

class CSysOpt : public CChnDlg {
  public:
    // `values` are read at start and written on OK only; `panes` is the live pane set that
    // the dialog previews on.
    CSysOpt(HWND parent, SysPrefsValues& values, PaneGdiSet& panes);

    PaneGdiSet& Panes() { return m_panes; }
    CCandidateBarOwnerDrawButton& Sample() { return m_sample; }
    int32_t Background() const { return m_values.background; }
    void RepaintSample();

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

  private:
    void ReadControls();
    void WriteControls();
    void FillLanguages();
    void ApplyStyle();
    void ApplyVariationEnabling();
    void TakeBackground();
    void RebuildFromEditedPrefs();

    void OnStyle();
    void OnBackground();
    void OnVariationChange();

    SysPrefsValues& m_result;
    SysPrefsValues m_values;
    PaneGdiSet& m_panes;
    CCandidateBarOwnerDrawButton m_sample;
    bool m_isInitializing = false;
};

// The system colour picker, replaceable for tests: `color` in is the initial colour, out the
// chosen one; false when the user cancelled. An empty function restores the system picker.
using ColorPickHook = std::function<bool(HWND owner, COLORREF& color)>;
void SetColorPickHook(ColorPickHook hook);

// Applies a closed dialog: on IDOK the values go to the interface settings (style,
// background, interface language) and the panes stay as previewed; otherwise the pane set
// saved before the dialog comes back, with its background.
void FinishSysPrefs(INT_PTR result, const SysPrefsValues& values, PaneGdiSet& panes);
// Saves the pane set, runs the dialog modally from the interface settings and finishes it;
// returns IDOK or IDCANCEL. The caller saves the settings file and rebuilds what a changed
// language needs.
INT_PTR RunSysPrefsDialog(HWND parent, PaneGdiSet& panes);
