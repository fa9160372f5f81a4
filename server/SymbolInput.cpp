// The symbol's way out: one emission of the symbol and its partner, fetched by one marker.
#include "SymbolInput.h"

#include <string>

#include "ChnChars.h"
#include "ImeSettings.h"
#include "ServerProtocol.h"
#include "SymbolPaneKeys.h"

bool EmitPickedSymbol(CChnChars& engine, EngineHost& host, uint16_t symbol) {
    const ImeSettings& settings = engine.Settings();
    // The partner goes in the same emission: two fetches one after the other would race
    // with the text service, which reads the exchange file only when the marker arrives.
    const std::string text =
        SymbolEmissionText(symbol, settings[ImeIndex::InputSymbolPairwise] != 0);
    if (text.empty()) {
        return false;
    }
    engine.EmitText(0, text.c_str(), static_cast<int>(text.size()), settings[ImeIndex::FanTi]);
    host.WriteImeEmit(0);
    host.SendKeyInput(static_cast<int>(kMarkerVirtualKey), static_cast<int>(SCAN_FETCH_RESULT),
                      kKeyInputExtended);
    return true;
}
