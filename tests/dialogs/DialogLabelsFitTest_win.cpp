// Every dialog in each interface language the program ships, as the language files make them:
// every label, check box, radio button, group box and button is wide enough for its text in
// its own font, so that no option reads cut off.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DialogTestSupport_win.h"
#include "EveryDialog_win.h"
#include "OrderListFixture.h"
#include "UiFonts.h"

namespace {

// Room a control needs beside its text: the box of a check box or radio button and its gap,
// a button's edges, a group box's indent of its title.
constexpr int kCheckGap = 6;
constexpr int kButtonEdges = 6;
constexpr int kGroupTitleIndent = 16;

// What a control's text must fit into: the width beside the box or edges it draws, and
// whether it wraps its text onto further lines (a label, a multi-line button).
struct TextRoom {
    int besides = 0;
    bool wraps = false;
    bool measured = true;
};

TextRoom RoomOf(HWND control) {
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (_wcsicmp(className, L"Static") == 0) {
        const LONG type = style & SS_TYPEMASK;
        return {0, type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT, true};
    }
    if (_wcsicmp(className, L"Button") != 0) {
        return {};
    }
    const bool multiLine = (style & BS_MULTILINE) != 0;
    switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return {GetSystemMetrics(SM_CXMENUCHECK) + kCheckGap, multiLine, true};
        case BS_GROUPBOX:
            return {kGroupTitleIndent, false, true};
        case BS_OWNERDRAW:
            return {0, false, false};
        default:
            return {kButtonEdges, multiLine, true};
    }
}

// The text's extent as the control draws it in its own font: on one line, or wrapped at
// `width` (then wider than `width` only where one word is).
SIZE TextExtent(HWND control, const std::wstring& text, bool wraps, int width) {
    HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT box = {0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {box.right, box.bottom};
}

// "id 'text' needs W x H, has W x H" for every control of the dialog whose text does not fit.
std::string ClippedLabels(HWND dialog) {
    std::string clipped;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[256] = {};
        const int length = GetWindowTextW(child, text, 256);
        const TextRoom room = RoomOf(child);
        if (length == 0 || !room.measured)
            continue;
        RECT client = {};
        GetClientRect(child, &client);
        const int width = client.right - room.besides;
        const SIZE needed = TextExtent(child, text, room.wraps, width);
        const bool fits = needed.cx <= width && (!room.wraps || needed.cy <= client.bottom);
        if (!fits) {
            char utf8[512] = {};
            WideCharToMultiByte(CP_UTF8, 0, text, length, utf8, sizeof utf8 - 1, nullptr, nullptr);
            clipped += std::to_string(GetDlgCtrlID(child)) + " '" + utf8 + "' needs " +
                       std::to_string(needed.cx + room.besides) + " x " +
                       std::to_string(needed.cy) + ", has " + std::to_string(client.right) + " x " +
                       std::to_string(client.bottom) + "\n";
        }
    }
    return clipped;
}

class DialogLabelsFitTest : public DialogTest {};

TEST_F(DialogLabelsFitTest, NoLabelIsClippedInAnyDialogInAnyInterfaceLanguage) {
    m_dir.Write("gbkflat.dic", MakeOrderList());
    UiFonts fonts;
    fonts.CreateUiFonts(true);
    PaneGdiSet panes(fonts, m_dir.File(kColorPrefsFileName));
    panes.CreatePaneGdiObjects(PaneStyle::Modern, false);
    for (const ShippedLanguage& l : ShippedLanguages()) {
        SCOPED_TRACE(l.name);
        ASSERT_TRUE(UseShippedLanguage(m_dir, ZLT_TEST_LANGUAGES, l)) << l.file;
        InputOptionsValues options;
        SysPrefsValues prefs;
        for (auto& [name, dialog] : EveryDialog(m_dir, options, prefs, panes)) {
            HWND window = dialog->Create();
            ASSERT_NE(nullptr, window) << name;
            EXPECT_EQ("", ClippedLabels(window)) << name;
        }
    }
    panes.DeletePaneGdiObjects();
}

}  // namespace
