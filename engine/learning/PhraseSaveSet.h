// The record that makes the save of the three phrase files one step. The phrase texts and
// both indexes must change together: an index entry points into the texts, and a phrase in
// the texts that no index lists can never be learned again. So each file is first written
// and flushed under a temporary name, then this record, naming every temporary file and the
// file it replaces, is put in place in one step; only then are the files replaced, and the
// record is removed last. A save interrupted before the record exists leaves the old set
// whole; one interrupted after it is finished at the next start (CompletePhraseSaveSet).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kPhraseSaveSetFileName = "cizusave.set";

struct PhraseSaveSetEntry {
    std::string temporaryName;  // bare names in the data folder
    std::string realName;
    uint64_t size = 0;
};

// Puts the record in place (crash-safe); false when it cannot be written.
bool WritePhraseSaveSet(const std::string& folder, const std::vector<PhraseSaveSetEntry>& entries);
// Removes the record after every file was replaced.
void RemovePhraseSaveSet(const std::string& folder);
// What CompletePhraseSaveSet returns besides the number of files it replaced.
constexpr int kSaveSetRefused = -1;
constexpr int kSaveSetHeld = -2;
// Finishes an interrupted save: the temporary files still there with their recorded sizes
// replace their files all at once, then the record goes. When another program holds one of
// the files past the replace's wait, none is replaced and the record and its temporary files
// stay for the next start (kSaveSetHeld): replacing the others would leave texts and indexes
// of two saves side by side for good. A record that is damaged or names anything but the
// three phrase files and the two word-link maps is removed without touching a file
// (kSaveSetRefused).
int CompletePhraseSaveSet(const std::string& folder);
