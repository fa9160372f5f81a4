// A dialog over a resource template of the program, modal or modeless. The object is tied to
// its window at WM_INITDIALOG (the window's user data), commands reach it through a table from
// control id and notification to member function, and the few data-exchange helpers move
// check boxes, radio groups and combo selections to and from plain values.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "UiWindow.h"

class UiDialog : public UiWindow {
  public:
    UiDialog(int templateId, HWND parent) : m_templateId(templateId), m_parent(parent) {}
    ~UiDialog() override;

    // Runs the dialog until EndDialog; its result, or -1 when it could not be created.
    INT_PTR DoModal();
    // Creates the dialog modelessly and returns its window; null on failure. EndDialog then
    // destroys the window.
    HWND Create();
    void EndDialog(INT_PTR result);
    bool IsModal() const { return m_isModal; }
    HWND Parent() const { return m_parent; }
    int TemplateId() const { return m_templateId; }

    HWND Item(int id) const { return GetDlgItem(Handle(), id); }
    // Data exchange: 1 checked, 0 not.
    int GetCheck(int id) const;
    void SetCheck(int id, int checked);
    // The index of the checked button in the run of ids first..last; -1 when none is.
    int GetRadioIndex(int first, int last) const;
    void SetRadioIndex(int first, int last, int index);
    int GetComboSel(int id) const;
    void SetComboSel(int id, int index);
    void AddComboString(int id, const std::u16string& text);
    void ShowItem(int id, bool show);
    void EnableItem(int id, bool enable);
    std::u16string GetItemText(int id) const;
    void SetItemText(int id, const std::u16string& text);

  protected:
    using CommandHandler = void (UiDialog::*)();
    struct CommandEntry {
        int id;
        int notification;  // BN_CLICKED, CBN_SELCHANGE, EN_CHANGE...
        CommandHandler handler;
    };
    // A derived class registers its handlers in its constructor; the member pointer is cast to
    // the base, which is sound because it is only ever called on the object that made it.
    template <typename Derived>
    void OnCommand(int id, int notification, void (Derived::*handler)()) {
        m_commands.push_back({id, notification, static_cast<CommandHandler>(handler)});
    }

    // TRUE lets the system set the default focus.
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnDestroy() {}
    // Every message before the dialog's own handling; true when handled, with `result` the
    // value the dialog procedure returns.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

  private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool DispatchCommand(int id, int notification);

    int m_templateId;
    HWND m_parent;
    bool m_isModal = false;
    std::vector<CommandEntry> m_commands;
};
