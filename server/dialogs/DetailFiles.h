// The saying detail files ("FDS<hex number>.TMP" in the user's folder): each holds what the
// find-a-saying dialog shows in the editor or viewer, and goes as soon as nothing shows it.
// The files of this run are remembered here until they are removed; files that an earlier
// run left behind (it ended before removing them) go at the next start.
#pragma once

#include <string>

// True for a plain detail file name: "FDS", one or more hexadecimal digits, ".TMP" (the
// letters in either case).
bool IsDetailFileName(const std::string& name);
// Remembers a detail file written in this run.
void NoteDetailFile(const std::string& path);
// Removes one detail file and forgets it (a file still held open by another program stays
// until the run ends or the next start).
void RemoveDetailFile(const std::string& path);
// Removes every detail file of this run (the server ends).
void RemoveDetailFiles();
// Removes the detail files found in the folder; returns how many.
int RemoveStaleDetailFiles(const std::string& folder);
