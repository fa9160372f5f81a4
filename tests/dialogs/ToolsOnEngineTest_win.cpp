// The engine-facing tools on the real engine while it learns and a word base is restored
// under them: the saying search reads the phrases of the moment, and what it copies is the
// text as the list shows it, in simplified and in traditional output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogIds.h"
#include "DialogTestSupport_win.h"
#include "FindSayingDlg_win.h"
#include "GbkBig5Table.h"
#include "WordBaseEngineFixture.h"

namespace {

class ToolsOnEngine : public WordBaseEngineFixture {
  protected:
    void SetUp() override {
        WordBaseEngineFixture::SetUp();
        SetUpServerStateForDialogs(folder.Folder(), m_messages, m_answer);
    }
    void TearDown() override { SetDialogMessageHook(nullptr); }

    HWND OpenSayingSearch() {
        m_sayings = std::make_unique<CFindSayingDlg>(nullptr, SayingSourcesOf(engine), false);
        return m_sayings->Create();
    }
    // The words found (UTF-8), as listed.
    std::vector<std::string> FindWords(HWND dialog, const char* utf8) {
        const std::u16string wide = GbkToWideString(Gbk(utf8).c_str(), -1, kCodePageGbk);
        SetDlgItemTextW(dialog, IDC_SAYING_TEXT, reinterpret_cast<const wchar_t*>(wide.c_str()));
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_SAYING_START, BN_CLICKED), 0);
        std::vector<std::string> words;
        for (int i = 0; i < m_sayings->List().GetCount(); ++i) {
            AString entry;
            m_sayings->List().GetText(i, entry);
            words.push_back(Utf8Of(entry));
        }
        return words;
    }

    std::unique_ptr<CFindSayingDlg> m_sayings;
    std::vector<std::string> m_messages;
    int m_answer = IDYES;
};

// The search text is typed with the input method, so the engine learns while the dialog is
// open, and each learned phrase replaces the texts the previous search walked.
TEST_F(ToolsOnEngine, SayingSearchFindsThePhrasesOfTheMomentWhileLearningAndRestoring) {
    HWND dialog = OpenSayingSearch();
    ASSERT_NE(nullptr, dialog);
    const std::vector<std::string> before = FindWords(dialog, "星城");
    EXPECT_EQ(std::vector<std::string>{"星城"}, before);

    Teach(kBeforeBackup);
    Teach(kAfterBackup);
    EXPECT_EQ((std::vector<std::string>{"星城", "新星城"}), FindWords(dialog, "星城"));
    EXPECT_EQ((std::vector<std::string>{"天桥", "蓝天桥"}), FindWords(dialog, "天桥"));

    Restore(kFactoryBackupName);
    EXPECT_EQ(before, FindWords(dialog, "星城"));
    DestroyWindow(dialog);
}

struct CopyCase {
    const char* name;
    int fanTi;
    std::u16string unicode;  // CF_UNICODETEXT
    std::string text;        // CF_TEXT
    LCID locale;
};

std::string ClipboardBytes(UINT format) {
    HANDLE data = GetClipboardData(format);
    const char* bytes = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    std::string copied;
    if (bytes != nullptr) {
        copied.assign(bytes, GlobalSize(data));
        GlobalUnlock(data);
    }
    return copied;
}

TEST_F(ToolsOnEngine, CopyPutsTheTextAsTheListShowsIt) {
    // 中 and 国 as traditional output shows them: 中 and 國.
    std::string error;
    ASSERT_TRUE(SaveGbkBig5TableFile(folder.File(kGbkBig5FileName),
                                     {{MakeGbkCode(0xD6, 0xD0), MakeBig5Code(0xA4, 0xA4)},
                                      {MakeGbkCode(0xB9, 0xFA), MakeBig5Code(0xB0, 0xEA)}},
                                     error))
        << error;
    Restart();  // the converter reads the table of the data folder
    const CopyCase kCases[] = {
        {"simplified", 0, u"中国\r\n", "\xD6\xD0\xB9\xFA\r\n", 2052},
        {"traditional", 1, u"中國\r\n", "\xA4\xA4\xB0\xEA\r\n", 1028},
    };
    for (const CopyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        g_imeSettings[ImeIndex::FanTi] = c.fanTi;
        HWND dialog = OpenSayingSearch();
        ASSERT_NE(nullptr, dialog);
        const std::vector<std::string> words = FindWords(dialog, "中国");
        ASSERT_FALSE(words.empty());
        ASSERT_EQ("中国", words[0]);
        SendDlgItemMessageW(dialog, IDC_SAYING_LIST, LB_SETSEL, FALSE, -1);
        SendDlgItemMessageW(dialog, IDC_SAYING_LIST, LB_SETSEL, TRUE, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        ASSERT_TRUE(OpenClipboard(nullptr));
        const std::string unicode = ClipboardBytes(CF_UNICODETEXT);
        const std::string text = ClipboardBytes(CF_TEXT);
        const std::string locale = ClipboardBytes(CF_LOCALE);
        CloseClipboard();
        EXPECT_EQ(c.unicode, std::u16string(reinterpret_cast<const char16_t*>(unicode.c_str())));
        EXPECT_EQ(c.text, std::string(text.c_str()));
        ASSERT_GE(locale.size(), sizeof(LCID));
        EXPECT_EQ(c.locale, *reinterpret_cast<const LCID*>(locale.data()));
        if (IsWindow(dialog)) {
            DestroyWindow(dialog);
        }
    }
}

}  // namespace
