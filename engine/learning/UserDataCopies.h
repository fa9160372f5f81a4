// The user's own copies of the data files the engine rewrites. The shipped files stay
// read-only where they were installed; the engine learns into copies in the user's folder,
// made from the shipped ones at first start. A copy the engine refuses at load is set aside
// for the user ("<name>.damaged") and the shipped file is copied again.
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
// Sets the user's copies of the named files aside as "<name>.damaged" (replacing an older
// one) and copies the shipped files in their place. False, with nothing changed, when the
// shipped folder lacks one of them.
bool ReplaceWithShippedCopies(const std::string& shippedFolder,
                              const std::string& userFolder,
                              const std::vector<std::string>& names);
