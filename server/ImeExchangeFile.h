// The server's end of the exchange file "ZltIme.dat": the file beside the server program that
// the text service reads right after each key message. The path is built once; every value is
// one key of section "IME", written through the profile functions.
// Each profile write reads and rewrites the whole file, and a key message sets several values
// (some twice, most to what they already hold). So while a key message runs its writes are
// gathered, and when it ends each value is written once, only where the file holds another.
// The text service also writes the file ("Emit", "RetVal" and "Enlen" back to 0, "str"
// removed, "Capslock"): "RetVal" is read from the file at every flush (which also tells whether
// the file is still the one written); "Emit" and "Enlen" are read only where the file may hold
// either the text service's 0 or what this side wrote last and only one of them is the value;
// "str" is always written; every other value is compared with what this side last wrote,
// forgotten when the file no longer holds "RetVal" (removed or replaced). So a letter reads
// the file once.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ProfileFile.h"
#include "ServerProtocol.h"

// The longest path the profile functions take (MAX_PATH, its NUL included).
constexpr size_t kExchangePathLimit = 260;

class ImeExchangeFile {
  public:
    explicit ImeExchangeFile(const ProfileApi& api = SystemProfileApi()) : m_api(&api) {}

    // Sets the path to serverFolder (ending in a backslash) + "ZltIme.dat" on the first call;
    // later calls change nothing. A path too long for the system leaves the file unset, and
    // every write is then skipped: an empty path would send the profile functions to win.ini.
    void InitPath(const std::string& serverFolder);
    bool HasPath() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }

    void WriteEmit(int value) const { WriteInt(kImeKeyEmit, value); }
    void WriteInputMode(int value) const { WriteInt(kImeKeyInputMode, value); }
    void WriteMenuUp(int value) const { WriteInt(kImeKeyMenuUp, value); }
    void WriteEnlen(int value) const { WriteInt(kImeKeyEnlen, value); }
    void WriteCtrlBarUp(int value) const { WriteInt(kImeKeyCtrlBarUp, value); }
    void WriteRetVal(int value) const { WriteInt(kImeKeyRetVal, value); }
    // The window handle as a signed decimal number of its full width.
    void WriteHwndMain(intptr_t window) const;
    // `length` bytes of committed GBK text, closed with the at sign; false when not written.
    bool WriteStr(const char* text, int length) const;
    // The value of "menuUp" as it stands, a gathered one included.
    int ReadMenuUp() const;

    // Gathers the writes from now on, until Flush.
    void BeginGathering() { m_isGathering = true; }
    // Writes what was gathered, each value that the file does not already hold, and stops
    // gathering.
    void Flush();

    // The first values of a run, once: with `what` 1 the once-flag is cleared; with `what` 0
    // and the flag clear the path is built and InputMode, menuUp 0, Enlen 0 and hwndMain are
    // written, then the flag is set. Always 1.
    int InitImeDat(int what,
                   const std::string& serverFolder,
                   int isChineseMode,
                   intptr_t barWindow);
    bool IsInitialised() const { return m_isInitialised; }

  private:
    void WriteInt(const char* key, int value) const;
    bool WriteValue(const char* key, const char* value) const;
    bool WriteThrough(const std::string& key, const std::string& value) const;
    std::string ReadFromFile(const std::string& key) const;
    // Whether the file holds `value` for a key the text service puts back to 0, given what
    // this side wrote last (null when unknown); reads the file only when that cannot tell.
    bool IsResetValueInFile(const std::string& key,
                            const std::string& value,
                            const std::string* lastWritten) const;

    const ProfileApi* m_api;
    std::string m_path;
    // The writers stay const for their callers; what they gather and remember is mutable.
    // Values gathered while a key message runs, in the order of their first write.
    mutable std::vector<std::pair<std::string, std::string>> m_gathered;
    // What this object last wrote.
    mutable std::map<std::string, std::string> m_written;
    bool m_isGathering = false;
    bool m_isPathBuilt = false;
    bool m_isInitialised = false;
};
