// The server's message box run modally, answered by a timer that presses a button or closes
// the box, as a user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "DialogMessages_win.h"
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
HWND g_boxOwner = nullptr;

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
    g_boxOwner = GetWindow(box, GW_OWNER);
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

// A dialog's question comes in the server's own box, owned by the dialog, and closing the box
// leaves the dialog-open flag raised for the dialog still open underneath.
TEST(MsgBox, DialogQuestionsUseTheServersBoxOverTheDialog) {
    g_uiSettings.language.effectiveLanguage = kUiEnglish;
    HWND dialog = CreateWindowExW(0, L"STATIC", L"asking dialog", WS_POPUP | WS_VISIBLE, 0, 0,
                                  50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, dialog);
    g_chnDialogOpen = 1;
    g_answer = {WM_COMMAND, IDNO};
    SetTimer(nullptr, 0, 100, AnswerBox);
    EXPECT_EQ(IDNO, ShowDialogMessage(dialog, "Still proceed?", MB_YESNO, IDNO));
    EXPECT_EQ(11, g_visibleButtons) << "Yes and No of the server's box";
    EXPECT_EQ(IDNO, g_defaultButton);
    EXPECT_EQ(dialog, g_boxOwner);
    EXPECT_EQ(1, g_chnDialogOpen);
    g_chnDialogOpen = 0;
    DestroyWindow(dialog);
}

}  // namespace
