// The installed system as the install test sees it: where the installer puts things, running
// the installer and the uninstaller, starting the server as a logon does, and waiting for
// conditions with a bound.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <string>

// The server folder: the common application data + the vendor sub-folders + "ZeltaIMEServer\".
std::string ServerFolder();
// The vendor data folder that holds it (with its trailing backslash).
std::string VendorDataFolder();
// The user's own vendor folder (local application data + the vendor sub-folders) and its
// server sub-folder, where the server writes everything and the text service its log.
std::string UserVendorFolder();
std::string UserServerFolder();
// The system folder of this (64-bit) process and the one of 32-bit programs.
std::string NativeSystemFolder();
std::string SystemFolder32();

// The names of the entries of a folder (empty when it does not exist).
std::set<std::string> FolderEntries(const std::string& folder);
bool FileExists(const std::string& path);
// Every file below the folder, by its path relative to it, with its whole contents.
std::map<std::string, std::string> FolderContents(const std::string& folder);

// The files that hold what the user taught the engine, and the user's settings: they stay
// in the user's folder when the program goes. Backup folders start with "DicBk".
bool IsKeptUserFile(const std::string& name);

// Runs a command line and waits for it to end (bounded); the exit code, or -1 when it could
// not start or did not end in time.
int RunAndWait(const std::string& commandLine, DWORD timeoutMs);

// Polls `condition` every 20 ms, answering this thread's messages meanwhile, until it holds
// or `timeoutMs` passed. Returns whether it held.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs);

// The names of the libraries a program or library file imports, in lower case (empty when
// the file cannot be read as one).
std::set<std::string> ImportedLibraries(const std::string& path);

// A visible bar window of a server other than `other`, or null.
HWND FindOtherBar(HWND other);

// A value of the exchange file, or "<missing>".
std::string ExchangeValue(const char* key);
// The "str" value of the exchange file, whole.
std::string ExchangeText();

// The server started as at logon: the command of the installed Run value.
class LogonServer {
  public:
    LogonServer() = default;
    ~LogonServer();
    LogonServer(const LogonServer&) = delete;
    LogonServer& operator=(const LogonServer&) = delete;

    // Starts the Run value's command; false when there is none or it did not start.
    bool Start();
    // The server's bar once shown, or null when it did not come in time.
    HWND WaitForBar() const;
    // Whether the server process ended within the bound.
    bool WaitForExit(DWORD timeoutMs) const;
    // Ends the server at once, as a crash does, and waits for it to be gone.
    void Kill();
    // A dialog the server shows (a tool opened by a bar command), or null when none came in
    // time.
    HWND WaitForDialog() const;

  private:
    PROCESS_INFORMATION m_process = {};
};
