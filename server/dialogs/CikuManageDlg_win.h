// The word-base backup manager: lists the backups of the user's phrase dictionary, saves the
// current one as a new backup, sets a backup as the current word base and removes one.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ChnDlg_win.h"
#include "ChnLBox_win.h"
#include "WordBaseContext.h"

// Seconds since 1970 of the last backup made in this run; 0 before the first.
extern int64_t g_lastWordBaseBackupTime;

class CCikuManageDlg : public CChnDlg {
  public:
    CCikuManageDlg(HWND parent, WordBaseContext context);

    CChnLBox& List() { return m_list; }
    const std::vector<BackupEntry>& Entries() const { return m_entries; }

  protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

  private:
    void FillBackupList();
    void SelectFolder(const std::string& folderName);
    void OnSave();
    void OnSetCurrent();
    void OnRemove();

    WordBaseContext m_context;
    CChnLBox m_list{0};
    std::vector<BackupEntry> m_entries;  // item n of the list is entry n
};

// Runs the manager modally on the engine's word base.
INT_PTR RunWordBaseManager(HWND parent);
