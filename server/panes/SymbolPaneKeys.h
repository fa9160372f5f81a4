// What the symbol pane does with a key: the symbol key opens or closes it, Esc closes it,
// and while it is open a key on its grid picks the symbol there. Portable, so that the pane's
// part of the key path is driven natively with the rest of it.
#pragma once

#include <cstdint>
#include <string>

struct SymbolPaneFacts {
    bool visible = false;
    bool mouseOnly = false;     // InputSymbolOnlyUseMouse
    bool inputPending = false;  // typed keys or segments in the engine
    int page = 0;               // the page shown
};

enum class SymbolKeyAction {
    None,        // nothing to do (an answer to a test, or a key the pane leaves)
    TogglePane,  // reset the engine's input, then hide the pane when visible, else show it
    HidePane,
    InputSymbol,  // emit `symbol`
};

struct SymbolKeyAnswer {
    int used = 0;  // 1: the key is the pane's (with test set: would be)
    SymbolKeyAction action = SymbolKeyAction::None;
    uint16_t symbol = 0;
};

SymbolKeyAnswer DecideSymbolPaneKey(int vk,
                                    int symbolKey,
                                    int shifted,
                                    int test,
                                    const SymbolPaneFacts& pane);

// The GBK text a picked symbol emits: the symbol, and its closing partner after it when
// pairs are on. Empty for a cell that holds no two-byte code.
std::string SymbolEmissionText(uint16_t symbol, bool pairwise);
