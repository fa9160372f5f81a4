// A portable reader/writer of profile (INI) files with the rules of the Windows profile
// functions as Wine implements them. The native build uses it as its SystemProfileApi; the
// Windows builds compile it too, so that one table of cases can run against both.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ProfileFile.h"

const ProfileApi& PortableProfileApi();
// What the profile functions answer for a file that does not exist, without looking for it:
// every read its default (trimmed and cut as for a missing key), and no write.
const ProfileApi& MissingFileProfileApi();

// Files larger than this are never read in one piece.
constexpr size_t kPlainProfileMaxBytes = 64 * 1024;
// The file read once and parsed: its reads answered from that one reading (the path given to
// them is not looked at; writes fail). Only for a plain file (printable ASCII, blanks and line
// ends, at most kPlainProfileMaxBytes), whose every read gives what the system's functions
// give; null for any other file, missing or unreadable ones too, which must be read key by key
// (the system converts other bytes through the code page).
std::unique_ptr<ProfileApi> ReadPlainProfileOnce(const std::string& path);

// Whether text read from a profile file is plain (as above), so that the rules here give for
// it what the system's functions give.
bool IsPlainProfileText(std::string_view text);

struct ProfileModel;

// The text of a profile file, read once for several reads and writes: each answers as the
// profile functions would on the file as the writes before it left it.
class ProfileTextEdit {
  public:
    explicit ProfileTextEdit(std::string_view text);
    ~ProfileTextEdit();
    ProfileTextEdit(const ProfileTextEdit&) = delete;
    ProfileTextEdit& operator=(const ProfileTextEdit&) = delete;

    // The whole value of the key (as a read with room for all of it); none when missing.
    std::optional<std::string> Value(const char* section, const char* key) const;
    // As WriteString with a value (not null).
    void Set(const char* section, const char* key, const char* value);
    // Whether a write changed anything: the file needs writing only then.
    bool IsChanged() const { return m_isChanged; }
    // The file's text after the writes: as read when nothing changed.
    const std::string& Text() const { return m_text; }

  private:
    std::string m_text;
    std::unique_ptr<ProfileModel> m_model;
    bool m_isChanged = false;
};
