// The interface preferences dialog and its owner-drawn sample of the key and candidate panes.
#include "SysOpt_win.h"

#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "ColorShading.h"
#include "DialogIds.h"
#include "DialogMessages_win.h"
#include "PaneGdiSet.h"
#include "PanePaint_win.h"
#include "PanePrimitives.h"
#include "PathFiles.h"
#include "ServerState_win.h"
#include "SystemLibrary_win.h"
#include "Utf8.h"

namespace {

// The background combo's items in order; a background value is an index into this list and is
// clamped to it.
constexpr const char* kBackgroundTexts[] = {"None", "Gradient Color, Horz", "Gradient Color, Vert"};
// Shown when OK finds text in the variation field that ParseColorVariation rejects.
constexpr char kVariationRefused[] = "Please enter an integer between 0 and 100.";

constexpr COLORREF kSampleFrameColor = RGB(0, 0, 255);
// Where the key pane sits in the sample; the room above it holds the little buttons.
constexpr int kSampleLeft = 4;
// The key pane's top; the button row above it, with lines starting at kButtonLineTop, fills the
// space between.
constexpr int kSampleTop = 28;
constexpr int kButtonLineTop = 18;

// The samples of the styles: typed keys and the candidate line the engine would show (GBK).
struct SampleText {
    // ASCII keys typed for the sample; the other two fields are GBK text passed to the pane
    // preview.
    const char* keys;
    const char* firstCandidate;
    const char* candidateLine;
};
// 新潮 2 心潮 3 新巢 4 新朝
constexpr SampleText kModernSample = {"xinchao", "\xD0\xC2\xB3\xB1",
                                      "\xD0\xC2\xB3\xB1 2 \xD0\xC4\xB3\xB1 3 \xD0\xC2\xB3\xB2 4 \xD0\xC2\xB3\xAF"};
// 传统 1 串通 2 传统上 3 传 4 穿
constexpr SampleText kClassicSample = {
    "chuantong", "\xB4\xAB\xCD\xB3",
    "\xB4\xAB\xCD\xB3 1 \xB4\xAE\xCD\xA8 2 \xB4\xAB\xCD\xB3\xC9\xCF 3 \xB4\xAB 4 \xB4\xA9"};
// 自定义 2 自定 3 自 4 资
constexpr SampleText kCustomSample = {"zidigyi", "\xD7\xD4\xB6\xA8\xD2\xE5",
                                      "\xD7\xD4\xB6\xA8\xD2\xE5 2 \xD7\xD4\xB6\xA8 3 \xD7\xD4 4 \xD7\xCA"};

// Any style other than modern or custom, including out-of-range values, gets the classic sample.
const SampleText& SampleFor(int32_t style) {
    if (style == kStyleModern) {
        return kModernSample;
    }
    return style == kStyleCustom ? kCustomSample : kClassicSample;
}

// The picker's sixteen custom colours, copied into a local array on every call, so edits made in
// the picker last only for that one pick.
constexpr COLORREF kPickerCustomColors[16] = {
    RGB(0, 0, 0),       RGB(0, 0, 255),     RGB(0, 255, 0),     RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255),   RGB(255, 255, 0),   RGB(200, 200, 200),
    RGB(66, 66, 66),    RGB(123, 123, 255), RGB(123, 255, 123), RGB(123, 255, 255),
    RGB(255, 123, 123), RGB(255, 123, 255), RGB(255, 255, 123), RGB(255, 255, 255),
};

// Function-local static, constructed on its first use.
ColorPickHook& PickHook() {
    static ColorPickHook hook;
    return hook;
}

// A set hook replaces the colour dialog entirely. The call returns false when the dialog is
// cancelled or ChooseColorW cannot be found, and leaves color unchanged then.
bool PickColor(HWND owner, COLORREF& color) {
    if (PickHook()) {
        return PickHook()(owner, color);
    }
    COLORREF custom[16];
    std::copy(std::begin(kPickerCustomColors), std::end(kPickerCustomColors), custom);
    CHOOSECOLORW choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.rgbResult = color;
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    // Taken at its first use: a linked colour dialog would load its library, and the common
    // controls that library sets up, at every start of the server, before the bar answers.
    using ChooseColorFn = BOOL(WINAPI*)(CHOOSECOLORW*);
    // Static, so the lookup happens once per process, and a failed lookup stays null from then on.
    static const auto chooseColor = SystemFunction<ChooseColorFn>(L"comdlg32.dll", "ChooseColorW");
    if (chooseColor == nullptr || !chooseColor(&choose)) {
        return false;
    }
    color = choose.rgbResult;
    return true;
}

}  // namespace

void SetColorPickHook(ColorPickHook hook) {
    PickHook() = std::move(hook);
}

// ---- the sample ----

CCandidateBarOwnerDrawButton::~CCandidateBarOwnerDrawButton() {
    // Puts back the original procedure and clears the back pointer, so SubclassProc can no longer
    // reach a destroyed object.
    if (Handle() != nullptr && IsWindow(Handle())) {
        SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
        SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
    }
}

void CCandidateBarOwnerDrawButton::Subclass(HWND button) {
    Attach(button);
    // The back pointer is stored before the procedure is swapped, so the first message through
    // SubclassProc already finds the object.
    SetWindowLongPtrW(button, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
}

LRESULT CALLBACK CCandidateBarOwnerDrawButton::SubclassProc(HWND window, UINT message,
                                                            WPARAM wParam, LPARAM lParam) {
    auto* self =
        reinterpret_cast<CCandidateBarOwnerDrawButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that arrive after the back pointer is cleared go to the default procedure.
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_LBUTTONDOWN) {
        // The click is forwarded afterwards as well, so the button still pushes and sends its own
        // notifications.
        self->OnLButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    } else if (message == WM_NCDESTROY) {
        const WNDPROC old = self->m_oldProc;
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->Detach();
        return CallWindowProcW(old, window, message, wParam, lParam);
    }
    return CallWindowProcW(self->m_oldProc, window, message, wParam, lParam);
}

void CCandidateBarOwnerDrawButton::DrawItem(const DRAWITEMSTRUCT& item) {
    // Focus and selection-only changes are ignored; only a full redraw paints the sample.
    if (item.itemAction != ODA_DRAWENTIRE) {
        return;
    }
    HDC dc = item.hDC;
    RECT whole = item.rcItem;
    // The frame's bottom edge is drawn one pixel higher than the item rectangle's.
    whole.bottom -= 1;
    FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HPEN pen = CreatePen(PS_SOLID, 1, kSampleFrameColor);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The null brush keeps Rectangle from filling over the white.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, whole.left, whole.top, whole.right, whole.bottom);

    const SampleText& sample = SampleFor(m_style);
    PanePreviewSample panes;
    panes.keys = sample.keys;
    panes.candidateLine = sample.candidateLine;
    panes.firstCandidate = sample.firstCandidate;
    const PanePreview preview =
        PaintPanePreview(dc, m_owner.Panes(), {kSampleLeft, kSampleTop}, panes);
    const int keyWidth = preview.keys.right - preview.keys.left;
    const int keyHeight = preview.keys.bottom - preview.keys.top;
    if (m_style == kStyleCustom) {
        // The buttons are laid out once, from the key width of the first custom paint; later
        // changes in the key pane's width do not move them.
        if (!m_hasButtons) {
            m_buttons = LayOutSampleButtons(keyWidth);
            m_hasButtons = true;
        }
        // All buttons share the control's pushed state, so pressing anywhere shows them all
        // pressed.
        const bool pushed = (item.itemState & ODS_SELECTED) != 0;
        for (int k = 0; k < kSampleButtonCount; ++k) {
            RECT frame = {m_buttons.centerX[k] - m_buttons.halfWidth,
                          m_buttons.centerY - m_buttons.halfHeight,
                          m_buttons.centerX[k] + m_buttons.halfWidth,
                          m_buttons.centerY + m_buttons.halfHeight};
            DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
        }
        const int firstWidth = preview.firstCandidateRight;
        const int lineWidth = preview.lineRight;
        const int candidateMiddle = (preview.candidates.top + preview.candidates.bottom) / 2;
        // One endpoint per button. The first line drops straight down from its own button, and the
        // others point at parts of the key and candidate panes.
        const POINT targets[kSampleButtonCount] = {
            {m_buttons.centerX[0], kSampleTop},
            {kSampleLeft + keyWidth / 2, kSampleTop + keyHeight / 2},
            {keyWidth + 6, kSampleTop + keyHeight / 2},
            {firstWidth - 2, candidateMiddle},
            {lineWidth - 6, candidateMiddle},
            {lineWidth + 8, keyHeight + 34},
        };
        for (int k = 0; k < kSampleButtonCount; ++k) {
            MoveToEx(dc, m_buttons.centerX[k], kButtonLineTop, nullptr);
            LineTo(dc, targets[k].x, targets[k].y);
        }
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void CCandidateBarOwnerDrawButton::OnLButtonDown(int x, int y) {
    // Clicks count only in the custom style and only after a paint has laid out the buttons.
    if (m_style != kStyleCustom || !m_hasButtons) {
        return;
    }
    const int button = SampleButtonAt(m_buttons, x, y);
    if (!IsColorButton(button)) {
        return;
    }
    PaneGdiSet& panes = m_owner.Panes();
    // The button index doubles as the colour index into the custom preferences.
    COLORREF color = panes.CustomPrefs().colors[button];
    if (!PickColor(Handle(), color)) {
        return;
    }
    panes.CustomPrefs().colors[button] = static_cast<ColorRef>(color);
    // The drawing set is rebuilt with the new colour, and the sample is repainted to show it.
    panes.DeletePaneGdiObjects();
    panes.CreatePaneGdiObjects(PaneStyle::Custom, true);
    m_owner.RepaintSample();
}

// ---- the dialog ----

CSysOpt::CSysOpt(HWND parent, SysPrefsValues& values, PaneGdiSet& panes)
    : CChnDlg(IDD_SYS_PREFS, parent),
      m_result(values),
      m_values(values),
      m_panes(panes),
      m_sample(*this) {
    // The up-down control's class is registered by the common controls library.
    RegisterCommonControlClasses(ICC_UPDOWN_CLASS);
    // All three style radios share one handler, which rereads the whole group.
    OnCommand(IDC_STYLE_MODERN, BN_CLICKED, &CSysOpt::OnStyle);
    OnCommand(IDC_STYLE_CLASSIC, BN_CLICKED, &CSysOpt::OnStyle);
    OnCommand(IDC_STYLE_CUSTOM, BN_CLICKED, &CSysOpt::OnStyle);
    OnCommand(IDC_BACKGROUND, CBN_SELCHANGE, &CSysOpt::OnBackground);
    OnCommand(IDC_COLOR_VARIATION, EN_CHANGE, &CSysOpt::OnVariationChange);
}

void CSysOpt::ReadControls() {
    // A negative index means no radio is checked; the last style is kept then.
    const int style = GetRadioIndex(IDC_STYLE_MODERN, IDC_STYLE_CUSTOM);
    if (style >= 0) {
        m_values.style = style;
    }
    int32_t variation = 0;
    // Text that does not parse keeps the last good variation.
    if (ParseColorVariation(GetItemText(IDC_COLOR_VARIATION), variation)) {
        m_values.colorVariation = variation;
    }
}

void CSysOpt::WriteControls() {
    // The style is clamped so that a stored value outside the three styles still checks one radio.
    SetRadioIndex(IDC_STYLE_MODERN, IDC_STYLE_CUSTOM,
                  std::clamp(m_values.style, kStyleModern, kStyleCustom));
    const std::string digits = std::to_string(m_values.colorVariation);
    // The digits are ASCII, so widening them character by character gives the same text in UTF-16.
    SetItemText(IDC_COLOR_VARIATION, std::u16string(digits.begin(), digits.end()));
}

void CSysOpt::FillLanguages() {
    uint32_t languagesWithFile = 0;
    // A language is offered only when its interface file exists; the presence of each file sets
    // one bit.
    for (int language : {kUiGerman, kUiJapanese, kUiKorean}) {
        const AString path = UiIniPathForLanguage(g_uiSettings.language, language);
        if (PathExists(path.GetString())) {
            languagesWithFile |= UiLanguageBit(language);
        }
    }
    const std::vector<UiLanguageChoice> choices = OfferedUiLanguages(languagesWithFile);
    for (const UiLanguageChoice& choice : choices) {
        AddComboString(IDC_UI_LANGUAGE,
                       choice.isTranslated
                           ? TranslateDialogTextGbk(choice.name)
                           : DecodeUtf8ToUtf16(choice.name, std::strlen(choice.name)));
        // The item just added is the last one, and its data carries the language number that OnOK
        // reads back.
        const LRESULT index = SendDlgItemMessageW(Handle(), IDC_UI_LANGUAGE, CB_GETCOUNT, 0, 0) - 1;
        SendDlgItemMessageW(Handle(), IDC_UI_LANGUAGE, CB_SETITEMDATA, static_cast<WPARAM>(index),
                            static_cast<LPARAM>(choice.language));
    }
    SetComboSel(IDC_UI_LANGUAGE,
                UiLanguageChoiceIndex(choices, g_uiSettings.language.effectiveLanguage));
}

void CSysOpt::ApplyStyle() {
    ShowItem(IDC_CUSTOM_HINT, m_values.style == kStyleCustom);
    m_panes.DeletePaneGdiObjects();
    // Rebuilds with a false second argument, unlike RebuildFromEditedPrefs.
    m_panes.CreatePaneGdiObjects(static_cast<PaneStyle>(m_values.style), false);
    m_sample.SetStyle(m_values.style);
}

void CSysOpt::ApplyVariationEnabling() {
    const bool editable = IsColorVariationEditable(m_values.style, m_values.background);
    EnableItem(IDC_COLOR_VARIATION, editable);
    EnableItem(IDC_VARIATION_SPIN, editable);
}

void CSysOpt::RepaintSample() {
    // Does nothing before the sample control has been subclassed.
    if (m_sample.Handle() != nullptr) {
        InvalidateRect(m_sample.Handle(), nullptr, TRUE);
    }
}

BOOL CSysOpt::OnInitDialog() {
    CChnDlg::OnInitDialog();
    // Setting the field's text fires EN_CHANGE; this flag keeps OnVariationChange from acting
    // during setup.
    m_isInitializing = true;
    SetInputMode(1);
    m_sample.Subclass(Item(IDC_SAMPLE));
    // The colour preferences must be loaded before the variation is read from them.
    m_panes.LoadColorPrefs();
    m_values.colorVariation = std::clamp(m_panes.CustomPrefs().colorVariation, kMinColorVariation,
                                         kMaxColorVariation);
    WriteControls();
    FillLanguages();

    // Reads back what WriteControls set, so the style goes through the same clamping as user
    // input.
    ReadControls();
    ApplyStyle();
    // The combo must be filled before TakeBackground reads its selection; an empty combo would
    // report -1, taken as 0.
    for (const char* text : kBackgroundTexts) {
        AddComboString(IDC_BACKGROUND, TranslateDialogTextGbk(text));
    }
    const int backgroundCount = static_cast<int>(std::size(kBackgroundTexts));
    m_values.background = std::clamp(m_values.background, 0, backgroundCount - 1);
    SetComboSel(IDC_BACKGROUND, m_values.background);
    TakeBackground();
    SendDlgItemMessageW(Handle(), IDC_VARIATION_SPIN, UDM_SETRANGE32, kMinColorVariation,
                        kMaxColorVariation);
    // UDM_SETPOS32 takes the position in lParam.
    SendDlgItemMessageW(Handle(), IDC_VARIATION_SPIN, UDM_SETPOS32, 0, m_values.colorVariation);
    RepaintSample();
    ApplyVariationEnabling();
    m_isInitializing = false;
    return TRUE;
}

void CSysOpt::OnStyle() {
    ReadControls();
    ApplyStyle();
    TakeBackground();
    RepaintSample();
    ApplyVariationEnabling();
}

void CSysOpt::TakeBackground() {
    // No selection (-1) counts as the first background.
    m_values.background = std::max(GetComboSel(IDC_BACKGROUND), 0);
    // The live panes follow the choice too; Cancel gets the old one back with the saved set.
    g_uiSettings.BackgroundOfInputBars = m_values.background;
}

void CSysOpt::OnBackground() {
    TakeBackground();
    RepaintSample();
    ApplyVariationEnabling();
}

void CSysOpt::OnVariationChange() {
    if (m_isInitializing) {
        return;
    }
    ReadControls();
    // A valid edit goes straight into the custom preferences, so the sample shows it at once.
    m_panes.CustomPrefs().colorVariation = m_values.colorVariation;
    RebuildFromEditedPrefs();
    RepaintSample();
}

// The drawing set takes the colours and the variation as edited, not as stored: the sample
// shows a change at once, and after OK the panes draw with it.
void CSysOpt::RebuildFromEditedPrefs() {
    m_panes.DeletePaneGdiObjects();
    m_panes.CreatePaneGdiObjects(static_cast<PaneStyle>(m_values.style), true);
}

void CSysOpt::OnOK() {
    int32_t variation = 0;
    // An unparsable variation keeps the dialog open and puts the focus back on the field.
    if (!ParseColorVariation(GetItemText(IDC_COLOR_VARIATION), variation)) {
        ShowDialogMessage(Handle(), kVariationRefused, 0);
        SetFocus(Item(IDC_COLOR_VARIATION));
        return;
    }
    ReadControls();
    const int languageIndex = GetComboSel(IDC_UI_LANGUAGE);
    if (languageIndex >= 0) {
        // The language comes from the item data stored by FillLanguages, not from the position in
        // the list.
        m_values.language = static_cast<int>(SendDlgItemMessageW(
            Handle(), IDC_UI_LANGUAGE, CB_GETITEMDATA, static_cast<WPARAM>(languageIndex), 0));
    }
    m_values.colorVariation = variation;
    m_panes.CustomPrefs().colorVariation = variation;
    if (m_values.style == kStyleCustom) {
        // Colour preferences are written only for the custom style.
        m_panes.SaveColorPrefs();
    }
    RebuildFromEditedPrefs();
    TakeBackground();
    // The caller's values are overwritten only here, after every check has passed.
    m_result = m_values;
    EndDialog(IDOK);
}

bool CSysOpt::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message == WM_DRAWITEM && wParam == IDC_SAMPLE) {
        // For WM_DRAWITEM, wParam carries the control identifier.
        m_sample.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    return CChnDlg::OnMessage(message, wParam, lParam, result);
}

// ---- running it ----

void FinishSysPrefs(INT_PTR result, const SysPrefsValues& values, PaneGdiSet& panes) {
    // On anything but OK, the drawing set saved before the dialog comes back, and with it the
    // background recorded then.
    if (result != IDOK) {
        g_uiSettings.BackgroundOfInputBars =
            panes.RestorePaneGdiSet(g_uiSettings.BackgroundOfInputBars);
        return;
    }
    g_uiSettings.CandidateBarStyle = values.style;
    g_uiSettings.BackgroundOfInputBars = values.background;
    UiLanguageState& language = g_uiSettings.language;
    // A western language is also remembered separately, before the effective language changes.
    if (IsWesternUiLanguage(values.language)) {
        language.westernLanguageUsed = static_cast<int16_t>(values.language);
    }
    SetUiLanguage(language, values.language);
}

INT_PTR RunSysPrefsDialog(HWND parent, PaneGdiSet& panes) {
    SysPrefsValues values;
    values.style = g_uiSettings.CandidateBarStyle;
    values.background = g_uiSettings.BackgroundOfInputBars;
    values.language = g_uiSettings.language.effectiveLanguage;
    // Saved before the dialog opens, so that a cancel can restore the panes that were changed
    // live.
    panes.SavePaneGdiSet(g_uiSettings.BackgroundOfInputBars);
    CSysOpt dialog(parent, values, panes);
    INT_PTR result = dialog.DoModal();
    if (result != IDOK) {
        // Any result other than OK, such as an error or a close, is reported as a cancel.
        result = IDCANCEL;
    }
    FinishSysPrefs(result, values, panes);
    return result;
}
