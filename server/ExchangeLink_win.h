// The server's two channels back to the text service: the exchange file (one writer per key,
// on the process-wide file whose path start-up builds) and keystrokes injected into the
// focused application.
#pragma once

#include <windows.h>

#include <cstdint>

void InitImeDatPath();

// For the life of a key message: its writes to the exchange file are gathered and reach the
// file together, each once, when the message ends (the text service reads right after).
class ExchangeKeyWrites {
  public:
    ExchangeKeyWrites();
    ~ExchangeKeyWrites();
    ExchangeKeyWrites(const ExchangeKeyWrites&) = delete;
    ExchangeKeyWrites& operator=(const ExchangeKeyWrites&) = delete;
};

// 1: forget that the first values were written; 0: write them unless already done. Always 1.
int InitImeDat(int what);

void WriteImeEmit(int value);
void WriteImeInputMode(int value);
void WriteImeMenuUp(int value);
void WriteImeEnlen(int value);
void WriteImeHwndMain(HWND window);
void WriteImeCtrlBarUp(int value);
void WriteImeRetVal(int value);
// `length` bytes of committed GBK text; the closing at sign is added on the way to the file.
bool WriteImeStr(const char* text, int length);
int ReadImeMenuUp();

// One keyboard input: the low bytes of vk and scan, the flags; after half of `delayMs` when
// it is above 0, and after the gathered exchange-file writes are in the file. The result is not checked: with no text service in the focused application
// the marker simply reaches it as a key.
void SendKeyInput(int vk, int scan, uint32_t flags, int spare = 0, int delayMs = 0);
