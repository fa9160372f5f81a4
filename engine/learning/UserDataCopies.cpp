#include "UserDataCopies.h"

#include <algorithm>
#include <cstdio>

#include "AtomicSave.h"
#include "CharOrderList.h"
#include "DependMapFile.h"
#include "FileReplace.h"
#include "PathFiles.h"
#include "PhraseIndex.h"
#include "PhraseText.h"

namespace {

// A data file larger than this is not one of the engine's.
constexpr size_t kMaxCopiedBytes = size_t{256} << 20;
// Set-aside copies are numbered up to this; a folder with that many sets is not searched on.
constexpr int kMaxDamagedCopyNumber = 9999;

// Opened the way every data file is read, so that a path in the system's code page (a user
// name in Chinese, say) is tested as the loaders will open it: a file wrongly thought missing
// would be overwritten by the shipped copy.
bool FileExists(const std::string& path) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

bool CopyFile(const std::string& from, const std::string& to) {
    return CopyFileAtomically(from, to, kMaxCopiedBytes);
}

// The number's name is free (FreeDamagedCopyNumber): nothing is replaced.
bool SetAside(const std::string& path, int number) {
    return !FileExists(path) || MoveToFreeName(path, DamagedCopyPath(path, number));
}

// The lowest number under which none of the files has a set-aside copy; 0 when none is free.
int FreeDamagedCopyNumber(const std::string& folder, const std::vector<std::string>& names) {
    for (int number = 1; number <= kMaxDamagedCopyNumber; ++number) {
        if (std::none_of(names.begin(), names.end(), [&](const std::string& name) {
                return FileExists(DamagedCopyPath(folder + name, number));
            })) {
            return number;
        }
    }
    return 0;
}

}  // namespace

const std::vector<std::string>& PhraseSetFileNames() {
    static const std::vector<std::string> names{kPhraseTextFileName, kPinyinIndexFileName,
                                                kInitialsIndexFileName};
    return names;
}

const std::vector<std::string>& RewrittenFileNames() {
    static const std::vector<std::string> names{
        kPhraseTextFileName,    kPinyinIndexFileName, kInitialsIndexFileName, kAutoOrderFileName,
        kAdjustedOrderFileName, kDepend1FileName,     kDepend2FileName};
    return names;
}

bool IsSameFolder(const std::string& a, const std::string& b) {
    return a == b;
}

int CopyMissingUserFiles(const std::string& shippedFolder, const std::string& userFolder) {
    if (IsSameFolder(shippedFolder, userFolder)) {
        return 0;
    }
    const std::vector<std::string>& set = PhraseSetFileNames();
    const bool setMissing = std::none_of(set.begin(), set.end(), [&](const std::string& name) {
        return FileExists(userFolder + name);
    });
    int copied = 0;
    for (const std::string& name : RewrittenFileNames()) {
        const bool inSet = std::find(set.begin(), set.end(), name) != set.end();
        if ((inSet && !setMissing) || FileExists(userFolder + name) ||
            !FileExists(shippedFolder + name)) {
            continue;
        }
        copied += CopyFile(shippedFolder + name, userFolder + name) ? 1 : 0;
    }
    return copied;
}

std::string DamagedCopyPath(const std::string& path, int number) {
    return number == 1 ? path + kDamagedCopySuffix
                       : path + "." + std::to_string(number) + kDamagedCopySuffix;
}

bool ReplaceWithShippedCopies(const std::string& shippedFolder,
                              const std::string& userFolder,
                              const std::vector<std::string>& names,
                              std::string* setAside) {
    if (IsSameFolder(shippedFolder, userFolder) || names.empty() ||
        !std::all_of(names.begin(), names.end(),
                     [&](const std::string& name) { return FileExists(shippedFolder + name); })) {
        return false;
    }
    const int number = FreeDamagedCopyNumber(userFolder, names);
    if (number == 0) {
        return false;
    }
    if (setAside != nullptr) {
        *setAside = DamagedCopyPath(userFolder + names.front(), number);
    }
    bool copied = true;
    for (const std::string& name : names) {
        // A file that cannot be set aside is not replaced: the copy would take its place.
        copied = SetAside(userFolder + name, number) &&
                 CopyFile(shippedFolder + name, userFolder + name) && copied;
    }
    return copied;
}

std::string SetAsideRefusedFile(const std::string& path) {
    const size_t nameAt = path.find_last_of("\\/") + 1;
    const int number = FreeDamagedCopyNumber(path.substr(0, nameAt), {path.substr(nameAt)});
    if (number == 0 || !MoveToFreeName(path, DamagedCopyPath(path, number))) {
        return "";
    }
    return DamagedCopyPath(path, number);
}
