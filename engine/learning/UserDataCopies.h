// The user's own copies of the data files the engine rewrites. The shipped files stay
// read-only where they were installed; the engine learns into copies in the user's folder,
// made from the shipped ones at first start. A copy the engine refuses at load is set aside
// for the user ("<name>.damaged", then "<name>.2.damaged", ...) and the shipped file is
// copied again. A set-aside copy is the user's: nothing here ever replaces or removes one.
#pragma once

#include <string>
#include <vector>

constexpr char kDamagedCopySuffix[] = ".damaged";

// The three phrase files, which only make sense together.
const std::vector<std::string>& PhraseSetFileNames();
// Every file the engine rewrites in the user's folder.
const std::vector<std::string>& RewrittenFileNames();

// True when both name one folder (the host gives the same text when the user's folder is
// the shipped one, as for tools and tests): nothing is copied or set aside.
bool IsSameFolder(const std::string& a, const std::string& b);
// Copies each file that is missing in the user's folder and present in the shipped one.
// The phrase files are copied only as a whole set, when none of them is in the user's
// folder: a part of a set beside shipped files would not match. Returns the number copied.
int CopyMissingUserFiles(const std::string& shippedFolder, const std::string& userFolder);
// The name a file is set aside under with number n: "<path>.damaged" for 1, else
// "<path>.<n>.damaged".
std::string DamagedCopyPath(const std::string& path, int number);
// Sets the user's copies of the named files aside under the lowest number none of their
// set-aside names uses yet (so that the files of one set keep one number and an earlier copy
// is never replaced) and copies the shipped files in their place. `setAside`, when given,
// gets the set-aside path of the first named file. False, with nothing changed, when the
// shipped folder lacks one of them or no number is free.
bool ReplaceWithShippedCopies(const std::string& shippedFolder,
                              const std::string& userFolder,
                              const std::vector<std::string>& names,
                              std::string* setAside = nullptr);
// Sets one refused file of the user's folder aside under the lowest number its set-aside
// names leave free; the path it now has, or "" when it could not be moved (it is then left
// as it was).
std::string SetAsideRefusedFile(const std::string& path);
