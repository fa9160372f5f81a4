// Checked, bounded names for the save of the phrase dictionary.
#include "DictSavePaths.h"

namespace {

constexpr const char* kStagingStem = "cizudirty";
constexpr const char* kStagingExtension = ".tmp";
constexpr const char* kSaveLockPrefix = "ZLTDicSaveLock_";

// Either slash is accepted, so a folder may be written in either style.
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The names are appended straight onto the folder, hence the trailing separator; the unsigned cast
// keeps bytes from 0x80 up from reading negative and being refused.
bool IsPlainFolder(std::string_view folder) {
    if (folder.empty() || !IsSeparator(folder.back())) {
        return false;
    }
    for (char c : folder) {
        if (static_cast<unsigned char>(c) < ' ') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool MakeStagingPath(std::string_view folder, int fileNumber, int processId, std::string& path) {
    if (!IsPlainFolder(folder)) {
        return false;
    }
    std::string built(folder);
    // For example, folder "C:\d\", file number 1 and process 42 give "C:\d\cizudirty1_42.tmp".
    built += kStagingStem + std::to_string(fileNumber) + "_" + std::to_string(processId) +
             kStagingExtension;
    if (built.size() > kMaxSaveNameBytes) {
        return false;
    }
    path = std::move(built);
    return true;
}

bool MakeSaveLockName(std::string_view folder, std::string& name) {
    if (!IsPlainFolder(folder)) {
        return false;
    }
    std::string built = kSaveLockPrefix;
    for (char c : folder) {
        // This leaves no path characters in the name: "C:\d\" gives "ZLTDicSaveLock_C__d_".
        built += c == ':' || IsSeparator(c) ? '_' : c;
    }
    if (built.size() > kMaxSaveNameBytes) {
        return false;
    }
    name = std::move(built);
    return true;
}
