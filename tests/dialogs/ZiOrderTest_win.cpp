// The candidate order dialog on a small list of its own: one syllable's group, a drag in the
// grid, and what "Done This Order", "Commit All/Exit" and "Cancel All/Exit" leave on disk.
#include <gtest/gtest.h>

#include "AtomicSave.h"
#include "DialogIds.h"
#include "DialogTestSupport_win.h"
#include "OrderListFixture.h"
#include "PathFiles_win.h"
#include "ZiOrder_win.h"

namespace {

// A refused replace tries again at once: the holder lets go only when the test says so.
struct NoReplacePauses {
    NoReplacePauses() {
        SetReplacePause([](int) {});
    }
    ~NoReplacePauses() { SetReplacePause(nullptr); }
};

std::string Swap(std::string list, int a, int b) {
    std::swap(list[a * 2 + 1], list[b * 2 + 1]);
    return list;
}

class ZiOrderTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_dir.Write("gbkflat.dic", MakeOrderList());
    }
    HWND Open() {
        CharOrderContext context;
        context.adjustedPath = m_dir.File("flatAdjust.dic");
        context.fixedPath = m_dir.File("gbkflat.dic");
        // "ba" is records 10 to 13 of the list.
        context.findGroup = [](const std::string& syllable, CharGroup& group) {
            if (syllable != "ba") {
                return false;
            }
            group = CharGroup{4, 10};
            return true;
        };
        context.useList = [this](const DataFileBuffer& list) {
            m_used.assign(reinterpret_cast<const char*>(list.Data()), list.Size());
        };
        m_dialog = std::make_unique<CZiOrder>(nullptr, std::move(context));
        return m_dialog->Create();
    }
    // Drags character `from` onto the gap before character `to`.
    void Drag(int from, int to) {
        CZiListButton& grid = m_dialog->Grid();
        const CharGrid& g = grid.Grid();
        const int y = g.top + kGridRowHeight / 2;
        grid.OnLButtonDown(g.left + from * g.cellWidth + g.cellWidth / 2, y);
        grid.OnMouseMove(g.left + to * g.cellWidth, y, true);
        grid.OnLButtonUp(g.left + to * g.cellWidth + 1, y);
    }

    std::unique_ptr<CZiOrder> m_dialog;
    std::string m_used;
};

TEST_F(ZiOrderTest, SyllableFillsTheGridAndCancelButton) {
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(MakeOrderList(), TempFolder::Read(m_dir.File("flatAdjust.dic")));  // made from the fixed list
    EXPECT_FALSE(IsShown(dialog, IDC_ORDER_CANCEL));
    struct Case { const char16_t* typed; size_t chars; };
    const Case kCases[] = {{u"BA", 4}, {u"xyz", 0}, {u"ba\u4e2d", 0}, {u"ma", 0}};
    for (const Case& c : kCases) {
        SetDlgItemTextW(dialog, IDC_ORDER_PINYIN, reinterpret_cast<const wchar_t*>(c.typed));
        EXPECT_EQ(c.chars, m_dialog->Chars().size());
        EXPECT_TRUE(IsShown(dialog, IDC_ORDER_CANCEL));
    }
    SetDlgItemTextW(dialog, IDC_ORDER_PINYIN, L"");
    EXPECT_FALSE(IsShown(dialog, IDC_ORDER_CANCEL));
}

TEST_F(ZiOrderTest, ShortListClosesTheDialogAtOnce) {
    m_dir.Write("flatAdjust.dic", std::string(99, 'x'));
    HWND dialog = Open();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(ZiOrderTest, DraggedOrderIsCommittedOnlyAfterDoneThisOrder) {
    for (int choice : {2, 0}) {
        SCOPED_TRACE(choice);
        g_imeSettings[ImeIndex::candidateOrderChoice] = choice;
        m_dir.Write("flatAdjust.dic", MakeOrderList());
        m_used.clear();
        m_messages.clear();
        HWND dialog = Open();
        ASSERT_NE(nullptr, dialog);
        SetDlgItemTextW(dialog, IDC_ORDER_PINYIN, L"ba");
        Drag(1, 1);  // onto its own place: nothing
        EXPECT_FALSE(m_dialog->IsPending());
        Drag(1, 0);
        ASSERT_TRUE(m_dialog->IsPending());

        Click(dialog, IDOK);  // a move is still pending
        ASSERT_EQ(1u, m_messages.size());
        EXPECT_EQ("Please finish the above character order first?", m_messages[0]);
        ASSERT_TRUE(IsWindow(dialog));

        Click(dialog, IDC_ORDER_DONE);
        EXPECT_TRUE(m_dialog->IsModified());
        EXPECT_TRUE(m_dialog->Chars().empty());
        Click(dialog, IDOK);
        EXPECT_FALSE(IsWindow(dialog));
        const std::string want = Swap(MakeOrderList(), 10, 11);
        EXPECT_EQ(want, TempFolder::Read(m_dir.File("flatAdjust.dic")));
        EXPECT_EQ(choice == 2 ? want : std::string(), m_used);
    }
}

TEST_F(ZiOrderTest, CancelThisOrderForgetsTheMove) {
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    SetDlgItemTextW(dialog, IDC_ORDER_PINYIN, L"ba");
    Drag(3, 0);
    Click(dialog, IDC_ORDER_CANCEL);
    EXPECT_FALSE(m_dialog->IsPending());
    Click(dialog, IDOK);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(MakeOrderList(), TempFolder::Read(m_dir.File("flatAdjust.dic")));
}

TEST_F(ZiOrderTest, CancelAllAsksBeforeDroppingChanges) {
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    SetDlgItemTextW(dialog, IDC_ORDER_PINYIN, L"ba");
    Drag(1, 0);
    Click(dialog, IDC_ORDER_DONE);
    m_answer = IDNO;
    Click(dialog, IDCANCEL);
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_TRUE(IsWindow(dialog));
    m_answer = IDYES;
    Click(dialog, IDCANCEL);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(MakeOrderList(), TempFolder::Read(m_dir.File("flatAdjust.dic")));
}

// Another program (a backup or scanning tool) holds the list open and lets nobody replace it:
// "Commit All/Exit" says that the order was not saved before it offers to drop the changes,
// and a second try once the program let go saves it.
TEST_F(ZiOrderTest, CommitRefusedByAHeldListSaysSoAndCanBeTriedAgain) {
    g_imeSettings[ImeIndex::candidateOrderChoice] = 2;
    const NoReplacePauses noPauses;
    m_dir.Write("flatAdjust.dic", MakeOrderList());
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    SetDlgItemTextW(dialog, IDC_ORDER_PINYIN, L"ba");
    Drag(1, 0);
    Click(dialog, IDC_ORDER_DONE);
    HANDLE held =
        CreateFileW(WidePath(m_dir.File("flatAdjust.dic")).c_str(), GENERIC_READ, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    m_answer = IDNO;
    Click(dialog, IDOK);
    ASSERT_EQ(2u, m_messages.size());
    EXPECT_NE(std::string::npos, m_messages[0].find("could not be saved")) << m_messages[0];
    EXPECT_EQ("Do you want to cancel all changes?", m_messages[1]);
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(std::string(), m_used);
    CloseHandle(held);

    Click(dialog, IDOK);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(2u, m_messages.size());
    const std::string want = Swap(MakeOrderList(), 10, 11);
    EXPECT_EQ(want, TempFolder::Read(m_dir.File("flatAdjust.dic")));
    EXPECT_EQ(want, m_used);
}

}  // namespace
