#include "PaneChanges_win.h"

#include <utility>
#include <vector>

namespace {

// What the gathered changes will have made of a pane.
struct PaneAfterChanges {
    HWND pane;
    bool isShown;
    SIZE size;
};

struct Gathering {
    int depth = 0;
    std::vector<std::function<void()>> changes;
    std::vector<PaneAfterChanges> panes;
};

Gathering& TheGathering() {
    static Gathering gathering;
    return gathering;
}

SIZE ClientSizeNow(HWND pane) {
    RECT client = {};
    GetClientRect(pane, &client);
    return {client.right - client.left, client.bottom - client.top};
}

PaneAfterChanges* Find(HWND pane) {
    for (PaneAfterChanges& after : TheGathering().panes) {
        if (after.pane == pane)
            return &after;
    }
    return nullptr;
}

PaneAfterChanges& AfterChanges(HWND pane) {
    if (PaneAfterChanges* found = Find(pane))
        return *found;
    TheGathering().panes.push_back({pane, IsWindowVisible(pane) != FALSE, ClientSizeNow(pane)});
    return TheGathering().panes.back();
}

void MakeGathered() {
    Gathering& gathering = TheGathering();
    std::vector<std::function<void()>> changes;
    changes.swap(gathering.changes);
    gathering.panes.clear();
    for (const std::function<void()>& change : changes)
        change();
}

}  // namespace

PaneChangesAfterAnswer::PaneChangesAfterAnswer() {
    ++TheGathering().depth;
}

PaneChangesAfterAnswer::~PaneChangesAfterAnswer() {
    if (--TheGathering().depth == 0)
        MakeGathered();
}

PaneChangesAtOnce::PaneChangesAtOnce() : m_heldDepth(TheGathering().depth) {
    TheGathering().depth = 0;
    MakeGathered();
}

PaneChangesAtOnce::~PaneChangesAtOnce() {
    TheGathering().depth = m_heldDepth;
}

void ChangePane(HWND pane, int shows, const SIZE* size, std::function<void()> change) {
    if (pane == nullptr)
        return;
    Gathering& gathering = TheGathering();
    if (gathering.depth == 0) {
        change();
        return;
    }
    PaneAfterChanges& after = AfterChanges(pane);
    if (shows >= 0)
        after.isShown = shows != 0;
    if (size != nullptr)
        after.size = *size;
    gathering.changes.push_back(std::move(change));
}

bool ArePaneChangesPending() {
    return !TheGathering().changes.empty();
}

bool IsPaneShown(HWND pane) {
    if (pane == nullptr)
        return false;
    if (const PaneAfterChanges* after = TheGathering().depth > 0 ? Find(pane) : nullptr)
        return after->isShown;
    return IsWindowVisible(pane) != FALSE;
}

SIZE PaneClientSize(HWND pane) {
    if (const PaneAfterChanges* after = TheGathering().depth > 0 ? Find(pane) : nullptr)
        return after->size;
    return ClientSizeNow(pane);
}
