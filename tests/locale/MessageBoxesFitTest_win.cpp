// Every text the server shows in its message box, in every interface language under this
// run's system code page, in the real box: the box stays on the screen, its text keeps clear
// of the box's edges (a line wider than the box was sized for runs into them), no line is
// dropped, and the label of each of its buttons fits the button.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../dialogs/EveryDialog_win.h"
#include "../paint/Big5TableFixture.h"
#include "../paint/WindowShot.h"
#include "ExpectedTexts_win.h"
#include "MsgBoxLayout.h"
#include "MsgBox_win.h"
#include "UiFormat.h"

namespace {

// Filled into the conversions of a formatted message: a number and a long file name.
constexpr int kSampleNumber = 12;
constexpr char kSamplePath[] =
    "C:\\Users\\Administrator\\AppData\\Local\\Zelta\\ZeltaIME\\ZeltaIMEServer\\CiZuFlat.igb";

std::string g_boxFaults;
bool g_boxSeen = false;

// Ink (anything but the box's background) in the box's text area above its buttons: in the
// band of `band` pixels along its left and right edges, and in all of it.
struct TextAreaInk {
    int atTheEdges = 0;
    int all = 0;
};
TextAreaInk InkOfTheTextArea(HWND box, int band) {
    const auto shot = ShootClient(box);
    RECT button = {};
    GetWindowRect(GetDlgItem(box, IsWindowVisible(GetDlgItem(box, IDOK)) ? IDOK : IDYES), &button);
    POINT buttonTop = {button.left, button.top};
    ScreenToClient(box, &buttonTop);
    const COLORREF background = shot->Pixel(0, 0);
    const int bottom = buttonTop.y;
    TextAreaInk ink;
    ink.atTheEdges = shot->CountInked(shot->Width() - band, 0, shot->Width(), bottom, background) +
                     shot->CountInked(0, 0, band, bottom, background);
    ink.all = shot->CountInked(0, 0, shot->Width(), bottom, background);
    return ink;
}

// The buttons' labels measured in their font against their width.
std::string ButtonsThatClip(HWND box) {
    std::string faults;
    for (int id : {IDOK, IDYES, IDNO}) {
        HWND button = GetDlgItem(box, id);
        if (!IsWindowVisible(button))
            continue;
        wchar_t text[64] = {};
        const int length = GetWindowTextW(button, text, 64);
        HDC dc = GetDC(button);
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
        RECT needed = {};
        DrawTextW(dc, text, length, &needed, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(dc, old);
        ReleaseDC(button, dc);
        RECT client = {};
        GetClientRect(button, &client);
        if (needed.right + 6 > client.right)
            faults += "button '" + Utf8(text) + "' needs " + std::to_string(needed.right + 6) +
                      ", has " + std::to_string(client.right) + "\n";
    }
    return faults;
}

void LookAtBox(HWND box) {
    g_boxSeen = true;
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT rect = {};
    GetWindowRect(box, &rect);
    if (rect.left < work.left || rect.right > work.right || rect.top < work.top ||
        rect.bottom > work.bottom)
        g_boxFaults += "the box leaves the screen (" + std::to_string(rect.right - rect.left) +
                       " x " + std::to_string(rect.bottom - rect.top) + ")\n";
    // The lines start a button height and a half from the left edge and the box is three
    // button heights wider than the longest line: a third of that is clear on either side.
    RECT button = {};
    GetClientRect(GetDlgItem(box, IDOK), &button);
    const TextAreaInk ink = InkOfTheTextArea(box, button.bottom / 2);
    if (ink.atTheEdges > 0)
        g_boxFaults +=
            "text runs into the box's edges (" + std::to_string(ink.atTheEdges) + " pixels)\n";
    if (ink.all == 0)
        g_boxFaults += "no text shown\n";
    g_boxFaults += ButtonsThatClip(box);
}

// The owner of the boxes: as soon as a box waits for the user (shown, painted, its queue
// empty) it is looked at and closed.
LRESULT CALLBACK BoxOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && !g_boxSeen) {
        HWND box = reinterpret_cast<HWND>(lParam);
        LookAtBox(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateBoxOwner() {
    static const ATOM registered = [] {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = BoxOwnerProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ZltMessageBoxOwner";
        return RegisterClassW(&windowClass);
    }();
    return registered != 0 ? CreateWindowExW(0, L"ZltMessageBoxOwner", L"", WS_POPUP, 0, 0, 10, 10,
                                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)
                           : nullptr;
}

// The message as the server hands it to the box: an English text is translated by the box;
// a formatted one is filled in the interface language first, as the engine's host does.
std::string ShowMessage(HWND owner, const std::string& english) {
    g_boxFaults.clear();
    g_boxSeen = false;
    const bool number = english.find("%d") != std::string::npos;
    const bool text = english.find("%s") != std::string::npos;
    if (!number && !text) {
        ChnMessageBox(english.c_str(), kMsgBoxOk, 0, -1, nullptr, owner);
    } else {
        const char* format = english.c_str();
        const AString filled =
            number && text
                ? FormatUIString(g_uiSettings.language, format, 0, kSampleNumber, kSamplePath)
            : number ? FormatUIString(g_uiSettings.language, format, 0, kSampleNumber)
                     : FormatUIString(g_uiSettings.language, format, 0, kSamplePath);
        ChnMessageBox(filled, kMsgBoxOk, 1, -1, nullptr, owner);
    }
    return g_boxSeen ? g_boxFaults : "the box was not shown\n";
}

TEST(MessageBoxesFit, EveryMessageFitsItsBoxInEveryInterfaceLanguage) {
    // The box lays out and draws its translated lines in the interface fonts, whatever the
    // system's code page: one run, on a Chinese system, measures them all.
    if (GetACP() != kCodePageGbk)
        GTEST_SKIP() << "measured on a Chinese system only";
    const ExpectedTexts expected(ZLT_TEST_EXPECTED_TEXTS);
    ASSERT_GT(expected.Messages().size(), 30u);
    TempFolder folder;
    const LoadedBig5Fixture big5(folder);
    ASSERT_TRUE(big5.IsWritten()) << big5.Error();
    const TraditionalUiConverterInUse converter;
    const UiLanguageState savedLanguage = g_uiSettings.language;
    const int32_t savedChnUi = g_imeSettings[ImeIndex::ChnUI];
    HWND owner = CreateBoxOwner();
    ASSERT_NE(nullptr, owner);
    for (const ShippedLanguage& language : ShippedLanguages()) {
        SCOPED_TRACE(language.name);
        ASSERT_TRUE(UseShippedLanguage(folder, ZLT_TEST_LANGUAGES, language));
        std::string faults;
        for (const std::wstring& message : expected.Messages()) {
            std::wstring shown;
            ASSERT_TRUE(expected.Find(language.column, false, message, shown)) << Utf8(message);
            size_t lines = 1;
            for (wchar_t c : shown)
                lines += c == L'\n';
            if (lines > static_cast<size_t>(kMsgBoxMaxLines))
                faults += Utf8(message) + ": " + std::to_string(lines) + " lines\n";
            const std::string english = Utf8(message);  // the program's texts are ASCII
            const std::string found = ShowMessage(owner, english);
            if (!found.empty())
                faults += english + ":\n" + found;
        }
        EXPECT_EQ("", faults);
    }
    DestroyWindow(owner);
    g_uiSettings.language = savedLanguage;
    g_imeSettings[ImeIndex::ChnUI] = savedChnUi;
}

}  // namespace
