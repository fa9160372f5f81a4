// A symbol picked on the symbol pane, by key or by mouse, goes into the application.
#pragma once

#include <cstdint>

class CChnChars;
class EngineHost;

// Emits the symbol (and its closing partner when pairs are on) as committed text and injects
// the marker that makes the text service fetch it. "Emit" is cleared again: a symbol picked by
// a forwarded key would otherwise be fetched with that key's answer and once more by the
// marker. False when the cell holds no symbol.
bool EmitPickedSymbol(CChnChars& engine, EngineHost& host, uint16_t symbol);
