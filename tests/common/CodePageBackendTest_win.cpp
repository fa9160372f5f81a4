// Windows-only checks of the code-page backend against the system's own functions.
#include <windows.h>

#include <gtest/gtest.h>

#include "CodePage.h"
#include "CodePageBackend.h"

TEST(CodePageBackendWin, NoCodePageNeverReachesTheSystemCodePage) {
    // CP_ACP is 0: the backend refuses it, so GBK text is never read in the machine's own
    // code page; the portable layer maps "no code page" to 936 before it gets here.
    char16_t out[4] = {};
    EXPECT_EQ(0, DecodeToUtf16(CP_ACP, "\xD6\xD0", 2, out, 4));
    char bytes[4] = {};
    EXPECT_EQ(0, EncodeFromUtf16(CP_ACP, u"\u4e2d", 1, bytes, 4));
    AString wide;
    ASSERT_EQ(1, MultiByteToWide("\xD6\xD0", 0, wide, 0));
    EXPECT_EQ(u'\u4e2d', wide.GetWide()[0]);
}

TEST(CodePageBackendWin, DbcsSystemFollowsTheAnsiCodePage) {
    CPINFO info = {};
    ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
    EXPECT_EQ(info.MaxCharSize > 1, IsDbcsSystem());
}
