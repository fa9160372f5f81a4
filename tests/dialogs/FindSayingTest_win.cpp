// The find-a-saying dialog over a small phrase list and a stand-in for the saying categories:
// what each category box searches, narrowing within the results, copying and the detail files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DialogIds.h"
#include "DialogTestSupport_win.h"
#include "FindSayingDlg_win.h"
#include "SayingSearch.h"

namespace {

// 天上 上人 人天 (GBK) and one where 上 only lies across the boundary of 词 and 人: CA C9 CF C8.
const std::string kPhrases = std::string("\xCC\xEC\xC9\xCF") + '\0' + "\xC9\xCF\xC8\xCB" + '\0' +
                             "\xC8\xCB\xCC\xEC" + '\0' + "\xCA\xC9\xCF\xC8" + '\0' + '\0';

class FindSayingTest : public DialogTest {
  protected:
    HWND Open(bool fromHotKey = false) {
        SayingSources sources;
        sources.findPhrases = [](const AString& text, AStringArray& results) {
            return FindPhrasesHolding(reinterpret_cast<const unsigned char*>(kPhrases.data()),
                                      kPhrases.size(), text, results);
        };
        sources.findInCategory = [this](const AString& text, AStringArray& results, int category,
                                        int clause) {
            m_asked.push_back({category, clause});
            const char* entry = category == 2 ? "saying" : category == 3 ? "poem" : "two-part";
            results.Add(AString((std::string(entry) + text.GetString()).c_str()));
            return 1;
        };
        m_dialog = std::make_unique<CFindSayingDlg>(nullptr, std::move(sources), fromHotKey);
        HWND dialog = m_dialog->Create();
        EXPECT_NE(nullptr, dialog);
        return dialog;
    }
    void Search(HWND dialog, const wchar_t* text) {
        SetDlgItemTextW(dialog, IDC_SAYING_TEXT, text);
        Click(dialog, IDC_SAYING_START);
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> entries;
        for (int i = 0; i < m_dialog->List().GetCount(); ++i) {
            AString entry;
            m_dialog->List().GetText(i, entry);
            entries.push_back(entry.GetString());
        }
        return entries;
    }
    static std::u16string Count(HWND dialog, int id) { return Text(GetDlgItem(dialog, id)); }

    std::unique_ptr<CFindSayingDlg> m_dialog;
    std::vector<std::pair<int, int>> m_asked;  // category, clause flag
};

TEST_F(FindSayingTest, OpensEmptyWithEveryCategoryAndTheRightHint) {
    for (bool fromHotKey : {false, true}) {
        SCOPED_TRACE(fromHotKey);
        HWND dialog = Open(fromHotKey);
        EXPECT_EQ(0, m_dialog->List().GetCount());
        for (int id : {IDC_SAYING_ALL, IDC_SAYING_WORD, IDC_SAYING_SAYING, IDC_SAYING_POEM,
                       IDC_SAYING_XHY}) {
            EXPECT_EQ(1, Checked(dialog, id));
        }
        EXPECT_EQ(!fromHotKey, IsShown(dialog, IDC_SAYING_HINT_TYPE));
        EXPECT_EQ(fromHotKey, IsShown(dialog, IDC_SAYING_HINT_CLICK));
        DestroyWindow(dialog);
    }
    EXPECT_TRUE(m_asked.empty());  // the empty text searched nothing
}

TEST_F(FindSayingTest, SearchesWordsThenEachCheckedCategory) {
    HWND dialog = Open();
    Search(dialog, L"a");  // one byte: nothing
    EXPECT_TRUE(m_asked.empty());
    EXPECT_TRUE(Listed().empty());

    Search(dialog, L"上");
    const std::string shang = "\xC9\xCF";
    EXPECT_EQ((std::vector<std::string>{"\xCC\xEC\xC9\xCF", "\xC9\xCF\xC8\xCB", "saying" + shang,
                                        "poem" + shang, "two-part" + shang}),
              Listed());
    // Poems are listed by their matched line.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 0}, {3, 1}, {0, 0}}), m_asked);
    EXPECT_EQ(u"2", Count(dialog, IDC_SAYING_COUNT_WORD));
    EXPECT_EQ(u"1", Count(dialog, IDC_SAYING_COUNT_SAYING));
    EXPECT_GT(SendDlgItemMessageW(dialog, IDC_SAYING_LIST, LB_GETSEL, 0, 0), 0);  // first chosen

    // Unchecking a category lifts "No Restrict" and searches without it.
    m_asked.clear();
    Click(dialog, IDC_SAYING_SAYING, 0);
    EXPECT_EQ(0, Checked(dialog, IDC_SAYING_ALL));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 1}, {0, 0}}), m_asked);
    EXPECT_EQ(u"", Count(dialog, IDC_SAYING_COUNT_SAYING));
    EXPECT_EQ(4u, Listed().size());

    Click(dialog, IDC_SAYING_ALL, 1);
    EXPECT_EQ(1, Checked(dialog, IDC_SAYING_SAYING));
    EXPECT_EQ(5u, Listed().size());
}

TEST_F(FindSayingTest, FindInResultKeepsTheEntriesHoldingTheText) {
    struct Case { const wchar_t* text; size_t left; const char16_t* count; };
    const Case kCases[] = {
        {L"人", 1, u"1"},   // only 上人 holds 人 at a character boundary
        {L"x", 5, u""},     // too short: nothing happens
        {L"地", 0, u"0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.left);
        HWND dialog = Open();
        Search(dialog, L"上");
        SetDlgItemTextW(dialog, IDC_SAYING_TEXT, c.text);
        Click(dialog, IDC_SAYING_IN_RESULT);
        EXPECT_EQ(c.left, Listed().size());
        if (c.left < 5) {
            EXPECT_EQ(c.count, Count(dialog, IDC_SAYING_COUNT_ALL));
            EXPECT_EQ(u"", Count(dialog, IDC_SAYING_COUNT_WORD));
        }
        DestroyWindow(dialog);
    }
}

TEST_F(FindSayingTest, CopyNeedsASelectionAndPutsTheEntriesOnTheClipboard) {
    HWND dialog = Open();
    Search(dialog, L"上");
    SendDlgItemMessageW(dialog, IDC_SAYING_LIST, LB_SETSEL, FALSE, -1);
    Click(dialog, IDOK);
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ("Pls select an item.", m_messages[0]);
    ASSERT_TRUE(IsWindow(dialog));

    SendDlgItemMessageW(dialog, IDC_SAYING_LIST, LB_SETSEL, TRUE, 1);
    SendDlgItemMessageW(dialog, IDC_SAYING_LIST, LB_SETSEL, TRUE, 3);
    Click(dialog, IDOK);
    EXPECT_FALSE(IsWindow(dialog));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    std::wstring copied = data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
    if (data != nullptr) GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(L"上人\r\npoem上\r\n", copied);
}

TEST_F(FindSayingTest, DetailFilesAreNumberedAcrossTheRun) {
    HWND dialog = Open();
    Click(dialog, IDC_SAYING_DETAIL);  // nothing found, nothing selected: no file
    EXPECT_EQ("", m_dialog->LastDetailFile());
    Search(dialog, L"上");
    // The number runs on across the whole process, so the test starts from wherever the
    // process stands and checks that each file takes the next one.
    Click(dialog, IDC_SAYING_DETAIL);
    const std::string first = m_dialog->LastDetailFile();
    unsigned number = 0;
    const std::string name = first.substr(first.find_last_of('\\') + 1);
    ASSERT_EQ(1, std::sscanf(name.c_str(), "FDS%X.TMP", &number)) << first;
    for (const unsigned want : {number, number + 1}) {
        if (want != number) {
            Click(dialog, IDC_SAYING_DETAIL);
        }
        const std::string file = m_dir.File(DetailFileName("", want));
        EXPECT_EQ(file, m_dialog->LastDetailFile());
        EXPECT_EQ(std::string("\xCC\xEC\xC9\xCF\r\n"), TempFolder::Read(file));
    }
}

TEST_F(FindSayingTest, DetailShowsInAViewerWhenTheEditorIsMissing) {
    HWND dialog = Open();
    Search(dialog, L"上");
    SendDlgItemMessageW(dialog, IDC_SAYING_LIST, LB_SETSEL, TRUE, 2);
    Click(dialog, IDC_SAYING_DETAIL);
    HWND viewer = m_dialog->LastViewer();
    ASSERT_NE(nullptr, viewer);
    EXPECT_TRUE(IsWindowVisible(viewer));
    EXPECT_EQ(u"天上\r\nsaying上\r\n", Text(GetDlgItem(viewer, IDC_VIEWER_TEXT)));
    // Its caption says what it shows, in the interface language, not the file's name.
    EXPECT_EQ(TranslateDialogText(u"Saying Details"), Text(viewer));
    const std::string file = m_dialog->LastDetailFile();
    DestroyWindow(dialog);
    EXPECT_TRUE(IsWindow(viewer));  // it outlives the dialog, as the editor's window would
    EXPECT_TRUE(std::filesystem::exists(file));
    SendMessageW(viewer, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(viewer));
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing shows the user's text any more
}

}  // namespace
