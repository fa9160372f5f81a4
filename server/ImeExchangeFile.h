// The server's end of the exchange file "ZltIme.dat": the file beside the server program that
// the text service reads right after each key message. The path is built once; every value is
// one key of section "IME".
// A key message sets several values (some twice, most to what they already hold), and each
// write of the profile functions opens, reads and rewrites the whole file. So while a key
// message runs its writes are gathered, and when it ends the file is opened once, under its
// lock: what it holds is read, each gathered value it does not already hold is set, and the
// file is written back only when one changed. The text service also writes the file ("Emit",
// "RetVal" and "Enlen" back to 0, "str" removed, "Capslock"), under the same lock, so the
// file as read is what the values are compared with: nothing this side wrote before is taken
// for what the file holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PortableProfile.h"
#include "ProfileFile.h"
#include "ServerProtocol.h"

// The longest path the profile functions take (MAX_PATH, its NUL included).
constexpr size_t kExchangePathLimit = 260;

// One open of the exchange file: its text is handed to `edit` to read and change, and written
// back once when the edit changed it, all under the file's lock. False when the file could not
// be read or written, or holds more than plain text (which the system's functions read through
// the code page): then the caller goes through the profile functions.
class ExchangeFileEditor {
  public:
    virtual ~ExchangeFileEditor() = default;
    virtual bool Edit(const std::string& path,
                      const std::function<void(ProfileTextEdit&)>& edit) const = 0;
};

// What an edit made of the text read from the file: not plain text (the edit was not run),
// unchanged, or the text to write.
struct ExchangeTextEdit {
    bool isPlain = false;
    bool isChanged = false;
    std::string text;
};
ExchangeTextEdit EditExchangeText(const std::string& read,
                                  const std::function<void(ProfileTextEdit&)>& edit);

// Reads and writes the file through the portable file functions (no lock).
const ExchangeFileEditor& PortableExchangeFileEditor();

class ImeExchangeFile {
  public:
    // Without an editor every value goes through the profile functions of `api`.
    explicit ImeExchangeFile(const ProfileApi& api = SystemProfileApi(),
                             const ExchangeFileEditor* editor = nullptr)
        : m_api(&api), m_editor(editor) {}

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
    using Values = std::vector<std::pair<std::string, std::string>>;

    void WriteInt(const char* key, int value) const;
    bool WriteValue(const char* key, const char* value) const;
    // Sets the values the file does not hold yet, in one open where the file allows it.
    bool WriteValues(const Values& values) const;

    const ProfileApi* m_api;
    const ExchangeFileEditor* m_editor;
    std::string m_path;
    // The writers stay const for their callers; what they gather is mutable.
    // Values gathered while a key message runs, in the order of their first write.
    mutable Values m_gathered;
    bool m_isGathering = false;
    bool m_isPathBuilt = false;
    bool m_isInitialised = false;
};
