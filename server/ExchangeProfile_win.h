// The server's profile calls on the exchange file: every write holds the file's lock, and a
// read that finds its value missing while the file exists is done once more past a rewrite
// of the text service's (ExchangeFileAccess_win.h).
#pragma once

#include "ImeExchangeFile.h"
#include "ProfileFile.h"

const ProfileApi& ExchangeProfileApi();
// The file opened once for a key message's values, under the same lock.
const ExchangeFileEditor& ExchangeFileEditorOfServer();
