/*
 * Builds a temporary owner-drawn popup menu of candidate texts and tracks it at the cursor, for
 * the bar window unless another owner is given. Each non-empty text becomes an owner-draw item
 * whose record, holding the text in UTF-16, is kept in a local table until the menu is destroyed.
 * An empty text becomes a separator only when its flag is MF_SEPARATOR, and is dropped otherwise.
 * g_ctrlBar.candidateMenuUp is true exactly while the menu is tracked.
 */
#include "CandidateMenu_win.h"

#include "CodePage.h"
#include "CtrlBarState_win.h"
#include "OwnerDrawMenu_win.h"
#include "ServerState_win.h"

namespace {

// A missing or shorter array gives the fallback: with no ids, item i gets i + 1, so the first item
// is 1 and 0 stays free for no choice.
UINT ItemAt(const std::vector<UINT>* values, size_t i, UINT fallback) {
    return values != nullptr && i < values->size() ? (*values)[i] : fallback;
}

}  // namespace

int TrackCandidateMenu(HWND owner, const std::vector<std::string>& texts,
                       const std::vector<UINT>* ids, const std::vector<UINT>* flags,
                       bool returnCommand) {
    if (owner == nullptr) {
        owner = g_barWindow;
    }
    HMENU menu = CreatePopupMenu();
    // When no menu can be made, 0 is returned and candidateMenuUp is left unchanged.
    if (menu == nullptr) {
        return 0;
    }
    // The menu holds raw pointers to these records, so they must outlive TrackPopupMenu; they are
    // freed on return, after DestroyMenu.
    MenuItemTable records;
    for (size_t i = 0; i < texts.size(); ++i) {
        const UINT itemFlags = ItemAt(flags, i, 0);
        if (texts[i].empty()) {
            if (itemFlags == MF_SEPARATOR) {
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            }
            continue;
        }
        auto record = std::make_unique<MenuItemRecord>();
        // The server's narrow text is GBK whatever the system's own code page.
        record->text = GbkToWideString(texts[i].c_str(), static_cast<int>(texts[i].size()));
        record->inPopup = true;
        AppendMenuW(menu, MF_OWNERDRAW | itemFlags, ItemAt(ids, i, static_cast<UINT>(i + 1)),
                    reinterpret_cast<LPCWSTR>(record.get()));
        records.push_back(std::move(record));
    }
    g_ctrlBar.candidateMenuUp = true;
    // The owner is brought to the foreground so that a click outside the popup closes it.
    SetForegroundWindow(owner);
    POINT cursor = {};
    GetCursorPos(&cursor);
    const UINT trackFlags =
        TPM_RIGHTBUTTON | TPM_NONOTIFY | (returnCommand ? TPM_RETURNCMD : 0u);
    const int result =
        static_cast<int>(TrackPopupMenu(menu, trackFlags, cursor.x, cursor.y, 0, owner, nullptr));
    g_ctrlBar.candidateMenuUp = false;
    DestroyMenu(menu);
    return result;
}
