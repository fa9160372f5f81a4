// The saying search on the real engine over a generated dictionary of the shape the program
// ships, under this run's system code page: the words it finds are listed and drawn as those
// words, in the interface's Chinese font, whatever the system reads bytes as.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "../dialogs/DialogTestSupport_win.h"
#include "../dialogs/WordBaseEngineFixture.h"
#include "../paint/WindowShot.h"
#include "DialogIds.h"
#include "FindSayingDlg_win.h"
#include "ServerFonts_win.h"

namespace {

class SayingListDrawnTest : public WordBaseEngineFixture {
  protected:
    void SetUp() override {
        WordBaseEngineFixture::SetUp();
        SetUpServerStateForDialogs(folder.Folder(), m_messages, m_answer);
    }
    void TearDown() override { SetDialogMessageHook(nullptr); }

    std::vector<std::string> m_messages;
    int m_answer = IDYES;
};

TEST_F(SayingListDrawnTest, FoundWordsAreDrawnAsThemselves) {
    SCOPED_TRACE(testing::Message() << "system code page " << GetACP());
    CFindSayingDlg sayings(nullptr, SayingSourcesOf(engine), false);
    HWND dialog = sayings.Create();
    ASSERT_NE(nullptr, dialog);
    SetDlgItemTextW(dialog, IDC_SAYING_TEXT, L"星城");
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_SAYING_START, BN_CLICKED), 0);
    ASSERT_EQ(1, sayings.List().GetCount());

    HWND list = GetDlgItem(dialog, IDC_SAYING_LIST);
    RECT client = {};
    GetClientRect(list, &client);
    OffscreenBitmap shot(client.right, client.bottom);
    SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shot.Dc()), PRF_CLIENT);
    // The search selects the first word found: it shows in the selection's colours.
    ASSERT_EQ(0, SendMessageW(list, LB_GETCURSEL, 0, 0));
    const COLORREF ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const COLORREF background = GetSysColor(COLOR_HIGHLIGHT);
    const HFONT font = ServerUiFonts().GbkFont();
    ASSERT_NE(nullptr, font);
    EXPECT_TRUE(ShowsExactly(shot, *RenderText(font, L"星城", ink, background)));
    // What a list that left the bytes to the system's code page would show elsewhere.
    EXPECT_FALSE(ShowsExactly(shot, *RenderText(font, L"城星", ink, background)));
}

}  // namespace
