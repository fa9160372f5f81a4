/*
 * Runs the find-a-saying dialog. Each search reads the category boxes and the typed text,
 * converted to GBK, then fills one owner-drawn, multi-select list. Phrases come from the phrase
 * data, and sayings, poems and two-part sayings come from findInCategory; every wanted category's
 * count goes beside its box. "Find in result" narrows the list without asking the sources again.
 * The selected entries, joined, go either to the clipboard on OK or double-click, or to a detail
 * file. That file is shown in the external editor or a built-in viewer and is removed when its
 * viewer closes or, for the editor, when the dialog is destroyed.
 */
#include "FindSayingDlg_win.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ChnChars.h"
#include "CodePage.h"
#include "DetailFiles.h"
#include "DialogIds.h"
#include "DialogMessages_win.h"
#include "Panes_win.h"
#include "PathFiles.h"
#include "SayingSearch.h"
#include "TextViewer_win.h"
#include "ServerState_win.h"
#include "UiUtilities_win.h"
#include "WaitCursor_win.h"

namespace {

// Category numbers passed to findInCategory; kCategoryBoxes and kCountFields below are indexed by
// position, not by these numbers.
constexpr int kCategoryTwoPartSayings = 0;
constexpr int kCategorySayings = 2;
constexpr int kCategoryPoems = 3;

constexpr int kCategoryBoxes[] = {IDC_SAYING_WORD, IDC_SAYING_SAYING, IDC_SAYING_POEM,
                                  IDC_SAYING_XHY};
constexpr int kCountFields[] = {IDC_SAYING_COUNT_ALL, IDC_SAYING_COUNT_WORD,
                                IDC_SAYING_COUNT_SAYING, IDC_SAYING_COUNT_POEM,
                                IDC_SAYING_COUNT_XHY};

// The number in the name of the next detail file; it runs on for the life of the server.
unsigned g_nextDetailNumber = 1;

}  // namespace

// The lambda checks g_engine again on every call, so a source built while an engine existed
// returns 0 matches once it is gone.
SayingSources EngineSayingSources() {
    SayingSources sources;
    if (!g_engine) {
        return sources;
    }
    sources.phraseData = g_engine->m_phraseData.Data();
    sources.phraseSize = g_engine->m_phraseData.Size();
    sources.findInCategory = [](const AString& text, AStringArray& results, int category,
                                int clause) {
        return g_engine ? g_engine->FindInForecastCategory(text, results, category, clause) : 0;
    };
    return sources;
}

CFindSayingDlg::CFindSayingDlg(HWND parent, SayingSources sources, bool isFromHotKey)
    : CChnDlg(IDD_FIND_SAYING, parent),
      m_sources(std::move(sources)),
      m_isFromHotKey(isFromHotKey),
      m_list(1) {
    // Every category box shares OnCategory, and a double-click in the list goes through
    // OnListDoubleClick to OnOK.
    OnCommand(IDC_SAYING_START, BN_CLICKED, &CFindSayingDlg::OnStartFind);
    OnCommand(IDC_SAYING_IN_RESULT, BN_CLICKED, &CFindSayingDlg::OnFindInResult);
    OnCommand(IDC_SAYING_ALL, BN_CLICKED, &CFindSayingDlg::OnNoRestrict);
    for (int id : kCategoryBoxes) {
        OnCommand(id, BN_CLICKED, &CFindSayingDlg::OnCategory);
    }
    OnCommand(IDC_SAYING_DETAIL, BN_CLICKED, &CFindSayingDlg::OnShowDetail);
    OnCommand(IDC_SAYING_LIST, LBN_DBLCLK, &CFindSayingDlg::OnListDoubleClick);
}

BOOL CFindSayingDlg::OnInitDialog() {
    CChnDlg::OnInitDialog();
    SetInputMode(0);
    m_list.Subclass(Item(IDC_SAYING_LIST));
    // Only one of the two hints is visible, chosen by whether the hot key opened the dialog.
    ShowItem(IDC_SAYING_HINT_TYPE, !m_isFromHotKey);
    ShowItem(IDC_SAYING_HINT_CLICK, m_isFromHotKey);
    // Checking "All" and calling OnNoRestrict checks the four category boxes and runs a first
    // search; it returns early while the text is still too short.
    SetCheck(IDC_SAYING_ALL, 1);
    OnNoRestrict();
    SetFocus(Item(IDC_SAYING_TEXT));
    // FALSE because focus was already put on the text field; TRUE would let the dialog move it.
    return FALSE;
}

bool CFindSayingDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // For WM_DRAWITEM and WM_MEASUREITEM, wParam is the control ID, so only the saying list's
    // items are handed to it; returning true stops the default handling.
    if (message == WM_DRAWITEM && wParam == IDC_SAYING_LIST) {
        m_list.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    if (message == WM_MEASUREITEM && wParam == IDC_SAYING_LIST) {
        m_list.MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    return false;
}

void CFindSayingDlg::OnNoRestrict() {
    if (GetCheck(IDC_SAYING_ALL) != 0) {
        for (int id : kCategoryBoxes) {
            SetCheck(id, 1);
        }
    }
    OnStartFind();
}

// Checking a box never re-checks "All"; only OnNoRestrict does that.
void CFindSayingDlg::OnCategory() {
    // Any box left unchecked means the search is restricted.
    for (int id : kCategoryBoxes) {
        if (GetCheck(id) == 0) {
            SetCheck(IDC_SAYING_ALL, 0);
        }
    }
    OnStartFind();
}

bool CFindSayingDlg::ReadCriteria() {
    m_wantWords = GetCheck(IDC_SAYING_WORD) != 0;
    m_wantSayings = GetCheck(IDC_SAYING_SAYING) != 0;
    m_wantPoems = GetCheck(IDC_SAYING_POEM) != 0;
    m_wantTwoPart = GetCheck(IDC_SAYING_XHY) != 0;
    const std::u16string typed = GetItemText(IDC_SAYING_TEXT);
    m_text.Empty();
    // The engine searches GBK text, so the minimum length is measured in GBK bytes rather than in
    // UTF-16 units.
    WideToMultiByte(typed.data(), static_cast<int>(typed.size()), m_text, kCodePageGbk);
    return m_text.GetByteLength() >= kMinSearchBytes;
}

void CFindSayingDlg::ClearCounts() {
    for (int id : kCountFields) {
        SetItemText(id, u"");
    }
}

void CFindSayingDlg::ShowCount(int id, int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    SetItemText(id, GbkToWideString(text, -1, kCodePageGbk));
}

// Results from all wanted categories are appended to one array in the order words, sayings, poems,
// two-part sayings. For example, with only poems wanted, found[2] gets the count from category 3
// with clause 1 and the other fields stay blank; ClearCounts also blanks the overall count, which
// only OnFindInResult fills.
void CFindSayingDlg::OnStartFind() {
    WaitCursor wait;
    m_list.ResetContent();
    if (!ReadCriteria()) {
        return;
    }
    m_list.ResetContent();
    ClearCounts();
    AStringArray results;
    struct Found { bool wanted; int field; int count; };
    Found found[] = {{m_wantWords, IDC_SAYING_COUNT_WORD, 0},
                     {m_wantSayings, IDC_SAYING_COUNT_SAYING, 0},
                     {m_wantPoems, IDC_SAYING_COUNT_POEM, 0},
                     {m_wantTwoPart, IDC_SAYING_COUNT_XHY, 0}};
    if (m_wantWords && m_sources.phraseData != nullptr) {
        found[0].count = FindPhrasesHolding(m_sources.phraseData, m_sources.phraseSize, m_text, results);
    }
    if (m_sources.findInCategory) {
        // Maps found[1..3] to their engine categories: i = 0 gives sayings (2), i = 1 gives poems
        // (3), i = 2 gives two-part sayings (0).
        const int categories[] = {kCategorySayings, kCategoryPoems, kCategoryTwoPartSayings};
        for (int i = 0; i < 3; ++i) {
            if (found[i + 1].wanted) {
                // A poem is listed by the line that holds the text, not whole.
                const int clause = categories[i] == kCategoryPoems ? 1 : 0;
                found[i + 1].count =
                    m_sources.findInCategory(m_text, results, categories[i], clause);
            }
        }
    }
    m_list.SetItems(results);
    if (results.GetSize() > 0) {
        // The list takes several selections, where LB_SETCURSEL does nothing.
        SendMessageW(m_list.Handle(), LB_SETSEL, TRUE, 0);
    }
    for (const Found& f : found) {
        if (f.wanted) {
            ShowCount(f.field, f.count);
        }
    }
    InvalidateRect(m_list.Handle(), nullptr, TRUE);
    SetFocus(Item(IDOK));
}

void CFindSayingDlg::OnFindInResult() {
    if (!ReadCriteria()) {
        return;
    }
    // One repaint after all the deletions rather than one for each.
    SendMessageW(m_list.Handle(), WM_SETREDRAW, FALSE, 0);
    // Walks from the end so that deleting entry i does not shift the indices still to be visited.
    for (int i = m_list.GetCount() - 1; i >= 0; --i) {
        AString entry;
        m_list.GetText(i, entry);
        if (!HoldsAtEvenOffset(entry, m_text)) {
            m_list.DeleteString(i);
        }
    }
    SendMessageW(m_list.Handle(), WM_SETREDRAW, TRUE, 0);
    ClearCounts();
    ShowCount(IDC_SAYING_COUNT_ALL, m_list.GetCount());
    SetFocus(Item(IDOK));
    InvalidateRect(m_list.Handle(), nullptr, TRUE);
}

AString CFindSayingDlg::SelectedText() const {
    // LB_GETSELCOUNT returns LB_ERR (negative) for a single-selection list, so both that and zero
    // give an empty result.
    const int count = static_cast<int>(SendMessageW(m_list.Handle(), LB_GETSELCOUNT, 0, 0));
    if (count <= 0) {
        return AString();
    }
    std::vector<int> indices(static_cast<size_t>(count));
    // LB_GETSELITEMS returns how many indices it actually stored, which bounds the loop rather
    // than the earlier count.
    const int got = static_cast<int>(SendMessageW(m_list.Handle(), LB_GETSELITEMS,
                                                  static_cast<WPARAM>(count),
                                                  reinterpret_cast<LPARAM>(indices.data())));
    std::vector<AString> entries;
    for (int i = 0; i < got; ++i) {
        AString entry;
        m_list.GetText(indices[static_cast<size_t>(i)], entry);
        entries.push_back(entry);
    }
    return JoinEntries(entries);
}

void CFindSayingDlg::OnOK() {
    const AString selected = SelectedText();
    if (selected.IsEmpty()) {
        // The dialog stays open so the user can pick an entry and press OK again.
        ShowDialogMessage(Handle(), "Pls select an item.", 0);
        return;
    }
    PutTextOnClipboard(selected.GetString(), selected.GetByteLength(), false);
    EndDialog(IDOK);
}

void CFindSayingDlg::OnListDoubleClick() {
    POINT cursor = {};
    GetCursorPos(&cursor);
    ScreenToClient(m_list.Handle(), &cursor);
    const LRESULT hit =
        SendMessageW(m_list.Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(cursor.x, cursor.y));
    // A nonzero high word means the point lies outside the list's client area; only a real hit is
    // added to the selection, and OnOK then copies every selected entry.
    if (HIWORD(hit) == 0) {
        SendMessageW(m_list.Handle(), LB_SETSEL, TRUE, LOWORD(hit));
    }
    OnOK();
}

void CFindSayingDlg::OnShowDetail() {
    const AString selected = SelectedText();
    if (selected.IsEmpty()) {
        return;
    }
    // The selected text is the user's own: the file lies in the user's folder.
    const std::string file = DetailFileName(g_folders.user, g_nextDetailNumber++);
    NoteDetailFile(file);
    // Binary: the entries already end in CRLF, which text mode would turn into CR CR LF.
    FILE* out = OpenFile(file, "wb");
    if (out == nullptr) {
        RemoveDetailFile(file);
        return;
    }
    const bool written =
        std::fwrite(selected.GetString(), 1, static_cast<size_t>(selected.GetByteLength()), out) ==
        static_cast<size_t>(selected.GetByteLength());
    // A failed write or close removes the half-written file and opens nothing.
    if (std::fclose(out) != 0 || !written) {
        RemoveDetailFile(file);
        return;
    }
    m_lastDetailFile = file;
    // Without the text editor beside the program, a small viewer of our own shows the file.
    // Like the editor's window it is nobody's: it stays open when the dialog closes, and the
    // file goes when the viewer closes.
    const std::string editor = g_folders.server + kDetailEditorName;
    if (!PathExists(editor)) {
        // The viewer's close callback owns the file's removal; if the window cannot be made, the
        // file is removed at once.
        m_lastViewer = ShowTextFileWindow(file, nullptr, [file] { RemoveDetailFile(file); });
        if (m_lastViewer == nullptr) {
            RemoveDetailFile(file);
        }
        return;
    }
    // The editor reads the file when it starts; whether it still shows it is not known, so
    // its files go when the dialog closes.
    m_editorFiles.push_back(file);
    // The file name is kept in m_editorFiles before launching, so OnDestroy removes it whether or
    // not the editor started.
    WinExec(DetailEditorCommand(g_folders.server, file).c_str(), SW_SHOWNORMAL);
}

void CFindSayingDlg::OnDestroy() {
    // Only files handed to the editor are removed here; files shown in the built-in viewer outlive
    // the dialog until that viewer closes.
    for (const std::string& file : m_editorFiles) {
        RemoveDetailFile(file);
    }
    m_editorFiles.clear();
    HideInfoMsgPane();
    CChnDlg::OnDestroy();
}

INT_PTR RunFindSayingDialog(HWND parent, bool isFromHotKey) {
    // Sources are fetched from the engine for each run, so a dialog never holds another run's
    // lambdas.
    CFindSayingDlg dialog(parent, EngineSayingSources(), isFromHotKey);
    return dialog.DoModal();
}
