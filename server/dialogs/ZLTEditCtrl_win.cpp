/*
 * Takes over a rich edit control so that its keys, focus changes and clicks pass through
 * WindowProc. Keys go to HandleKey, which asks DecideEditKey for an action and either runs its own
 * paste, copy, scroll, find or menu path or lets the control handle the key. Text goes in and out
 * through EM_SETTEXTEX and EM_GETTEXTEX in m_codePage, which Init sets from the UI language. Reads
 * size a zeroed buffer from the UTF-16 length, and TextFromBuffer cuts it at the first terminator.
 * ApplyFont and Paste change the selection while it is hidden and put the caller's selection back
 * afterwards.
 */
#include "ZLTEditCtrl_win.h"

#include <richedit.h>

#include <cstring>
#include <string>

#include "CodePage.h"
#include "EditKeys.h"
#include "ServerFonts_win.h"
#include "ServerState_win.h"
#include "SystemLibrary_win.h"
#include "UiUtilities_win.h"
#include "WaitCursor_win.h"

namespace {

constexpr int kUndoLimit = 8000;
// A size of 12 points becomes 240 twips; a size of 0 becomes the 200-twip default, which is 10
// points.
constexpr int kTwipsPerPoint = 20;
constexpr int kDefaultHeightTwips = 200;
// Put on the clipboard as CF_LOCALE beside the GBK text, so readers that convert CF_TEXT know its
// code page.
constexpr LCID kGbkLocale = 2052;
// Pixels above the bottom of the formatting rectangle where the last visible line is sought.
constexpr int kLowerLeftInset = 4;
// Room for the terminating zero and a little slack in a text read from the control.
constexpr int kTextSlack = 64;
// A UTF-16 unit is at most this many bytes in any code page the control is given, and
// a paragraph break read with CRLF takes two units.
constexpr int kBytesPerUnit = 4;

// A function-local static, so loading is tried once: RICHED20 first, then RICHED32. A failure is
// cached too, and later constructors do not retry.
bool LoadRichEditLibrary() {
    static const bool loaded = LoadSystemLibrary(L"RICHED20.DLL") != nullptr ||
                               LoadSystemLibrary(L"RICHED32.DLL") != nullptr;
    return loaded;
}

// The bytes the control wrote into `buffer`, as a string of their own.
AString TextFromBuffer(const std::string& buffer, int codePage) {
    // UTF-16 text is measured in char16_t units up to the first zero unit, and its byte length is
    // twice that: 3 characters give 6 bytes. Narrow text stops at the first zero byte.
    if (codePage == kCodePageUtf16) {
        const size_t units =
            std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(buffer.data()));
        return units == 0 ? AString() : AString(static_cast<int>(units * 2), buffer.data());
    }
    const size_t bytes = std::strlen(buffer.c_str());
    return bytes == 0 ? AString() : AString(static_cast<int>(bytes), buffer.data());
}

}  // namespace

CZLTEditCtrl::CZLTEditCtrl() {
    // A failed load is only reported to the debugger; the object is still built.
    if (!LoadRichEditLibrary()) {
        OutputDebugStringA("IDS_RICHED_LOAD_FAIL\n");
    }
}

CZLTEditCtrl::~CZLTEditCtrl() = default;

void CZLTEditCtrl::Notify(UINT message) {
    // Sent synchronously to the parent, with the control ID as wParam and the control's handle as
    // lParam.
    SendMessageW(GetParent(Handle()), message, static_cast<WPARAM>(GetDlgCtrlID(Handle())),
                 reinterpret_cast<LPARAM>(Handle()));
}

LRESULT CZLTEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            // Returns 0 without the default handling, because HandleKey calls Default itself when
            // the key should reach the control. A negative GetAsyncKeyState means the key is down.
            HandleKey(wParam, lParam, GetAsyncKeyState(VK_CONTROL) < 0,
                      GetAsyncKeyState(VK_SHIFT) < 0);
            return 0;
        case WM_SETFOCUS:
            Notify(kEditFocusGained);
            return Default(message, wParam, lParam);
        case WM_KILLFOCUS:
            Notify(kEditFocusLost);
            return Default(message, wParam, lParam);
        case WM_LBUTTONDOWN: {
            // The control handles the click first, so the caret has already moved when the parent
            // hears of it. Button-down is only reported when notifying is on; button-up always is.
            const LRESULT result = Default(message, wParam, lParam);
            if (m_isNotifying) {
                Notify(kEditLButtonDown);
            }
            return result;
        }
        case WM_LBUTTONUP: {
            const LRESULT result = Default(message, wParam, lParam);
            Notify(kEditLButtonUp);
            return result;
        }
        case WM_RBUTTONDOWN:
            // The right-button menu has no items, so a right click neither shows one nor
            // reaches the control (which would move the caret).
            return 0;
        default:
            return Default(message, wParam, lParam);
    }
}

void CZLTEditCtrl::HandleKey(WPARAM virtualKey, LPARAM keyData, bool ctrl, bool shift) {
    // Paste, Ignore, the scrolls and the finds return without reaching the control or the
    // key-handled notice. Copy lets the control copy first, then replaces the clipboard with GBK.
    switch (DecideEditKey(static_cast<unsigned>(virtualKey), ctrl, shift)) {
        case EditKeyAction::Paste:
            Paste();
            return;
        case EditKeyAction::Ignore:
            return;
        case EditKeyAction::ScrollUp:
            ScrollKeepingCaret(false);
            return;
        case EditKeyAction::ScrollDown:
            ScrollKeepingCaret(true);
            return;
        case EditKeyAction::Copy:
            Default(WM_KEYDOWN, virtualKey, keyData);
            CopySelectionAsGbk();
            return;
        case EditKeyAction::Find:
            SendMessageW(Handle(), WM_COMMAND, kEditFindCommand, 0);
            return;
        case EditKeyAction::FindNext:
            SendMessageW(Handle(), WM_COMMAND, kEditFindNextCommand, 0);
            return;
        case EditKeyAction::ContextMenu:
            SendContextMenuAtSelectionEnd();
            break;
        case EditKeyAction::Default:
            break;
    }
    // Only Default and ContextMenu get here; a context-menu key is passed on to the control after
    // the menu message.
    Default(WM_KEYDOWN, virtualKey, keyData);
    if (m_isNotifying) {
        Notify(kEditKeyHandled);
    }
}

void CZLTEditCtrl::Init(int language) {
    SendMessageW(Handle(), EM_SETUNDOLIMIT, kUndoLimit, 0);
    const LRESULT mask = SendMessageW(Handle(), EM_GETEVENTMASK, 0, 0);
    // ORs into the current mask so that events already asked for stay; change and selection-change
    // notices are added.
    SendMessageW(Handle(), EM_SETEVENTMASK, 0, mask | ENM_CHANGE | ENM_SELCHANGE);
    m_language = language;
    // The control keeps its text as UTF-16, so the characters stay what they are whatever
    // code page the program exchanges them in; re-reading the text in the old code page and
    // writing those bytes back in the new one would garble every Chinese character.
    m_codePage = UiLanguageCodePage(language, 1);
    // Whole text (end -1), size 0, so everything gets the preferred face at 10 points.
    ApplyFont(0, -1, 0);
    m_isInitialised = true;
}

CHARRANGE CZLTEditCtrl::GetSelection() const {
    CHARRANGE range = {};
    SendMessageW(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

void CZLTEditCtrl::SetSelection(LONG start, LONG end) {
    CHARRANGE range = {start, end};
    SendMessageW(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void CZLTEditCtrl::HideSelection(bool hide) {
    SendMessageW(Handle(), EM_HIDESELECTION, hide ? TRUE : FALSE, 0);
}

bool CZLTEditCtrl::IsReadOnly() const {
    return (GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
}

int CZLTEditCtrl::ReplaceSelection(const char* text, int codePage, DWORD flags) {
    SETTEXTEX setText = {flags, static_cast<UINT>(codePage)};
    return static_cast<int>(SendMessageW(Handle(), EM_SETTEXTEX,
                                         reinterpret_cast<WPARAM>(&setText),
                                         reinterpret_cast<LPARAM>(text)));
}

int CZLTEditCtrl::SetText(const char* text, bool keepSelection, int fontSize, int codePage,
                          bool noFormat) {
    // Without keepSelection, everything is selected so the text replaces it all, then the caret
    // goes to the start. A codePage of 0 means the control's own.
    if (!keepSelection) {
        SetSelection(0, -1);
    }
    const int result =
        ReplaceSelection(text, codePage != 0 ? codePage : m_codePage, ST_SELECTION | ST_KEEPUNDO);
    if (!noFormat) {
        ApplyFont(0, -1, fontSize);
    }
    if (!keepSelection) {
        SetSelection(0, 0);
    }
    return result;
}

int CZLTEditCtrl::AppendText(const char* text, int codePage) {
    // Selection positions count characters, so the end is measured in UTF-16 units. SetText with
    // keepSelection inserts there, and the face is then reapplied to the whole text with sizes
    // left alone (-1).
    const int end = GetTextLengthEx(GTL_NUMCHARS | GTL_PRECISE, kCodePageUtf16);
    SetSelection(end, end);
    const int result = SetText(text, true, 0, codePage, true);
    ApplyFont(0, -1, -1);
    return result;
}

int CZLTEditCtrl::SetTextEx(const char* text, int codePage, bool keepUndo) {
    return ReplaceSelection(text, codePage,
                            ST_SELECTION | (keepUndo ? static_cast<DWORD>(ST_KEEPUNDO) : 0));
}

int CZLTEditCtrl::GetTextLengthEx(DWORD flags, int codePage) const {
    GETTEXTLENGTHEX length = {flags, static_cast<UINT>(codePage)};
    return static_cast<int>(
        SendMessageW(Handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
}

void CZLTEditCtrl::GetTextA(AString& out) {
    const int units = GetTextLengthEx(GTL_NUMCHARS | GTL_PRECISE, kCodePageUtf16);
    // Units × 4 + 64 bytes, zero-filled: 10 units give a 104-byte buffer. Uses the control's own
    // code page with default line breaks.
    std::string buffer(static_cast<size_t>(units) * kBytesPerUnit + kTextSlack, '\0');
    GETTEXTEX get = {static_cast<DWORD>(buffer.size()), GT_DEFAULT, static_cast<UINT>(m_codePage),
                     nullptr, nullptr};
    SendMessageW(Handle(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                 reinterpret_cast<LPARAM>(buffer.data()));
    out = TextFromBuffer(buffer, m_codePage);
}

void CZLTEditCtrl::GetSelText(AString& out, int codePage, bool useCrlf) {
    const CHARRANGE selection = GetSelection();
    // An empty selection gives 0 units and a buffer of just the slack. Each unit is doubled for
    // CRLF: 5 units give 5×2×4+64 = 104 bytes.
    const int units = selection.cpMax > selection.cpMin ? selection.cpMax - selection.cpMin : 0;
    std::string buffer(static_cast<size_t>(units) * 2 * kBytesPerUnit + kTextSlack, '\0');
    GETTEXTEX get = {static_cast<DWORD>(buffer.size()),
                     static_cast<DWORD>(GT_SELECTION | (useCrlf ? GT_USECRLF : 0)),
                     static_cast<UINT>(codePage), nullptr, nullptr};
    SendMessageW(Handle(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                 reinterpret_cast<LPARAM>(buffer.data()));
    out = TextFromBuffer(buffer, codePage);
}

void CZLTEditCtrl::ApplyFont(int start, int end, int size) {
    HideSelection(true);
    // The selection is hidden while it is moved, and restored below, so the caller's selection and
    // caret survive.
    const CHARRANGE saved = GetSelection();
    SetSelection(start, end);
    CHARFORMATW format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_CHARSET | CFM_FACE | CFM_BOLD;
    format.dwEffects = 0;
    // The charset comes from the code page when one is set, otherwise from the language. Bold is
    // in the mask with no effects, so it is cleared.
    format.bCharSet = static_cast<BYTE>(m_codePage != 0 ? UiLanguageCharset(m_codePage, 0)
                                                        : UiLanguageCharset(m_language, 1));
    const std::u16string face = ServerUiFonts().GetPreferredGbkFaceName().value_or(u"Arial");
    // Arial when no preferred GBK face is known; the copy is cut at LF_FACESIZE characters,
    // terminator included.
    lstrcpynW(format.szFaceName, reinterpret_cast<const wchar_t*>(face.c_str()), LF_FACESIZE);
    // A negative size leaves sizes untouched, 0 sets the 10-point default, and n sets n points.
    if (size >= 0) {
        format.dwMask |= CFM_SIZE;
        format.yHeight = size > 0 ? size * kTwipsPerPoint : kDefaultHeightTwips;
    }
    SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    SetSelection(saved.cpMin, saved.cpMax);
    HideSelection(false);
}

void CZLTEditCtrl::CopySelectionAsGbk() {
    WaitCursor wait;
    // The clipboard's plain text is GBK (its locale says so); a control exchanging UTF-16
    // gives its selection in GBK here rather than bytes that would end at the first zero.
    const int codePage = m_codePage == kCodePageUtf16 || m_codePage == 0 ? kCodePageGbk : m_codePage;
    AString selected;
    GetSelText(selected, codePage, false);
    // An empty selection leaves the clipboard as it was.
    if (selected.IsEmpty()) {
        return;
    }
    // The byte length runs to the first zero; the global block gets one byte more, for the
    // terminator.
    const size_t bytes = std::strlen(selected.GetString());
    HGLOBAL text = CopyToGlobal(selected.GetString(), bytes, bytes + 1);
    // When the block or the clipboard cannot be had, the clipboard is not changed.
    if (text == nullptr || !OpenClipboard(Handle())) {
        GlobalFree(text);
        return;
    }
    // Emptying first drops other formats, so only this GBK text and its locale stay on the
    // clipboard.
    EmptyClipboard();
    PlaceOnClipboard(CF_TEXT, text);
    PlaceOnClipboard(CF_LOCALE, CopyToGlobal(&kGbkLocale, sizeof kGbkLocale, sizeof kGbkLocale));
    CloseClipboard();
}

void CZLTEditCtrl::Paste() {
    if (IsReadOnly()) {
        return;
    }
    // The clipboard text comes in 936 or 950; a control exchanging UTF-16 takes it in the code
    // page the clipboard reported rather than reading GBK bytes as UTF-16.
    const bool ownCodePage = m_codePage != 0 && m_codePage != kCodePageUtf16;
    ClipboardText clip;
    if (!GetClipboardText(clip, ownCodePage ? m_codePage : kCodePageGbk) || clip.bytes.empty()) {
        return;
    }
    const int total = GetTextLengthEx(GTL_NUMCHARS | GTL_PRECISE, kCodePageUtf16);
    const CHARRANGE before = GetSelection();
    // A cpMax of -1, or one at or past the end, together with cpMin 0, means the whole text was
    // selected. The caret then goes to the start after the paste, as SetText does.
    const bool wasWhole = before.cpMin == 0 && (before.cpMax >= total || before.cpMax < 0);
    // Order: the control's own narrow page, else the page the clipboard reported, else GBK.
    const int codePage = ownCodePage ? m_codePage
                         : clip.codePageUsed > 0 ? clip.codePageUsed
                                                 : kCodePageGbk;
    HideSelection(true);
    ReplaceSelection(clip.bytes.c_str(), codePage, ST_SELECTION | ST_KEEPUNDO);
    const CHARRANGE after = GetSelection();
    // On non-Chinese systems, the face is applied from the old selection start to the new caret,
    // which covers the pasted text at 10 points.
    if (!g_systemLanguage.isChinese) {
        ApplyFont(before.cpMin, after.cpMax, 0);
    }
    HideSelection(false);
    if (wasWhole) {
        SetSelection(0, 0);
    }
}

void CZLTEditCtrl::ScrollKeepingCaret(bool down) {
    // The selection collapses to its end before scrolling, so only the caret is moved.
    const CHARRANGE selection = GetSelection();
    const LONG caret = selection.cpMax;
    if (selection.cpMin != selection.cpMax) {
        SetSelection(caret, caret);
    }
    SendMessageW(Handle(), EM_SCROLL, down ? SB_LINEDOWN : SB_LINEUP, 0);
    CaretView view;
    view.caretLine = static_cast<int>(SendMessageW(Handle(), EM_EXLINEFROMCHAR, 0, caret));
    view.firstVisibleLine = static_cast<int>(SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
    // The last visible line is found only when scrolling up: it is the character at the left edge,
    // 4 pixels above the bottom of the format rectangle.
    if (!down) {
        RECT format = {};
        SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        POINTL lowerLeft = {format.left, format.bottom - kLowerLeftInset};
        const LRESULT character =
            SendMessageW(Handle(), EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&lowerLeft));
        view.lowerLeftLine =
            static_cast<int>(SendMessageW(Handle(), EM_EXLINEFROMCHAR, 0, character));
    }
    const int target = CaretLineAfterScroll(view, down);
    // A negative target means the caret may stay where it is.
    if (target < 0) {
        return;
    }
    const int caretLineStart = static_cast<int>(SendMessageW(Handle(), EM_LINEINDEX, view.caretLine, 0));
    const int targetStart = static_cast<int>(SendMessageW(Handle(), EM_LINEINDEX, target, 0));
    const int targetLength = static_cast<int>(SendMessageW(Handle(), EM_LINELENGTH, targetStart, 0));
    // Keeps the caret's column: a caret at 57 on a line starting at 50 is column 7 of the target
    // line, as CaretAtColumn fits it to that line's length.
    const int position = CaretAtColumn(targetStart, targetLength, caret - caretLineStart);
    // Moving the caret up must not scroll the text back down under it.
    const LRESULT options = SendMessageW(Handle(), EM_GETOPTIONS, 0, 0);
    if (!down) {
        SendMessageW(Handle(), EM_SETOPTIONS, ECOOP_AND,
                     ~static_cast<LPARAM>(ECO_AUTOVSCROLL | ECO_AUTOHSCROLL));
    }
    SetSelection(position, position);
    if (!down) {
        // Puts back the saved auto-scroll options, which were cleared only for an upward move.
        SendMessageW(Handle(), EM_SETOPTIONS, ECOOP_SET, options);
    }
}

void CZLTEditCtrl::SendContextMenuAtSelectionEnd() {
    POINTL position = {};
    // EM_POSFROMCHAR takes a POINTL pointer in wParam and fills it with the position of the
    // selection end.
    SendMessageW(Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&position),
                 GetSelection().cpMax);
    SendMessageW(Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle()),
                 MAKELPARAM(position.x, position.y));
}
