// The entry points run their dialogs modally: a timer of this thread answers the dialog as a
// user would, so the modal loop itself is what is tested.
#include <gtest/gtest.h>

#include "DialogIds.h"
#include "DialogTestSupport_win.h"
#include "InputOptDlg_win.h"

namespace {

HWND g_seenDialog = nullptr;

BOOL CALLBACK FindDialog(HWND window, LPARAM) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (lstrcmpW(className, L"#32770") == 0 && IsWindowEnabled(window)) {
        g_seenDialog = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK PressOk(HWND, UINT, UINT_PTR timer, DWORD) {
    g_seenDialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, 0);
    if (g_seenDialog != nullptr) {
        KillTimer(nullptr, timer);
        SendDlgItemMessageW(g_seenDialog, IDC_U_MODE, BM_SETCHECK, BST_CHECKED, 0);
        PostMessageW(g_seenDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
}

using ModalRunTest = DialogTest;

TEST_F(ModalRunTest, InputOptionsRunModallyUntilOk) {
    InputOptionsValues values;
    values.showTip = 1;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, PressOk);
    ASSERT_NE(0u, timer);
    EXPECT_EQ(IDOK, RunInputOptionsDialog(nullptr, values));
    KillTimer(nullptr, timer);
    EXPECT_EQ(1, values.showTip);
    EXPECT_EQ(1, g_imeSettings[ImeIndex::Allow_uMode]);
    EXPECT_EQ(0, g_chnDialogOpen);
}

}  // namespace
