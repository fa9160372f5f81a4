// The server's message box run modally, answered by a timer that presses a button or closes
// the box, as a user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "../common/TempFolder.h"
#include "../paint/Big5TableFixture.h"
#include "../paint/WindowShot.h"
#include "DialogMessages_win.h"
#include "MsgBox_win.h"
#include "ServerFonts_win.h"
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

// What a shown box looked like, read by the timer before it answers Yes.
struct BoxLook {
    HFONT lineFont = nullptr;  // null: the dialog's own font
    std::wstring line;         // the text the line should show
    bool lineShown = false;
    std::wstring caption;
    std::wstring yes;
};
BoxLook g_look;

BOOL CALLBACK FindVisibleDialog(HWND window, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

std::wstring WindowTextOf(HWND window) {
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

void CALLBACK LookAndAnswerBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindVisibleDialog, reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    constexpr COLORREF kInk = RGB(0, 0, 0);
    HFONT font = g_look.lineFont != nullptr
                     ? g_look.lineFont
                     : reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
    g_look.lineShown =
        ShowsRendering(*ShootClient(box), *RenderText(font, g_look.line, kInk), kInk);
    g_look.caption = WindowTextOf(box);
    g_look.yes = WindowTextOf(GetDlgItem(box, IDYES));
    PostMessageW(box, WM_COMMAND, IDYES, 0);
}

// The box as the screen shows it in each interface: a Chinese interface draws the translated
// line in its interface font (the Traditional one converted to Big5 by the converter that the
// character data loads) and names the box and its buttons in Chinese; the English interface
// keeps the English line in the dialog's font and the English labels.
TEST(MsgBox, TheBoxShowsTheTranslationInTheFontOfTheInterfaceLanguage) {
    TempFolder folder;
    // Shutdown Zelta = 关闭泽塔输入法, Yes = 是, Perwik = 提示; in GBK.
    const std::string ini = folder.Write(
        "ui.ini",
        "[UI_STR]\r\nShutdown Zelta=\xB9\xD8\xB1\xD5\xD4\xF3\xCB\xFE\xCA\xE4\xC8\xEB\xB7\xA8\r\n"
        "Yes=\xCA\xC7\r\nPerwik=\xCC\xE1\xCA\xBE\r\n");
    const LoadedBig5Fixture big5(folder);
    ASSERT_TRUE(big5.IsWritten()) << big5.Error();
    const UiLanguageState savedLanguage = g_uiSettings.language;
    const int32_t savedChnUi = g_imeSettings[ImeIndex::ChnUI];
    g_uiSettings.language.iniPath = ini.c_str();

    struct Case {
        const char* name;
        int language;
        HFONT lineFont;
        const wchar_t* line;
        const wchar_t* caption;
        const wchar_t* yes;
    } const cases[] = {
        {"Simplified", kUiChineseSimplified, ServerUiFonts().GbkFont(), L"关闭泽塔输入法", L"提示",
         L"是"},
        {"Traditional", kUiChineseTraditional, ServerUiFonts().Big5Font(), L"關閉澤塔輸入法",
         L"提示", L"是"},
        {"English", kUiEnglish, nullptr, L"Shutdown Zelta", L"Perwik", L"&Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_imeSettings[ImeIndex::ChnUI] = c.language;
        g_uiSettings.language.effectiveLanguage = static_cast<int16_t>(c.language);
        g_look = BoxLook{};
        g_look.lineFont = c.lineFont;
        g_look.line = c.line;
        SetTimer(nullptr, 0, 50, LookAndAnswerBox);
        EXPECT_EQ(IDYES, ChnMessageBox("Shutdown Zelta", kMsgBoxYesNo));
        EXPECT_TRUE(g_look.lineShown) << "the box does not show " << c.line;
        EXPECT_EQ(std::wstring(c.caption), g_look.caption);
        EXPECT_EQ(std::wstring(c.yes), g_look.yes);
    }
    g_uiSettings.language = savedLanguage;
    g_imeSettings[ImeIndex::ChnUI] = savedChnUi;
}

// The Japanese and Korean files are written in their own code pages (932, 949): the box reads
// its line in that code page and draws the kana and hangul in a font of their character set,
// where a GBK reading would draw other characters in the Chinese font.
TEST(MsgBox, JapaneseAndKoreanLinesAreDrawnFromTheirOwnCodePages) {
    TempFolder folder;
    struct Case {
        const char* name;
        int language;
        int codePage;
        const char* file;
        const wchar_t* scriptPart;  // the part of the line in the language's own script
        const wchar_t* caption;
        const wchar_t* yes;
    } const cases[] = {
        // Zelta を終了, はい, お知らせ in code page 932.
        {"Japanese", kUiJapanese, kCodePageShiftJis,
         "[UI_STR]\r\nShutdown Zelta=Zelta \x82\xF0\x8F\x49\x97\xB9\r\nYes=\x82\xCD\x82\xA2\r\n"
         "Perwik=\x82\xA8\x92\x6D\x82\xE7\x82\xB9\r\n",
         L"\u3092\u7D42\u4E86", L"\u304A\u77E5\u3089\u305B", L"\u306F\u3044"},
        // Zelta 종료, 예, 알림 in code page 949.
        {"Korean", kUiKorean, kCodePageKorean,
         "[UI_STR]\r\nShutdown Zelta=Zelta \xC1\xBE\xB7\xE1\r\nYes=\xBF\xB9\r\n"
         "Perwik=\xBE\xCB\xB8\xB2\r\n",
         L"\uC885\uB8CC", L"\uC54C\uB9BC", L"\uC608"},
    };
    const UiLanguageState savedLanguage = g_uiSettings.language;
    const int32_t savedChnUi = g_imeSettings[ImeIndex::ChnUI];
    g_imeSettings[ImeIndex::ChnUI] = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ini = folder.Write(std::string(c.name) + ".ini", c.file);
        g_uiSettings.language.iniPath = ini.c_str();
        g_uiSettings.language.effectiveLanguage = static_cast<int16_t>(c.language);
        HFONT font = ServerUiFonts().InterfaceScriptFont(c.codePage);
        ASSERT_NE(nullptr, font);
        g_look = BoxLook{};
        g_look.lineFont = font;
        g_look.line = c.scriptPart;
        SetTimer(nullptr, 0, 50, LookAndAnswerBox);
        EXPECT_EQ(IDYES, ChnMessageBox("Shutdown Zelta", kMsgBoxYesNo));
        EXPECT_TRUE(g_look.lineShown) << "the box does not show the " << c.name << " line";
        EXPECT_EQ(std::wstring(c.caption), g_look.caption);
        EXPECT_EQ(std::wstring(c.yes), g_look.yes);
    }
    g_uiSettings.language = savedLanguage;
    g_imeSettings[ImeIndex::ChnUI] = savedChnUi;
}

}  // namespace
