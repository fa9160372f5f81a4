// Which window the service may talk to. The shared data section and the exchange file can be
// written by any process of the person, so a window named there is only a candidate: it is
// the server's bar when its class is the bar's and its process runs the installed server
// program in this logon session. A process that runs with more than the person's normal
// rights talks to no server: every way the server's text reaches it can be written by a
// normal process.
#pragma once

#include <windows.h>

// Whether `window` is a bar window of the installed server of this logon session, checked
// now (within a keystroke, in full once and then by its owner, KeystrokeTrust.h).
bool IsTrustedServerWindow(HWND window);
// One call of the key sink: the server window it checked is checked again by its owner only,
// and forgotten at its end.
class ServerTrustKeystroke {
  public:
    ServerTrustKeystroke();
    ~ServerTrustKeystroke();
    ServerTrustKeystroke(const ServerTrustKeystroke&) = delete;
    ServerTrustKeystroke& operator=(const ServerTrustKeystroke&) = delete;
};
// Forgets the window the running keystroke checked (a send to it failed).
void ForgetKeystrokeTrust();
// Whether `window` (of any class) belongs to a running installed server of this session.
bool IsTrustedServerProcessWindow(HWND window);
// The installed server program's full path (empty when the system gives no such folder).
const wchar_t* InstalledServerProgram();
// Whether this process runs with more rights than the person's desktop shell (elevated).
bool RunsAboveNormalRights();
// Replaces the program path that windows are checked against, in this process only (for
// tests that play the server in their own process; nothing outside the process can call it).
extern "C" void WINAPI ZltTrustServerProgram(const wchar_t* program);
