/*
 * Checks DecideKeyMessage, which maps the state of one key message (a KeyMessageInput) to a
 * KeyDecision: the step to take, the command to post, whether the anchor is taken and whether the
 * Ctrl+Space latch is set. Each case starts from Down or Up, is changed field by field through
 * With, and the tables are checked by ExpectDecisions. The last test drives ChordAnswerMemo, which
 * remembers the answer given for an Alt chord so that a repeated question about the same key gets
 * that answer until the handling call ends it.
 */
#include "KeyMessageRules.h"

#include <gtest/gtest.h>

#include <iterator>

#include "CommandIds.h"

namespace {

// Short names for the key-data bits the cases combine, such as kAlt | kRepeat for a repeated key
// under Alt.
constexpr uint32_t kAlt = kKeyDataAlt;
constexpr uint32_t kRepeat = kKeyDataRepeat;

// A key message described by the fields that differ from a plain key-down in Chinese mode
// with the bar shown and nothing typed.
struct KeyCase {
    const char* name;
    KeyMessageInput input;
    KeyStep step;
    int command;
    bool anchor;
};

// latchSet is true by default, so a plain key-down counts as coming after the latch; the cases
// that need the state before it clear the flag.
KeyMessageInput Down(int vk, uint32_t data = 0) {
    KeyMessageInput in;
    in.vk = vk;
    in.data = data;
    in.barVisible = true;
    in.latchSet = true;
    return in;
}

// Up reuses Down and then clears both isDown and the latch, so a release counts as coming before
// the latch unless a case sets it again.
KeyMessageInput Up(int vk, uint32_t data = 0) {
    KeyMessageInput in = Down(vk, data);
    in.isDown = false;
    in.latchSet = false;
    return in;
}

// The input is taken by value, so the change lands on a copy and the value built by Down or Up
// stays reusable.
template <typename Change>
KeyMessageInput With(KeyMessageInput in, Change change) {
    change(in);
    return in;
}

void ExpectDecisions(const KeyCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const KeyCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const KeyDecision d = DecideKeyMessage(c.input);
        // The steps are cast to int so that a failing check prints their numbers.
        EXPECT_EQ(static_cast<int>(c.step), static_cast<int>(d.step));
        EXPECT_EQ(c.command, d.command);
        EXPECT_EQ(c.anchor, d.takesAnchor);
    }
}

// The same Ctrl+Space release posts ID_HIDE_TOOLBAR before the latch is set. After it is set, that
// release and the release of any other key return at once without the anchor.
TEST(KeyMessageRules, CtrlSpaceLatchTurnsTheFirstReleaseIntoAToggle) {
    auto ctrlSpace = [](KeyMessageInput in) {
        return With(in, [](KeyMessageInput& k) {
            k.ctrlHeld = true;
            k.chnEngSwitchKeyCtrlSpace = 1;
        });
    };
    KeyMessageInput upBeforeLatch = ctrlSpace(Up(Vk::Space));
    KeyMessageInput downBeforeLatch = With(ctrlSpace(Down(Vk::Space)),
                                           [](KeyMessageInput& k) { k.latchSet = false; });
    // The latch is set again here because Up clears it.
    KeyMessageInput upAfterLatch = With(ctrlSpace(Up(Vk::Space)),
                                        [](KeyMessageInput& k) { k.latchSet = true; });
    KeyMessageInput letterUpAfterLatch =
        With(Up('A'), [](KeyMessageInput& k) { k.latchSet = true; });

    const KeyDecision up = DecideKeyMessage(upBeforeLatch);
    EXPECT_EQ(KeyStep::PostAndFinish, up.step);
    EXPECT_EQ(ID_HIDE_TOOLBAR, up.command);
    EXPECT_FALSE(up.setsLatch);  // only a key-down sets the latch

    const KeyDecision down = DecideKeyMessage(downBeforeLatch);
    EXPECT_EQ(KeyStep::PostAndFinish, down.step);
    EXPECT_TRUE(down.setsLatch);

    for (const KeyMessageInput& in : {upAfterLatch, letterUpAfterLatch}) {
        const KeyDecision after = DecideKeyMessage(in);
        EXPECT_EQ(KeyStep::ReturnAtOnce, after.step);
        EXPECT_FALSE(after.takesAnchor);
    }
}

TEST(KeyMessageRules, KeyDownsBeforeTheEngine) {
    // Turns on the hot key with Ctrl held; useLeftAlt and group choose which modifier and which
    // key group make it up, as the cases below vary them.
    auto hotKeyOn = [](KeyMessageInput in, int useLeftAlt, int group) {
        in.ctrlHeld = true;
        in.defHotkey = 1;
        in.defHotkeyUseLeftAlt = useLeftAlt;
        in.defHotkeyLastKeyGrp = group;
        return in;
    };
    const KeyCase cases[] = {
        {"F6 without a forecast pane", Down(Vk::F6), KeyStep::ReturnAtOnce, 0, false},
        {"F9 with the forecast pane shown",
         With(Down(Vk::F9), [](KeyMessageInput& k) { k.forecastPaneVisible = true; }),
         KeyStep::EngineKeyDown, 0, true},
        {"F10 is no forecast key", Down(0x79), KeyStep::EngineKeyDown, 0, true},
        {"F8 with keys typed: the toned syllable",
         With(Down(Vk::F8), [](KeyMessageInput& k) { k.keysEmpty = false; }),
         KeyStep::EngineKeyDown, 0, true},
        {"hot key group 0 with Shift",
         With(hotKeyOn(Down('8'), 0, 0), [](KeyMessageInput& k) { k.shiftHeld = true; }),
         KeyStep::PostAndFinish, ID_HIDE_TOOLBAR, true},
        {"hot key on a hidden bar shows it",
         With(hotKeyOn(Down('9'), 0, 0),
              [](KeyMessageInput& k) {
                  k.shiftHeld = true;
                  // The same chord on a hidden bar posts ID_SHOW_TOOLBAR instead of
                  // ID_HIDE_TOOLBAR.
                  k.barVisible = false;
              }),
         KeyStep::PostAndFinish, ID_SHOW_TOOLBAR, true},
        {"hot key group 1 '=' with left Alt", hotKeyOn(Down(Vk::OemPlus, kAlt), 1, 1),
         KeyStep::PostAndFinish, ID_HIDE_TOOLBAR, true},
        {"hot key group 5 means I U Y", hotKeyOn(Down('Y', kAlt), 1, 5), KeyStep::PostAndFinish,
         ID_HIDE_TOOLBAR, true},
        {"hot key with Alt expected but Shift held",
         With(hotKeyOn(Down('I'), 1, 2), [](KeyMessageInput& k) { k.shiftHeld = true; }),
         KeyStep::EngineKeyDown, 0, true},
        {"hot key setting off",
         With(hotKeyOn(Down('7'), 0, 0),
              [](KeyMessageInput& k) {
                  k.shiftHeld = true;
                  // With defHotkey 0 the chord that posted a command above goes to the engine as a
                  // plain key-down.
                  k.defHotkey = 0;
              }),
         KeyStep::EngineKeyDown, 0, true},
        {"F12 switches the mode", Down(Vk::F12), KeyStep::ToggleModeByF12,
         ID_TOGGLE_INPUT_MODE, true},
        {"F12 goes to the engine with another switch key",
         With(Down(Vk::F12), [](KeyMessageInput& k) { k.chnEnglshSwitchKey = 1; }),
         KeyStep::EngineKeyDown, 0, true},
        {"Ctrl+Space with its switch off is swallowed",
         With(Down(Vk::Space), [](KeyMessageInput& k) { k.ctrlHeld = true; }),
         KeyStep::SwallowCtrlSpace, 0, true},
        {"plain letter", Down('A'), KeyStep::EngineKeyDown, 0, true},
    };
    ExpectDecisions(cases, std::size(cases));
}

TEST(KeyMessageRules, AltChords) {
    // chordState set moves Alt+B from posting ID_FULL_SIZE to EngineAltChord, as the case using it
    // shows.
    auto leftAlt = [](KeyMessageInput in) {
        in.chordState = true;
        return in;
    };
    // The two last cases differ only in lastKey: a repeated Alt+S whose lastKey is 'S' goes to the
    // engine, while lastKey 'Q' still posts ID_FIND_SAYING.
    const KeyCase cases[] = {
        {"Alt+,", Down(Vk::OemComma, kAlt), KeyStep::PunctuationToggle, ID_CHN_PUNCT_MARK,
         true},
        {"Alt+F", Down('F', kAlt), KeyStep::FullWidthLetterV, 0, true},
        {"Alt+B", Down('B', kAlt), KeyStep::PostAndAnswer, ID_FULL_SIZE, true},
        {"Alt+S", Down('S', kAlt), KeyStep::PostAndAnswer, ID_FIND_SAYING, true},
        {"Alt+Z", Down('Z', kAlt), KeyStep::PostAndAnswer, ID_WORDBASE_KEY, true},
        {"Alt+X", Down('X', kAlt), KeyStep::PostAndAnswer, ID_FIND_BY_PARTS, true},
        {"Alt+;", Down(Vk::OemSemicolon, kAlt), KeyStep::RepeatLastChoice, 0, true},
        {"Alt+R", Down('R', kAlt), KeyStep::RepeatLastChoice, 0, true},
        {"Alt+0", Down('0', kAlt), KeyStep::PostAndFinish, ID_CHINESE_NUMBER, true},
        {"Alt+9", Down('9', kAlt), KeyStep::PostAndFinish, ID_TRAD_CHINESE_NUMBER, true},
        {"Alt+= goes to the engine", Down(Vk::OemPlus, kAlt), KeyStep::EngineAltChord, 0,
         true},
        {"Alt itself", Down(Vk::Menu), KeyStep::EngineAltChord, 0, true},
        {"Alt+F12 is a chord", Down(Vk::F12, kAlt), KeyStep::EngineAltChord, 0, true},
        {"left Alt leaves the chords to the engine", leftAlt(Down('B', kAlt)),
         KeyStep::EngineAltChord, 0, true},
        {"a held chord key repeats through the engine",
         With(Down('S', kAlt | kRepeat), [](KeyMessageInput& k) { k.lastKey = 'S'; }),
         KeyStep::EngineAltChord, 0, true},
        {"a repeat of another key is still the bar's",
         With(Down('S', kAlt | kRepeat), [](KeyMessageInput& k) { k.lastKey = 'Q'; }),
         KeyStep::PostAndAnswer, ID_FIND_SAYING, true},
    };
    ExpectDecisions(cases, std::size(cases));
}

TEST(KeyMessageRules, KeyReleases) {
    const KeyCase cases[] = {
        {"Alt+Tab released", Up(Vk::Tab, kAlt), KeyStep::EndCompositionUp, 0, true},
        {"Tab released", Up(Vk::Tab), KeyStep::EngineKeyUp, 0, true},
        {"PgDn released with nothing typed",
         With(Up(0x22), [](KeyMessageInput& k) { k.isNavKey = true; }), KeyStep::EndWithZero, 0,
         true},
        {"PgDn released while typing",
         With(Up(0x22),
              [](KeyMessageInput& k) {
                  // While keys are typed, the same PgDn release goes to the engine instead of
                  // ending with zero.
                  k.isNavKey = true;
                  k.keysEmpty = false;
              }),
         KeyStep::EngineKeyUp, 0, true},
        {"Home released with nothing typed",
         With(Up(0x24), [](KeyMessageInput& k) { k.isNavKey = true; }), KeyStep::EndWithZero, 0,
         true},
        {"letter released", Up('A'), KeyStep::EngineKeyUp, 0, true},
        {"Alt released", Up(Vk::Menu), KeyStep::AltReleased, 0, true},
        {"letter released under Alt", Up('A', kAlt), KeyStep::AltReleased, 0, true},
        {"F7 released without a forecast pane", Up(0x76), KeyStep::ReturnAtOnce, 0, false},
    };
    ExpectDecisions(cases, std::size(cases));
}

}  // namespace

// A chord is asked twice (test, then handling) and some applications repeat the test: the
// key acts once, and every later question about the same key gets the first answer.
TEST(ChordAnswerMemo, AnswersTheSameKeyAgainUntilItIsHandled) {
    // The memo holds one key, given by its code and key data, with its answer; Replay's first
    // argument tells whether the call is the handling one.
    ChordAnswerMemo memo;
    int answer = -1;
    // Nothing is remembered yet, so there is nothing to replay and answer is left alone.
    EXPECT_FALSE(memo.Replay(false, 'R', 0x20130001, answer));  // nothing asked yet
    memo.Remember('R', 0x20130001, 1);
    EXPECT_TRUE(memo.Replay(false, 'R', 0x20130001, answer));  // the test repeated
    EXPECT_EQ(1, answer);
    // The handling call still gets the answer, but it ends the key, so the next question finds
    // nothing.
    EXPECT_TRUE(memo.Replay(true, 'R', 0x20130001, answer));  // handled: the key ends
    EXPECT_FALSE(memo.Replay(true, 'R', 0x20130001, answer));

    memo.Remember('R', 0x20130001, 0);
    // A question about another key drops the remembered 'R', so asking about 'R' straight after
    // finds nothing either.
    EXPECT_FALSE(memo.Replay(true, 'I', 0x20170001, answer));  // another key forgets it
    EXPECT_FALSE(memo.Replay(true, 'R', 0x20130001, answer));
    memo.Remember('R', 0x20130001, 0);
    // Forget drops the remembered key outright, with no question asked.
    memo.Forget();  // any other key message
    EXPECT_FALSE(memo.Replay(true, 'R', 0x20130001, answer));
}
