// The system folders behind the vendor folders, and their creation. A system folder whose name
// the ANSI code page cannot hold (a user name in a script other than the system's) is taken in
// its short 8.3 form, whose names are plain ASCII: every narrow path below it then names the
// right files, in the server and in the text service alike.
#include <shlobj.h>
#include <windows.h>

#include "PathFiles.h"
#include "PathFiles_win.h"
#include "UserFolders.h"

namespace {

bool EnsureFolder(const std::string& path) {
    return IsFolder(path) || CreateFolder(path) || IsFolder(path);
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
    wchar_t wideBase[MAX_PATH] = {};
    std::string base;
    if (FAILED(SHGetFolderPathW(nullptr, systemFolder, nullptr, SHGFP_TYPE_CURRENT, wideBase)) ||
        wideBase[0] == L'\0' || !UsableNarrowPath(wideBase, base)) {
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
