// The symbol pane's key rules in order: the symbol key, then, only while the pane is open,
// Esc, the mouse-only setting and the keys of the grid.
#include "SymbolPaneKeys.h"

#include "SymbolPaneLayout.h"
#include "SymbolTable.h"
#include "VirtualKeys.h"

namespace {

SymbolKeyAnswer Used(int test, SymbolKeyAction action, uint16_t symbol = 0) {
    SymbolKeyAnswer answer;
    answer.used = 1;
    answer.action = test != 0 ? SymbolKeyAction::None : action;
    answer.symbol = symbol;
    return answer;
}

void AppendCode(std::string& text, uint16_t code) {
    text += static_cast<char>(code >> 8);
    text += static_cast<char>(code & 0xFF);
}

}  // namespace

SymbolKeyAnswer DecideSymbolPaneKey(int vk,
                                    int symbolKey,
                                    int shifted,
                                    int test,
                                    const SymbolPaneFacts& pane) {
    if (symbolKey != 0) {
        return vk == Vk::OemPeriod ? Used(test, SymbolKeyAction::TogglePane) : SymbolKeyAnswer{};
    }
    if (!pane.visible) {
        return {};
    }
    if (vk == Vk::Escape) {
        // Typed input goes first: Esc then clears it and a second Esc closes the pane. The
        // test phase answers as the handling phase will act, or the handling never comes.
        if (pane.mouseOnly && pane.inputPending) {
            return {};
        }
        return Used(test, SymbolKeyAction::HidePane);
    }
    if (pane.mouseOnly) {
        return {};
    }
    const SymbolCell cell = SymbolCellOfKey(vk);
    const uint16_t symbol = SymbolAt(pane.page, cell.row, cell.column, shifted != 0);
    if (symbol == 0) {
        return {};
    }
    return Used(test, SymbolKeyAction::InputSymbol, symbol);
}

std::string SymbolEmissionText(uint16_t symbol, bool pairwise) {
    std::string text;
    if ((symbol >> 8) == 0) {
        return text;  // not a two-byte code: nothing to emit
    }
    AppendCode(text, symbol);
    const uint16_t partner = pairwise ? ClosingPartner(symbol) : 0;
    if (partner != 0) {
        AppendCode(text, partner);
    }
    return text;
}
