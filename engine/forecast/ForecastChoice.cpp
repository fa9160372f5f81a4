// Taking a forecast item: it is committed like converted text, which feeds the context and
// shows the next forecast; with several items the choice can be changed afterwards.
#include <algorithm>

#include "ChnChars.h"
#include "ImeSettings.h"
#include "ItemChange.h"

int CChnChars::ChooseForecast(FocusWindow client, int index) {
    m_tip.Empty();
    m_lastForecastItems.RemoveAll();
    const int count = m_forecastItems.GetSize();
    if (count == 0) {
        return 0;
    }
    if (count > 1) {
        m_lastForecastItems.Copy(m_forecastItems);
    }
    index = std::clamp(index, 0, count - 1);
    const AString chosen = m_forecastItems[index];
    ResetInput(1, 0, 1);
    m_forecastShown = 0;
    m_host.ShowForecastPane(0);
    m_choosingForecast = 1;
    EmitText(client, chosen, chosen.GetByteLength(), m_settings[ImeIndex::FanTi]);
    m_choosingForecast = 0;
    // The item change (Alt+I) walks the items from the one chosen; a single item has
    // nothing to change to.
    m_selState = count > 1 ? kSelectionForecast : kSelectionNone;
    m_selIndex = count > 1 ? index : -1;
    m_selFocus = count > 1 ? client : 0;
    return 1;
}
