/*
 * Fills the about dialog. A Western interface also shows the Chinese title. The version text and
 * the maker notice are built from GBK strings, converted to UTF-16 and set into their controls.
 */
#include "AboutDlg_win.h"

#include "CodePage.h"
#include "DialogIds.h"
#include "KeymapLayout.h"
#include "ServerState_win.h"

namespace {

std::u16string Gbk(const AString& text) {
    return GbkToWideString(text.GetString(), text.GetByteLength(), kCodePageGbk);
}

}  // namespace

CAboutDlg::CAboutDlg(HWND parent) : CChnDlg(IDD_ABOUT, parent) {}

BOOL CAboutDlg::OnInitDialog() {
    CChnDlg::OnInitDialog();
    // The Chinese title is set only in a Western interface; otherwise the dialog keeps the title
    // it already has.
    const bool western = IsWesternUiLanguage(g_uiSettings.language.effectiveLanguage);
    if (western) {
        SetItemText(IDC_ABOUT_TITLE, Gbk(AString(kAboutChineseTitle)));
    }
    SetItemText(IDC_ABOUT_VERSION, Gbk(AboutVersionText(western)));
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    // The maker notice is given the year from the local clock at the moment the dialog opens.
    SetItemText(IDC_ABOUT_MAKER, Gbk(AboutMakerNotice(now.wYear)));
    return TRUE;
}

void RunAboutBox(HWND parent) {
    CAboutDlg dialog(parent);
    dialog.DoModal();
}
