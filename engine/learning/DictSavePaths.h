// The names a save of the phrase dictionary builds from the data folder: the temporary
// files it writes first and the name of its save lock. The folder comes from outside the
// engine, so it is checked and every name is bounded to what the system's paths hold.
#pragma once

#include <string>
#include <string_view>

// The longest path or lock name, without its terminator.
constexpr size_t kMaxSaveNameBytes = 259;

// "<folder>cizudirty<fileNumber>_<processId>.tmp"; false for a folder that is empty, does
// not end in a separator or holds a control character, or a name past the bound.
bool MakeStagingPath(std::string_view folder, int fileNumber, int processId, std::string& path);

// "ZLTDicSaveLock_" and the folder with every ':', '\' and '/' made '_'; the same checks.
bool MakeSaveLockName(std::string_view folder, std::string& name);
