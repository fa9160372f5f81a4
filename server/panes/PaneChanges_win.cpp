/*
 * Defers pane window changes while a gathering is open and replays them, in the order they came,
 * when the outermost gathering closes. One function-static Gathering holds the nesting depth, the
 * queued changes and a per-pane forecast of visibility and client size. Change runs a change at
 * once at depth 0; otherwise it queues the change and updates the forecast. While the depth is
 * above zero, IsPaneShown and PaneClientSize answer from that forecast. MakeGathered empties the
 * queue and the forecast before it runs anything, and it runs at depth 0, so changes made during
 * the replay run at once.
 */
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

struct GatheredChange {
    HWND pane;
    int shows;
    bool isShowOnly;
    std::function<void()> change;
};

struct Gathering {
    int depth = 0;
    std::vector<GatheredChange> changes;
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
    // A pane's first change seeds its forecast from the live window. A later change that sets only
    // the size or only the visibility then keeps the other fact as it stands now.
    TheGathering().panes.push_back({pane, IsWindowVisible(pane) != FALSE, ClientSizeNow(pane)});
    return TheGathering().panes.back();
}

// Whether a later change shows the pane by moving it, with no hide in between: a show alone
// before it would show the pane for nothing where it stood.
bool IsShownByALaterMove(const std::vector<GatheredChange>& changes, size_t at) {
    // Changes with shows < 0 leave visibility alone, so they are passed over. The first later
    // change of the same pane that touches visibility decides the answer. Example: [ShowPane, move
    // with -1, ChangePane with 1] skips the move and finds a moving show, so it answers true. A
    // hide, or another ShowPane, answers false.
    for (size_t later = at + 1; later < changes.size(); ++later) {
        const GatheredChange& change = changes[later];
        if (change.pane != changes[at].pane || change.shows < 0)
            continue;
        return change.shows == 1 && !change.isShowOnly;
    }
    return false;
}

void MakeGathered() {
    Gathering& gathering = TheGathering();
    std::vector<GatheredChange> changes;
    // The queue is taken out before any change runs, so ArePaneChangesPending already reads false
    // during the replay.
    changes.swap(gathering.changes);
    gathering.panes.clear();
    for (size_t at = 0; at < changes.size(); ++at) {
        if (!changes[at].isShowOnly || !IsShownByALaterMove(changes, at))
            changes[at].change();
    }
}

}  // namespace

PaneChangesAfterAnswer::PaneChangesAfterAnswer() {
    ++TheGathering().depth;
}

PaneChangesAfterAnswer::~PaneChangesAfterAnswer() {
    if (--TheGathering().depth == 0)
        MakeGathered();
}

// Saves the depth and sets it to zero, so the flush runs and every change while this object lives
// runs at once. The destructor puts the saved depth back, so an enclosing PaneChangesAfterAnswer
// still counts down correctly.
PaneChangesAtOnce::PaneChangesAtOnce() : m_heldDepth(TheGathering().depth) {
    TheGathering().depth = 0;
    MakeGathered();
}

PaneChangesAtOnce::~PaneChangesAtOnce() {
    TheGathering().depth = m_heldDepth;
}

namespace {

void Change(HWND pane, int shows, const SIZE* size, bool isShowOnly, std::function<void()> change) {
    if (pane == nullptr)
        return;
    Gathering& gathering = TheGathering();
    if (gathering.depth == 0) {
        change();
        return;
    }
    PaneAfterChanges& after = AfterChanges(pane);
    // With shows at -1 the forecast keeps whatever visibility it had.
    if (shows >= 0)
        after.isShown = shows != 0;
    if (size != nullptr)
        after.size = *size;
    gathering.changes.push_back({pane, shows, isShowOnly, std::move(change)});
}

}  // namespace

void ChangePane(HWND pane, int shows, const SIZE* size, std::function<void()> change) {
    Change(pane, shows, size, false, std::move(change));
}

void ShowPane(HWND pane, std::function<void()> show) {
    Change(pane, 1, nullptr, true, std::move(show));
}

bool ArePaneChangesPending() {
    return !TheGathering().changes.empty();
}

bool IsPaneShown(HWND pane) {
    if (pane == nullptr)
        return false;
    // The forecast is read only while gathering. A pane left untouched during the gathering has no
    // entry, so the live window is read instead.
    if (const PaneAfterChanges* after = TheGathering().depth > 0 ? Find(pane) : nullptr)
        return after->isShown;
    return IsWindowVisible(pane) != FALSE;
}

SIZE PaneClientSize(HWND pane) {
    if (const PaneAfterChanges* after = TheGathering().depth > 0 ? Find(pane) : nullptr)
        return after->size;
    return ClientSizeNow(pane);
}
