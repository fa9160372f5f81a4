#include "ServerEngineHost_win.h"

#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "CodePage.h"
#include "ExchangeLink_win.h"
#include "ServerState_win.h"
#include "UiHints.h"
#include "UiTranslate.h"

namespace {

// A formatted interface text is bounded to this many bytes.
constexpr int kFormattedTextMax = 651;
// The server's message box carries the maker's name as its caption.
constexpr char16_t kMessageBoxCaption[] = u"Perwik";

const wchar_t* AsWide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace

// ---- panes: stand-ins until the panes exist; the engine then sees no pane at all ----

void ServerEngineHost::ShowStatusText(const char*) {}

void ServerEngineHost::LayoutInputPane(int) {}

int ServerEngineHost::LayoutCandidatePanes(const char*, int, int, int, int) {
    return 0;
}

void ServerEngineHost::RepaintChoicePanes() {}

void ServerEngineHost::ShowForecastPane(int) {}

void ServerEngineHost::ClearPaneColumnWidths() {}

int ServerEngineHost::HandleSymbolPaneKey(int, int, int, int) {
    return 0;  // no symbol pane: it never takes a key
}

bool ServerEngineHost::IsDialogOpen() {
    return g_chnDialogOpen != 0;
}

// ---- commands and window messages ----

void ServerEngineHost::PostCommand(int commandId) {
    if (g_barWindow != nullptr) {
        PostMessageW(g_barWindow, WM_COMMAND, static_cast<WPARAM>(commandId), 0);
    }
}

void ServerEngineHost::PostCharToWindow(FocusWindow focus, int ch, int keyFlags) {
    if (focus != 0) {
        PostMessageW(reinterpret_cast<HWND>(focus), WM_CHAR, static_cast<WPARAM>(ch),
                     static_cast<LPARAM>(keyFlags));
    }
}

// ---- exchange file and injected keys ----

void ServerEngineHost::WriteImeEmit(int value) {
    ::WriteImeEmit(value);
}

void ServerEngineHost::WriteImeStr(const char* text, int length) {
    ::WriteImeStr(text, length);
}

void ServerEngineHost::WriteImeRetVal(int value) {
    ::WriteImeRetVal(value);
}

void ServerEngineHost::WriteImeInputMode(int value) {
    ::WriteImeInputMode(value);
}

void ServerEngineHost::SendKeyInput(int vk, int scan, uint32_t flags) {
    ::SendKeyInput(vk, scan, flags);
}

// ---- interface language ----

AString ServerEngineHost::TranslateUiText(const char* text) {
    return ::TranslateUiText(g_uiSettings.language, text, 0);
}

AString ServerEngineHost::FormatUIStringV(const char* format, int noLookup, va_list args) {
    const AString looked = noLookup != 0 ? AString(format) : TranslateUiText(format);
    char text[kFormattedTextMax + 1];
    const int written = std::vsnprintf(text, sizeof text, looked, args);
    if (written < 0) {
        text[0] = '\0';
    }
    text[kFormattedTextMax] = '\0';  // a longer result is cut, never overrun
    return AString(text);
}

int ServerEngineHost::ChnMessageBox(const char* text, int type) {
    // Stands in for the server's own message-box dialog: the system box with the same
    // buttons (0 OK, 4 Yes/No) and the same results.
    const std::u16string wide = GbkToWideString(text, -1);
    return MessageBoxW(g_barWindow, AsWide(wide),
                       reinterpret_cast<const wchar_t*>(kMessageBoxCaption),
                       static_cast<UINT>(type) | MB_TOPMOST | MB_SETFOREGROUND);
}

int ServerEngineHost::ChnMessageBoxFmtV(const char* format, int type, int noLookup, va_list args) {
    const AString text = FormatUIStringV(format, noLookup, args);
    return ChnMessageBox(text, type);
}

const char* ServerEngineHost::GetAltIHint() {
    return AltIHint(g_imeSettings[ImeIndex::ChnUI]);
}

const char* ServerEngineHost::GetRepeatHint() {
    return RepeatHint(g_imeSettings[ImeIndex::ChnUI]);
}

const char* ServerEngineHost::GetRevertHint() {
    return RevertHint(g_imeSettings[ImeIndex::ChnUI]);
}

int ServerEngineHost::ClassifyNavKey(int vk) {
    switch (vk) {
        case VK_PRIOR:
        case VK_HOME:
        case VK_LEFT:
        case VK_UP:
            return 1;
        case VK_NEXT:
        case VK_END:
        case VK_RIGHT:
        case VK_DOWN:
            return 2;
        default:
            return 0;
    }
}

void ServerEngineHost::Trace(const char*) {}  // diagnostics are never shown or written

// ---- system ----

bool ServerEngineHost::IsKeyHeld(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

int64_t ServerEngineHost::NowSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

void ServerEngineHost::Beep() {
    MessageBeep(MB_OK);
}

void ServerEngineHost::BeginWaitCursor() {
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
    if (m_waitDepth++ == 0) {
        m_cursorBeforeWait = previous;
    }
}

void ServerEngineHost::EndWaitCursor() {
    if (m_waitDepth > 0 && --m_waitDepth == 0) {
        SetCursor(m_cursorBeforeWait);
    }
}

AString ServerEngineHost::DataFolder() {
    return AString(g_folders.data.c_str());
}

int ServerEngineHost::ProcessId() {
    return static_cast<int>(GetCurrentProcessId());
}

int ServerEngineHost::ClearReadOnly(const char* path, int readOnly, int hidden) {
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return 0;
    }
    DWORD cleared = attributes;
    if (readOnly != 0) {
        cleared &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    }
    if (hidden != 0) {
        cleared &= ~static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN);
    }
    return cleared != attributes && SetFileAttributesA(path, cleared) != 0 ? 1 : 0;
}

void ServerEngineHost::MakeFileWritable(const char* path) {
    _chmod(path, _S_IREAD | _S_IWRITE);
    ClearReadOnly(path, 1, 1);
}

int ServerEngineHost::ForceDeleteFile(const char* path) {
    MakeFileWritable(path);
    return std::remove(path);
}
