/*
 * Runs the input-options dialog over an InputOptionsValues. m_values is edited as boxes are
 * clicked, and m_result receives it only when OK passes validation. The kChecks table of member
 * pointers ties each check box to one field, so ReadControls and WriteControls move all of them in
 * one loop. Click handlers re-read the controls and then apply the rules linking them. Those rules
 * are that ShuangPin and fuzzy PinYin exclude each other, the scheme list follows ShuangPin, the
 * layout radios follow the floating prompt, and the fuzzy pairs follow fuzzy. OK also writes the
 * u-mode and candidate-count settings straight into g_imeSettings and the engine.
 */
#include "InputOptDlg_win.h"

#include <string>

#include "ChnChars.h"
#include "DialogIds.h"
#include "DialogMessages_win.h"
#include "ServerState_win.h"
#include "ZiOrder_win.h"

namespace {

// Index of "Manually Adjusted Order" in kOrderTexts; only that choice shows the reorder button.
constexpr int kManualOrderChoice = 2;

struct CheckBinding {
    int id;
    int InputOptionsValues::*value;
};

// Adding a box needs only a new row here, since both reading and writing walk this table.
constexpr CheckBinding kChecks[] = {
    {IDC_DIGIT1_AS_2, &InputOptionsValues::digit1As2},
    {IDC_SHUANGPIN, &InputOptionsValues::shuangPin},
    {IDC_FUZZY, &InputOptionsValues::fuzzy},
    {IDC_FUZZY_ZHZ, &InputOptionsValues::zhz},
    {IDC_FUZZY_CHC, &InputOptionsValues::chc},
    {IDC_FUZZY_SHS, &InputOptionsValues::shs},
    {IDC_FUZZY_LR, &InputOptionsValues::lr},
    {IDC_FUZZY_LN, &InputOptionsValues::ln},
    {IDC_FUZZY_AN, &InputOptionsValues::an},
    {IDC_FUZZY_EN, &InputOptionsValues::en},
    {IDC_FUZZY_IN, &InputOptionsValues::in},
    {IDC_MULTI_ROW, &InputOptionsValues::multiRow},
    {IDC_SHIFT_LETTER, &InputOptionsValues::shiftLetterSwitch},
    {IDC_CTRL_SPACE, &InputOptionsValues::ctrlSpace},
    {IDC_FLOAT_PROMPT, &InputOptionsValues::floatPrompt},
    {IDC_SHOW_TIP, &InputOptionsValues::showTip},
    {IDC_FORECAST, &InputOptionsValues::forecast},
};

// The eight fuzzy pair boxes, enabled only while fuzzy PinYin is checked.
constexpr int kFuzzyPairIds[] = {IDC_FUZZY_ZHZ, IDC_FUZZY_CHC, IDC_FUZZY_SHS, IDC_FUZZY_LR,
                                 IDC_FUZZY_LN,  IDC_FUZZY_AN,  IDC_FUZZY_EN,  IDC_FUZZY_IN};

constexpr const char* kOrderTexts[] = {"Auto Adjust on Usage Frequency", "Original Fixed Order",
                                       "Manually Adjusted Order"};
constexpr const char* kSchemeTexts[] = {"ShuangPin,Microsoft-Compatible",
                                        "ShuangPin,ChineseStar-Compatible",
                                        "ShuangPin,ZiRanMa-Compatible"};
constexpr const char* kDegreeTexts[] = {"Stronger", "Weaker", "None"};

constexpr char kAskShuangPin[] =
    "ShuangPin uses very different key distribution than normal PinYin. Still proceed?";
constexpr char kAskForecast[] = "Do not use this if your PC is too slow. Still proceed?";
constexpr char kNeedFuzzyPair[] =
    "Since you checked Fuzzy PinYin checkbox, at least one of the checkboxes below has to be "
    "checked.";

}  // namespace

CInputOptDlg::CInputOptDlg(HWND parent, InputOptionsValues& values)
    : CChnDlg(IDD_INPUT_OPTIONS, parent), m_result(values), m_values(values) {
    OnCommand(IDC_SHOW_TIP, BN_CLICKED, &CInputOptDlg::OnShowTip);
    OnCommand(IDC_FLOAT_PROMPT, BN_CLICKED, &CInputOptDlg::OnFloatPrompt);
    OnCommand(IDC_SHUANGPIN, BN_CLICKED, &CInputOptDlg::OnShuangPin);
    OnCommand(IDC_FUZZY, BN_CLICKED, &CInputOptDlg::OnFuzzy);
    OnCommand(IDC_FORECAST, BN_CLICKED, &CInputOptDlg::OnForecast);
    OnCommand(IDC_REORDER, BN_CLICKED, &CInputOptDlg::OnReorder);
    OnCommand(IDC_ORDER_CHOICE, CBN_SELCHANGE, &CInputOptDlg::OnOrderChoice);
}

void CInputOptDlg::ReadControls() {
    for (const CheckBinding& check : kChecks) {
        m_values.*check.value = GetCheck(check.id);
    }
    // A negative index, meaning neither radio is checked, keeps the stored layout.
    const int layout = GetRadioIndex(IDC_LAYOUT_PARALLEL, IDC_LAYOUT_VERTICAL);
    if (layout >= 0) {
        m_values.layout = layout;
    }
}

void CInputOptDlg::WriteControls() {
    for (const CheckBinding& check : kChecks) {
        SetCheck(check.id, m_values.*check.value);
    }
    // Any nonzero layout selects the second radio, so stored values other than 0 and 1 are shown
    // as vertical.
    SetRadioIndex(IDC_LAYOUT_PARALLEL, IDC_LAYOUT_VERTICAL, m_values.layout != 0 ? 1 : 0);
}

void CInputOptDlg::ApplyEnablingRules() {
    EnableItem(IDC_SHUANGPIN_SCHEME, m_values.shuangPin != 0);
    EnableItem(IDC_LAYOUT_PARALLEL, m_values.floatPrompt != 0);
    EnableItem(IDC_LAYOUT_VERTICAL, m_values.floatPrompt != 0);
}

void CInputOptDlg::ApplyFuzzyRule() {
    // Fuzzy wins over ShuangPin: checking fuzzy unchecks ShuangPin in both the box and the value.
    if (m_values.fuzzy != 0) {
        SetCheck(IDC_SHUANGPIN, 0);
        m_values.shuangPin = 0;
    }
    for (int id : kFuzzyPairIds) {
        EnableItem(id, m_values.fuzzy != 0);
    }
}

void CInputOptDlg::ShowReorderForSelection() {
    ShowItem(IDC_REORDER, GetComboSel(IDC_ORDER_CHOICE) == kManualOrderChoice);
}

BOOL CInputOptDlg::OnInitDialog() {
    CChnDlg::OnInitDialog();
    // Boxes are written before the lists are filled, and ApplyFuzzyRule runs after
    // ApplyEnablingRules, so stored values with both fuzzy and ShuangPin on open with only fuzzy.
    WriteControls();
    for (const char* text : kOrderTexts) {
        AddComboString(IDC_ORDER_CHOICE, TranslateDialogTextGbk(text));
    }
    SetComboSel(IDC_ORDER_CHOICE, m_values.orderChoice);
    ShowReorderForSelection();
    for (const char* text : kDegreeTexts) {
        AddComboString(IDC_FUZZY_DEGREE, TranslateDialogTextGbk(text));
    }
    SetComboSel(IDC_FUZZY_DEGREE, m_values.fuzzyDegree);
    for (const char* text : kSchemeTexts) {
        AddComboString(IDC_SHUANGPIN_SCHEME, TranslateDialogTextGbk(text));
    }
    SetComboSel(IDC_SHUANGPIN_SCHEME, m_values.scheme);
    // The counts are plain ASCII digits, so widening each char gives the UTF-16 text directly;
    // CandidateCountSelection maps the current setting to its list index.
    for (int count = kMinCandidatesShown; count <= kMaxCandidatesShown; ++count) {
        const std::string digits = std::to_string(count);
        AddComboString(IDC_CANDIDATE_COUNT, std::u16string(digits.begin(), digits.end()));
    }
    SetComboSel(IDC_CANDIDATE_COUNT,
                CandidateCountSelection(g_imeSettings[ImeIndex::NumberOfCandidatesShown]));
    ApplyEnablingRules();
    ApplyFuzzyRule();
    SetCheck(IDC_U_MODE, g_imeSettings[ImeIndex::Allow_uMode] != 0 ? 1 : 0);
    return TRUE;
}

void CInputOptDlg::OnShowTip() {
    ReadControls();
    ApplyEnablingRules();
}

void CInputOptDlg::OnFloatPrompt() {
    ReadControls();
    ApplyEnablingRules();
    // Turning the floating prompt off resets the layout to 0 and writes it back, so the first
    // radio shows as checked while disabled.
    if (m_values.floatPrompt == 0) {
        m_values.layout = 0;
        WriteControls();
    }
}

void CInputOptDlg::OnShuangPin() {
    ReadControls();
    // Anything but Yes undoes the check and returns before fuzzy or the scheme list is touched.
    if (m_values.shuangPin != 0 &&
        ShowDialogMessage(Handle(), kAskShuangPin, MB_YESNO, IDNO) != IDYES) {
        SetCheck(IDC_SHUANGPIN, 0);
        m_values.shuangPin = 0;
        return;
    }
    ApplyEnablingRules();
    SetCheck(IDC_FUZZY, 0);
    m_values.fuzzy = 0;
    // Turning ShuangPin on with no scheme selected picks the first scheme, so OK has one to store.
    if (m_values.shuangPin != 0 && GetComboSel(IDC_SHUANGPIN_SCHEME) < 0) {
        SetComboSel(IDC_SHUANGPIN_SCHEME, 0);
    }
}

void CInputOptDlg::OnFuzzy() {
    ReadControls();
    ApplyFuzzyRule();
}

void CInputOptDlg::OnForecast() {
    ReadControls();
    // The question is asked only when g_osVersion reports a system older than NT 5.
    if (m_values.forecast != 0 && !g_osVersion.isNt5OrLater &&
        ShowDialogMessage(Handle(), kAskForecast, MB_YESNO) != IDYES) {
        SetCheck(IDC_FORECAST, 0);
        m_values.forecast = 0;
    }
}

void CInputOptDlg::OnOrderChoice() {
    ShowReorderForSelection();
}

void CInputOptDlg::OnReorder() {
    RunCharOrderDialog(Handle());
}

void CInputOptDlg::OnOK() {
    ReadControls();
    // A failed check keeps the dialog open with nothing stored.
    if (!HasFuzzyPairWhenFuzzy(m_values)) {
        ShowDialogMessage(Handle(), kNeedFuzzyPair, MB_OK);
        return;
    }
    // A list with nothing selected keeps the value it had.
    const int scheme = GetComboSel(IDC_SHUANGPIN_SCHEME);
    // The scheme is stored only while ShuangPin is on; with it off the previous scheme is kept.
    if (m_values.shuangPin != 0 && scheme >= 0) {
        m_values.scheme = scheme;
    }
    const int order = GetComboSel(IDC_ORDER_CHOICE);
    if (order >= 0) {
        m_values.orderChoice = order;
    }
    const int degree = GetComboSel(IDC_FUZZY_DEGREE);
    if (degree >= 0) {
        m_values.fuzzyDegree = degree;
    }
    // These two settings go to g_imeSettings at once rather than through m_result, so they take
    // effect even though the caller sees only InputOptionsValues.
    g_imeSettings[ImeIndex::Allow_uMode] = GetCheck(IDC_U_MODE);
    const int shown = CandidateCountFromSelection(GetComboSel(IDC_CANDIDATE_COUNT));
    g_imeSettings[ImeIndex::NumberOfCandidatesShown] = shown;
    if (g_engine) {
        // The engine's page size follows the new count, and its page count is reset to 1.
        g_engine->m_perPage = shown;
        g_engine->m_pageCount = 1;
    }
    m_result = m_values;
    EndDialog(IDOK);
}

INT_PTR RunInputOptionsDialog(HWND parent, InputOptionsValues& values) {
    CInputOptDlg dialog(parent, values);
    return dialog.DoModal();
}
