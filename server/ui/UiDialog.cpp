/*
 * Binds a dialog object to its window through the DWLP_USER slot. DialogProc stores the object
 * passed as the creation parameter at WM_INITDIALOG, reads it back for every later message and
 * clears it at WM_NCDESTROY, so any message that finds no object gets FALSE. HandleMessage gives
 * OnMessage the first say, then sends WM_COMMAND through the registered command table before the
 * default OK and Cancel handling. Closing goes through EndDialog, which ends a modal run or
 * destroys a modeless window depending on how the dialog was started. The data-exchange helpers
 * wrap the dialog-item functions and need the window to exist.
 */
#include "UiDialog.h"

UiDialog::~UiDialog() {
    // A modeless dialog still open when its object goes: the window must not reach a freed
    // object through its user data.
    if (Handle() != nullptr && IsWindow(Handle())) {
        // Cleared before the destroy, so the messages DestroyWindow sends find no object and get
        // FALSE instead of reaching one being torn down.
        SetWindowLongPtrW(Handle(), DWLP_USER, 0);
        if (!m_isModal) {
            DestroyWindow(Handle());
        }
    }
}

INT_PTR UiDialog::DoModal() {
    // Set before the call, so EndDialog, reached from handlers inside the modal loop, takes the
    // modal path.
    m_isModal = true;
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_templateId), m_parent,
                           DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND UiDialog::Create() {
    m_isModal = false;
    return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_templateId),
                              m_parent, DialogProc, reinterpret_cast<LPARAM>(this));
}

void UiDialog::EndDialog(INT_PTR result) {
    if (Handle() == nullptr) {
        return;
    }
    if (m_isModal) {
        ::EndDialog(Handle(), result);
    } else {
        DestroyWindow(Handle());
    }
}

int UiDialog::GetCheck(int id) const {
    return IsDlgButtonChecked(Handle(), id) == BST_CHECKED ? 1 : 0;
}

void UiDialog::SetCheck(int id, int checked) {
    CheckDlgButton(Handle(), id, checked != 0 ? BST_CHECKED : BST_UNCHECKED);
}

int UiDialog::GetRadioIndex(int first, int last) const {
    // Ids are walked upward, so with several checked the lowest wins; with first 100 and 102 and
    // 103 checked, the result is 2.
    for (int id = first; id <= last; ++id) {
        if (GetCheck(id) != 0) {
            return id - first;
        }
    }
    return -1;
}

void UiDialog::SetRadioIndex(int first, int last, int index) {
    CheckRadioButton(Handle(), first, last, first + index);
}

int UiDialog::GetComboSel(int id) const {
    return static_cast<int>(SendDlgItemMessageW(Handle(), id, CB_GETCURSEL, 0, 0));
}

void UiDialog::SetComboSel(int id, int index) {
    SendDlgItemMessageW(Handle(), id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void UiDialog::AddComboString(int id, const std::u16string& text) {
    SendDlgItemMessageW(Handle(), id, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(reinterpret_cast<const wchar_t*>(text.c_str())));
}

void UiDialog::ShowItem(int id, bool show) {
    ShowWindow(Item(id), show ? SW_SHOW : SW_HIDE);
}

void UiDialog::EnableItem(int id, bool enable) {
    EnableWindow(Item(id), enable ? TRUE : FALSE);
}

std::u16string UiDialog::GetItemText(int id) const {
    HWND item = Item(id);
    const int length = GetWindowTextLengthW(item);
    // One unit more than the length leaves room for the terminator GetWindowTextW writes; the
    // string is then cut to the units actually copied, and left empty when none were.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    const int got = GetWindowTextW(item, reinterpret_cast<wchar_t*>(text.data()), length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

void UiDialog::SetItemText(int id, const std::u16string& text) {
    SetDlgItemTextW(Handle(), id, reinterpret_cast<const wchar_t*>(text.c_str()));
}

bool UiDialog::OnMessage(UINT, WPARAM, LPARAM, INT_PTR&) {
    return false;
}

bool UiDialog::DispatchCommand(int id, int notification) {
    for (const CommandEntry& entry : m_commands) {
        // The first entry matching both id and notification wins, so a later duplicate
        // registration never runs, and a match also hides the default OK and Cancel handling
        // below.
        if (entry.id == id && entry.notification == notification) {
            (this->*entry.handler)();
            return true;
        }
    }
    return false;
}

INT_PTR UiDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR result = 0;
    if (OnMessage(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const int notification = HIWORD(wParam);
            if (DispatchCommand(id, notification)) {
                return TRUE;
            }
            if (notification == BN_CLICKED && id == IDOK) {
                OnOK();
                return TRUE;
            }
            if (notification == BN_CLICKED && id == IDCANCEL) {
                OnCancel();
                return TRUE;
            }
            return FALSE;
        }
        case WM_CLOSE:
            OnCancel();
            return TRUE;
        case WM_DESTROY:
            OnDestroy();
            return FALSE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK UiDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    UiDialog* dialog = nullptr;
    if (message == WM_INITDIALOG) {
        dialog = reinterpret_cast<UiDialog*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->Attach(window);
    } else {
        dialog = reinterpret_cast<UiDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    }
    if (dialog == nullptr) {
        return FALSE;
    }
    const INT_PTR result = dialog->HandleMessage(message, wParam, lParam);
    // Done after HandleMessage, so OnMessage still sees WM_NCDESTROY with the object attached;
    // then the slot is zeroed and the handle forgotten while the object itself stays.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, DWLP_USER, 0);
        dialog->Detach();
    }
    return result;
}
