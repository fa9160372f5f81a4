/*
 * Implements ChnMessageBox as a modal dialog built on CChnDlg. On init, the text is split into at
 * most kMsgBoxMaxLines lines and each line is translated unless the interface is English or the
 * text came pre-translated. The lines are measured in the dialog's font and passed to
 * LayOutMessageBox. The dialog is then resized, centred on the screen, and given either OK or Yes
 * and No. WM_PAINT draws each line at its laid-out top, translated lines through the mixed-text
 * drawer and the rest with TextOutA. The button handlers store the result that ChnMessageBox
 * returns after DoModal.
 */
#include "MsgBox_win.h"

#include <string>
#include <vector>

#include "ChnDlg_win.h"
#include "MsgBoxLayout.h"
#include "PaneChanges_win.h"
#include "ServerFonts_win.h"
#include "ServerState_win.h"
#include "UiTranslate.h"
#include "resource.h"

namespace {

constexpr uint32_t kLineFlags = 1;
constexpr int kLineCell = 16;

// One line of the box: its text, whether it is drawn as mixed interface text, its measured size
// and its top taken from the layout.
struct MsgBoxLine {
    std::string text;  // GBK
    bool translated = false;
    UiSize size;
    int y = 0;
};

class CMsgBox : public CChnDlg {
  public:
    // A null text shows an empty box, and a null owner falls back to the bar window.
    CMsgBox(const char* text, int type, bool preTranslated, int defaultButton,
            const wchar_t* caption, HWND owner)
        : CChnDlg(IDD_MSGBOX, owner != nullptr ? owner : g_barWindow),
          m_text(text != nullptr ? text : ""),
          m_type(type),
          m_isPreTranslated(preTranslated),
          m_defaultButton(defaultButton),
          m_caption(caption) {
        OnCommand(IDYES, BN_CLICKED, &CMsgBox::OnYes);
        OnCommand(IDNO, BN_CLICKED, &CMsgBox::OnNo);
    }

    int Result() const { return m_result; }

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override {
        m_result = IDOK;
        EndDialog(IDOK);
    }
    bool OnMessage(UINT message, WPARAM, LPARAM, INT_PTR& result) override {
        if (message != WM_PAINT) {
            return false;
        }
        OnPaint();
        result = TRUE;
        return true;
    }

  private:
    void OnYes() {
        m_result = IDYES;
        EndDialog(IDYES);
    }
    void OnNo() {
        m_result = IDNO;
        EndDialog(IDNO);
    }
    void OnPaint();
    void SplitAndTranslate();
    void PlaceButton(int id, UiPoint at, UiSize size, bool show);

    std::string m_text;
    int m_type;
    bool m_isPreTranslated;
    int m_defaultButton;
    const wchar_t* m_caption;
    std::vector<MsgBoxLine> m_lines;
    int m_lineX = 0;
    // Starts as IDCANCEL so that a box closed any other way than by OK, Yes or No reports
    // IDCANCEL.
    int m_result = IDCANCEL;
};

void CMsgBox::SplitAndTranslate() {
    // With an English interface no line is looked up and none is flagged translated, so every line
    // is drawn with TextOutA.
    const bool english = g_uiSettings.language.effectiveLanguage == kUiEnglish;
    for (const std::string& text : SplitMessageLines(m_text)) {
        MsgBoxLine line;
        line.text = text;
        if (!english) {
            if (m_isPreTranslated) {
                line.translated = true;
            } else {
                const AString found = TranslateUiText(g_uiSettings.language, text.c_str(), 0);
                // A line counts as translated only when the lookup changed its text; a line
                // without a translation is drawn plainly.
                line.translated = text != static_cast<const char*>(found);
                line.text = static_cast<const char*>(found);
            }
        }
        m_lines.push_back(std::move(line));
    }
}

void CMsgBox::PlaceButton(int id, UiPoint at, UiSize size, bool show) {
    HWND button = Item(id);
    ShowWindow(button, show ? SW_SHOW : SW_HIDE);
    SetWindowPos(button, nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CMsgBox::OnInitDialog() {
    CChnDlg::OnInitDialog();
    if (m_caption != nullptr) {
        SetWindowTextW(Handle(), m_caption);
    }
    SplitAndTranslate();
    HDC dc = GetDC(Handle());
    // The dialog's own font is selected so the measured sizes match what OnPaint draws with the
    // same font.
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    std::vector<UiSize> sizes;
    for (MsgBoxLine& line : m_lines) {
        const SIZE size = DrawMixedTextSimple(dc, ServerTextContext(), line.text.c_str(),
                                              kLineFlags, kLineCell, kLineCell,
                                              TextScript::Automatic, line.translated);
        line.size = {size.cx, size.cy};
        sizes.push_back(line.size);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(Handle(), dc);

    RECT buttonRect = {};
    // The OK button's size serves for every button; Yes and No are given that same size below.
    GetWindowRect(Item(IDOK), &buttonRect);
    const UiSize button = {buttonRect.right - buttonRect.left, buttonRect.bottom - buttonRect.top};
    const bool yesNo = m_type == kMsgBoxYesNo;
    const MsgBoxLayout layout = LayOutMessageBox(sizes, button, yesNo);
    m_lineX = layout.lineX;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_lines[i].y = layout.lineY[i];
    }
    RECT frame = {0, 0, layout.client.cx, layout.client.cy};
    // The layout gives the client size; AdjustWindowRectEx adds the caption and borders for the
    // dialog's actual styles, so the client area comes out as laid out.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(Handle(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    // Only one set is shown: OK alone, or Yes in the first slot and No in the second.
    PlaceButton(IDOK, layout.buttons[0], button, !yesNo);
    PlaceButton(IDYES, layout.buttons[0], button, yesNo);
    PlaceButton(IDNO, layout.buttons[1], button, yesNo);
    int focus = IDOK;
    if (yesNo) {
        focus = m_defaultButton == IDNO ? IDNO : IDYES;
    } else if (m_defaultButton == IDCANCEL) {
        focus = IDCANCEL;
    }
    SendMessageW(Handle(), DM_SETDEFID, static_cast<WPARAM>(focus), 0);
    SetFocus(Item(focus));
    // Returns FALSE because focus was set explicitly; TRUE would let the dialog manager move focus
    // to its first control.
    return FALSE;
}

void CMsgBox::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    for (const MsgBoxLine& line : m_lines) {
        if (line.translated) {
            MixedTextArgs args;
            args.x = m_lineX;
            args.y = line.y;
            args.text = line.text.c_str();
            args.flags = kLineFlags;
            args.transparent = true;
            args.interfaceText = true;
            DrawMixedText(dc, ServerTextContext(), args);
        } else {
            TextOutA(dc, m_lineX, line.y, line.text.c_str(), static_cast<int>(line.text.size()));
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(Handle(), &paint);
}

}  // namespace

int ChnMessageBox(const char* text, int type, int preTranslated, int defaultButton,
                  const wchar_t* caption, HWND owner) {
    // The box's loop paints and dispatches: the panes stand as the person saw them first.
    const PaneChangesAtOnce panesFirst;
    CMsgBox box(text, type, preTranslated != 0, defaultButton, caption, owner);
    box.DoModal();
    // The handlers set m_result before EndDialog, so it is read only after DoModal returns.
    return box.Result();
}
