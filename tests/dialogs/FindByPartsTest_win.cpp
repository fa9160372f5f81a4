// The find-by-parts dialog over a stand-in engine: which parts texts search, the scope, the
// character explained, the grid's names, clicks and the right click that clears.
#include <gtest/gtest.h>

#include <richedit.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogIds.h"
#include "DialogTestSupport_win.h"
#include "EditKeys.h"
#include "FindByPartsDlg_win.h"

namespace {

// These are two-byte GBK sequences. kFound is what every search answers, two characters long, so
// the count field reads 2 after a search.
const std::string kWater = "\xE3\xDF";  // 氵
const std::string kWood = "\xC4\xBE";   // 木
const std::string kFound = "\xC1\xD6\xC9\xAD";  // 林森

// One recorded call of findZiByParts: the parts it was given, in order, and the scope.
struct Search {
    std::vector<std::string> parts;
    int scope;
};

class Part2ZiTest : public DialogTest {
  protected:
    HWND Open() {
        PartsSources sources;
        // Each search is recorded in m_searches and always answers kFound. Tests read the
        // arguments from m_searches and the outcome from the result field.
        sources.findZiByParts = [this](AString& out, const AStringArray& parts, int scope) {
            Search search{{}, scope};
            for (int i = 0; i < parts.GetSize(); ++i) {
                search.parts.push_back(parts[i].GetString());
            }
            m_searches.push_back(search);
            out = kFound.c_str();
        };
        // The text is "[c]\rdefinition\rcode". 4 and 15 are character offsets into it: the
        // bracket, the character, the other bracket and the return take 0 to 3; "definition" and
        // its return take 4 to 14; "code" starts at 15. The colouring test depends on these
        // offsets.
        sources.charInfo = [](const AString& character) {
            CharInfoText info;
            info.text = (std::string("[") + character.GetString() + "]\rdefinition\rcode").c_str();
            info.definitionStart = 4;
            info.codeLineStart = 15;
            return info;
        };
        m_dialog = std::make_unique<CPart2ZiDlg>(nullptr, std::move(sources));
        HWND dialog = m_dialog->Create();
        EXPECT_NE(nullptr, dialog);
        // Clears any searches made while the dialog was being created, so each test counts only
        // its own.
        m_searches.clear();
        return dialog;
    }
    static std::string TextOf(CZLTEditCtrl& field) {
        AString text;
        field.GetTextA(text);
        return text.GetString();
    }
    // Cells are numbered row by row, kPartsGridSide to a row. Cell i sits at column i %
    // kPartsGridSide and row i / kPartsGridSide, and its centre is offset half a cell from the
    // grid's origin.
    POINT CellCentre(int index) {
        const PartsGridGeometry& grid = m_dialog->PartsGrid().Grid();
        return {grid.left + (index % kPartsGridSide) * grid.cellWidth + grid.cellWidth / 2,
                grid.top + (index / kPartsGridSide) * grid.cellHeight + grid.cellHeight / 2};
    }
    // Looks up a part's cell index by its position in BuildPartsCells, which the grid is taken to
    // follow. Returns -1 when no cell has that text.
    static int CellOf(const std::string& part) {
        const std::vector<PartsCell> cells = BuildPartsCells();
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].text == part) return static_cast<int>(i);
        }
        return -1;
    }

    std::unique_ptr<CPart2ZiDlg> m_dialog;
    std::vector<Search> m_searches;
};

TEST_F(Part2ZiTest, OnlyTwoByteAssignedPartsAreSearched) {
    struct Case { const char* name; std::string typed; std::vector<std::string> searched; };
    const Case kCases[] = {
        {"one Latin letter", "a", {}},
        {"one part", kWater, {kWater}},
        {"Latin among parts", kWater + "a", {}},
        {"two parts", kWater + kWood, {kWater, kWood}},
    };
    HWND dialog = Open();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_searches.clear();
        m_dialog->PartsField().SetText(c.typed.c_str(), false, 0, 0, false);
        // Setting the field's text searches at once, with no click needed. A case with no search
        // leaves the result empty and the count showing a single space.
        const bool searched = !c.searched.empty();
        ASSERT_EQ(searched ? 1u : 0u, m_searches.size());
        if (searched) {
            EXPECT_EQ(c.searched, m_searches[0].parts);
        }
        EXPECT_EQ(searched ? kFound : "", TextOf(m_dialog->ResultField()));
        EXPECT_EQ(searched ? u"2" : u" ", Text(GetDlgItem(dialog, IDC_PARTS_COUNT)));
        if (searched) {
            // After a search, the first character of kFound is the one explained.
            EXPECT_EQ(std::string("\xC1\xD6"), m_dialog->Explained().GetString());  // the first
            EXPECT_EQ("[\xC1\xD6]\rdefinition\rcode", TextOf(m_dialog->InfoField()));
        }
    }
}

TEST_F(Part2ZiTest, ScopeIsKeptAndSearchesAgain) {
    HWND dialog = Open();
    // The scope is stored in g_uiSettings even when there are no parts, and no search is made.
    Select(dialog, IDC_PARTS_SCOPE, 2);  // no parts: nothing to search
    EXPECT_EQ(2, g_uiSettings.findZiByPartsZiScope);
    EXPECT_TRUE(m_searches.empty());
    EXPECT_EQ("", TextOf(m_dialog->ResultField()));

    m_dialog->PartsField().SetText(kWater.c_str(), false, 0, 0, false);
    // Setting the text searches with the stored scope 2; choosing 1 then searches again with 1.
    Select(dialog, IDC_PARTS_SCOPE, 1);
    ASSERT_EQ(2u, m_searches.size());
    EXPECT_EQ(2, m_searches[0].scope);
    EXPECT_EQ(1, m_searches[1].scope);
    Select(dialog, IDC_PARTS_SCOPE, 1);  // the same scope: no search
    EXPECT_EQ(2u, m_searches.size());
}

TEST_F(Part2ZiTest, CaretAfterTheLastCharacterExplainsTheLast) {
    HWND dialog = Open();
    m_dialog->PartsField().SetText(kWater.c_str(), false, 0, 0, false);
    HWND result = GetDlgItem(dialog, IDC_PARTS_RESULT);
    struct Case { int caret; const char* want; };
    // The character after the caret is explained, except at the end of the text (caret 2), where
    // the last character is.
    const Case kCases[] = {{2, "\xC9\xAD"}, {1, "\xC9\xAD"}, {0, "\xC1\xD6"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.caret);
        SendMessageW(result, EM_SETSEL, c.caret, c.caret);
        // The message carries the result control's id and handle, in the form the dialog receives
        // from the edit on a click.
        SendMessageW(dialog, kEditLButtonDown, IDC_PARTS_RESULT, reinterpret_cast<LPARAM>(result));
        EXPECT_EQ(std::string(c.want), m_dialog->Explained().GetString());
    }
}

TEST_F(Part2ZiTest, ExplanationIsColouredByItsParts) {
    HWND dialog = Open();
    m_dialog->PartsField().SetText(kWater.c_str(), false, 0, 0, false);
    HWND info = GetDlgItem(dialog, IDC_PARTS_INFO);
    // "[林]\rdefinition\rcode": heading to 4, definition to 15, then the code line.
    struct Case { LONG at; COLORREF color; LONG twips; bool bold; };
    // yHeight is in twips, so 240 is 12 points; only the character itself is bold.
    const Case kCases[] = {
        {0, RGB(155, 0, 23), 330, false},
        {1, RGB(255, 0, 0), 450, true},  // the character itself
        {5, RGB(20, 20, 255), 240, false},
        {16, RGB(20, 20, 185), 180, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.at);
        // Selecting the single character from at to at+1 makes EM_GETCHARFORMAT report that
        // character's format.
        SendMessageW(info, EM_SETSEL, c.at, c.at + 1);
        CHARFORMATW format = {};
        format.cbSize = sizeof format;
        SendMessageW(info, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        EXPECT_EQ(c.color, format.crTextColor);
        EXPECT_EQ(c.twips, format.yHeight);
        EXPECT_EQ(c.bold, (format.dwEffects & CFE_BOLD) != 0);
    }
}

TEST_F(Part2ZiTest, CopyAllPutsTheWholeResultOnTheClipboard) {
    HWND dialog = Open();
    m_dialog->PartsField().SetText(kWater.c_str(), false, 0, 0, false);
    Click(dialog, IDC_PARTS_COPY_ALL);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    // The result is copied as Unicode text, which is why it is compared with a wide string.
    const std::wstring copied = data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
    if (data != nullptr) GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(L"林森", copied);
}

TEST_F(Part2ZiTest, GridNamesPartsAndClicksChooseThem) {
    HWND dialog = Open();
    CZiPartsButton& grid = m_dialog->PartsGrid();
    struct Case { int cell; const wchar_t* name; };
    const Case kCases[] = {
        {CellOf(kWater), L"三点水"},
        {0, L""},                 // the stroke-count cell of the first group
        {CellOf(kWood), L"木字旁"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.cell);
        const POINT at = CellCentre(c.cell);
        grid.OnMouseMove(at.x, at.y);
        EXPECT_EQ(reinterpret_cast<const char16_t*>(c.name), Text(GetDlgItem(dialog, IDC_PARTS_NAME)));
    }
    // Moving the pointer outside the grid clears the name field.
    grid.OnMouseMove(-5, -5);
    EXPECT_EQ(u"", Text(GetDlgItem(dialog, IDC_PARTS_NAME)));

    const POINT label = CellCentre(0);
    grid.OnLButtonDown(label.x, label.y);
    grid.OnLButtonUp(label.x, label.y);
    EXPECT_EQ("", TextOf(m_dialog->PartsField()));  // a label is no part
    const POINT water = CellCentre(CellOf(kWater));
    grid.OnLButtonDown(water.x, water.y);
    grid.OnLButtonUp(water.x, water.y);
    EXPECT_EQ(kWater, TextOf(m_dialog->PartsField()));
    ASSERT_EQ(1u, m_searches.size());

    // A right click on the grid clears the parts rather than choosing one.
    SendMessageW(GetDlgItem(dialog, IDC_PARTS_GRID), WM_RBUTTONDOWN, MK_RBUTTON,
                 MAKELPARAM(water.x, water.y));
    // The clearing only takes effect once Pump dispatches the queued messages.
    Pump();
    EXPECT_EQ("", TextOf(m_dialog->PartsField()));
    EXPECT_EQ("", TextOf(m_dialog->ResultField()));
    EXPECT_EQ("", TextOf(m_dialog->InfoField()));
}

TEST_F(Part2ZiTest, RightClickAnywhereIsTakenBeforeTheControls) {
    HWND dialog = Open();
    // The clicks are posted to each control rather than to the dialog, yet the dialog handles them
    // before the control does.
    for (int id : {IDC_PARTS_RESULT, IDC_PARTS_SCOPE, IDC_PARTS_COPY_ALL}) {
        SCOPED_TRACE(id);
        m_dialog->PartsField().SetText(kWater.c_str(), false, 0, 0, false);
        ASSERT_EQ(kFound, TextOf(m_dialog->ResultField()));
        HWND control = GetDlgItem(dialog, id);
        PostMessageW(control, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
        PostMessageW(control, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
        Pump();
        EXPECT_EQ("", TextOf(m_dialog->PartsField()));
        EXPECT_EQ("", TextOf(m_dialog->ResultField()));
    }
    // Once the dialog is gone, right clicks reach windows as before.
    DestroyWindow(dialog);
    // After the dialog is destroyed, a fresh popup still finds WM_RBUTTONDOWN in its own queue,
    // unchanged.
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    PostMessageW(other, WM_RBUTTONDOWN, MK_RBUTTON, 0);
    MSG message = {};
    ASSERT_TRUE(PeekMessageW(&message, other, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_RBUTTONDOWN), message.message);
    DestroyWindow(other);
}

}  // namespace
