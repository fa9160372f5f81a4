// The dialog base on a small template of its own: translation of the texts, the dialog-open
// flag and the input mode that a dialog switches for the time it is open.
#include <gtest/gtest.h>

#include "ChnDlg_win.h"
#include "ChnLBox_win.h"
#include "DialogTestSupport_win.h"
#include "TestDialogIds.h"

namespace {

// A dialog on the test template that switches the input mode in its init step only when given a
// mode of 0 or more. It records the mode that was in force before.
class ModeDialog : public CChnDlg {
  public:
    explicit ModeDialog(int mode) : CChnDlg(IDD_TEST_BASE, nullptr), m_mode(mode) {}
    // Stays -1 when no mode is asked for, because SetInputMode is then never called.
    int previous = -1;

  protected:
    BOOL OnInitDialog() override {
        // The base init runs first, as the tests expect translated texts and a set open flag once
        // Create returns.
        CChnDlg::OnInitDialog();
        if (m_mode >= 0) {
            previous = SetInputMode(m_mode);
        }
        return TRUE;
    }

  private:
    int m_mode;
};

using ChnDlgTest = DialogTest;

// The Chinese interface file gives GBK translations for the caption and for one control. The
// control with no entry keeps its template text.
TEST_F(ChnDlgTest, TranslatesCaptionAndControlsThatHaveATranslation) {
    // GBK of the two translations.
    UseChineseInterface("Input Options=\xCA\xE4\xC8\xEB\xD1\xA1\xCF\xEE\r\nReorder=\xB5\xF7\xD5\xFB\r\n");
    ModeDialog dialog(-1);
    HWND window = dialog.Create();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(u"输入选项", Text(window));
    EXPECT_EQ(u"调整", Text(dialog.Item(IDC_TEST_TRANSLATED)));
    EXPECT_EQ(u"Untranslated", Text(dialog.Item(IDC_TEST_KEPT)));
}

// The English ini holds a translation for Reorder, yet every text stays as in the template.
TEST_F(ChnDlgTest, EnglishInterfaceKeepsTheTemplateTexts) {
    m_dir.Write("ui_eng.ini", "[UI_STR]\r\nReorder=\xB5\xF7\xD5\xFB\r\n");
    g_uiSettings.language.iniPath = m_dir.File("ui_eng.ini").c_str();
    ModeDialog dialog(-1);
    HWND window = dialog.Create();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(u"Input Options", Text(window));
    EXPECT_EQ(u"Reorder", Text(dialog.Item(IDC_TEST_TRANSLATED)));
}

// The flag is 0 before Create, 1 while the window is open and 0 again after EndDialog.
TEST_F(ChnDlgTest, DialogOpenFlagLastsFromInitToDestroy) {
    ModeDialog dialog(-1);
    EXPECT_EQ(0, g_chnDialogOpen);
    ASSERT_NE(nullptr, dialog.Create());
    EXPECT_EQ(1, g_chnDialogOpen);
    dialog.EndDialog(IDOK);
    EXPECT_EQ(0, g_chnDialogOpen);

    // A dialog object that goes while its window is open closes it properly.
    g_imeSettings[ImeIndex::WesternMode] = 0;
    {
        // The object leaves scope with its window still open. Destroying it must clear the flag
        // and put the Western mode set to 1 back to 0.
        ModeDialog open(1);
        ASSERT_NE(nullptr, open.Create());
        EXPECT_EQ(1, g_chnDialogOpen);
        EXPECT_EQ(1, g_imeSettings[ImeIndex::WesternMode]);
    }
    EXPECT_EQ(0, g_chnDialogOpen);
    EXPECT_EQ(0, g_imeSettings[ImeIndex::WesternMode]);
}

// Each case shows that a switch is written to the exchange file only when the mode actually
// changes, and that closing writes the earlier mode back. When the asked mode is already in force,
// the file is never written.
TEST_F(ChnDlgTest, InputModeIsSwitchedWhileOpenAndRestoredOnce) {
    struct Case {
        int western;     // before the dialog
        int mode;        // asked by the dialog
        const char* whileOpen;  // InputMode in the exchange file while open
        const char* afterClose;
    };
    const Case kCases[] = {
        {0, 1, "0", "1"},  // Chinese user, dialog wants Western
        {1, 0, "1", "0"},  // Western user, dialog wants Chinese
        {0, 0, "<missing>", "<missing>"},  // already in force: nothing written, nothing restored
        {1, 1, "<missing>", "<missing>"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.western << "->" << c.mode);
        // Deleting the exchange file first means "<missing>" can only mean this case wrote
        // nothing.
        DeleteFileA(m_dir.File("ZltIme.dat").c_str());
        g_imeSettings[ImeIndex::WesternMode] = c.western;
        ModeDialog dialog(c.mode);
        ASSERT_NE(nullptr, dialog.Create());
        EXPECT_EQ(c.western, dialog.previous);
        EXPECT_EQ(c.mode, g_imeSettings[ImeIndex::WesternMode]);
        EXPECT_EQ(c.whileOpen, Exchange("InputMode"));
        dialog.EndDialog(IDOK);
        EXPECT_EQ(c.western, g_imeSettings[ImeIndex::WesternMode]);
        EXPECT_EQ(c.afterClose, Exchange("InputMode"));
    }
}

// Runs four combinations: with and without own strings, and visible or hidden. SetItems replaces
// the old item with three items, and the box and the control must agree on the count.
TEST_F(ChnDlgTest, ListBoxTakesAllItsItemsInOneGo) {
    // Without strings of its own the control keeps each item's number; with them, the text.
    for (DWORD strings : {DWORD{0}, DWORD{LBS_HASSTRINGS}}) {
        SCOPED_TRACE(strings);
        for (DWORD visible : {DWORD{0}, DWORD{WS_VISIBLE}}) {
            HWND list = CreateWindowW(L"LISTBOX", L"",
                                      WS_POPUP | LBS_OWNERDRAWFIXED | LBS_NOTIFY | strings | visible,
                                      0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(nullptr, list);
            {
                CChnLBox box(0);
                box.Subclass(list);
                box.AddString("old");
                AStringArray texts;
                for (const char* text : {"a", "\xB4\xCA\xBF\xE2", "c"}) {
                    texts.Add(AString(text));
                }
                box.SetItems(texts);
                EXPECT_EQ(3, box.GetCount());
                EXPECT_EQ(3, SendMessageW(list, LB_GETCOUNT, 0, 0));
                AString out;
                // The GBK text comes back from the box's own copy of the items, whichever kind of
                // control this is.
                box.GetText(1, out);
                EXPECT_STREQ("\xB4\xCA\xBF\xE2", out.GetString());
                if (strings != 0) {
                    wchar_t wide[8] = {};
                    SendMessageW(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(wide));
                    EXPECT_STREQ(L"\x8BCD\x5E93", wide);  // 词库
                } else {
                    // In a list without strings, each item's data is its index, so the third item
                    // holds 2.
                    EXPECT_EQ(2, SendMessageW(list, LB_GETITEMDATA, 2, 0));
                }
                // Redraw is back as it was: a hidden list stays hidden.
                EXPECT_EQ(visible != 0, IsWindowVisible(list) != FALSE);
                // An empty array clears the control completely.
                box.SetItems(AStringArray());
                EXPECT_EQ(0, SendMessageW(list, LB_GETCOUNT, 0, 0));
            }
            DestroyWindow(list);
        }
    }
}

TEST_F(ChnDlgTest, ListBoxKeepsItsTextsInStepWithTheControl) {
    HWND list = CreateWindowW(L"LISTBOX", L"", WS_POPUP | LBS_OWNERDRAWFIXED | LBS_NOTIFY, 0, 0,
                              200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, list);
    {
        CChnLBox box(0);
        box.Subclass(list);
        // Subclass gives the control the dialog list's item height. AddString returns the new
        // item's index.
        EXPECT_EQ(kChnListItemHeight, SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        EXPECT_EQ(0, box.AddString("first"));
        EXPECT_EQ(1, box.AddString("\xB4\xCA\xBF\xE2"));  // GBK
        EXPECT_EQ(2, SendMessageW(list, LB_GETCOUNT, 0, 0));

        // With two items, index 2, -1 and 100 all fall outside the list and are refused with -1.
        for (int bad : {2, -1, 100}) {
            EXPECT_EQ(-1, box.DeleteString(bad));
        }
        AString out("kept");
        // Reading outside the list leaves the output string untouched. An index of -1 reads the
        // current selection, so it returns nothing until item 0 is selected.
        box.GetText(2, out);
        EXPECT_STREQ("kept", out.GetString());
        box.GetText(-1, out);  // nothing selected
        EXPECT_STREQ("kept", out.GetString());
        box.ListBoxSetCurSel(0);
        box.GetText(-1, out);
        EXPECT_STREQ("first", out.GetString());

        // DeleteString returns the number of items left. The former second item then moves up to
        // index 0.
        EXPECT_EQ(1, box.DeleteString(0));
        EXPECT_EQ(1, SendMessageW(list, LB_GETCOUNT, 0, 0));
        box.GetText(0, out);
        EXPECT_STREQ("\xB4\xCA\xBF\xE2", out.GetString());
        // ResetContent empties both the box's texts and the control.
        box.ResetContent();
        EXPECT_EQ(0, box.GetCount());
        EXPECT_EQ(0, SendMessageW(list, LB_GETCOUNT, 0, 0));
    }
    DestroyWindow(list);
}

}  // namespace
