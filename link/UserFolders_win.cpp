// The system folders behind the vendor folders, and their creation.
#include <shlobj.h>
#include <windows.h>

#include "UserFolders.h"

namespace {

bool EnsureFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    return CreateDirectoryA(path.c_str(), nullptr) != 0 ||
           GetLastError() == ERROR_ALREADY_EXISTS;
}

// Every folder from the system folder down to `target`, created in order.
bool EnsureFolderChain(const std::string& base, const std::string& target) {
    for (size_t at = base.size() + 1; at < target.size(); ++at) {
        if (target[at] == '\\' && !EnsureFolder(target.substr(0, at + 1))) {
            return false;
        }
    }
    return true;
}

bool VendorFolderOf(int systemFolder, bool withServerFolder, std::string& folder) {
    char base[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, systemFolder, nullptr, SHGFP_TYPE_CURRENT, base)) ||
        base[0] == '\0') {
        return false;
    }
    const std::string vendor = VendorFolderBelow(base);
    const std::string deepest = withServerFolder ? ServerFolderIn(vendor) : vendor;
    // The callers add file names of up to a few dozen characters.
    if (deepest.size() >= MAX_PATH - 32 || !EnsureFolderChain(base, deepest)) {
        return false;
    }
    folder = vendor;
    return true;
}

}  // namespace

bool UserVendorFolder(std::string& folder) {
    return VendorFolderOf(CSIDL_LOCAL_APPDATA, true, folder);
}

bool CommonVendorFolder(std::string& folder) {
    return VendorFolderOf(CSIDL_COMMON_APPDATA, false, folder);
}
