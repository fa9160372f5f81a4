// The bar's windows in the test process, on the process-wide records that start-up would
// fill: a fresh exchange file in a folder of the test's own, the bar, tip and status panes
// created at an off-screen-safe place, and all of them destroyed afterwards so that no window
// of the server's class outlives the test.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../common/TempFolder.h"
#include "BarPanes_win.h"
#include "ControlBar_win.h"
#include "CtrlBarState_win.h"
#include "ExchangeLink_win.h"
#include "ExchangeProfile_win.h"
#include "ServerProtocol.h"
#include "ServerState_win.h"

class BarWindowTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        static const bool registered = RegisterPaneClasses(GetModuleHandleW(nullptr));
        ASSERT_TRUE(registered);
    }

    void SetUp() override {
        g_folders.server = m_dir.Folder();
        g_folders.data = m_dir.Folder();
        g_folders.user = m_dir.Folder();
        g_exchangeFile = ImeExchangeFile(ExchangeProfileApi(), &ExchangeFileEditorOfServer());
        g_imeSettings = ImeSettings{};
        g_imeSettings[ImeIndex::ShowTip] = 1;
        g_uiSettings = UiSettings{};
        g_uiSettings.language.effectiveLanguage = kUiEnglish;
        g_uiSettings.barLeft = 200;
        g_uiSettings.barTop = 100;
        g_ctrlBar = CtrlBarState{};
        InitImeDatPath();
        ASSERT_NE(nullptr, CreateControlBar(GetModuleHandleW(nullptr)));
        CreateTipPane();
        CreateStatusPane();
        ASSERT_NE(nullptr, g_tipPane);
        ASSERT_NE(nullptr, g_statusPane);
    }

    void TearDown() override {
        DestroyTipPane();
        DestroyStatusPane();
        if (g_barWindow != nullptr) {
            DestroyWindow(g_barWindow);
            g_barWindow = nullptr;
        }
        if (g_ctrlBar.stripBitmap != nullptr) {
            DeleteObject(g_ctrlBar.stripBitmap);
            g_ctrlBar.stripBitmap = nullptr;
        }
    }

    std::string Exchange(const char* key) const {
        char value[64] = {};
        GetPrivateProfileStringA(kExchangeSection, key, "<missing>", value, sizeof value,
                                 m_dir.File(kExchangeFileName).c_str());
        return value;
    }

    // The command ids posted to the bar since the last call.
    std::string TakePostedCommands() const {
        std::string commands;
        MSG message = {};
        while (PeekMessageW(&message, g_barWindow, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
            commands += std::to_string(LOWORD(message.wParam)) + ";";
        }
        return commands;
    }

    TempFolder m_dir;
};
