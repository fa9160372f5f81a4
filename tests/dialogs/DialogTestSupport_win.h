// What the dialog tests share: the process-wide records that start-up would fill, set to a
// fresh folder of the test, and a pump that lets a modeless dialog handle what was posted.
#pragma once

#include <windows.h>

#include <string>

#include <vector>

#include "../common/TempFolder.h"
#include "DialogMessages_win.h"
#include "ExchangeProfile_win.h"
#include "ServerState_win.h"

// The records start-up fills, for a server whose folders are all `folder`, with the English
// interface; every message box is noted in `messages` and answered with `answer`.
inline void SetUpServerStateForDialogs(const std::string& folder,
                                       std::vector<std::string>& messages,
                                       const int& answer) {
    g_folders.server = folder;
    g_folders.data = folder;
    g_folders.user = folder;
    g_exchangeFile = ImeExchangeFile(ExchangeProfileApi(), &ExchangeFileEditorOfServer());
    g_exchangeFile.InitPath(folder);
    g_uiSettings = UiSettings{};
    g_uiSettings.language.effectiveLanguage = kUiEnglish;
    g_imeSettings = ImeSettings{};
    g_chnDialogOpen = 0;
    SetDialogMessageHook([&messages, &answer](const char* text, int) {
        messages.push_back(text);
        return answer;
    });
}

class DialogTest : public testing::Test {
  protected:
    void SetUp() override { SetUpServerStateForDialogs(m_dir.Folder(), m_messages, m_answer); }
    void TearDown() override { SetDialogMessageHook(nullptr); }

    // A click as the user makes it: the box changes, then the dialog hears of it.
    static void Click(HWND dialog, int id, int checked = -1) {
        HWND item = GetDlgItem(dialog, id);
        if (checked >= 0) {
            SendMessageW(item, BM_SETCHECK, checked != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item));
    }
    static void Select(HWND dialog, int id, int index) {
        HWND item = GetDlgItem(dialog, id);
        SendMessageW(item, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(item));
    }
    static int Checked(HWND dialog, int id) {
        return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
    }
    static int Selection(HWND dialog, int id) {
        return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
    }
    // Shown by the dialog, whether or not the dialog itself is on the screen.
    static bool IsShown(HWND dialog, int id) {
        return (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
    }

    // Interface-language file of the tests: GBK translations of section "UI_STR".
    void UseChineseInterface(const std::string& uiStrLines) {
        const std::string path = m_dir.Write("ui_chs.ini", "[UI_STR]\r\n" + uiStrLines);
        g_uiSettings.language.effectiveLanguage = kUiChineseSimplified;
        g_uiSettings.language.iniPath = path.c_str();
    }

    std::string Exchange(const char* key) const {
        char value[64] = {};
        GetPrivateProfileStringA("IME", key, "<missing>", value, sizeof value,
                                 m_dir.File("ZltIme.dat").c_str());
        return value;
    }

    static void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    static std::u16string Text(HWND window) {
        wchar_t buffer[512] = {};
        GetWindowTextW(window, buffer, 512);
        return reinterpret_cast<const char16_t*>(buffer);
    }

    TempFolder m_dir;
    // The questions asked and the answer every one of them gets.
    std::vector<std::string> m_messages;
    int m_answer = IDYES;
};
