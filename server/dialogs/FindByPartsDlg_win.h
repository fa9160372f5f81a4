// The find-by-parts dialog: parts chosen in a grid or typed list the characters holding all
// of them within a character scope, and the character at the caret of the result is
// explained (readings, definition, parts, stroke order, code).
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "AString.h"
#include "AStringArray.h"
#include "CharInfoText.h"
#include "ChnDlg_win.h"
#include "UiSubclass.h"
#include "ZLTEditCtrl_win.h"
#include "ZiPartsGrid.h"

// What the dialog needs from the engine, so that tests can give their own.
struct PartsSources {
    std::function<void(AString& out, const AStringArray& parts, int scope)> findZiByParts;
    std::function<CharInfoText(const AString& character)> charInfo;
};
// The engine's; empty functions when there is no engine.
PartsSources EnginePartsSources();

class CPart2ZiDlg;

// The owner-drawn grid of parts; a subclassed button.
class CZiPartsButton : public UiSubclassedWindow {
  public:
    explicit CZiPartsButton(CPart2ZiDlg& owner) : m_owner(owner), m_cells(BuildPartsCells()) {}

    void DrawItem(const DRAWITEMSTRUCT& item);
    // The grid inside the button (computed from its size when first asked).
    const PartsGridGeometry& Grid();

    // Mouse steps, in client coordinates; public so that tests can click parts.
    void OnMouseMove(int x, int y);
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    const PartsCell* CellAt(const PartsHit& hit) const;
    RECT HoverRect(const PartsHit& hit);
    void Repaint(const RECT& rect, int grow);
    void DrawCells(HDC dc);

    CPart2ZiDlg& m_owner;
    std::vector<PartsCell> m_cells;
    bool m_hasGrid = false;
    PartsGridGeometry m_grid;
    PartsHit m_hover;
    bool m_isPressed = false;
};

class CPart2ZiDlg : public CChnDlg {
  public:
    CPart2ZiDlg(HWND parent, PartsSources sources);

    CZLTEditCtrl& PartsField() { return m_parts; }
    CZLTEditCtrl& ResultField() { return m_result; }
    CZLTEditCtrl& InfoField() { return m_info; }
    CZiPartsButton& PartsGrid() { return m_grid; }
    // The character explained last (GBK).
    const AString& Explained() const { return m_explained; }

    void InsertPart(const std::string& part);
    void ShowPartName(const AString& name);
    void OnClear();
    // Clears once the messages before have been handled.
    void PostClear();

  protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

  private:
    static LRESULT CALLBACK RightClickHook(int code, WPARAM wParam, LPARAM lParam);
    void OnPartsChanged();
    void OnScopeChanged();
    void OnCopyAll();
    void ExplainCharAtCaret();
    void FormatExplanation(const CharInfoText& info);

    PartsSources m_sources;
    CZLTEditCtrl m_parts;
    CZLTEditCtrl m_result;
    CZLTEditCtrl m_info;
    CZiPartsButton m_grid;
    AString m_partsText;
    bool m_isRefreshing = false;
    AString m_explained;
    HHOOK m_rightClickHook = nullptr;
};

INT_PTR RunPart2ZiDialog(HWND parent);
