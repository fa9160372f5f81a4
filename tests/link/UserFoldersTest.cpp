// The folder rule both sides of the link build their paths with.
#include <gtest/gtest.h>

#include "UserFolders.h"

namespace {

// Each case names a base folder and the two folders expected below it; the server folder is built
// from the vendor folder, not from the base.
TEST(UserFolders, VendorAndServerFoldersBelowASystemFolder) {
    struct Case {
        const char* base;
        const char* vendor;
        const char* server;
    };
    // A base with or without a trailing backslash gets one separator before the vendor part, and
    // every folder expected ends in a backslash.
    const Case cases[] = {
        {"C:\\Users\\li\\AppData\\Local", "C:\\Users\\li\\AppData\\Local\\Zelta\\ZeltaIME\\",
         "C:\\Users\\li\\AppData\\Local\\Zelta\\ZeltaIME\\ZeltaIMEServer\\"},
        {"D:\\", "D:\\Zelta\\ZeltaIME\\", "D:\\Zelta\\ZeltaIME\\ZeltaIMEServer\\"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.vendor, VendorFolderBelow(c.base)) << c.base;
        // An empty base gives an empty vendor folder, so the server folder is checked only when
        // there is a vendor folder to build it in.
        if (*c.vendor != '\0') {
            EXPECT_EQ(c.server, ServerFolderIn(VendorFolderBelow(c.base))) << c.base;
        }
    }
}

}  // namespace
