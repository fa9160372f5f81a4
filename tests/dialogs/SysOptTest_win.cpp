// The interface preferences dialog created modelessly over a pane set of the test, driven by
// the messages a user's clicks send; the colour picker answers through its hook.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "../paint/OffscreenBitmap.h"
#include "../paint/WindowShot.h"
#include "DialogIds.h"
#include "DialogTestSupport_win.h"
#include "PaneGdiSet.h"
#include "SysOpt_win.h"
#include "UiFonts.h"

namespace {

// Fixture for the dialog tests. Each test gets interface fonts, a pane set that the dialog
// previews on, and a colour-picker hook in place of the real picker. Tests open the dialog with
// Open(), then drive it with the messages a click, a selection or typing would send.
class SysOptTest : public DialogTest {
  protected:
    static constexpr int kSampleWidth = 400;
    static constexpr int kSampleHeight = 140;

    // The base SetUp runs first, so m_dir exists before the data folder and the colour file path
    // are taken from it. The fonts come before the pane set because the pane set is built from
    // m_fonts.
    void SetUp() override {
        DialogTest::SetUp();
        // Language files are looked up in the test folder from here on, so the German case can add
        // one by writing it there before it opens the dialog.
        g_uiSettings.language.dataFolder = m_dir.Folder().c_str();
        // The interface fonts as start-up makes them: the pane set's Chinese font comes from
        // them, and without it Chinese reads right only on a code-page-936 system.
        m_fonts.CreateUiFonts(true);
        // The pane set's colour preferences file lives in the test folder, so a test can read it
        // back after OK, or check that it was never written.
        m_panes = std::make_unique<PaneGdiSet>(m_fonts, m_dir.File(kColorPrefsFileName));
        // Every test starts from the Modern style; the Cancel test expects the panes to return to
        // it.
        m_panes->CreatePaneGdiObjects(PaneStyle::Modern, false);
        // Each pick records the colour the dialog offered, overwrites it with m_pickAnswer and
        // returns true. The colour-button test checks both the recorded colour and the stored
        // answer.
        SetColorPickHook([this](HWND, COLORREF& color) {
            m_pickedFrom.push_back(color);
            color = m_pickAnswer;
            return true;
        });
    }
    // The dialog is destroyed before the hook is cleared and the base teardown runs, so it never
    // handles a message without them.
    void TearDown() override {
        m_dialog.reset();
        SetColorPickHook(nullptr);
        DialogTest::TearDown();
    }

    // Each call makes a new CSysOpt over m_values and the shared pane set, and replaces any
    // earlier dialog object. The tests read m_values after OK to see what the dialog stored. A
    // null return means creation failed.
    HWND Open() {
        m_dialog = std::make_unique<CSysOpt>(nullptr, m_values, *m_panes);
        return m_dialog->Create();
    }
    static bool IsEnabled(HWND dialog, int id) {
        return IsWindowEnabled(GetDlgItem(dialog, id)) != 0;
    }
    // The radio group as a click leaves it, before the dialog hears of the click.
    static void SetRadioChecks(HWND dialog, int id) {
        // CheckRadioButton checks `id` and clears every other button in the range from
        // IDC_STYLE_MODERN to IDC_STYLE_CUSTOM.
        CheckRadioButton(dialog, IDC_STYLE_MODERN, IDC_STYLE_CUSTOM, id);
    }
    static void SetVariationText(HWND dialog, const wchar_t* text) {
        // Setting the text makes the edit control notify the dialog of the change. That
        // notification is how the typed-variation test sees the sample change without pressing OK.
        SetDlgItemTextW(dialog, IDC_COLOR_VARIATION, text);
    }
    // Paints the sample into `dc`, as the dialog would on the screen.
    static void DrawSampleInto(HWND dialog, HDC dc) {
        // The item is zeroed, then filled in as a whole-item redraw of a kSampleWidth by
        // kSampleHeight rectangle.
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_BUTTON;
        item.CtlID = IDC_SAMPLE;
        item.itemAction = ODA_DRAWENTIRE;
        item.hwndItem = GetDlgItem(dialog, IDC_SAMPLE);
        item.hDC = dc;
        item.rcItem = {0, 0, kSampleWidth, kSampleHeight};
        // The message goes straight to the dialog with a memory DC, so the sample is painted off
        // the screen. The colour-button test paints before asking Sample() for its buttons.
        SendMessageW(dialog, WM_DRAWITEM, IDC_SAMPLE, reinterpret_cast<LPARAM>(&item));
    }
    static void DrawSample(HWND dialog) {
        // The picture is thrown away; only the side effects of painting the sample matter to the
        // callers.
        OffscreenBitmap bitmap(kSampleWidth, kSampleHeight);
        DrawSampleInto(dialog, bitmap.Dc());
    }
    static void ClickSample(HWND dialog, int x, int y) {
        // The coordinates are client coordinates of the sample control, because the message is
        // sent to that control directly.
        SendDlgItemMessageW(dialog, IDC_SAMPLE, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }

    UiFonts m_fonts;
    std::unique_ptr<PaneGdiSet> m_panes;
    SysPrefsValues m_values;
    std::unique_ptr<CSysOpt> m_dialog;
    // The colours the picker hook was offered, one per pick; tests clear it before each click they
    // check.
    std::vector<COLORREF> m_pickedFrom;
    // What every pick answers with; tests compare the stored custom colours against it.
    COLORREF m_pickAnswer = RGB(1, 2, 3);
};

// The cases share one fixture and run in order, so the German file written by the last case is
// absent from the first two. English is always entry 2. Without the file, German as the effective
// language falls back to entry 0. With the file there are four entries and German is entry 3.
TEST_F(SysOptTest, GermanListedOnlyWithItsLanguageFile) {
    struct Case { bool writeGerman; int effective; int count; int selection; };
    const Case kCases[] = {
        {false, kUiEnglish, 3, 2},
        {false, kUiGerman, 3, 0},
        {true, kUiGerman, 4, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.writeGerman << " " << c.effective);
        if (c.writeGerman) {
            // The file only needs to exist and hold a section header for German to be offered.
            std::ofstream(UiIniPathForLanguage(g_uiSettings.language, kUiGerman).GetString())
                << "[UI_STR]\r\n";
        }
        // The effective language is set before Open because the dialog chooses its selection when
        // it is created.
        g_uiSettings.language.effectiveLanguage = static_cast<int16_t>(c.effective);
        HWND dialog = Open();
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(c.count, SendDlgItemMessageW(dialog, IDC_UI_LANGUAGE, CB_GETCOUNT, 0, 0));
        EXPECT_EQ(c.selection, Selection(dialog, IDC_UI_LANGUAGE));
        EXPECT_EQ(L"English", [&] {
            wchar_t name[32] = {};
            // Reads entry 2 into a 32-character buffer; "English" fits well within it.
            SendDlgItemMessageW(dialog, IDC_UI_LANGUAGE, CB_GETLBTEXT, 2,
                                reinterpret_cast<LPARAM>(name));
            return std::wstring(name);
        }());
    }
}

// The steps run on one open dialog, each starting from the state the previous one left. The hint
// shows only in the Custom style. The variation controls are enabled only in Custom with a nonzero
// background. The pane style and g_uiSettings.BackgroundOfInputBars change as soon as the radio or
// background changes, before any OK.
TEST_F(SysOptTest, StyleAndBackgroundDecideWhatIsEnabledAndPreviewAtOnce) {
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    struct Step { int styleId; int background; bool hint; bool editable; PaneStyle panes; };
    const Step kSteps[] = {
        {IDC_STYLE_CUSTOM, 0, true, false, PaneStyle::Custom},
        {IDC_STYLE_CUSTOM, 1, true, true, PaneStyle::Custom},
        {IDC_STYLE_CLASSIC, 2, false, false, PaneStyle::Classic},
        {IDC_STYLE_CUSTOM, 2, true, true, PaneStyle::Custom},
        {IDC_STYLE_MODERN, 1, false, false, PaneStyle::Modern},
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(testing::Message() << s.styleId << "/" << s.background);
        SetRadioChecks(dialog, s.styleId);
        Click(dialog, s.styleId);
        Select(dialog, IDC_BACKGROUND, s.background);
        EXPECT_EQ(s.hint, IsShown(dialog, IDC_CUSTOM_HINT));
        EXPECT_EQ(s.editable, IsEnabled(dialog, IDC_COLOR_VARIATION));
        EXPECT_EQ(s.editable, IsEnabled(dialog, IDC_VARIATION_SPIN));
        EXPECT_EQ(s.panes, m_panes->Style());
        EXPECT_EQ(s.background, g_uiSettings.BackgroundOfInputBars);
    }
}

// The dialog opens with the default variation. It refuses 101 with a single message and stays
// open. It then accepts 55 with English and background 2, closes, writes them into m_values, and
// saves the variation in the colour file.
TEST_F(SysOptTest, OkRefusesAVariationOutOfRangeThenStoresEverything) {
    m_values.style = kStyleCustom;
    m_values.background = 1;
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(kDefaultColorVariation, static_cast<int>(GetDlgItemInt(dialog, IDC_COLOR_VARIATION,
                                                                     nullptr, FALSE)));
    SetVariationText(dialog, L"101");
    Click(dialog, IDOK);
    // The refusal is seen as exactly one entry in m_messages, and the dialog is still a window
    // afterwards.
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_NE(std::string::npos, m_messages[0].find("between 0 and 100"));
    ASSERT_TRUE(IsWindow(dialog));

    SetVariationText(dialog, L"55");
    // Entry 2 of the language list is English, as the German test shows.
    Select(dialog, IDC_UI_LANGUAGE, 2);
    Select(dialog, IDC_BACKGROUND, 2);
    Click(dialog, IDOK);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(kStyleCustom, m_values.style);
    EXPECT_EQ(2, m_values.background);
    EXPECT_EQ(55, m_values.colorVariation);
    EXPECT_EQ(kUiEnglish, m_values.language);

    std::ifstream file(m_dir.File(kColorPrefsFileName), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    ColorPrefs stored;
    // The variation is zeroed first, so a 55 afterwards can only have come from the file.
    stored.colorVariation = 0;
    EXPECT_EQ(2, ReadColorPrefs(bytes, stored));
    EXPECT_EQ(55, stored.colorVariation);

    // The effective language is set to something else first, so English afterwards proves that
    // FinishSysPrefs copied it from m_values.
    g_uiSettings.language.effectiveLanguage = kUiChineseSimplified;
    FinishSysPrefs(IDOK, m_values, *m_panes);
    EXPECT_EQ(kStyleCustom, g_uiSettings.CandidateBarStyle);
    EXPECT_EQ(2, g_uiSettings.BackgroundOfInputBars);
    EXPECT_EQ(kUiEnglish, g_uiSettings.language.effectiveLanguage);
}

// A typed variation changes the gradient of the sample at once, and the panes draw with it
// after OK (it used to reach only the stored preferences).
TEST_F(SysOptTest, ATypedVariationShowsInTheSampleAtOnceAndInThePanesAfterOk) {
    m_values.style = kStyleCustom;
    m_values.background = 1;
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    // Each sample is kept in its own bitmap, so the flat and the steep pictures can be compared
    // pixel by pixel afterwards. The pane set's GradientStep already follows the typed text before
    // any OK.
    auto sampleWith = [&](const wchar_t* variation) {
        SetVariationText(dialog, variation);
        auto shot = std::make_unique<OffscreenBitmap>(kSampleWidth, kSampleHeight);
        DrawSampleInto(dialog, shot->Dc());
        return shot;
    };
    const auto flat = sampleWith(L"0");
    EXPECT_EQ(0, m_panes->GradientStep());
    const auto steep = sampleWith(L"90");
    EXPECT_EQ(90, m_panes->GradientStep());
    int differing = 0;
    for (int y = 0; y < kSampleHeight; ++y)
        for (int x = 0; x < kSampleWidth; ++x)
            differing += flat->Pixel(x, y) != steep->Pixel(x, y);
    // More than 100 of the 56,000 pixels must differ.
    EXPECT_GT(differing, 100) << "the sample did not change";

    Click(dialog, IDOK);
    EXPECT_FALSE(IsWindow(dialog));
    // FinishSysPrefs after OK leaves the panes in the Custom style with the typed step of 90.
    FinishSysPrefs(IDOK, m_values, *m_panes);
    EXPECT_EQ(PaneStyle::Custom, m_panes->Style());
    EXPECT_EQ(90, m_panes->GradientStep());
}

TEST_F(SysOptTest, OkInABuiltInStyleLeavesTheColourFileAlone) {
    // The default m_values open the dialog without the Custom style.
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    Click(dialog, IDOK);
    EXPECT_FALSE(IsWindow(dialog));
    // GetFileAttributesA returns INVALID_FILE_ATTRIBUTES for a path that does not exist, so this
    // checks that no colour file was written.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES,
              GetFileAttributesA(m_dir.File(kColorPrefsFileName).c_str()));
}

TEST_F(SysOptTest, CancelAfterPreviewRestoresThePreviousPanes) {
    // The panes' colours and background 0 are saved before the dialog opens. Cancel is expected to
    // bring back exactly this state.
    const PaneColors before = m_panes->Colors();
    g_uiSettings.BackgroundOfInputBars = 0;
    m_panes->SavePaneGdiSet(g_uiSettings.BackgroundOfInputBars);
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    SetRadioChecks(dialog, IDC_STYLE_CUSTOM);
    Click(dialog, IDC_STYLE_CUSTOM);
    Select(dialog, IDC_BACKGROUND, 2);
    EXPECT_EQ(PaneStyle::Custom, m_panes->Style());
    // The preview has already replaced the keys background, so the restore checked below is not
    // trivially equal.
    EXPECT_NE(before.keysBackground, m_panes->Colors().keysBackground);

    Click(dialog, IDCANCEL);
    EXPECT_FALSE(IsWindow(dialog));
    // FinishSysPrefs with IDCANCEL restores the saved panes and puts the Modern style and
    // background 0 back in g_uiSettings.
    FinishSysPrefs(IDCANCEL, m_values, *m_panes);
    EXPECT_EQ(PaneStyle::Modern, m_panes->Style());
    EXPECT_EQ(before.keysBackground, m_panes->Colors().keysBackground);
    EXPECT_EQ(before.candidateBackground, m_panes->Colors().candidateBackground);
    EXPECT_EQ(0, g_uiSettings.BackgroundOfInputBars);
    EXPECT_EQ(kStyleModern, g_uiSettings.CandidateBarStyle);
}

// In the Modern style the painted sample has no buttons, and a click where button 0 would lie
// picks nothing. In the Custom style, buttons 0, 2 and 5 pick; each is offered its current colour
// and stores the answer. Buttons 1, 3 and 4 ignore clicks.
TEST_F(SysOptTest, LittleButtonsPickColoursOnlyInTheCustomStyle) {
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    DrawSample(dialog);
    EXPECT_FALSE(m_dialog->Sample().HasButtons());
    ClickSample(dialog, 30, 12);  // where a custom button would be
    EXPECT_TRUE(m_pickedFrom.empty());

    SetRadioChecks(dialog, IDC_STYLE_CUSTOM);
    Click(dialog, IDC_STYLE_CUSTOM);
    DrawSample(dialog);
    ASSERT_TRUE(m_dialog->Sample().HasButtons());
    // The layout is read only after the Custom sample has been painted.
    const SampleButtons buttons = m_dialog->Sample().Buttons();
    struct Case { int button; bool picks; };
    const Case kCases[] = {{1, false}, {3, false}, {4, false}, {2, true}, {0, true}, {5, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        m_pickedFrom.clear();
        const ColorRef old = m_panes->CustomPrefs().colors[c.button];
        ClickSample(dialog, buttons.centerX[c.button], buttons.centerY);
        ASSERT_EQ(c.picks ? 1u : 0u, m_pickedFrom.size());
        if (c.picks) {
            EXPECT_EQ(old, m_pickedFrom[0]);
            EXPECT_EQ(m_pickAnswer, m_panes->CustomPrefs().colors[c.button]);
        }
    }
    // Colour 2 is the keys background of the custom panes, rebuilt at once.
    EXPECT_EQ(m_pickAnswer, m_panes->Colors().keysBackground);
    m_pickedFrom.clear();
    // Three pixels right of button 1's right edge is two pixels past its one-pixel margin, so the
    // click hits no button.
    ClickSample(dialog, buttons.centerX[1] + buttons.halfWidth + 3, buttons.centerY);
    EXPECT_TRUE(m_pickedFrom.empty());
}

// The sample is the panes' own painting of the style's typed keys over its candidate line:
// the keys in the keys font and colour, the first candidate whole in the candidate colour.
TEST_F(SysOptTest, TheSampleShowsTheStylesPanesAsTheyPaint) {
    // Classic and Modern are each chosen in turn, then painted. The keys text rendered in the keys
    // font and the first candidate rendered in the pane set's Chinese font must both be found in
    // the shot, each in its own colour.
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    const struct {
        int radio;
        const wchar_t* keys;
        const wchar_t* firstCandidate;
    } cases[] = {
        {IDC_STYLE_CLASSIC, L"chuantong", L"传统"},
        {IDC_STYLE_MODERN, L"xinchao", L"新潮"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        SetRadioChecks(dialog, c.radio);
        Click(dialog, c.radio);
        OffscreenBitmap shot(kSampleWidth, kSampleHeight);
        DrawSampleInto(dialog, shot.Dc());
        const PaneColors& colors = m_panes->Colors();
        const auto keys = RenderText(m_panes->Objects().keysFont, c.keys, colors.keysText);
        EXPECT_TRUE(ShowsRendering(shot, *keys, colors.keysText)) << "no typed keys";
        const auto first =
            RenderText(m_panes->Objects().gbkFont, c.firstCandidate, colors.candidateText);
        EXPECT_TRUE(ShowsRendering(shot, *first, colors.candidateText)) << "no first candidate";
    }
}

}  // namespace
