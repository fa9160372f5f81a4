/*
 * Shows a dialog's notice in the server's message box, or, once a hook is set, hands the text and
 * type to the hook and returns its answer.
 */
#include "DialogMessages_win.h"

#include "MsgBox_win.h"

namespace {

DialogMessageHook& Hook() {
    static DialogMessageHook hook;
    return hook;
}

}  // namespace

void SetDialogMessageHook(DialogMessageHook hook) {
    Hook() = std::move(hook);
}

// With a hook, owner and defaultButton are unused; any type other than MB_YESNO gets the OK box.
int ShowDialogMessage(HWND owner, const char* text, int type, int defaultButton) {
    if (Hook()) {
        return Hook()(text, type);
    }
    const int boxType = type == MB_YESNO ? kMsgBoxYesNo : kMsgBoxOk;
    return ChnMessageBox(text, boxType, 0, defaultButton, nullptr, owner);
}
