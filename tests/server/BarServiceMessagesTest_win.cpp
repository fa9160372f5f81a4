// The messages the text service sends the bar besides keys: the symbol key, showing or hiding
// the bar, and the repeat request. Each is sent to the real bar window, with the real panes
// and an engine; what they do is read from the windows, the engine and the exchange file.
#include <string>

#include "BarWithEngineFixture_win.h"
#include "CandidateRecord.h"
#include "CommandIds.h"
#include "ImeSettings.h"

namespace {

class BarServiceMessagesTest : public BarWithEngineTest {};

TEST_F(BarServiceMessagesTest, TheSymbolKeyOpensAndClosesThePaneAndDropsTypedKeys) {
    g_engine->m_keys = "ni";
    SymbolKey();
    EXPECT_TRUE(IsSymbolPaneShown());
    EXPECT_TRUE(g_engine->m_keys.IsEmpty());
    SendToBar(WM_SRV_SYMBOLINPUT, kSymbolKeyRequest + 1);  // not the symbol key: ignored
    EXPECT_TRUE(IsSymbolPaneShown());
    SymbolKey();
    EXPECT_FALSE(IsSymbolPaneShown());
}

// Hiding the bar takes the symbol pane and the tip with it, drops the typed keys and switches
// to Western mode; showing it again switches back and leaves the symbol pane closed.
TEST_F(BarServiceMessagesTest, HidingTheBarHidesTheSymbolPaneAndShowingItSwitchesBack) {
    SymbolKey();
    ASSERT_TRUE(IsSymbolPaneShown());
    ShowWindow(g_tipPane, SW_SHOWNOACTIVATE);
    g_engine->m_keys = "ni";
    TakePostedCommands();

    EXPECT_EQ(0, SendToBar(WM_SRV_SHOWBAR, 0));
    EXPECT_FALSE(IsWindowVisible(g_barWindow));
    EXPECT_FALSE(IsSymbolPaneShown());
    EXPECT_FALSE(IsWindowVisible(g_tipPane));
    EXPECT_TRUE(g_engine->m_keys.IsEmpty());
    EXPECT_EQ("0", Exchange(kImeKeyCtrlBarUp));
    EXPECT_EQ(std::to_string(ID_TOGGLE_INPUT_MODE) + ";", TakePostedCommands());

    g_imeSettings[ImeIndex::WesternMode] = 1;  // as the posted switch left it
    EXPECT_EQ(0, SendToBar(WM_SRV_SHOWBAR, 1));
    EXPECT_TRUE(IsWindowVisible(g_barWindow));
    EXPECT_FALSE(IsSymbolPaneShown());
    EXPECT_EQ("1", Exchange(kImeKeyCtrlBarUp));
    EXPECT_EQ(std::to_string(ID_TOGGLE_INPUT_MODE) + ";", TakePostedCommands());
}

// The repeat request enters the last choice again, or, while a forecast is on display in
// Chinese mode, the forecast's first item; each is fetched by its own marker key.
TEST_F(BarServiceMessagesTest, RepeatInputEntersTheLastChoiceOrTheShownForecast) {
    const char kZhong[] = "\xD6\xD0";
    const char kGuo[] = "\xB9\xFA";
    const struct {
        const char* what;
        bool western;
        bool forecastShown;
        const char* emitted;
        uint32_t scan;
    } cases[] = {
        {"no forecast", false, false, kZhong, SCAN_REINSERT},
        {"forecast shown", false, true, kGuo, SCAN_FETCH_FORECAST},
        {"Western mode", true, true, kZhong, SCAN_REINSERT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_imeSettings[ImeIndex::WesternMode] = c.western ? 1 : 0;
        g_engine->m_lastChoice = MakeCharCandidate(kZhong);
        g_engine->m_forecastItems.RemoveAll();
        g_engine->m_forecastItems.Add(kGuo);
        g_engine->m_forecastShown = c.forecastShown ? 1 : 0;
        m_host->Clear();
        EXPECT_EQ(0, SendToBar(WM_SRV_REPEATINPUT));
        ASSERT_EQ(1u, m_host->emitted.size());
        EXPECT_EQ(c.emitted, m_host->emitted[0]);
        ASSERT_EQ(1u, m_host->injected.size());
        EXPECT_EQ(static_cast<int>(kMarkerVirtualKey), m_host->injected[0].vk);
        EXPECT_EQ(static_cast<int>(c.scan), m_host->injected[0].scan);
    }
}

}  // namespace
