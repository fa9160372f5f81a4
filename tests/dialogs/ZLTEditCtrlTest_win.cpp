// The server's rich edit control in a small dialog of the tests: its text in the control's
// code page, what its parent hears, paste and copy through the clipboard, and the caret
// under Ctrl+Down and Ctrl+Up.
#include <gtest/gtest.h>

#include <richedit.h>

#include <string>
#include <utility>
#include <vector>

#include "CodePage.h"
#include "DialogTestSupport_win.h"
#include "EditKeys.h"
#include "TestDialogIds.h"
#include "UiDialog.h"
#include "ZLTEditCtrl_win.h"

namespace {

// The same two characters in the two code pages the control is switched between; the tests compare
// raw bytes against these.
const char kZhongWenGbk[] = "\xD6\xD0\xCE\xC4";   // 中文
const char kZhongWenBig5[] = "\xA4\xA4\xA4\xE5";  // 中文

// Hosts the control under test and records each notification the control sends its parent, so
// tests can check the order and the sender id.
class EditHostDialog : public UiDialog {
  public:
    EditHostDialog() : UiDialog(IDD_TEST_RICHEDIT, nullptr) {}
    CZLTEditCtrl edit;
    // Message and wParam pairs in arrival order; tests clear it before each case they check.
    std::vector<std::pair<UINT, WPARAM>> heard;

  protected:
    // Subclassing the dialog's edit item makes the CZLTEditCtrl handle its messages from here on.
    BOOL OnInitDialog() override {
        edit.Subclass(Item(IDC_TEST_EDIT));
        return TRUE;
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR&) override {
        // Keeps every message from kEditFocusGained through kEditLButtonUp, which takes those ids
        // to be one contiguous range; returning false leaves each message to the dialog's usual
        // handling.
        if (message >= kEditFocusGained && message <= kEditLButtonUp) {
            heard.emplace_back(message, wParam);
        }
        return false;
    }
};

// Empties the clipboard and, unless bytes is null, puts the given bytes there under the format; a
// null pointer leaves the clipboard empty, which the paste test uses for its empty-clipboard case.
void PutClipboard(UINT format, const void* bytes, size_t size) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (bytes != nullptr) {
        HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, size);
        memcpy(GlobalLock(handle), bytes, size);
        GlobalUnlock(handle);
        SetClipboardData(format, handle);
    }
    CloseClipboard();
}

// Returns the whole global block, whose size may exceed the text, so callers cut at the first zero
// through c_str; empty when the clipboard cannot be opened or lacks the format.
std::string ReadClipboard(UINT format) {
    std::string bytes;
    if (OpenClipboard(nullptr)) {
        if (HANDLE handle = GetClipboardData(format)) {
            const char* data = static_cast<const char*>(GlobalLock(handle));
            bytes.assign(data, GlobalSize(handle));
            GlobalUnlock(handle);
        }
        CloseClipboard();
    }
    return bytes;
}

// Each test gets a new dialog, created and shown, so focus, clicks and scrolling act on a visible
// window.
class ZLTEditCtrlTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_dialog = std::make_unique<EditHostDialog>();
        m_window = m_dialog->Create();
        ASSERT_NE(nullptr, m_window);
        ShowWindow(m_window, SW_SHOW);
    }
    CZLTEditCtrl& Edit() { return m_dialog->edit; }
    HWND EditWindow() { return GetDlgItem(m_window, IDC_TEST_EDIT); }
    std::string Text() {
        AString text;
        // Read through the control's current code page; the string is built from the byte length
        // rather than stopping at a zero byte.
        Edit().GetTextA(text);
        return std::string(text.GetString(), static_cast<size_t>(text.GetByteLength()));
    }
    // With nothing selected cpMax is the caret, which is what the tests read it as.
    CHARRANGE Selection() {
        CHARRANGE range = {};
        SendMessageW(EditWindow(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return range;
    }
    void Select(LONG start, LONG end) {
        CHARRANGE range = {start, end};
        SendMessageW(EditWindow(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }
    int LineOf(LONG position) {
        return static_cast<int>(SendMessageW(EditWindow(), EM_EXLINEFROMCHAR, 0, position));
    }
    int LineStart(int line) {
        return static_cast<int>(SendMessageW(EditWindow(), EM_LINEINDEX, line, 0));
    }
    int FirstVisible() {
        return static_cast<int>(SendMessageW(EditWindow(), EM_GETFIRSTVISIBLELINE, 0, 0));
    }

    std::unique_ptr<EditHostDialog> m_dialog;
    HWND m_window = nullptr;
};

TEST_F(ZLTEditCtrlTest, TextIsExchangedInTheControlsCodePage) {
    Edit().Init(kUiChineseSimplified);
    EXPECT_EQ(936, Edit().CodePage());
    Edit().SetText((std::string(kZhongWenGbk) + "ab").c_str(), false, 0, 0, false);
    EXPECT_EQ(std::string(kZhongWenGbk) + "ab", Text());
    // Two Chinese characters plus "ab" count as four UTF-16 units, although they take six bytes
    // here.
    EXPECT_EQ(4, Edit().GetTextLengthEx(GTL_NUMCHARS | GTL_PRECISE, kCodePageUtf16));
    EXPECT_EQ(0, Selection().cpMax);  // caret put at the start

    // The characters stay the same when the exchange changes to Big5.
    Edit().Init(kUiChineseTraditional);
    EXPECT_EQ(950, Edit().CodePage());
    EXPECT_EQ(std::string(kZhongWenBig5) + "ab", Text());

    // The appended bytes are given as code page 936 and come back in the control's code page, now
    // 950.
    Edit().AppendText(kZhongWenGbk, 936);
    EXPECT_EQ(std::string(kZhongWenBig5) + "ab" + kZhongWenBig5, Text());

    // Positions 1 to 3 cover the second Chinese character and 'a': two UTF-16 units, four bytes;
    // in 936 they are the last two bytes of kZhongWenGbk followed by 'a'.
    Select(1, 3);
    AString selected;
    Edit().GetSelText(selected, kCodePageUtf16, false);
    EXPECT_EQ(4, selected.GetByteLength());  // two UTF-16 units
    Edit().GetSelText(selected, 936, false);
    EXPECT_EQ(std::string("\xCE\xC4" "a"), std::string(selected.GetString()));
}

TEST_F(ZLTEditCtrlTest, ParentHearsFocusKeysAndClicks) {
    struct Case { const char* name; bool notify; std::vector<UINT> want; };
    const Case kCases[] = {
        {"without the flag", false, {kEditFocusGained, kEditLButtonUp, kEditFocusLost}},
        {"with the flag", true,
         {kEditFocusGained, kEditKeyHandled, kEditLButtonDown, kEditLButtonUp, kEditFocusLost}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Edit().SetNotify(c.notify);
        // Focus is moved away first, so the SetFocus below yields a gained notification.
        SetFocus(GetDlgItem(m_window, IDC_TEST_OTHER));
        m_dialog->heard.clear();
        SetFocus(EditWindow());
        Edit().HandleKey(VK_RIGHT, 0, false, false);
        Edit().HandleKey(VK_TAB, 0, true, false);  // Ctrl+Tab: swallowed, not reported
        SendMessageW(EditWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageW(EditWindow(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        SetFocus(GetDlgItem(m_window, IDC_TEST_OTHER));
        std::vector<UINT> got;
        // Every notification must carry the control's id in wParam.
        for (const auto& [message, id] : m_dialog->heard) {
            got.push_back(message);
            EXPECT_EQ(static_cast<WPARAM>(IDC_TEST_EDIT), id);
        }
        EXPECT_EQ(c.want, got);
    }
}

TEST_F(ZLTEditCtrlTest, PasteTakesTheClipboardText) {
    const char16_t kZhong[] = u"\u4E2D";
    struct Case {
        const char* name;
        bool hasText;
        bool readOnly;
        CHARRANGE selection;
        std::string wantText;
        LONG wantCaret;
    };
    // "into the middle" replaces 'b' and leaves the caret after the pasted character at 2; an
    // empty clipboard and a read-only control leave text and caret as they were.
    const Case kCases[] = {
        {"empty clipboard", false, false, {1, 1}, "abc", 1},
        {"into the middle", true, false, {1, 2}, std::string("a") + "\xD6\xD0" + "c", 2},
        {"over the whole text", true, false, {0, -1}, "\xD6\xD0", 0},
        {"read-only control", true, true, {1, 1}, "abc", 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // sizeof kZhong includes the terminating zero, so the clipboard text ends in one.
        PutClipboard(CF_UNICODETEXT, c.hasText ? kZhong : nullptr, sizeof kZhong);
        // Read-only is cleared before SetText, so "abc" is written even after the read-only case.
        SendMessageW(EditWindow(), EM_SETREADONLY, FALSE, 0);
        Edit().SetText("abc", false, 0, 0, false);
        SendMessageW(EditWindow(), EM_SETREADONLY, c.readOnly ? TRUE : FALSE, 0);
        Select(c.selection.cpMin, c.selection.cpMax);
        Edit().HandleKey('V', 0, true, false);
        EXPECT_EQ(c.wantText, Text());
        EXPECT_EQ(c.wantCaret, Selection().cpMax);
    }
}

TEST_F(ZLTEditCtrlTest, CopyLeavesTheSelectionAsGbkWithItsLocale) {
    // The same GBK bytes must reach the clipboard whether the control exchanges text in 936 or in
    // UTF-16.
    for (int codePage : {936, kCodePageUtf16}) {
        SCOPED_TRACE(codePage);
        // "old" with its terminator; a copy that puts nothing leaves it readable as before.
        PutClipboard(CF_TEXT, "old", 4);
        Edit().SetCodePage(936);
        // The text is set while the code page is 936, so its bytes are taken as GBK before the
        // exchange page changes.
        Edit().SetText((std::string("x") + kZhongWenGbk).c_str(), false, 0, 0, false);
        Edit().SetCodePage(codePage);
        Select(1, 3);
        Edit().HandleKey('C', 0, true, false);
        EXPECT_EQ(std::string(kZhongWenGbk), std::string(ReadClipboard(CF_TEXT).c_str()));
        const std::string locale = ReadClipboard(CF_LOCALE);
        ASSERT_GE(locale.size(), sizeof(LCID));
        EXPECT_EQ(2052u, *reinterpret_cast<const LCID*>(locale.data()));
    }
    // Nothing selected: the clipboard keeps what it had.
    PutClipboard(CF_TEXT, "old", 4);
    Select(1, 1);
    Edit().CopySelectionAsGbk();
    EXPECT_EQ("old", std::string(ReadClipboard(CF_TEXT).c_str()));
}

TEST_F(ZLTEditCtrlTest, CtrlDownAndUpKeepTheCaretOnScreen) {
    // Twelve lines split by \r, more than the control shows at once, so Ctrl+Down has room to
    // scroll.
    Edit().SetText("ab\rcd\ref\rgh\rij\rkl\rmn\rop\rqr\rst\ruv\rwx", false, 0, 0, false);
    Select(1, 1);
    Edit().HandleKey(VK_DOWN, 0, true, false);
    ASSERT_EQ(1, FirstVisible());
    EXPECT_EQ(LineStart(1) + 1, Selection().cpMax);  // same column, next line

    // A caret near the end: scrolling up moves it onto the last line still visible.
    const LONG nearEnd = LineStart(11) + 1;
    Select(nearEnd, nearEnd);
    const int first = FirstVisible();
    Edit().HandleKey(VK_UP, 0, true, false);
    EXPECT_LT(FirstVisible(), first);
    const LONG caret = Selection().cpMax;
    EXPECT_LT(LineOf(caret), 11);
    EXPECT_GE(LineOf(caret), FirstVisible());
    EXPECT_EQ(1, caret - LineStart(LineOf(caret)));
}

// What the control sends itself, seen by a window procedure put in front of it.
std::vector<std::pair<UINT, WPARAM>> g_sentToControl;
// The control's own procedure, kept so SpyProc can pass every message on to it.
WNDPROC g_controlProc = nullptr;
// Records WM_COMMAND with its wParam and WM_CONTEXTMENU with zero, then forwards each message
// unchanged.
LRESULT CALLBACK SpyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND || message == WM_CONTEXTMENU) {
        g_sentToControl.emplace_back(message, message == WM_COMMAND ? wParam : 0);
    }
    return CallWindowProcW(g_controlProc, window, message, wParam, lParam);
}

TEST_F(ZLTEditCtrlTest, FindKeysAndTheMenuKeyAreSentToTheControl) {
    g_controlProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(EditWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SpyProc)));
    // With notify on, keys the control passes to its parent show up in heard.
    Edit().SetNotify(true);
    struct Case { const char* name; WPARAM key; bool ctrl; bool shift; UINT sent; WPARAM command; bool reported; };
    // Ctrl+F and F3 become commands to the control and are not reported; Shift+F10 sends a context
    // menu and is reported; a plain F sends nothing and is reported.
    const Case kCases[] = {
        {"Ctrl+F", 'F', true, false, WM_COMMAND, kEditFindCommand, false},
        {"F3", VK_F3, false, false, WM_COMMAND, kEditFindNextCommand, false},
        {"Shift+F10", VK_F10, false, true, WM_CONTEXTMENU, 0, true},
        {"F", 'F', false, false, 0, 0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        g_sentToControl.clear();
        m_dialog->heard.clear();
        Edit().HandleKey(c.key, 0, c.ctrl, c.shift);
        if (c.sent == 0) {
            EXPECT_TRUE(g_sentToControl.empty());
        } else {
            ASSERT_EQ(1u, g_sentToControl.size());
            EXPECT_EQ(c.sent, g_sentToControl[0].first);
            EXPECT_EQ(c.command, g_sentToControl[0].second);
        }
        EXPECT_EQ(c.reported ? 1u : 0u, m_dialog->heard.size());
    }
    SetWindowLongPtrW(EditWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_controlProc));
}

TEST_F(ZLTEditCtrlTest, RightClickLeavesTheCaret) {
    Edit().SetText("abcdef", false, 0, 0, false);
    Select(4, 4);
    // A right click at the first character must leave the caret where it was, at 4.
    SendMessageW(EditWindow(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 1));
    SendMessageW(EditWindow(), WM_RBUTTONUP, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(4, Selection().cpMin);
    EXPECT_EQ(4, Selection().cpMax);
}

}  // namespace
