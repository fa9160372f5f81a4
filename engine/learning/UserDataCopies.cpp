#include "UserDataCopies.h"

#include <algorithm>
#include <cstdio>

#include "CharOrderList.h"
#include "DependMapFile.h"
#include "FileBytes.h"
#include "FileReplace.h"
#include "PathFiles.h"
#include "PhraseIndex.h"
#include "PhraseText.h"

namespace {

// A data file larger than this is not one of the engine's.
constexpr size_t kMaxCopiedBytes = size_t{256} << 20;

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
    std::vector<uint8_t> bytes;
    return ReadFileBytes(from, kMaxCopiedBytes, bytes) && WriteFileBytes(to, bytes);
}

bool SetAside(const std::string& path) {
    if (!FileExists(path)) {
        return true;
    }
    const std::string damaged = path + kDamagedCopySuffix;
    RemoveFile(damaged);
    return MoveToFreeName(path, damaged);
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

bool ReplaceWithShippedCopies(const std::string& shippedFolder,
                              const std::string& userFolder,
                              const std::vector<std::string>& names) {
    if (IsSameFolder(shippedFolder, userFolder) ||
        !std::all_of(names.begin(), names.end(),
                     [&](const std::string& name) { return FileExists(shippedFolder + name); })) {
        return false;
    }
    bool copied = true;
    for (const std::string& name : names) {
        copied = SetAside(userFolder + name) && CopyFile(shippedFolder + name, userFolder + name) &&
                 copied;
    }
    return copied;
}
