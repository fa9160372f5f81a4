// A portable reader/writer of profile (INI) files with the rules of the Windows profile
// functions as Wine implements them. The native build uses it as its SystemProfileApi; the
// Windows builds compile it too, so that one table of cases can run against both.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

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
