// The option dialogs in each interface language the program ships, as the language files make
// them: every label, check box, radio button, group box and button is wide enough for its
// text in its own font, so that no option reads cut off.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DialogTestSupport_win.h"
#include "InputOptDlg_win.h"
#include "PaneGdiSet.h"
#include "SysOpt_win.h"
#include "UiFonts.h"

namespace {

// Room a control needs beside its text: the box of a check box or radio button and its gap,
// a button's edges, a group box's indent of its title.
constexpr int kCheckGap = 6;
constexpr int kButtonEdges = 6;
constexpr int kGroupTitleIndent = 16;

int NeededWidth(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    if (_wcsicmp(className, L"Button") != 0)
        return size.cx;
    switch (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return size.cx + GetSystemMetrics(SM_CXMENUCHECK) + kCheckGap;
        case BS_GROUPBOX:
            return size.cx + kGroupTitleIndent;
        case BS_OWNERDRAW:
            return 0;
        default:
            return size.cx + kButtonEdges;
    }
}

// "id 'text' needs N, has M" for every control of the dialog whose text does not fit.
std::string ClippedLabels(HWND dialog) {
    std::string clipped;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[256] = {};
        const int length = GetWindowTextW(child, text, 256);
        if (length == 0)
            continue;
        RECT client = {};
        GetClientRect(child, &client);
        const int needed = NeededWidth(child, text);
        if (needed > client.right) {
            char utf8[512] = {};
            WideCharToMultiByte(CP_UTF8, 0, text, length, utf8, sizeof utf8 - 1, nullptr, nullptr);
            clipped += std::to_string(GetDlgCtrlID(child)) + " '" + utf8 + "' needs " +
                       std::to_string(needed) + ", has " + std::to_string(client.right) + "\n";
        }
    }
    return clipped;
}

class DialogLabelsFitTest : public DialogTest {
  protected:
    void UseLanguage(int language, const char* file) {
        const std::string target = m_dir.File(file);
        ASSERT_TRUE(CopyFileA((std::string(ZLT_TEST_LANGUAGES) + file).c_str(), target.c_str(),
                              FALSE))
            << file;
        std::string folder = m_dir.Folder();
        g_uiSettings.language.dataFolder = folder.c_str();
        SetUiLanguage(g_uiSettings.language, language);
    }
};

TEST_F(DialogLabelsFitTest, NoOptionLabelIsClippedInAnyInterfaceLanguage) {
    const struct {
        const char* name;
        int language;
        const char* file;
    } languages[] = {
        {"English", kUiEnglish, "vendrasi_en.ini"},
        {"German", kUiGerman, "vendrasi_German.ini"},
        {"Chinese", kUiChineseSimplified, "vendrasi.ini"},
    };
    UiFonts fonts;
    fonts.CreateUiFonts(true);
    PaneGdiSet panes(fonts, m_dir.File(kColorPrefsFileName));
    panes.CreatePaneGdiObjects(PaneStyle::Modern, false);
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        UseLanguage(l.language, l.file);
        {
            InputOptionsValues values;
            CInputOptDlg dialog(nullptr, values);
            HWND window = dialog.Create();
            ASSERT_NE(nullptr, window);
            EXPECT_EQ("", ClippedLabels(window)) << "input options";
        }
        {
            SysPrefsValues values;
            CSysOpt dialog(nullptr, values, panes);
            HWND window = dialog.Create();
            ASSERT_NE(nullptr, window);
            EXPECT_EQ("", ClippedLabels(window)) << "interface preferences";
        }
    }
    panes.DeletePaneGdiObjects();
}

}  // namespace
