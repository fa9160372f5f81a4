// Every dialog in each interface language the program ships, as the language files make them:
// every label, check box, radio button, group box and button is wide enough for its text in
// its own font, so that no option reads cut off.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AboutDlg_win.h"
#include "CikuManageDlg_win.h"
#include "DialogTestSupport_win.h"
#include "FindByPartsDlg_win.h"
#include "FindSayingDlg_win.h"
#include "InputOptDlg_win.h"
#include "OrderListFixture.h"
#include "PaneGdiSet.h"
#include "SysOpt_win.h"
#include "UiFonts.h"
#include "ZiOrder_win.h"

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

class DialogLabelsFitTest : public DialogTest {
  protected:
    void UseLanguage(int language, const char* file) {
        const std::string target = m_dir.File(file);
        ASSERT_TRUE(
            CopyFileA((std::string(ZLT_TEST_LANGUAGES) + file).c_str(), target.c_str(), FALSE))
            << file;
        std::string folder = m_dir.Folder();
        g_uiSettings.language.dataFolder = folder.c_str();
        SetUiLanguage(g_uiSettings.language, language);
    }
};

// Each dialog opened on empty stand-ins for what it works on: its labels are what is measured.
std::vector<std::pair<const char*, std::unique_ptr<UiDialog>>> EveryDialog(
    const TempFolder& folder,
    InputOptionsValues& options,
    SysPrefsValues& prefs,
    PaneGdiSet& panes) {
    std::vector<std::pair<const char*, std::unique_ptr<UiDialog>>> dialogs;
    dialogs.emplace_back("input options", std::make_unique<CInputOptDlg>(nullptr, options));
    dialogs.emplace_back("interface preferences", std::make_unique<CSysOpt>(nullptr, prefs, panes));
    WordBaseContext wordBase;
    wordBase.backupFolder = folder.Folder();
    wordBase.current = BackupFilesIn(folder.Folder());
    wordBase.environment = DefaultBackupEnvironment();
    wordBase.saveLearned = [] {};
    wordBase.flushLearned = [] { return true; };
    wordBase.reload = [] {};
    wordBase.now = [] { return int64_t{2000000000}; };
    dialogs.emplace_back("word-base backups",
                         std::make_unique<CCikuManageDlg>(nullptr, std::move(wordBase)));
    SayingSources sayings;
    sayings.findPhrases = [](const AString&, AStringArray&) { return 0; };
    sayings.findInCategory = [](const AString&, AStringArray&, int, int) { return 0; };
    dialogs.emplace_back("find a saying",
                         std::make_unique<CFindSayingDlg>(nullptr, std::move(sayings), false));
    PartsSources parts;
    parts.findZiByParts = [](AString&, const AStringArray&, int) {};
    parts.charInfo = [](const AString&) { return CharInfoText(); };
    dialogs.emplace_back("find by parts", std::make_unique<CPart2ZiDlg>(nullptr, std::move(parts)));
    CharOrderContext order;
    order.adjustedPath = folder.File("flatAdjust.dic");
    order.fixedPath = folder.File("gbkflat.dic");
    order.findGroup = [](const std::string&, CharGroup&) { return false; };
    order.useList = [](const DataFileBuffer&) {};
    dialogs.emplace_back("candidate order", std::make_unique<CZiOrder>(nullptr, std::move(order)));
    dialogs.emplace_back("about", std::make_unique<CAboutDlg>(nullptr));
    return dialogs;
}

TEST_F(DialogLabelsFitTest, NoLabelIsClippedInAnyDialogInAnyInterfaceLanguage) {
    const struct {
        const char* name;
        int language;
        const char* file;
    } languages[] = {
        {"English", kUiEnglish, "vendrasi_en.ini"},
        {"German", kUiGerman, "vendrasi_German.ini"},
        {"Chinese", kUiChineseSimplified, "vendrasi.ini"},
        {"Traditional Chinese", kUiChineseTraditional, "vendrasi.ini"},
        {"Japanese", kUiJapanese, "vendrasi_Japanese.ini"},
        {"Korean", kUiKorean, "vendrasi_Korean.ini"},
    };
    m_dir.Write("gbkflat.dic", MakeOrderList());
    UiFonts fonts;
    fonts.CreateUiFonts(true);
    PaneGdiSet panes(fonts, m_dir.File(kColorPrefsFileName));
    panes.CreatePaneGdiObjects(PaneStyle::Modern, false);
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        UseLanguage(l.language, l.file);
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
