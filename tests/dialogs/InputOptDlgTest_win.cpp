// The input options dialog created modelessly and driven by the messages a user's clicks send.
#include <gtest/gtest.h>

#include "DialogIds.h"
#include "DialogTestSupport_win.h"
#include "InputOptDlg_win.h"

namespace {

// Each test builds the dialog over m_values, and the dialog writes the user's choices back into
// that same object on OK. The tests below check this after closing.
class InputOptDlgTest : public DialogTest {
  protected:
    // Opening again, as the loops do, replaces m_dialog and releases the previous CInputOptDlg
    // object.
    HWND Open() {
        m_dialog = std::make_unique<CInputOptDlg>(nullptr, m_values);
        return m_dialog->Create();
    }
    InputOptionsValues m_values;
    std::unique_ptr<CInputOptDlg> m_dialog;
};

TEST_F(InputOptDlgTest, CandidateCountIsShownWithinTheList) {
    struct Case { int32_t shown; int selection; };
    // The initial selection comes from g_imeSettings, not m_values, and is the count minus two
    // kept within the list. For example, 5 gives 3 and 1 gives 0, while 12 stops at the last
    // entry, 8.
    const Case kCases[] = {{12, 8}, {1, 0}, {5, 3}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shown);
        g_imeSettings[ImeIndex::NumberOfCandidatesShown] = c.shown;
        HWND dialog = Open();
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(c.selection, Selection(dialog, IDC_CANDIDATE_COUNT));
    }
}

TEST_F(InputOptDlgTest, ShuangPinAskedAndExclusiveWithFuzzy) {
    struct Case { int answer; int shuangPinAfter; int fuzzyAfter; };
    const Case kCases[] = {
        {IDNO, 0, 1},   // refused: stays off, fuzzy untouched
        {IDYES, 1, 0},  // accepted: fuzzy goes off
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.answer);
        // Every round resets the values and messages so that the earlier answer leaves nothing
        // behind; zhz is on so that fuzzy has a pair.
        m_values = InputOptionsValues{};
        m_values.fuzzy = 1;
        m_values.zhz = 1;
        m_messages.clear();
        // m_answer is what the question box returns, and exactly one question is expected per
        // click.
        m_answer = c.answer;
        HWND dialog = Open();
        ASSERT_NE(nullptr, dialog);
        Click(dialog, IDC_SHUANGPIN, 1);
        EXPECT_EQ(1u, m_messages.size());
        EXPECT_EQ(c.shuangPinAfter, Checked(dialog, IDC_SHUANGPIN));
        EXPECT_EQ(c.fuzzyAfter, Checked(dialog, IDC_FUZZY));
        // The scheme list is enabled only while shuang pin ends up checked.
        EXPECT_EQ(c.shuangPinAfter != 0, IsWindowEnabled(GetDlgItem(dialog, IDC_SHUANGPIN_SCHEME)) != 0);
    }
}

TEST_F(InputOptDlgTest, TurningShuangPinOffAlsoUnchecksFuzzy) {
    m_values.shuangPin = 1;
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    SendDlgItemMessageW(dialog, IDC_FUZZY, BM_SETCHECK, BST_CHECKED, 0);
    Click(dialog, IDC_SHUANGPIN, 0);
    // Switching shuang pin off asks nothing, yet still clears fuzzy.
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(0, Checked(dialog, IDC_FUZZY));
}

TEST_F(InputOptDlgTest, FuzzyNeedsAPairBeforeOk) {
    m_values.shuangPin = 1;
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FUZZY_LN)));
    // Checking fuzzy clears shuang pin and enables the pair boxes, which start disabled.
    Click(dialog, IDC_FUZZY, 1);
    EXPECT_EQ(0, Checked(dialog, IDC_SHUANGPIN));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_FUZZY_LN)));

    // Fuzzy without any pair keeps the dialog open behind a message.
    Click(dialog, IDOK);
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_NE(std::string::npos, m_messages[0].find("at least one"));
    ASSERT_TRUE(IsWindow(dialog));

    Click(dialog, IDC_FUZZY_LN, 1);
    Click(dialog, IDOK);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(1, m_values.fuzzy);
    EXPECT_EQ(1, m_values.ln);
    EXPECT_EQ(0, m_values.shuangPin);
}

TEST_F(InputOptDlgTest, ReorderShownOnlyForTheManualOrder) {
    // Order choice 2 shows the reorder control; choosing another order hides it again.
    m_values.orderChoice = 2;
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(IsShown(dialog, IDC_REORDER));
    Select(dialog, IDC_ORDER_CHOICE, 0);
    EXPECT_FALSE(IsShown(dialog, IDC_REORDER));
    Select(dialog, IDC_ORDER_CHOICE, 2);
    EXPECT_TRUE(IsShown(dialog, IDC_REORDER));
}

TEST_F(InputOptDlgTest, OkTakesTheControlsAndCancelNothing) {
    for (int ok : {1, 0}) {
        SCOPED_TRACE(ok);
        // Both rounds start from the same globals, so that the OK round's writes don't decide the
        // Cancel round.
        g_imeSettings = ImeSettings{};
        g_imeSettings[ImeIndex::NumberOfCandidatesShown] = 5;
        m_values = InputOptionsValues{};
        m_values.floatPrompt = 1;
        m_values.layout = 1;
        HWND dialog = Open();
        ASSERT_NE(nullptr, dialog);
        Click(dialog, IDC_U_MODE, 1);
        Click(dialog, IDC_SHOW_TIP, 1);
        // Selection 7 stands for a count of 9 (7 + 2), which OK writes and Cancel leaves at 5.
        Select(dialog, IDC_CANDIDATE_COUNT, 7);
        Select(dialog, IDC_FUZZY_DEGREE, 2);
        Select(dialog, IDC_ORDER_CHOICE, 1);
        Click(dialog, IDC_FLOAT_PROMPT, 0);  // the layout falls back to parallel
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_LAYOUT_VERTICAL)));
        EXPECT_EQ(1, Checked(dialog, IDC_LAYOUT_PARALLEL));
        Click(dialog, ok ? IDOK : IDCANCEL);
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(ok ? 1 : 0, g_imeSettings[ImeIndex::Allow_uMode]);
        EXPECT_EQ(ok ? 9 : 5, g_imeSettings[ImeIndex::NumberOfCandidatesShown]);
        if (!ok) {
            EXPECT_EQ(0, m_values.showTip);
            EXPECT_EQ(1, m_values.floatPrompt);
        } else {
            EXPECT_EQ(1, m_values.showTip);
            EXPECT_EQ(2, m_values.fuzzyDegree);
            EXPECT_EQ(1, m_values.orderChoice);
            EXPECT_EQ(0, m_values.floatPrompt);
            EXPECT_EQ(0, m_values.layout);
        }
    }
}

}  // namespace
