// Keys along their whole path, as the framework delivers them: through the text service's key
// filter and server-key plan, the bar's key path with its answer memo and the symbol pane, to
// the real engine on a small dictionary of the shipped shape; what the application receives,
// what the panes show and what the engine holds after each row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CommandIds.h"
#include "ImeSettings.h"
#include "KeyScript.h"
#include "OemKeys.h"
#include "PreservedKeyTable.h"
#include "SearchFixture.h"

namespace {

// Virtual keys as a short text, for the keys the application received.
std::string KeyNames(const std::vector<int>& keys) {
    std::string names;
    for (int vk : keys) {
        std::string name;
        switch (vk) {
            case Vk::Return:
                name = "Enter";
                break;
            case Vk::Escape:
                name = "Esc";
                break;
            case Vk::Back:
                name = "Back";
                break;
            case Vk::Tab:
                name = "Tab";
                break;
            case Vk::OemMinus:
                name = "-";
                break;
            default:
                name = vk < 0x80 ? std::string(1, static_cast<char>(vk)) : std::to_string(vk);
                break;
        }
        names += (names.empty() ? "" : " ") + name;
    }
    return names;
}

class KeyPath : public SearchFixture {
  protected:
    void SetUp() override {
        SearchFixture::SetUp();
        settings[ImeIndex::InputSymbolOnlyUseMouse] = 1;
        Open();
    }
    KeyPathHarness& Path() { return script.Path(); }
    std::string Received(FocusWindow window = kFirstWindow) {
        return KeyNames(Path().ReceivedKeys(window));
    }

    KeyScript script{engine, host};
};

struct TypingCase {
    const char* keys;
    const char* text;      // UTF-8: what the application holds
    const char* received;  // the keys the application got
    const char* engineKeys;
};

const TypingCase kTypingCases[] = {
    {"n i", "", "", "ni"},
    {"n i h a o Space", "你好", "", ""},
    {"n i Back", "", "", "n"},
    {"n i Esc", "", "", ""},
    {"n i Enter", "ni", "", ""},  // Enter enters the keys as typed
    {"m a ` F8", "mā", "", ""},    // F8 enters the toned syllable (no forecast on show)
    // With nothing typed the application keeps its editing keys.
    {"Enter", "", "Enter", ""},
    {"Esc", "", "Esc", ""},
    {"Back", "", "Back", ""},
    {"Tab", "", "Tab", ""},
    {"w o Space Back", "", "Back", ""},  // the application deletes the character
    {"w o Space A+Caps", "我我", "", ""},
    {"w o Space C+c", "我", "C", ""},  // a Ctrl chord the engine leaves is the application's
};

TEST_F(KeyPath, EachKeyReachesTheApplicationOrTheEngineOnce) {
    for (const TypingCase& c : kTypingCases) {
        SCOPED_TRACE(c.keys);
        engine.ResetInput(1, 0, 0);  // each row starts with nothing typed, in a new application
        KeyScript row{engine, host};
        row.Type(c.keys);
        EXPECT_EQ(c.text, row.Text());
        EXPECT_EQ(c.received, KeyNames(row.Path().ReceivedKeys(kFirstWindow)));
        EXPECT_STREQ(c.engineKeys, engine.m_keys.GetString());
    }
}

// The text service removes the committed text from the exchange file once it fetched it and
// puts "Emit" back to 0: text equal to the last commit must reach the application again.
const TypingCase kRepeatedCommitCases[] = {
    {"n i h a o Space n i h a o Space", "你好你好", "", ""},
    {"w o Space w o Space w o Space", "我我我", "", ""},
    {", ,", "，，", "", ""},
    {"w o Space , w o Space ,", "我，我，", "", ""},
    // A key the server answers without a commit in between.
    {"w o Space n Back w o Space", "我我", "", ""},
    {"w o Space n Esc w o Space", "我我", "", ""},
    {"w o PgDn PgUp Space w o Space", "我我", "", ""},
    {"n i Enter n i Enter", "nini", "", ""},
};

TEST_F(KeyPath, TheSameTextCommittedAgainReachesTheApplication) {
    settings[ImeIndex::UseChnPunctMark] = 1;
    for (const TypingCase& c : kRepeatedCommitCases) {
        SCOPED_TRACE(c.keys);
        engine.ResetInput(1, 0, 0);
        KeyScript row{engine, host};
        row.Type(c.keys);
        EXPECT_EQ(c.text, row.Text());
        EXPECT_EQ(c.received, KeyNames(row.Path().ReceivedKeys(kFirstWindow)));
        EXPECT_STREQ(c.engineKeys, engine.m_keys.GetString());
    }
}

TEST_F(KeyPath, EnterAfterInsertEntersTheKeysAsTyped) {
    script.Type("n i h a o m a Left Left Ins");
    ASSERT_NE(0, engine.m_segmentMode);
    ASSERT_STREQ("nihao", engine.m_keys.GetString());
    script.Type("Enter");
    EXPECT_EQ("nihaoma", script.Text());
    EXPECT_TRUE(engine.m_keys.IsEmpty());
    EXPECT_EQ(0, engine.m_segmentMode);
    EXPECT_EQ("", Received());
}

// Esc closes the symbol pane whatever else is showing, in either input mode, and the
// application never sees that Esc; typed keys are cleared first when only the mouse picks.
struct SymbolEscCase {
    const char* what;
    bool mouseOnly;
    bool western;
    bool statusShowing;
    const char* typed;  // typed after the pane opened
    int escsToClose;
};

const SymbolEscCase kSymbolEscCases[] = {
    {"nothing typed", true, false, false, "", 1},
    {"a status text showing", true, false, true, "", 1},
    {"keys may pick symbols", false, false, false, "", 1},
    {"Western mode", true, true, false, "", 1},
    {"typed keys, mouse only", true, false, false, "n i", 2},
};

TEST_F(KeyPath, EscClosesTheSymbolPaneInEveryState) {
    for (const SymbolEscCase& c : kSymbolEscCases) {
        SCOPED_TRACE(c.what);
        settings[ImeIndex::InputSymbolOnlyUseMouse] = c.mouseOnly ? 1 : 0;
        if (c.western) {
            script.Type("F12");
            ASSERT_NE(0, settings[ImeIndex::WesternMode]);
        }
        Path().SymbolKey();
        ASSERT_TRUE(Path().IsSymbolPaneVisible());
        script.Type(c.typed);
        if (c.statusShowing) {
            host.ShowStatusText("tip");
        }
        for (int esc = 1; esc < c.escsToClose; ++esc) {
            script.Type("Esc");
            EXPECT_TRUE(Path().IsSymbolPaneVisible());
            EXPECT_TRUE(engine.m_keys.IsEmpty());
        }
        script.Type("Esc");
        EXPECT_FALSE(Path().IsSymbolPaneVisible());
        EXPECT_EQ("", Received());
        if (c.western) {
            script.Type("F12");
        }
        host.statusPaneVisible = false;
    }
}

TEST_F(KeyPath, KeysPickSymbolsOnceEachWithTheirPartner) {
    settings[ImeIndex::InputSymbolOnlyUseMouse] = 0;
    settings[ImeIndex::InputSymbolPairwise] = 1;
    settings[ImeIndex::CurSymbolPage] = 4;  // punctuation: Q is the opening 〖
    Path().SymbolKey();
    script.Type("q");
    EXPECT_EQ("〖〗", script.Text());
    settings[ImeIndex::CurSymbolPage] = 0;  // special symbols: 1 is ‖
    script.Type("1");
    EXPECT_EQ("〖〗‖", script.Text());
    EXPECT_TRUE(Path().IsSymbolPaneVisible());
    EXPECT_EQ("", Received());
}

// A chord picks a character of the last choice, or changes it, only in the window the choice
// went to; elsewhere, and once the choice is dropped, the application gets the chord. Another
// document of the application keeps the choice (the commit ended the composition); leaving
// the application's thread drops it, so back in the first window the chord is the
// application's too. Alt+I, the item change's preserved key, never reaches an application:
// the framework hands it to the service, whose command changes nothing in another window.
struct ChoiceWindowCase {
    FocusWindow elsewhere;
    const char* backHome;  // UTF-8: the first window's text after Alt+2 there
    const char* receivedHome;
};

const ChoiceWindowCase kChoiceWindowCases[] = {
    {kSecondWindow, "你好好", ""},
    {kOtherApplicationWindow, "你好", "2"},
};

TEST_F(KeyPath, AltChordsOnAChoiceActOnlyInItsWindow) {
    for (const ChoiceWindowCase& c : kChoiceWindowCases) {
        SCOPED_TRACE(c.elsewhere);
        engine.ResetInput(1, 0, 0);
        KeyScript row{engine, host};
        KeyPathHarness& path = row.Path();
        row.Type("n i h a o Space");
        ASSERT_EQ("你好", row.Text());
        path.FocusOn(c.elsewhere);
        for (const char* chord : {"A+2", "A+-", "A+i"}) {
            SCOPED_TRACE(chord);
            row.Type(chord);
            EXPECT_EQ(std::string(chord) == "A+i", path.WasLastPressEaten());
        }
        EXPECT_TRUE(path.WasLastPressPreserved());
        EXPECT_EQ("", path.Utf8Text(c.elsewhere));
        EXPECT_EQ("2 -", KeyNames(path.ReceivedKeys(c.elsewhere)));
        EXPECT_EQ("你好", path.Utf8Text(kFirstWindow));

        path.FocusOn(kFirstWindow);
        row.Type("A+2");
        EXPECT_EQ(c.backHome, path.Utf8Text(kFirstWindow));
        EXPECT_EQ(c.receivedHome, KeyNames(path.ReceivedKeys(kFirstWindow)));
    }
}

// With nothing chosen and nothing typed, Alt+- is the application's; while keys are typed it
// stays with the input and changes nothing. Alt+I, with either Alt, is always the service's:
// it changes nothing either way, and the application never gets it.
TEST_F(KeyPath, AltMinusWithoutAChoiceIsTheApplicationsUnlessKeysAreTyped) {
    script.Type("A+-");
    EXPECT_FALSE(Path().WasLastPressEaten());
    EXPECT_EQ("-", Received());
    for (const char* altI : {"A+i", "L+i"}) {
        SCOPED_TRACE(altI);
        script.Type(altI);
        EXPECT_TRUE(Path().WasLastPressPreserved());
        EXPECT_TRUE(Path().WasLastPressEaten());
    }
    script.Type("n i A+- A+i");
    EXPECT_TRUE(Path().WasLastPressEaten());
    EXPECT_STREQ("ni", engine.m_keys.GetString());
    EXPECT_EQ("-", Received());
    EXPECT_EQ("", script.Text());
}

// Keys typed in one window are dropped when the focus moves on, whether to another document
// of the application or to another application; what is typed there is composed afresh.
TEST_F(KeyPath, TypedKeysStayBehindWhenTheFocusMoves) {
    for (FocusWindow elsewhere : {kSecondWindow, kOtherApplicationWindow}) {
        SCOPED_TRACE(elsewhere);
        engine.ResetInput(1, 0, 0);
        KeyScript row{engine, host};
        KeyPathHarness& path = row.Path();
        row.Type("n i");
        ASSERT_STREQ("ni", engine.m_keys.GetString());
        path.FocusOn(elsewhere);
        EXPECT_TRUE(engine.m_keys.IsEmpty());
        row.Type("h a o Space");
        EXPECT_EQ("好", path.Utf8Text(elsewhere));
        EXPECT_EQ("", path.Utf8Text(kFirstWindow));
        EXPECT_EQ("", KeyNames(path.ReceivedKeys(elsewhere)));
    }
}

int CountOf(const std::vector<int>& commands, int command) {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

// The service asks about a chord twice (test, then handling); it acts once. A preserved chord
// is never asked about: the framework hands it to the service, which posts its command once.
TEST_F(KeyPath, AChordActsOnceWhetherAskedInBothPhasesOrPreserved) {
    const struct {
        const char* what;
        int key;
        bool preserved;
        int command;
        int messages;  // key messages the bar gets for the key itself
    } kCases[] = {
        {"Alt+, preserved", OemKeyVk(7), true, ID_CHN_PUNCT_MARK, 0},
        {"right Alt+=, the engine's mode switch", OemKeyVk(2), false, ID_TOGGLE_INPUT_MODE, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const int commandsBefore = CountOf(Path().PostedCommands(), c.command);
        Path().Press(Vk::Menu, 0, true);
        const int messagesBefore = Path().KeyMessages();
        Path().Tap(c.key);
        EXPECT_EQ(c.preserved, Path().WasLastPressPreserved());
        EXPECT_TRUE(Path().WasLastPressEaten());
        EXPECT_EQ(c.messages, Path().KeyMessages() - messagesBefore);
        Path().Release(Vk::Menu, 0, true);
        EXPECT_EQ(commandsBefore + 1, CountOf(Path().PostedCommands(), c.command));
    }
    EXPECT_EQ("", Received());
    script.Type("F12 w o Space A+2");
    EXPECT_EQ("我", script.Text());  // one character: nothing to pick from
}

TEST_F(KeyPath, AHeldVowelAndAToneDigitTypeTheTonedVowelInWesternMode) {
    script.Type("F12");
    ASSERT_NE(0, settings[ImeIndex::WesternMode]);
    Path().Press('A');
    Path().Tap('3');
    Path().Release('A');
    Path().Tap('B');
    EXPECT_EQ("ǎb", script.Text());
    EXPECT_EQ("A Back B", Received());  // the plain vowel, deleted for the toned one
}

// Alt+Shift+I, with either Alt, changes the item in the other direction than Alt+I: from the
// first item of 行 星 性 it offers the last, then walks back, and Alt+I then walks forward
// again. Each chord acts once (one character deleted and one put in), and the application
// gets neither chord, only the Backspaces that delete the replaced character.
TEST_F(KeyPath, AltShiftIChangesTheItemInReverseOnce) {
    const struct {
        const char* chord;
        const char* text;  // UTF-8
    } kSteps[] = {
        {"S+A+i", "性"}, {"S+L+i", "星"}, {"L+i", "性"}, {"S+L+i", "星"}, {"S+A+i", "行"}};
    script.Type("x i n g 1");
    ASSERT_EQ("行", script.Text());
    int backs = 0;
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.chord);
        const size_t served = Path().ServedPosts().size();
        script.Type(step.chord);
        EXPECT_TRUE(Path().WasLastPressPreserved());
        EXPECT_TRUE(Path().WasLastPressEaten());
        EXPECT_EQ(step.text, script.Text());
        ++backs;
        EXPECT_EQ(CountOf(Path().ReceivedKeys(kFirstWindow), Vk::Back), backs);
        EXPECT_EQ(static_cast<int>(Path().ReceivedKeys(kFirstWindow).size()), backs);
        ASSERT_EQ(served + 1, Path().ServedPosts().size());
        EXPECT_EQ(ID_ALT_MINUS_KEY, static_cast<int>(Path().ServedPosts().back().wParam));
    }
}

// The bar serves a preserved key's request when it gets to it, and by then the person may have
// let go of Shift, or pressed it for the next chord: the direction is the key's all the same.
TEST_F(KeyPath, TheItemChangeGoesTheKeysWayWhateverShiftIsWhenTheBarServesIt) {
    const struct {
        bool reverse;
        const char* text;  // UTF-8, after 行 was chosen
    } kCases[] = {{true, "性"}, {false, "星"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.reverse ? "Alt+Shift+I, Shift up first" : "Alt+I, Shift down first");
        engine.ResetInput(1, 0, 0);
        KeyScript row{engine, host};
        KeyPathHarness& path = row.Path();
        row.Type("x i n g 1");
        ASSERT_EQ("行", row.Text());
        path.PauseServer();
        if (c.reverse) {
            path.Press(Vk::Shift);
        }
        path.Press(Vk::Menu);
        path.Tap('I');
        path.Release(Vk::Menu);
        if (c.reverse) {
            path.Release(Vk::Shift);
        } else {
            path.Press(Vk::Shift);
        }
        ASSERT_EQ("行", row.Text());
        path.ResumeServer();
        EXPECT_EQ(c.text, row.Text());
        if (!c.reverse) {
            path.Release(Vk::Shift);
        }
    }
}

// Every chord the service preserves, with either of its modifier keys, is handed to the
// service and never to the key event sink or the application; the bar serves the chord's own
// request once (Alt+I and Alt+Shift+I apart by their direction).
TEST_F(KeyPath, EveryPreservedChordIsServedOnceWithEitherModifierKey) {
    PreservedKeySlots slots;
    slots.Fill();
    const std::vector<PreservedKeySlots::Registration> chords = slots.Registrations();
    ASSERT_EQ(kPreservedKeyCount, chords.size());
    for (const PreservedKeySlots::Registration& chord : chords) {
        const PreservedKeyPost* post = slots.PostFor(chord.guid);
        ASSERT_NE(nullptr, post);
        const uint32_t mods = chord.key.modifiers;
        const int held = (mods & PreservedKeyMod::Alt) != 0 ? Vk::Menu : Vk::Control;
        for (bool right : {false, true}) {
            SCOPED_TRACE(testing::Message() << "key " << chord.key.vk << " modifiers " << mods
                                            << (right ? " right" : " left"));
            const size_t served = Path().ServedPosts().size();
            if ((mods & PreservedKeyMod::Shift) != 0) {
                Path().Press(Vk::Shift);
            }
            Path().Press(held, 0, right);
            const int messages = Path().KeyMessages();
            Path().Tap(static_cast<int>(chord.key.vk));
            EXPECT_TRUE(Path().WasLastPressPreserved());
            EXPECT_TRUE(Path().WasLastPressEaten());
            EXPECT_EQ(messages, Path().KeyMessages()) << "the bar was asked about the chord";
            Path().Release(held, 0, right);
            if ((mods & PreservedKeyMod::Shift) != 0) {
                Path().Release(Vk::Shift);
            }
            ASSERT_EQ(served + 1, Path().ServedPosts().size());
            const KeyPathHarness::Posted& got = Path().ServedPosts().back();
            EXPECT_EQ(post->message, got.message);
            EXPECT_EQ(post->wParam, got.wParam);
            EXPECT_EQ(post->lParam, got.lParam);
        }
    }
    EXPECT_EQ("", Received());
    EXPECT_EQ("", script.Text());
}

}  // namespace
