/*
 * Runs the backup manager: m_entries and the owner-drawn list are filled together, so list item n
 * is entry n. The three buttons are bound in the constructor; each handler checks the selection or
 * the time since the last save, calls the word-base functions on m_context, shows a message for
 * each failure outcome, and updates entries and list in step. g_lastWordBaseBackupTime is shared
 * by every manager opened in the run and is set only when a save produced a listed entry.
 */
#include "CikuManageDlg_win.h"

#include "ChnChars.h"
#include "DialogIds.h"
#include "DialogMessages_win.h"
#include "ServerEngineHost_win.h"
#include "ServerState_win.h"
#include "WordBaseRestore.h"

int64_t g_lastWordBaseBackupTime = 0;

namespace {

constexpr char kTooSoon[] = "There must be more than 5 minutes between two saves.";
constexpr char kWordBaseDamaged[] = "CiKu has problem. Cannot save.";
constexpr char kNoSpaceInfo[] = "Cannot check disk space.";
constexpr char kDiskFull[] = "Disk space not enough. Cannot save.";
constexpr char kAlreadySaved[] = "This version of CiKu has been saved already.";
constexpr char kSelectFirst[] = "Please select a version of CiKu.";
constexpr char kAskRemove[] = "Sure to delete this version of CiKu?";
constexpr char kNotReplaced[] =
    "The current word-base could not be kept or copied, so it was not replaced.";
constexpr char kBackupDamaged[] = "This version of CiKu is damaged, so it was not set as current.";
constexpr char kRestoreRefused[] =
    "The word-base was not replaced: another program holds one of its files. Try again later.";

// Shows the wait cursor for one scope and restores the previous cursor on every exit, including
// the early returns of the outcome switches; copying is deleted so the restore happens once.
class WaitCursor {
  public:
    WaitCursor() : m_old(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(m_old); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    HCURSOR m_old;
};

}  // namespace

// Binds BN_CLICKED of the three buttons to their handlers.
CCikuManageDlg::CCikuManageDlg(HWND parent, WordBaseContext context)
    : CChnDlg(IDD_CIKU_MANAGE, parent), m_context(std::move(context)) {
    OnCommand(IDC_SAVE_WORDBASE, BN_CLICKED, &CCikuManageDlg::OnSave);
    OnCommand(IDC_SET_WORDBASE, BN_CLICKED, &CCikuManageDlg::OnSetCurrent);
    OnCommand(IDC_REMOVE_BACKUP, BN_CLICKED, &CCikuManageDlg::OnRemove);
}

// The base runs first, then the list is subclassed (which sets its item height) before it is
// filled.
BOOL CCikuManageDlg::OnInitDialog() {
    CChnDlg::OnInitDialog();
    m_list.Subclass(Item(IDC_BACKUP_LIST));
    FillBackupList();
    return TRUE;
}

// Owner-draw messages of the backup list go to m_list and are answered TRUE; everything else is
// left to the default handling.
bool CCikuManageDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message == WM_DRAWITEM && wParam == IDC_BACKUP_LIST) {
        m_list.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    if (message == WM_MEASUREITEM && wParam == IDC_BACKUP_LIST) {
        m_list.MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    return false;
}

// The list and m_entries are rebuilt from the folder at once, keeping item n as entry n.
void CCikuManageDlg::FillBackupList() {
    m_list.ResetContent();
    m_entries = ListBackups(m_context.backupFolder);
    for (const BackupEntry& entry : m_entries) {
        m_list.AddString(entry.text);
    }
}

// Selects the entry whose folder name matches; with no match the selection is left as it is, and
// with several the last one wins.
void CCikuManageDlg::SelectFolder(const std::string& folderName) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].folderName == folderName) {
            m_list.ListBoxSetCurSel(static_cast<int>(i));
        }
    }
}

// IsBackupTooSoon gets the current time, the last save time and whether the list is empty.
// NotCopied returns silently. After a save, the new entry is made from its folder; if that yields
// nothing, no entry is listed and the save time is not recorded.
void CCikuManageDlg::OnSave() {
    const int64_t now = m_context.now();
    if (IsBackupTooSoon(now, g_lastWordBaseBackupTime, m_entries.empty())) {
        ShowDialogMessage(Handle(), kTooSoon, MB_OK);
        return;
    }
    WaitCursor wait;
    const BackupSaveOutcome outcome = SaveCurrentWordBase(m_context, now);
    switch (outcome.result) {
        case BackupSaveResult::WordBaseDamaged:
            ShowDialogMessage(Handle(), kWordBaseDamaged, MB_OK);
            return;
        case BackupSaveResult::NoSpaceInfo:
            ShowDialogMessage(Handle(), kNoSpaceInfo, MB_OK);
            return;
        case BackupSaveResult::DiskFull:
            ShowDialogMessage(Handle(), kDiskFull, MB_OK);
            return;
        case BackupSaveResult::AlreadySaved:
            ShowDialogMessage(Handle(), kAlreadySaved, MB_OK);
            return;
        case BackupSaveResult::NotCopied:
            return;
        case BackupSaveResult::Saved:
            break;
    }
    if (std::optional<BackupEntry> entry =
            MakeBackupEntry(m_context.backupFolder, outcome.folderName)) {
        // Appended to m_entries and to the list in the same order, then selected.
        m_entries.push_back(*entry);
        m_list.ListBoxSetCurSel(m_list.AddString(entry->text));
        g_lastWordBaseBackupTime = now;
    }
}

// The selection is checked against m_entries, so -1 (none) is refused too. MakeBackupEntry is used
// to check that the chosen backup can still be read; if not, nothing happens. When the result
// carries a kept folder name, the list is reloaded and the chosen backup selected again.
void CCikuManageDlg::OnSetCurrent() {
    const int selected = m_list.GetCurSel();
    if (selected < 0 || selected >= static_cast<int>(m_entries.size())) {
        ShowDialogMessage(Handle(), kSelectFirst, MB_OK);
        return;
    }
    // Copied, because FillBackupList below replaces m_entries.
    const std::string folderName = m_entries[static_cast<size_t>(selected)].folderName;
    if (!MakeBackupEntry(m_context.backupFolder, folderName)) {
        return;
    }
    WaitCursor wait;
    const RestoreOutcome outcome = SetCurrentWordBase(m_context, folderName);
    switch (outcome.result) {
        case RestoreResult::Restored:
            break;
        case RestoreResult::ReplaceFailed:
            ShowDialogMessage(Handle(), kRestoreRefused, MB_OK);
            break;
        case RestoreResult::BackupUnusable:
            break;
        case RestoreResult::BackupDamaged:
            ShowDialogMessage(Handle(), kBackupDamaged, MB_OK);
            break;
        case RestoreResult::CurrentNotKept:
        case RestoreResult::CopyFailed:
            ShowDialogMessage(Handle(), kNotReplaced, MB_OK);
            break;
    }
    if (!outcome.keptFolderName.empty()) {
        FillBackupList();
        SelectFolder(folderName);
    }
}

// Entry and list item are dropped only after RemoveBackup succeeds and the user said Yes. The
// selection stays at the same position or moves to the new last item: removing index 2 of 3
// selects 1, removing index 0 of 3 selects 0.
void CCikuManageDlg::OnRemove() {
    const int selected = m_list.GetCurSel();
    if (selected < 0 || selected >= static_cast<int>(m_entries.size())) {
        return;
    }
    if (ShowDialogMessage(Handle(), kAskRemove, MB_YESNO) != IDYES) {
        return;
    }
    if (!RemoveBackup(m_context.backupFolder, m_entries[static_cast<size_t>(selected)].folderName)) {
        return;
    }
    m_entries.erase(m_entries.begin() + selected);
    const int count = m_list.DeleteString(selected);
    if (count > 0) {
        m_list.ListBoxSetCurSel(selected < count ? selected : count - 1);
    }
}

// Returns -1 without an engine. The context comes from the engine and the user folder, and its
// clearAttributes hook calls ClearReadOnly on a path only while an engine host exists.
INT_PTR RunWordBaseManager(HWND parent) {
    if (!g_engine) {
        return -1;
    }
    WordBaseContext context = EngineWordBaseContext(*g_engine, g_folders.user);
    context.environment.clearAttributes = [](const std::string& path) {
        if (g_engineHost) {
            g_engineHost->ClearReadOnly(path.c_str(), 1, 1);
        }
    };
    CCikuManageDlg dialog(parent, std::move(context));
    return dialog.DoModal();
}
