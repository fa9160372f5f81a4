// The bar with its input panes and an engine without dictionaries, on the process-wide records
// that start-up would fill; the engine's host records the text it emits and the keys it
// injects. For the bar's messages and the panes' mouse, which reach the engine and the panes
// together.
#pragma once

#include <memory>

#include "../panes/RecordingEngineHost_win.h"
#include "BarWindowFixture_win.h"
#include "ChnChars.h"
#include "PaneState_win.h"
#include "Panes_win.h"

// What the text service sends with the symbol key.
constexpr WPARAM kSymbolKeyRequest = 100;

class BarWithEngineTest : public BarWindowTest {
  protected:
    void SetUp() override {
        BarWindowTest::SetUp();
        auto host = std::make_unique<RecordingEngineHost>();
        m_host = host.get();
        g_engineHost = std::move(host);
        g_engine = std::make_unique<CChnChars>(*g_engineHost, g_imeSettings);
        ASSERT_EQ(1, CreateInputPanes(GetModuleHandleW(nullptr), g_barWindow));
        // A caret far from the corner where the symbol pane first stands.
        g_ctrlBar.lastCaret = {200, 200};
        ShowWindow(g_barWindow, SW_SHOWNOACTIVATE);
    }

    void TearDown() override {
        DestroyInputPanes();
        g_engine.reset();
        g_engineHost.reset();
        BarWindowTest::TearDown();
    }

    LRESULT SendToBar(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(g_barWindow, message, wParam, lParam);
    }
    // The symbol key as the text service sends it.
    void SymbolKey() { SendToBar(WM_SRV_SYMBOLINPUT, kSymbolKeyRequest); }
    HWND SymbolPane() const { return g_paneState.symbol; }
    bool IsSymbolPaneShown() const {
        return SymbolPane() != nullptr && IsWindowVisible(SymbolPane()) != FALSE;
    }

    RecordingEngineHost* m_host = nullptr;
};
