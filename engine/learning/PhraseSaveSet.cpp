/*
 * Writes, reads and replays the save record, one line per file: temporary name, real name and
 * expected size, separated by spaces. CompletePhraseSaveSet checks every line before touching a
 * file. It then restores any set-aside real file and replaces, all at once, the files whose
 * temporary still has its recorded size. The record is removed last, unless the replace fails.
 */
#include "PhraseSaveSet.h"

#include <array>
#include <sstream>

#include "AtomicSave.h"
#include "DependMapFile.h"
#include "FileBytes.h"
#include "PathFiles.h"
#include "PhraseIndex.h"
#include "PhraseText.h"

namespace {

constexpr size_t kMaxRecordBytes = 4096;
// The phrase files and, when a word base is restored, the word links that point into it.
constexpr size_t kMaxEntries = 5;

// Rejects separators, a drive colon and dot names, so a name joined to the folder stays inside it.
bool IsBareName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name != "." &&
           name != "..";
}

bool IsSetFileName(const std::string& name) {
    const std::array<const char*, kMaxEntries> names{kPhraseTextFileName, kPinyinIndexFileName,
                                                     kInitialsIndexFileName, kDepend1FileName,
                                                     kDepend2FileName};
    for (const char* known : names) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

// Fields split at whitespace, so a name with a space cannot be recorded. A blank or short line, a
// sixth entry or an empty record refuses the whole record. Text after the size is ignored.
bool ParseRecord(const std::vector<uint8_t>& bytes, std::vector<PhraseSaveSetEntry>& entries) {
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        PhraseSaveSetEntry entry;
        if (!(fields >> entry.temporaryName >> entry.realName >> entry.size) ||
            !IsBareName(entry.temporaryName) || !IsSetFileName(entry.realName) ||
            entries.size() == kMaxEntries) {
            return false;
        }
        entries.push_back(entry);
    }
    return !entries.empty();
}

uint64_t SizeOf(const std::string& path) {
    FileFacts facts;
    // An unreadable file gets UINT64_MAX, so its entry fails the size check unless the record
    // holds that very size.
    return ReadFileFacts(path, facts) ? facts.size : UINT64_MAX;
}

}  // namespace

bool WritePhraseSaveSet(const std::string& folder,
                        const std::vector<PhraseSaveSetEntry>& entries) {
    std::string text;
    for (const PhraseSaveSetEntry& entry : entries) {
        text += entry.temporaryName + " " + entry.realName + " " + std::to_string(entry.size) + "\n";
    }
    return WriteFileBytes(folder + kPhraseSaveSetFileName,
                          reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void RemovePhraseSaveSet(const std::string& folder) {
    RemoveFileStep(folder + kPhraseSaveSetFileName);
}

int CompletePhraseSaveSet(const std::string& folder) {
    const std::string recordPath = folder + kPhraseSaveSetFileName;
    std::vector<uint8_t> bytes;
    // No readable record means no interrupted save: 0 files replaced.
    if (!ReadFileBytes(recordPath, kMaxRecordBytes, bytes)) {
        return 0;
    }
    std::vector<PhraseSaveSetEntry> entries;
    if (!ParseRecord(bytes, entries)) {
        RemoveFileStep(recordPath);
        return kSaveSetRefused;
    }
    std::vector<FileReplacement> set;
    for (const PhraseSaveSetEntry& entry : entries) {
        const std::string temporary = folder + entry.temporaryName;
        const std::string real = folder + entry.realName;
        RestoreSetAside(real);
        if (SizeOf(temporary) == entry.size) {
            set.push_back({temporary, real});
        }
    }
    // An empty set skips the replace, so the record is removed and 0 is returned.
    if (!set.empty() && !ReplaceAllWithTemporaries(set)) {
        return kSaveSetHeld;
    }
    RemoveFileStep(recordPath);
    return static_cast<int>(set.size());
}
