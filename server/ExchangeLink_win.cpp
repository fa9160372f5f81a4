/*
 * Thin wrappers that route the server's exchange-file reads and writes to the process-wide
 * g_exchangeFile, using the user folder for its path and the bar window as hwndMain.
 * ExchangeKeyWrites brackets a key message: its constructor starts gathering and its destructor
 * flushes, so every write made in between reaches the file in one edit. SendKeyInput flushes too,
 * before it injects the key.
 */
#include "ExchangeLink_win.h"

#include "Panes_win.h"
#include "ServerState_win.h"

void InitImeDatPath() {
    g_exchangeFile.InitPath(g_folders.user);
}

ExchangeKeyWrites::ExchangeKeyWrites() {
    g_exchangeFile.BeginGathering();
}

ExchangeKeyWrites::~ExchangeKeyWrites() {
    g_exchangeFile.Flush();
}

int InitImeDat(int what) {
    // WesternMode 0 means Chinese mode, so the InputMode written first is 1 exactly when
    // WesternMode is 0.
    const int isChineseMode = g_imeSettings[ImeIndex::WesternMode] == 0 ? 1 : 0;
    return g_exchangeFile.InitImeDat(what, g_folders.user, isChineseMode,
                                     reinterpret_cast<intptr_t>(g_barWindow));
}

void WriteImeEmit(int value) {
    g_exchangeFile.WriteEmit(value);
}

void WriteImeInputMode(int value) {
    g_exchangeFile.WriteInputMode(value);
    // Every switch of the input mode writes it: the tray icon shows the mode written.
    ShowTrayMode(value != 0);
}

void WriteImeMenuUp(int value) {
    g_exchangeFile.WriteMenuUp(value);
}

void WriteImeEnlen(int value) {
    g_exchangeFile.WriteEnlen(value);
}

void WriteImeHwndMain(HWND window) {
    g_exchangeFile.WriteHwndMain(reinterpret_cast<intptr_t>(window));
}

void WriteImeCtrlBarUp(int value) {
    g_exchangeFile.WriteCtrlBarUp(value);
}

void WriteImeRetVal(int value) {
    g_exchangeFile.WriteRetVal(value);
}

bool WriteImeStr(const char* text, int length) {
    return g_exchangeFile.WriteStr(text, length);
}

int ReadImeMenuUp() {
    return g_exchangeFile.ReadMenuUp();
}

void SendKeyInput(int vk, int scan, uint32_t flags, int /*spare*/, int delayMs) {
    // The keystroke makes the text service read the file.
    g_exchangeFile.Flush();
    // Integer halving: a delay of 10 waits 5 ms, and a delay of 1 waits 0 ms.
    if (delayMs > 0) {
        Sleep(static_cast<DWORD>(delayMs / 2));
    }
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    // Only the low byte goes out: a vk of 0x1A5 is sent as 0xA5.
    input.ki.wVk = static_cast<WORD>(vk & 0xFF);
    input.ki.wScan = static_cast<WORD>(scan & 0xFF);
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}
