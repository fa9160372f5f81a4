/*
 * Builds the vendor and server folder paths as plain string joins, adding a backslash to the base
 * only when it lacks one, without touching the disk.
 */
#include "UserFolders.h"

std::string VendorFolderBelow(const std::string& base) {
    if (base.empty()) {
        return {};
    }
    std::string folder = base;
    if (folder.back() != '\\') {
        folder += '\\';
    }
    for (const char* sub : kVendorSubFolders) {
        folder += sub;
    }
    return folder;
}

std::string ServerFolderIn(const std::string& vendorFolder) {
    return vendorFolder + kServerSubFolder;
}
