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
// Finishes an interrupted save: every temporary file still there with its recorded size
// replaces its file, then the record goes. A record that is damaged or names anything but
// the three phrase files and the two word-link maps is removed without touching a file.
// Returns the number of files replaced, -1 when there was a record it refused.
int CompletePhraseSaveSet(const std::string& folder);
