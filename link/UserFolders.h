// Where each side of the link keeps its files. The program and its shipped data lie in the
// machine-wide vendor folder (common application data); everything written while a user
// types (the exchange file, learned data, settings, logs) lies in that user's own vendor
// folder (the user's local application data). Both the server and the text service build
// these paths here, so that for one user they always name the same files.
#pragma once

#include <string>

// The vendor's two-level sub-folder, below either system folder.
constexpr const char* kVendorSubFolders[] = {"Zelta\\", "ZeltaIME\\"};
// The server's sub-folder of a vendor folder: the program and its data in the machine-wide
// one, the server's written files in the user's one.
constexpr char kServerSubFolder[] = "ZeltaIMEServer\\";
constexpr char kServerProgramName[] = "ZLTd.exe";

// "<base>\Zelta\ZeltaIME\" for a system folder given without a trailing backslash (one that
// has it is not doubled). Empty for an empty base.
std::string VendorFolderBelow(const std::string& base);
// "<vendor folder>ZeltaIMEServer\".
std::string ServerFolderIn(const std::string& vendorFolder);

#ifdef _WIN32
// The user's own vendor folder ("<local application data>\Zelta\ZeltaIME\"), created when
// missing (with its server sub-folder); false when the system gives no such folder or it
// cannot be made.
bool UserVendorFolder(std::string& folder);
// The machine-wide vendor folder below the common application data, created when missing.
bool CommonVendorFolder(std::string& folder);
#endif
