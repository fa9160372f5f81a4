// The keymap window and the about box built from the program's templates: where the keymap
// window appears and is dragged to, what hides it, what it paints with and without its
// picture, and the about box's version line in both interfaces.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../paint/OffscreenBitmap.h"
#include "../paint/WindowShot.h"
#include "AboutDlg_win.h"
#include "DialogIds.h"
#include "DialogTestSupport_win.h"
#include "ShowKeymap_win.h"
#include "UiUtilities_win.h"

namespace {

constexpr COLORREF kTurquoise = RGB(0, 206, 209);

// A monochrome picture with every pixel of the first palette colour (black).
std::string MonochromeBmp(int width, int height) {
    const int stride = ((width + 31) / 32) * 4;
    const int headerBytes = 14 + 40 + 8;
    std::string bytes(static_cast<size_t>(headerBytes + stride * height), '\0');
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(bytes.size()));
    put32(10, headerBytes);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bytes[26] = 1;  // planes
    bytes[28] = 1;  // bits per pixel
    put32(58, 0x00FFFFFF);  // palette: black, white
    return bytes;
}

class ShowKeymapTest : public DialogTest {
  protected:
    HWND Open() {
        m_keymap = std::make_unique<CShowKeymap>(nullptr);
        HWND window = m_keymap->Create();
        EXPECT_NE(nullptr, window);
        return window;
    }
    // The colours the window paints at the given points.
    std::vector<COLORREF> PaintedAt(std::initializer_list<POINT> points) {
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP target = CreateCompatibleBitmap(screen, 900, 400);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, target);
        m_keymap->Paint(dc);
        std::vector<COLORREF> colours;
        for (const POINT& p : points) {
            colours.push_back(GetPixel(dc, p.x, p.y));
        }
        SelectObject(dc, old);
        DeleteObject(target);
        DeleteDC(dc);
        return colours;
    }
    static POINT TopLeft(HWND window) {
        RECT rect = {};
        GetWindowRect(window, &rect);
        return {rect.left, rect.top};
    }

    std::unique_ptr<CShowKeymap> m_keymap;
};

TEST_F(ShowKeymapTest, OpensAtTheBottomRightOfTheWorkArea) {
    HWND window = Open();
    RECT work = {};
    GetWorkArea(work, false);
    RECT rect = {};
    GetWindowRect(window, &rect);
    EXPECT_EQ(work.right - 60, rect.right);
    EXPECT_EQ(work.bottom - 40, rect.bottom);
    EXPECT_EQ(825 + 6 * GetSystemMetrics(SM_CXDLGFRAME), rect.right - rect.left);
}

// The caption is the English one translated through the interface-language file, whose
// Chinese entry holds the Chinese caption.
TEST_F(ShowKeymapTest, CaptionFollowsTheInterfaceLanguage) {
    HWND window = Open();
    const auto reshow = [window] {
        ShowWindow(window, SW_HIDE);
        ShowWindow(window, SW_SHOWNOACTIVATE);
    };
    reshow();
    EXPECT_EQ(u"Exit: Alt-k or Double Click Anywhere.", Text(window));
    UseChineseInterface(std::string(KeymapCaption(false).GetString()) + "=" +
                        KeymapCaption(true).GetString() + "\r\n");
    g_imeSettings[ImeIndex::ChnUI] = 1;
    reshow();
    EXPECT_EQ(u"退出: Alt+K，或用鼠标双击任一点", Text(window));
}

TEST_F(ShowKeymapTest, EachWayOfClosingOnlyHidesTheWindow) {
    struct Case { const char* name; UINT message; WPARAM wParam; bool hides; };
    const Case kCases[] = {
        {"Esc", WM_KEYDOWN, VK_ESCAPE, true},
        {"other key", WM_KEYDOWN, 'K', false},
        {"Alt+K", WM_SYSKEYDOWN, 'K', true},
        {"Alt+J", WM_SYSKEYDOWN, 'J', false},
        {"close", WM_CLOSE, 0, true},
        {"double click", WM_LBUTTONDBLCLK, MK_LBUTTON, true},
    };
    HWND window = Open();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        SendMessageW(window, c.message, c.wParam, 0);
        EXPECT_EQ(!c.hides, IsWindowVisible(window) != FALSE);
        EXPECT_TRUE(IsWindow(window));
    }
}

TEST_F(ShowKeymapTest, DragMovesTheWindowFromTheSecondMoveAndItStaysThere) {
    HWND window = Open();
    ShowWindow(window, SW_SHOWNOACTIVATE);
    const POINT start = TopLeft(window);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(15, 15));
    EXPECT_EQ(start.x, TopLeft(window).x);  // the first move only starts the drag
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-20, -30));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(-20, -30));
    const POINT moved = TopLeft(window);
    EXPECT_EQ(start.x - 30, moved.x);
    EXPECT_EQ(start.y - 40, moved.y);
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));  // button up: no drag
    SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    EXPECT_EQ(moved.x, TopLeft(window).x);
    EXPECT_EQ(moved.y, TopLeft(window).y);
}

TEST_F(ShowKeymapTest, CommandCreatesTheWindowOnceAndTogglesIt) {
    ToggleKeymapWindow(nullptr);
    HWND window = FindWindowW(nullptr, L"Exit: Alt-k or Double Click Anywhere.");
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(IsWindowVisible(window));
    ToggleKeymapWindow(nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    ToggleKeymapWindow(nullptr);
    EXPECT_TRUE(IsWindowVisible(window));  // the same window again
    EXPECT_EQ(window, FindWindowW(nullptr, L"Exit: Alt-k or Double Click Anywhere."));
    DestroyKeymapWindow();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(ShowKeymapTest, PaintsThePictureWithTintedLabels) {
    Open();
    const auto withoutPicture = PaintedAt({{5, 5}, {40, 10}, {300, 50}});
    for (COLORREF colour : withoutPicture) {
        EXPECT_EQ(kTurquoise, colour);
    }
    m_dir.Write("keymapPY.bmp", MonochromeBmp(200, 100));
    const auto withPicture = PaintedAt({{5, 50}, {40, 10}, {120, 70}, {300, 50}, {10, 150}});
    EXPECT_EQ(RGB(0, 0, 0), withPicture[0]);         // the picture
    EXPECT_EQ(RGB(165, 98, 34), withPicture[1]);     // a key at the end of a row
    EXPECT_EQ(RGB(0, 0, 255), withPicture[2]);       // a letter key
    EXPECT_EQ(kTurquoise, withPicture[3]);           // right of the picture
    EXPECT_EQ(kTurquoise, withPicture[4]);           // below it
}

// The shipped picture (in colour) on the screen exactly as it is, at the top left: its
// label areas are not shifted, and the tone keys show their colour; turquoise around it.
TEST_F(ShowKeymapTest, TheShownWindowDrawsTheShippedPictureUnchanged) {
    const std::string file = std::string(ZLT_TEST_LANGUAGES) + "keymapPY.bmp";
    ASSERT_TRUE(CopyFileA(file.c_str(), m_dir.File("keymapPY.bmp").c_str(), FALSE));
    auto bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(nullptr, bitmap);
    BITMAP info = {};
    GetObjectW(bitmap, sizeof info, &info);
    OffscreenBitmap picture(info.bmWidth, info.bmHeight);
    HDC memory = CreateCompatibleDC(picture.Dc());
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(picture.Dc(), 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);

    HWND window = Open();
    ShowWindow(window, SW_SHOWNOACTIVATE);
    const auto shot = ShootClient(window);
    ShowWindow(window, SW_HIDE);
    ASSERT_GE(shot->Width(), picture.Width());
    ASSERT_GE(shot->Height(), picture.Height());
    int differing = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            differing += shot->Pixel(x, y) != picture.Pixel(x, y);
    EXPECT_EQ(0, differing);
    // The "`" key, first of the board, is a tone key.
    EXPECT_EQ(RGB(250, 214, 160), shot->Pixel(24, 60));
    if (shot->Width() > picture.Width()) {
        EXPECT_EQ(kTurquoise, shot->Pixel(picture.Width(), 10));
    }
}

TEST_F(ShowKeymapTest, AboutBoxShowsTheVersionInTheInterfaceLanguage) {
    struct Case { bool chinese; const wchar_t* version; bool chineseTitle; };
    const Case kCases[] = {
        {false, L"Version 5.23", true},
        {true, L"版本 5.23", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.chinese);
        if (c.chinese) {
            UseChineseInterface("");
        }
        CAboutDlg about(nullptr);
        HWND window = about.Create();
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(reinterpret_cast<const char16_t*>(c.version),
                  Text(GetDlgItem(window, IDC_ABOUT_VERSION)));
        EXPECT_EQ(c.chineseTitle,
                  Text(GetDlgItem(window, IDC_ABOUT_TITLE)) == u"ZeltaIME 拼音输入法");
        SYSTEMTIME now = {};
        GetLocalTime(&now);
        const std::u16string maker = Text(GetDlgItem(window, IDC_ABOUT_MAKER));
        EXPECT_NE(std::u16string::npos,
                  maker.find(reinterpret_cast<const char16_t*>(std::to_wstring(now.wYear).c_str())));
    }
}

}  // namespace
