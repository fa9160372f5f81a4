// The service's end of the link to the server: finding or starting it, its window, the
// exchange file "ZltIme.dat" and the trace log. The server writes the exchange file before it
// answers a key message, so the service reads it right after each send.
#pragma once

#include <windows.h>

#include <string>

#include "ExchangeSnapshot_win.h"
#include "KeyFilter.h"
#include "ServerProtocol.h"

// What the next key-handler session inserts.
enum PendingInsert : int {
    PendingNone = 0,
    PendingEmitted = 1,    // the server emitted text while handling the forwarded key
    PendingReinsert = 2,   // insert the last fetched text again
    PendingToneVowel = 3,  // insert the toned vowel just built
    PendingFetched = 4,    // text read on a server keystroke
};

// The last text fetched from the server, GBK, whole however long the commit was.
using FetchedText = std::string;

void SetupLinkPaths();
// This process's exchange-file and trace-log paths (empty when they cannot be had).
const char* ExchangePathOfProcess();
const char* TraceLogPathOfProcess();
// The exchange file's path (set up on first use), or null when it cannot be had.
const char* ExchangeFilePath();
// 2: the server runs or is starting (window given when known); 1: just started; 0: failed.
int StartServer(HWND* window);
// The trusted server window (ServerTrust.h), or null.
HWND GetServerWindow();
bool RefreshServerInfo();
// Whether a trusted server takes keys now. When none does, keys are the application's: the
// stale input is dropped and the server started again at a bounded pace (ServerLinkPolicy.h).
bool ServerLinkIsUp();
// Sends to the trusted server with a time-out; false when it was not answered (no server, or
// gone or hung), which also takes the link down.
bool SendToServer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer);
// Posts to the trusted server's window; without one the message is dropped (posting to no
// window would land in the calling thread's own queue). A posted message is handled after
// every message sent later: only for what may come late (the caret's place).
void PostToServer(UINT message, WPARAM wParam, LPARAM lParam);
// Hands a command (a preserved key's, the mode switch, dropping the input) to the trusted
// server in order with the keys: the server handles it before any key sent after it. Then
// waits, within the keys' bound, until it was handled, so that what the next key reads of
// the exchange file already shows it. A server that does not answer holds nothing up longer
// than a key would; without a server the command is dropped.
void CommandServer(UINT message, WPARAM wParam, LPARAM lParam);
// Sends one key to the server as its rules say; sets `pending` from the server's "Emit" and
// fetches the text when it emitted some. A key that is not sent leaves `pending` alone.
// The rules read the exchange file through `exchange` (the values read for this keystroke
// serve when there are any), which the send drops.
// False when the key was to be sent and the server did not answer.
bool SendKeyToServer(bool isKeyDown,
                     UINT vk,
                     LPARAM keyData,
                     ExchangeSnapshot& exchange,
                     PendingInsert& pending,
                     FetchedText& text);
// Reads "str" whole into `text`, at sign dropped and escapes decoded (ExchangeText.h), and
// erases it from the file: the person's text stays nowhere once fetched. A value past the read
// limit keeps its whole characters up to the limit.
void ReadImeStr(FetchedText& text);
void EraseImeStr();
void WriteImeEnlen(int value);
void WriteImeCapslock(int value);
// Vendor data folder with its trailing backslash: common application data plus our two-level
// sub-folder (where the server program is installed), created when missing; the module's own
// folder when that cannot be had. False when no folder fits MAX_PATH.
bool VendorDataFolder(char (&folder)[MAX_PATH]);
// The user's own vendor folder (local application data plus the same sub-folder, where this
// user's server writes the exchange file), created when missing; the vendor data folder when
// that cannot be had.
bool UserDataFolder(char (&folder)[MAX_PATH]);

int ReadImeInputMode();
int ReadImeEnlen();
int ReadImeEmit();
void ResetImeEmit();
void ResetImeRetVal();

// GBK (code page 936) to UTF-16; empty on failure or for empty text.
std::wstring GbkToWide(const char* text, int length);

void TraceLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
