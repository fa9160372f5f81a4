// A portable reader/writer of profile (INI) files with the rules of the Windows profile
// functions as Wine implements them. The native build uses it as its SystemProfileApi; the
// Windows builds compile it too, so that one table of cases can run against both.
#pragma once

#include "ProfileFile.h"

const ProfileApi& PortableProfileApi();
// What the profile functions answer for a file that does not exist, without looking for it:
// every read its default (trimmed and cut as for a missing key), and no write.
const ProfileApi& MissingFileProfileApi();
