// Every dialog in every interface language under this run's system code page: each label and
// button holds, read back through the wide API, the text the table of interface texts gives
// for its language; each label draws that text as DrawTextW draws it in the label's font and
// each enabled one-line button shows it whole; and no character of it is drawn as a missing
// glyph. A language file read in the wrong code page fails all of these.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../dialogs/DialogTestSupport_win.h"
#include "../dialogs/EveryDialog_win.h"
#include "../dialogs/OrderListFixture.h"
#include "../paint/Big5TableFixture.h"
#include "../paint/WindowShot.h"
#include "ExpectedTexts_win.h"
#include "UiFonts.h"

namespace {

std::wstring ControlText(HWND control) {
    wchar_t text[512] = {};
    GetWindowTextW(control, text, 512);
    return text;
}

std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

// A label or a button: a control whose text is its own (a list or an edit field shows
// what was chosen or typed).
bool HoldsItsOwnText(HWND control) {
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    return _wcsicmp(className, L"Static") == 0 || _wcsicmp(className, L"Button") == 0;
}

// The DrawTextW format a static control draws its text with, or -1 for a static that draws
// no text (a picture, a frame) and for every other kind of control.
int LabelFormat(HWND control) {
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    if (_wcsicmp(className, L"Static") != 0)
        return -1;
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    int format = 0;
    switch (style & SS_TYPEMASK) {
        case SS_LEFT:
            format = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK;
            break;
        case SS_CENTER:
            format = DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK;
            break;
        case SS_RIGHT:
            format = DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK;
            break;
        case SS_LEFTNOWORDWRAP:
            format = DT_LEFT | DT_EXPANDTABS;
            break;
        case SS_SIMPLE:
            format = DT_LEFT | DT_SINGLELINE;
            break;
        default:
            return -1;
    }
    if ((style & SS_NOPREFIX) != 0)
        format |= DT_NOPREFIX;
    if ((style & SS_CENTERIMAGE) != 0)
        format |= DT_SINGLELINE | DT_VCENTER;
    return format;
}

// The colour most pixels of the bitmap have.
COLORREF MostCommonColour(const OffscreenBitmap& bitmap) {
    std::map<COLORREF, int> counts;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            ++counts[bitmap.Pixel(x, y)];
    COLORREF common = 0;
    int most = -1;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            common = colour;
            most = count;
        }
    return common;
}

// The number of pixels where the label's own painting and `text` drawn by DrawTextW in the
// label's font, format and colours differ.
int LabelDrawingDifference(HWND label, int format, const std::wstring& text) {
    RECT client = {};
    GetClientRect(label, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return 0;
    OffscreenBitmap shot(client.right, client.bottom);
    SendMessageW(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shot.Dc()), PRF_CLIENT);
    OffscreenBitmap expected(client.right, client.bottom);
    expected.Fill(MostCommonColour(shot));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    const HGDIOBJ old = SelectObject(expected.Dc(), font);
    SetBkMode(expected.Dc(), TRANSPARENT);
    SetTextColor(expected.Dc(), GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(expected.Dc(), text.c_str(), static_cast<int>(text.size()), &client,
              static_cast<UINT>(format));
    SelectObject(expected.Dc(), old);
    GdiFlush();
    int differing = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            differing += shot.Pixel(x, y) != expected.Pixel(x, y);
    return differing;
}

// An enabled push button, check box or radio button that draws its text on one line, in the
// button text colour (a disabled one embosses it; a group box draws its title over its frame).
bool IsOneLineTextButton(HWND control) {
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return _wcsicmp(className, L"Button") == 0 && (style & BS_MULTILINE) == 0 &&
                   IsWindowEnabled(control);
        default:
            return false;
    }
}

// The text as a control shows it: each "&" that marks an access key dropped ("&&" is one).
std::wstring WithoutAccessMarks(const std::wstring& text) {
    std::wstring shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// Whether the button's own painting holds `text`, whole, as its font draws it.
bool ButtonShowsText(HWND button, const std::wstring& text) {
    RECT client = {};
    GetClientRect(button, &client);
    OffscreenBitmap shot(client.right, client.bottom);
    SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shot.Dc()), PRF_CLIENT);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
    return ShowsExactly(shot, *RenderText(font, WithoutAccessMarks(text),
                                          GetSysColor(COLOR_BTNTEXT), MostCommonColour(shot)));
}

class DialogDrawnTextTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_dir.Write("gbkflat.dic", MakeOrderList());
        m_fonts.CreateUiFonts(true);
        m_panes = std::make_unique<PaneGdiSet>(m_fonts, m_dir.File(kColorPrefsFileName));
        m_panes->CreatePaneGdiObjects(PaneStyle::Modern, false);
    }
    void TearDown() override {
        m_panes->DeletePaneGdiObjects();
        DialogTest::TearDown();
    }

    // The template texts of every dialog's controls, read in the English interface.
    std::vector<std::vector<std::wstring>> EnglishTexts() {
        g_uiSettings.language = UiLanguageState{};
        g_uiSettings.language.effectiveLanguage = kUiEnglish;
        std::vector<std::vector<std::wstring>> texts;
        InputOptionsValues options;
        SysPrefsValues prefs;
        for (auto& [name, dialog] : EveryDialog(m_dir, options, prefs, *m_panes)) {
            HWND window = dialog->Create();
            texts.emplace_back();
            for (HWND control : Controls(window))
                texts.back().push_back(ControlText(control));
        }
        return texts;
    }

    // "dialog: control 'shown' should read 'expected'" for each control of each dialog whose
    // text is not the one the table gives, whose drawing differs from it, or which draws one
    // of its characters as a missing glyph; checked = the controls compared.
    std::string Faults(const ShippedLanguage& language,
                       const std::vector<std::vector<std::wstring>>& english,
                       int& checked) {
        std::string faults;
        InputOptionsValues options;
        SysPrefsValues prefs;
        size_t index = 0;
        for (auto& [name, dialog] : EveryDialog(m_dir, options, prefs, *m_panes)) {
            HWND window = dialog->Create();
            const std::vector<HWND> controls = Controls(window);
            for (size_t i = 0; i < controls.size() && i < english[index].size(); ++i) {
                std::wstring expected;
                if (!HoldsItsOwnText(controls[i]) || english[index][i].empty() ||
                    !m_expected.Find(language.column, language.language == kUiChineseTraditional,
                                     english[index][i], expected))
                    continue;  // no text, or one the dialog makes itself
                ++checked;
                const std::wstring shown = ControlText(controls[i]);
                const std::string where = std::string(name) + ": " + Utf8(english[index][i]);
                if (shown != expected)
                    faults +=
                        where + ": reads '" + Utf8(shown) + "', not '" + Utf8(expected) + "'\n";
                if ((GetWindowLongW(controls[i], GWL_STYLE) & WS_VISIBLE) == 0)
                    continue;
                const int format = LabelFormat(controls[i]);
                if (format >= 0) {
                    if (const int differing = LabelDrawingDifference(controls[i], format, expected))
                        faults += where + ": drawn " + std::to_string(differing) +
                                  " pixels apart from its text\n";
                } else if (IsOneLineTextButton(controls[i]) &&
                           !ButtonShowsText(controls[i], expected)) {
                    faults += where + ": does not show its text whole\n";
                }
                const auto font =
                    reinterpret_cast<HFONT>(SendMessageW(controls[i], WM_GETFONT, 0, 0));
                const std::wstring missing = MissingGlyphs(font, expected);
                if (!missing.empty())
                    faults += where + ": no glyph for '" + Utf8(missing) + "'\n";
            }
            ++index;
        }
        return faults;
    }

    ExpectedTexts m_expected{ZLT_TEST_EXPECTED_TEXTS};
    UiFonts m_fonts;
    std::unique_ptr<PaneGdiSet> m_panes;
};

TEST_F(DialogDrawnTextTest, EveryDialogShowsAndDrawsItsTextsInEveryInterfaceLanguage) {
    ASSERT_GT(m_expected.Count(), 0u) << ZLT_TEST_EXPECTED_TEXTS;
    const LoadedBig5Fixture big5(m_dir);
    ASSERT_TRUE(big5.IsWritten()) << big5.Error();
    const TraditionalUiConverterInUse converter;
    SCOPED_TRACE(testing::Message() << "system code page " << GetACP());
    const auto english = EnglishTexts();
    for (const ShippedLanguage& language : ShippedLanguages()) {
        SCOPED_TRACE(language.name);
        ASSERT_TRUE(UseShippedLanguage(m_dir, ZLT_TEST_LANGUAGES, language));
        int checked = 0;
        EXPECT_EQ("", Faults(language, english, checked));
        EXPECT_GT(checked, 60) << "too few controls found with a text of the table";
    }
}

// The Japanese file written in the Chinese code page, as a build that wrote every file in
// GBK would ship it: its texts read as other characters, and the check says so.
TEST_F(DialogDrawnTextTest, AFileInTheWrongCodePageIsCaught) {
    ASSERT_GT(m_expected.Count(), 0u);
    const auto english = EnglishTexts();
    const ShippedLanguage japanese = ShippedLanguages()[4];
    ASSERT_STREQ("ja", japanese.column);
    ASSERT_TRUE(UseShippedLanguage(m_dir, ZLT_TEST_LANGUAGES, japanese));
    std::ifstream file(m_dir.File(japanese.file), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    file.close();
    std::wstring wide(bytes.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(932, 0, bytes.data(),
                                                        static_cast<int>(bytes.size()), wide.data(),
                                                        static_cast<int>(wide.size()))));
    std::string gbk(wide.size() * 2, '\0');
    gbk.resize(static_cast<size_t>(
        WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), gbk.data(),
                            static_cast<int>(gbk.size()), nullptr, nullptr)));
    m_dir.Write(japanese.file, gbk);
    int checked = 0;
    const std::string faults = Faults(japanese, english, checked);
    EXPECT_NE(std::string::npos, faults.find("reads")) << faults;
    EXPECT_NE(std::string::npos, faults.find("pixels apart")) << faults;
    EXPECT_NE(std::string::npos, faults.find("does not show its text whole")) << faults;
    // A character no font has is told apart from those the dialog font draws.
    const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(L"\x0379", MissingGlyphs(font, L"Ab\x0379"));
}

}  // namespace
