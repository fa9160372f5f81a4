// The server's message box run modally, answered by a timer that presses a button or closes
// the box, as a user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "MsgBox_win.h"
#include "ServerState_win.h"

namespace {

struct Answer {
    UINT message;
    WPARAM wParam;
};
Answer g_answer;
int g_visibleButtons = 0;
int g_defaultButton = 0;

void CALLBACK AnswerBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = FindWindowW(L"#32770", L"Perwik");
    // A box is answered once it shows: before that (or for a hidden box of an earlier test)
    // its buttons may not be laid out yet.
    if (box == nullptr || !IsWindowVisible(box)) {
        return;
    }
    KillTimer(nullptr, timer);
    g_visibleButtons = 0;
    for (int id : {IDOK, IDYES, IDNO}) {
        g_visibleButtons = g_visibleButtons * 10 + (IsWindowVisible(GetDlgItem(box, id)) ? 1 : 0);
    }
    g_defaultButton = LOWORD(SendMessageW(box, DM_GETDEFID, 0, 0));
    PostMessageW(box, g_answer.message, g_answer.wParam, 0);
}

TEST(MsgBox, ButtonsAnswerAndClosingGivesCancel) {
    g_uiSettings.language.effectiveLanguage = kUiEnglish;
    struct Case {
        const char* name;
        int type;
        int defaultButton;
        Answer answer;
        int want;
        int buttons;  // OK, Yes, No visible
        int wantDefault;
    };
    const Case cases[] = {
        {"OK", kMsgBoxOk, -1, {WM_COMMAND, IDOK}, IDOK, 100, IDOK},
        {"Yes", kMsgBoxYesNo, -1, {WM_COMMAND, IDYES}, IDYES, 11, IDYES},
        {"No, the default", kMsgBoxYesNo, IDNO, {WM_COMMAND, IDNO}, IDNO, 11, IDNO},
        {"closed", kMsgBoxYesNo, -1, {WM_CLOSE, 0}, IDCANCEL, 11, IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_answer = c.answer;
        SetTimer(nullptr, 0, 100, AnswerBox);
        std::string text = "line one\nline two";
        EXPECT_EQ(c.want, ChnMessageBox(text.c_str(), c.type, 0, c.defaultButton));
        EXPECT_EQ(c.buttons, g_visibleButtons);
        EXPECT_EQ(c.wantDefault, g_defaultButton);
    }
}

}  // namespace
