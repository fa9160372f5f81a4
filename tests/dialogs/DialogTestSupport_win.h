// What the dialog tests share: the process-wide records that start-up would fill, set to a
// fresh folder of the test, and a pump that lets a modeless dialog handle what was posted.
#pragma once

#include <windows.h>

#include <string>

#include "../common/TempFolder.h"
#include "ServerState_win.h"

class DialogTest : public testing::Test {
  protected:
    void SetUp() override {
        g_folders.server = m_dir.Folder();
        g_folders.data = m_dir.Folder();
        g_exchangeFile = ImeExchangeFile();
        g_exchangeFile.InitPath(m_dir.Folder());
        g_uiSettings = UiSettings{};
        g_uiSettings.language.effectiveLanguage = kUiEnglish;
        g_imeSettings = ImeSettings{};
        g_chnDialogOpen = 0;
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
};
