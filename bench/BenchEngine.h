// What the benchmark programs share: the data folder named on the command line, an engine
// over it on the command-line host with its dictionaries loaded, and the fuzzy settings they
// compare.
#pragma once

#include <functional>
#include <string>

#include "ChnChars.h"
#include "ImeSettings.h"
#include "../tools/query/QueryHost.h"

// The folder given as "-d DATAFOLDER", ending in '/'; empty when none was given.
std::string DataFolderArgument(int argc, char** argv);
// The user's own folder given as "-u USERFOLDER", ending in '/'; empty when none was given
// (the engine then reads the user's files from the data folder and writes nothing there).
std::string UserFolderArgument(int argc, char** argv);

// The count given as "-n COUNT", at least 1; `fallback` when none was given.
int CountArgument(int argc, char** argv, int fallback);

// fuzzy: 0 off, 1 the three zh/ch/sh pairs, 2 all eight pairs.
void SetBenchFuzzy(ImeSettings& settings, int fuzzy);

// An engine over the data folder, never writing a learned order into it. `extra` sets what a
// program needs besides, before the dictionaries load. With a user folder the engine keeps
// its copies of the phrase files and their check record there, as for a user.
struct BenchEngine {
    explicit BenchEngine(const std::string& folder,
                         const std::function<void(ImeSettings&)>& extra = {},
                         const std::string& userFolder = {});

    QueryHost host;
    ImeSettings settings;
    CChnChars engine;
};
