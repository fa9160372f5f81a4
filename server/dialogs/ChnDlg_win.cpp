#include "ChnDlg_win.h"

#include "ChnChars.h"
#include "CodePage.h"
#include "ExchangeLink_win.h"
#include "Panes_win.h"
#include "ServerFonts_win.h"
#include "ServerState_win.h"
#include "UiTranslate.h"

namespace {

constexpr int kMaxControlText = 1024;

std::u16string WindowText(HWND window) {
    wchar_t buffer[kMaxControlText] = {};
    const int length = GetWindowTextW(window, buffer, kMaxControlText);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer),
                          static_cast<size_t>(length > 0 ? length : 0));
}

}  // namespace

std::u16string TranslateDialogText(const std::u16string& text) {
    // Each language file is written in its language's code page (the Chinese ones in GBK).
    const int codePage = UiLanguageCodePage(g_uiSettings.language.effectiveLanguage, 1);
    return TranslateUiTextW(g_uiSettings.language, text, 0, codePage);
}

// The dialogs draw their Chinese lists and grids in the interface fonts: the dialog's own font
// reads the GBK bytes in the system's code page, which garbles them outside code page 936.
TextPaintContext DialogPaintContext() {
    return ServerTextContext();
}

std::u16string TranslateDialogTextGbk(const char* text) {
    return TranslateDialogText(GbkToWideString(text, -1));
}

CChnDlg::CChnDlg(int templateId, HWND parent)
    : UiDialog(templateId, parent), m_savedForeground(GetForegroundWindow()) {}

CChnDlg::~CChnDlg() {
    // A modeless dialog whose object goes while it is open is closed here, where the close
    // steps below still run: the flag and the input mode must not outlive the dialog.
    if (!IsModal() && Handle() != nullptr && IsWindow(Handle())) {
        DestroyWindow(Handle());
    }
}

void CChnDlg::TranslateWindowText(HWND window) {
    const std::u16string text = WindowText(window);
    const std::u16string translated = TranslateDialogText(text);
    if (translated != text) {
        SetWindowTextW(window, reinterpret_cast<const wchar_t*>(translated.c_str()));
    }
}

BOOL CChnDlg::OnInitDialog() {
    m_outerDialogOpen = g_chnDialogOpen;
    g_chnDialogOpen = 1;
    if (g_uiSettings.language.effectiveLanguage == kUiEnglish) {
        return TRUE;
    }
    TranslateWindowText(Handle());
    HWND first = GetWindow(Handle(), GW_CHILD);
    for (HWND child = first; child != nullptr;) {
        TranslateWindowText(child);
        child = GetWindow(child, GW_HWNDNEXT);
        if (child == first) {
            break;
        }
    }
    if (g_engine) {
        g_engine->ResetInput(0, 0, 0);
    }
    RepositionInputPanes(1);
    return TRUE;
}

// `western` is the mode to switch to; the exchange file tells the text service at once.
void CChnDlg::SwitchInputMode(int western) {
    const int previous = g_imeSettings[ImeIndex::WesternMode];
    WriteImeInputMode(previous == 1 ? 1 : 0);
    g_imeSettings[ImeIndex::WesternMode] = western;
    m_isInputModeChanged = 1;
    if (previous == 1 && g_engine) {
        g_engine->OnInputModeSwitched(1, 1);
    }
}

int CChnDlg::SetInputMode(int mode) {
    m_savedInputMode = g_imeSettings[ImeIndex::WesternMode];
    if (mode == m_savedInputMode) {
        return m_savedInputMode;
    }
    SwitchInputMode(mode);
    return m_savedInputMode;
}

void CChnDlg::OnDestroy() {
    g_chnDialogOpen = m_outerDialogOpen;
    HideInfoMsgPane();
    if (m_isInputModeChanged != 0) {
        const int current = g_imeSettings[ImeIndex::WesternMode];
        const int restore = m_savedInputMode;
        m_savedInputMode = current;
        if (restore != current) {
            SwitchInputMode(restore);
        }
    }
    if (m_savedForeground != nullptr) {
        SetForegroundWindow(m_savedForeground);
    }
}
