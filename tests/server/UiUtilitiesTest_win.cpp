// The shared window, clipboard and file functions, on the real system under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../common/TempFolder.h"
#include "CandidateMenu_win.h"
#include "CtrlBarState_win.h"
#include "ServerState_win.h"
#include "UiUtilities_win.h"

namespace {

// FanTi decides the locale stored with the text: the case setting it to 1 expects 950 as the
// locale code page, the others 936. A count of 0 puts the whole string.
TEST(UiUtilities, ClipboardTextRoundTripsInTheOutputScript) {
    struct Case {
        const char* name;
        int fanTi;
        std::string bytes;
        int askCodePage;
        int wantLocaleCodePage;
    };
    const Case cases[] = {
        {"simplified", 0, "ni hao \xd6\xd0\xce\xc4", 936, 936},  // GBK
        {"traditional", 1, "zhong \xa4\xa4", 950, 950},           // Big5
        {"ascii", 0, "plain", 936, 936},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_imeSettings[ImeIndex::FanTi] = c.fanTi;
        ASSERT_EQ(1, PutTextOnClipboard(c.bytes.c_str(), 0, false));
        ClipboardText got;
        ASSERT_TRUE(GetClipboardText(got, c.askCodePage));
        EXPECT_EQ(c.bytes, got.bytes);
        EXPECT_EQ(c.askCodePage, got.codePageUsed);
        EXPECT_EQ(c.wantLocaleCodePage, got.localeCodePage);
    }
    // g_imeSettings is global, so FanTi is put back to 0 for the tests that follow.
    g_imeSettings[ImeIndex::FanTi] = 0;
}

TEST(UiUtilities, ClipboardTakesACountedPrefixAndKeepsTheLocaleWithoutUnicode) {
    g_imeSettings[ImeIndex::FanTi] = 1;
    // Only the first 3 bytes are put. With the last argument true, a CF_LOCALE entry must still be
    // on the clipboard, and it is read straight from the clipboard to check the identifier chosen
    // for FanTi 1.
    ASSERT_EQ(1, PutTextOnClipboard("abcdef", 3, true));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE locale = GetClipboardData(CF_LOCALE);
    ASSERT_NE(nullptr, locale);
    EXPECT_EQ(1028u, *static_cast<const LCID*>(GlobalLock(locale)));
    GlobalUnlock(locale);
    CloseClipboard();
    ClipboardText got;
    ASSERT_TRUE(GetClipboardText(got, 936));
    EXPECT_EQ("abc", got.bytes);
    g_imeSettings[ImeIndex::FanTi] = 0;
}

TEST(UiUtilities, AnEmptyClipboardGivesNoText) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    ClipboardText got;
    // With no data on the clipboard the read fails, leaving the bytes empty and -1 as the code
    // page used.
    EXPECT_FALSE(GetClipboardText(got, 936));
    EXPECT_TRUE(got.bytes.empty());
    EXPECT_EQ(-1, got.codePageUsed);
}

// ClearReadOnly returns 1 when it cleared an attribute it was asked to clear, and 0 when none of
// those was set or the file is missing. Only the read-only and hidden bits are compared
// afterwards.
TEST(UiUtilities, ClearReadOnlyChangesOnlyTheAskedAttributes) {
    TempFolder dir;
    struct Case {
        const char* name;
        DWORD before;
        bool readOnly;
        bool hidden;
        int want;
        DWORD after;
    };
    const DWORD ro = FILE_ATTRIBUTE_READONLY;
    const DWORD hid = FILE_ATTRIBUTE_HIDDEN;
    const Case cases[] = {
        {"read-only cleared", ro, true, false, 1, 0},
        {"hidden cleared, read-only kept", ro | hid, false, true, 1, ro},
        {"both cleared", ro | hid, true, true, 1, 0},
        {"nothing to clear", 0, true, true, 0, 0},
        {"not asked", ro, false, true, 0, ro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("f.txt", "x");
        // SetFileAttributesA takes FILE_ATTRIBUTE_NORMAL to mean no attributes, so a before of 0
        // is set that way.
        SetFileAttributesA(path.c_str(), c.before == 0 ? FILE_ATTRIBUTE_NORMAL : c.before);
        EXPECT_EQ(c.want, ClearReadOnly(path.c_str(), c.readOnly, c.hidden));
        EXPECT_EQ(c.after, GetFileAttributesA(path.c_str()) & (ro | hid));
        // The attributes are reset so the next case can overwrite the file, which a read-only file
        // would not allow.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    EXPECT_EQ(0, ClearReadOnly(dir.File("missing.txt").c_str(), true, true));
}

TEST(UiUtilities, ForceDeleteRemovesAReadOnlyHiddenFile) {
    TempFolder dir;
    const std::string path = dir.Write("locked.dic", "data");
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    // 0 means the read-only, hidden file was removed; a second call on the file that is now gone
    // must give nonzero.
    EXPECT_EQ(0, ForceDeleteFile(path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(0, ForceDeleteFile(path.c_str()));
}

TEST(UiUtilities, FreeDiskSpaceIsFoundWithOrWithoutADrive) {
    TempFolder dir;
    // Both a full folder path and a bare backslash, the root of the current drive, must give a
    // positive free-space count.
    for (const std::string& path : {dir.Folder(), std::string("\\")}) {
        SCOPED_TRACE(path);
        uint64_t freeBytes = 0;
        EXPECT_EQ(1, GetFreeDiskSpace(path.c_str(), freeBytes));
        EXPECT_GT(freeBytes, 0u);
    }
}

TEST(UiUtilities, WorkAreaLiesWithinTheScreen) {
    // The remembered work area is dropped first so both calls measure afresh.
    ForgetWorkArea();
    RECT screen = {};
    RECT work = {};
    GetWorkArea(screen, true);
    GetWorkArea(work, false);
    // The screen as the system measures it, not as the function under test does.
    EXPECT_EQ(0, screen.left);
    EXPECT_EQ(0, screen.top);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.right);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.bottom);
    EXPECT_FALSE(IsRectEmpty(&work));
    // Within the system's own work area: a task bar can only take a part of it away.
    RECT system = {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &system, 0));
    RECT common = {};
    IntersectRect(&common, &work, &system);
    EXPECT_TRUE(EqualRect(&common, &work));
    EXPECT_GE(work.left, screen.left);
    EXPECT_GE(work.top, screen.top);
    EXPECT_LE(work.right, screen.right);
    EXPECT_LE(work.bottom, screen.bottom);
}

TEST(UiUtilities, ScreenRectConvertsToClientCoordinates) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 150, 120, 50, 40, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    RECT rect = {160, 130, 170, 150};
    // The popup has no border, so its client origin is its window origin 150,120. 160-150 and
    // 130-120 give 10, 170-150 gives 20, and 150-120 gives 30.
    EXPECT_EQ(1, ScreenRectToClient(window, rect));
    EXPECT_EQ(10, rect.left);
    EXPECT_EQ(10, rect.top);
    EXPECT_EQ(20, rect.right);
    EXPECT_EQ(30, rect.bottom);
    DestroyWindow(window);
}

bool g_candidateFlagWhileOpen = false;

// Thread timer callback run from the menu's modal loop. It kills itself so it fires once, records
// whether candidateMenuUp is set while the menu is open, then dismisses the menu so the tracking
// call returns.
void CALLBACK ChooseOrCloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    g_candidateFlagWhileOpen = g_ctrlBar.candidateMenuUp;
    EndMenu();
}

TEST(UiUtilities, CandidateMenuIsIdleFlaggedWhileOpenAndDismissedGivesZero) {
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(nullptr, owner);
    const std::vector<std::string> texts = {"\xc4\xe3", "", "hao"};
    const std::vector<UINT> flags = {0, MF_SEPARATOR, MF_GRAYED};
    g_candidateFlagWhileOpen = false;
    SetTimer(nullptr, 0, 200, ChooseOrCloseMenu);
    // A separator and a grayed item go in through the flags. Dismissing with EndMenu chooses
    // nothing, so the result is 0 and the flag must be cleared again afterwards.
    EXPECT_EQ(0, TrackCandidateMenu(owner, texts, nullptr, &flags, true));
    EXPECT_TRUE(g_candidateFlagWhileOpen);
    EXPECT_FALSE(g_ctrlBar.candidateMenuUp);

    // An empty menu may be refused or shown; either way nothing is chosen.
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, ChooseOrCloseMenu);
    EXPECT_EQ(0, TrackCandidateMenu(owner, {}, nullptr, nullptr, true));
    // The timer is killed in case the empty menu was refused and the callback never ran, so it
    // cannot fire during a later test.
    KillTimer(nullptr, timer);
    EXPECT_FALSE(g_ctrlBar.candidateMenuUp);
    DestroyWindow(owner);
}

}  // namespace
