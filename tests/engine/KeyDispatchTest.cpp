// The key dispatcher: which key messages it uses and which go on to the application, the
// commands it posts, the text it emits, the key history it keeps, and the keys it hands to
// the key processing.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "EngineCommands.h"
#include "KeyMessage.h"
#include "OemKeys.h"
#include "SearchFixture.h"
#include "VirtualKeys.h"

namespace {

// Kinds of key event the tests pass as the first argument of ProcessKeyEvent. Any other kind, such
// as 0, 5 or -1 in OtherKindsAreIgnored, is expected to be passed on without a single host call.
constexpr int kAltReleased = 1;
constexpr int kAltDown = 2;
constexpr int kDown = 3;
constexpr int kUp = 4;

// Answers of ProcessKeyEvent. A used key stays with the engine; a passed key goes on to the
// application.
constexpr int kUsed = 1;
constexpr int kPassed = 0;
// The dispatcher handed the key to the key processing, whose answer it returns.
constexpr int kHandedOn = -1;

// Data words of key messages: the scan code in bits 16-23, the extended bit 24.
constexpr intptr_t kLeftAltData = intptr_t{0x38} << 16;
// The right Alt has the same scan code 0x38 as the left one and differs only in the extended bit
// 24. So kLeftAltData is 0x380000 and kRightAltData is 0x1380000, which is how the engine tells
// which Alt was pressed.
constexpr intptr_t kRightAltData = (intptr_t{0x38} << 16) | (intptr_t{1} << 24);
constexpr intptr_t kLetterData = intptr_t{0x1E} << 16;  // scan code of A
// The value m_keyFlags is expected to hold after a key sent with kLetterData; it matches the scan
// code 0x1E. Tests compare against it to learn whether the dispatcher recorded the key's flags.
constexpr int kLetterFlags = 0x1E;
// A sentinel that differs from kLetterFlags, so a test can see whether m_keyFlags was overwritten
// or left as it was.
constexpr int kStaleFlags = 0x7777;  // what the history held before the key

// Punctuation keys taken from OemKeyVk by index. ChordKey maps the table indexes 0-4 of the Alt
// chord cases onto these.
const int kComma = OemKeyVk(7);
const int kMinus = OemKeyVk(1);
const int kEquals = OemKeyVk(2);
const int kOpenBracket = OemKeyVk(3);
const int kCloseBracket = OemKeyVk(4);

constexpr const char* kDispatchZhong = "\xD6\xD0";  // 中
constexpr const char* kDispatchGuo = "\xB9\xFA";    // 国
constexpr const char* kDispatchRen = "\xC8\xCB";    // 人
constexpr const char* kHao = "\xBA\xC3";    // 好

// The exact call string the host records. Called compares whole strings, so a translated tip, as
// in EnterAsIsTipIsTranslated, no longer matches this constant.
constexpr const char* kEnterAsIsTip = "ShowStatusText(Use RETURN to enter as is)";

// Which Alt key-down PressAlt sends before a chord. None sends nothing, so the engine keeps
// whatever Alt state the test left, which is m_leftAltState reset to 0.
enum class Alt { None, Left, Right };

class KeyDispatch : public SearchFixture {
  protected:
    // Opens the engine and gives the host navigation classes: Prior, Home, Left and Up are class
    // 1; Next, End, Right and Down are class 2. The calls made while opening are then cleared so
    // they never appear in a test's expectations.
    void SetUp() override {
        SearchFixture::SetUp();
        Open();
        host.navClasses = {{Vk::Prior, 1}, {Vk::Home, 1}, {Vk::Left, 1},
                           {Vk::Up, 1},    {Vk::Next, 2}, {Vk::End, 2},
                           {Vk::Right, 2}, {Vk::Down, 2}};
        host.calls.clear();
    }

    // Sends the key with the test flag 0. Only TestFlagReachesOnlyTheSymbolPane calls
    // ProcessKeyEvent directly, in order to pass 1.
    int Key(int kind, int vk, intptr_t data = kLetterData) {
        return engine.ProcessKeyEvent(kind, vk, data, 0);
    }

    // An Alt key-down, which tells the engine which Alt was pressed last.
    void PressAlt(Alt alt) {
        // With Alt::None no key-down is sent at all, so the engine's remembered Alt stays
        // unchanged.
        if (alt != Alt::None) {
            Key(kAltDown, Vk::Menu, alt == Alt::Left ? kLeftAltData : kRightAltData);
        }
    }

    // Adds to the held set without clearing it. Tests that need an exact set assign host.heldKeys
    // directly.
    void Hold(std::initializer_list<int> keys) { host.heldKeys.insert(keys); }

    // Replaces the forecast items and marks the forecast shown even when the list is empty. The
    // "with no items" cases rely on a forecast that is shown but offers nothing to choose.
    void ShowForecast(std::initializer_list<const char*> items) {
        engine.m_forecastItems.RemoveAll();
        for (const char* item : items) {
            engine.m_forecastItems.Add(item);
        }
        engine.m_forecastShown = 1;
    }

    // Segment editing with the first segment converted and the rest of the keys typed.
    void StartSegments(const char* keys, const char* text, const char* rest) {
        // A single converted segment. With m_curSegment at 1 the current segment is the one after
        // it, which ItemChangeWithNoSegmentBeforeTheCurrentChangesNothing undoes by setting it to
        // 0.
        SegmentItem first;
        first.keys = keys;
        first.text = text;
        engine.m_segments.Add(first);
        engine.m_segmentMode = 2;
        engine.m_curSegment = 1;
        engine.m_keys = rest;
    }

    // The texts written through WriteImeStr, in the order they were emitted.
    std::vector<std::string> Emitted() const { return CallsOf("WriteImeStr"); }
    // PostCommand arguments are parsed as integers, so every recorded argument must be numeric or
    // std::stoi throws.
    std::vector<int> Posted() const {
        std::vector<int> ids;
        for (const std::string& id : CallsOf("PostCommand")) {
            ids.push_back(std::stoi(id));
        }
        return ids;
    }
    bool Called(const std::string& call) const {
        for (const std::string& made : host.calls) {
            if (made == call) {
                return true;
            }
        }
        return false;
    }

  private:
    // Finds calls by the prefix "name(" at position 0 and strips the name, the '(' and the final
    // ')'. For example, "PostCommand(7)" has 14 characters, so substr(12, 14 - 11 - 2) gives "7".
    // The required '(' keeps WriteImeStr from matching other names that begin alike.
    std::vector<std::string> CallsOf(const std::string& name) const {
        std::vector<std::string> arguments;
        for (const std::string& call : host.calls) {
            if (call.rfind(name + "(", 0) == 0) {
                arguments.push_back(call.substr(name.size() + 1, call.size() - name.size() - 2));
            }
        }
        return arguments;
    }
};

// Command id 0 stands for "nothing posted" in the case tables, so it becomes an empty list to
// compare with Posted().
std::vector<int> Ids(int id) {
    return id == 0 ? std::vector<int>{} : std::vector<int>{id};
}

// ---- key-down ----

struct KeyDownCase {
    const char* what;
    int vk;
    std::vector<int> held;
    const char* keys;
    bool western;
    bool dialogOpen;
    bool forecast;      // a forecast with items is on display
    int symbolPane;     // what the symbol pane answers
    // Values seen in the cases: 0 switches by F12, 1 by a Ctrl tap, 2 by Ctrl+Shift.
    int switchKey;      // ChnEnglshSwitchKey
    // kHandedOn means the key processing answered, so the result itself is not checked.
    int want;
    int wantPosted;     // command posted, 0 none
    // When true, m_prevKey must also take the old 'Q' and m_loneAlt must drop to 0.
    bool wantHistory;   // the key became m_lastKey
    bool wantFlags;     // m_keyFlags took the key's flags
};

// Keys the dispatcher keeps for itself are the symbol pane's keys and the Ctrl+Shift switch. Tab
// in a dialog with nothing typed, Ctrl+Tab, the Windows and Applications keys, F11 and F12 go to
// the application but still enter the history. F12 goes on to the key processing while a forecast
// is shown in Chinese mode.
const KeyDownCase kKeyDownCases[] = {
    {"symbol pane takes it", 'A', {}, "", false, false, false, 1, 0, kUsed, 0, false, false},
    {"Ctrl+Shift switches", Vk::Shift, {Vk::Control, Vk::Shift}, "", false,
     false, false, 0, 2, kUsed, EngineCommand::ToggleInputMode, false, false},
    {"Shift+Ctrl switches", Vk::Control, {Vk::Control, Vk::Shift}, "", false,
     false, false, 0, 2, kUsed, EngineCommand::ToggleInputMode, false, false},
    {"Ctrl+Shift not the switch", Vk::Shift, {Vk::Control, Vk::Shift}, "",
     false, false, false, 0, 1, kHandedOn, 0, true, true},
    {"Ctrl+Shift+A", 'A', {Vk::Control, Vk::Shift}, "", false, false, false, 0, 2,
     kHandedOn, 0, true, true},
    {"Tab in a dialog", Vk::Tab, {}, "", false, true, false, 0, 0, kPassed, 0, true, false},
    {"Tab in a dialog while typing", Vk::Tab, {}, "ni", false, true, false, 0, 0,
     kHandedOn, 0, true, true},
    {"Ctrl+Tab", Vk::Tab, {Vk::Control}, "ni", false, false, false, 0, 0, kPassed, 0,
     true, false},
    {"left Windows key", Vk::LeftWin, {}, "ni", false, false, false, 0, 0, kPassed, 0, true,
     false},
    {"right Windows key", Vk::RightWin, {}, "", false, false, false, 0, 0, kPassed, 0, true,
     false},
    {"Applications key", Vk::Apps, {}, "", false, false, false, 0, 0, kPassed, 0, true,
     false},
    {"F11", Vk::F11, {}, "ni", false, false, false, 0, 0, kPassed, 0, true, false},
    {"F12", Vk::F12, {}, "", false, false, false, 0, 0, kPassed, 0, true, false},
    {"F12 over a forecast", Vk::F12, {}, "", false, false, true, 0, 0, kHandedOn, 0, true,
     true},
    {"F12 over a forecast in Western mode", Vk::F12, {}, "", true, false, true, 0, 0,
     kPassed, 0, true, false},
    {"Western letter", 'A', {}, "", true, false, false, 0, 0, kPassed, 0, true, true},
    {"Chinese letter", 'A', {}, "", false, false, false, 0, 0, kHandedOn, 0, true, true},
};

// Every case resets the host and the engine fields it checks, and plants 'Q', kStaleFlags and
// m_loneAlt 1 so that any change the key makes becomes visible.
TEST_F(KeyDispatch, KeyDownIsUsedOrPassedAndKeptInTheHistory) {
    for (const KeyDownCase& c : kKeyDownCases) {
        SCOPED_TRACE(c.what);
        host.calls.clear();
        host.heldKeys = {c.held.begin(), c.held.end()};
        host.dialogOpen = c.dialogOpen;
        host.symbolPaneAnswer = c.symbolPane;
        settings[ImeIndex::WesternMode] = c.western ? 1 : 0;
        settings[ImeIndex::ChnEnglshSwitchKey] = c.switchKey;
        engine.m_keys = c.keys;
        engine.m_forecastShown = 0;
        if (c.forecast) {
            ShowForecast({kHao});
        }
        engine.m_lastKey = 'Q';
        engine.m_keyFlags = kStaleFlags;
        engine.m_loneAlt = 1;

        const int result = Key(kDown, c.vk);
        if (c.want != kHandedOn) {
            EXPECT_EQ(c.want, result);
        }
        EXPECT_EQ(Ids(c.wantPosted), Posted());
        EXPECT_EQ(c.wantHistory ? c.vk : 'Q', engine.m_lastKey);
        if (c.wantHistory) {
            EXPECT_EQ('Q', engine.m_prevKey);
        }
        EXPECT_EQ(c.wantHistory ? 0 : 1, engine.m_loneAlt);
        EXPECT_EQ(c.wantFlags ? kLetterFlags : kStaleFlags, engine.m_keyFlags);
        // Every key-down is offered to the symbol pane first, with the virtual key, whether Ctrl
        // and Shift are held, and the test flag. 'A' alone gives "HandleSymbolPaneKey(65,0,0,0)".
        EXPECT_EQ(std::string("HandleSymbolPaneKey(") + std::to_string(c.vk) + "," +
                      (host.IsKeyHeld(Vk::Control) ? "1" : "0") + "," +
                      (host.IsKeyHeld(Vk::Shift) ? "1" : "0") + ",0)",
                  host.calls.front());
        EXPECT_TRUE(Emitted().empty());
    }
}

// With the test flag 1 and the pane taking the key, that pane call is the only host call.
TEST_F(KeyDispatch, TestFlagReachesOnlyTheSymbolPane) {
    host.symbolPaneAnswer = 1;
    EXPECT_EQ(kUsed, engine.ProcessKeyEvent(kDown, 'A', kLetterData, 1));
    EXPECT_EQ((std::vector<std::string>{"HandleSymbolPaneKey(65,0,0,1)"}), host.calls);
}

// ---- Enter ----

struct EnterCase {
    const char* what;
    const char* keys;
    bool segments;
    // Copied into m_enterAsIs. In these cases a set flag turns Enter into discarding the typed
    // keys and showing the tip.
    int enterAsIs;
    std::vector<int> held;
    int want;
    std::vector<std::string> wantEmitted;
    bool wantTip;
};

// Enter commits the typed keys as they are, or finishes the segments by appending the typed keys
// to the converted text. Alt+Enter, Ctrl+Enter and Enter with nothing typed go on to the key
// processing.
const EnterCase kEnterCases[] = {
    {"typed keys go out as typed", "nihao", false, 0, {}, kUsed, {"nihao"}, false},
    {"segments finish with the keys", "guo", true, 0, {}, kUsed,
     {std::string(kDispatchZhong) + "guo"}, false},
    {"as-is Enter discards and tells", "nihao", false, 1, {}, kUsed, {}, true},
    {"as-is Enter with two keys tells", "ni", false, 1, {}, kUsed, {}, true},
    {"Alt+Enter is no commit", "nihao", false, 0, {Vk::Menu}, kHandedOn, {}, false},
    {"Ctrl+Enter is no commit", "nihao", false, 0, {Vk::Control}, kHandedOn, {}, false},
    {"Enter with nothing typed", "", false, 0, {}, kHandedOn, {}, false},
};

TEST_F(KeyDispatch, EnterCommitsTypedKeysOrFinishesSegments) {
    for (const EnterCase& c : kEnterCases) {
        SCOPED_TRACE(c.what);
        host.calls.clear();
        host.heldKeys = {c.held.begin(), c.held.end()};
        engine.m_segments.RemoveAll();
        engine.m_segmentMode = 0;
        if (c.segments) {
            StartSegments("zhong", kDispatchZhong, c.keys);
        }
        engine.m_keys = c.keys;
        engine.m_enterAsIs = c.enterAsIs;

        engine.m_keyFlags = kStaleFlags;
        const int result = Key(kDown, Vk::Return);
        // A handed-on key records its flags; an Enter the dispatcher answers itself leaves them
        // stale.
        if (c.want == kHandedOn) {
            EXPECT_EQ(kLetterFlags, engine.m_keyFlags);
        } else {
            EXPECT_EQ(c.want, result);
            EXPECT_EQ(kStaleFlags, engine.m_keyFlags);
        }
        EXPECT_EQ(c.wantEmitted, Emitted());
        EXPECT_EQ(c.wantTip, Called(kEnterAsIsTip));
    }
}

// The tip goes through the host's translations by its English text before it is shown.
TEST_F(KeyDispatch, EnterAsIsTipIsTranslated) {
    host.translations["Use RETURN to enter as is"] = "T";
    engine.m_keys = "nihao";
    engine.m_enterAsIs = 1;
    EXPECT_EQ(kUsed, Key(kDown, Vk::Return));
    EXPECT_TRUE(Called("ShowStatusText(T)"));
}

// ---- F8 and the forecast's keys ----

struct ToneKeyCase {
    const char* keys;
    bool forecast;
    int want;
    std::vector<std::string> wantEmitted;
};

// F8 is used only when the typed keys form one syllable with a tone digit, and then the toned
// spelling is emitted. Any shown forecast, even one without items, takes F8 away from this use.
const ToneKeyCase kToneKeyCases[] = {
    {"ma3", false, kUsed, {"m\xA8\xA3"}},  // mǎ
    {"zhongguo2", false, kHandedOn, {}},  // no single toned syllable: the key goes on
    {"ma", false, kHandedOn, {}},
    {"ma3", true, kHandedOn, {}},  // F8 belongs to the forecast on display
};

TEST_F(KeyDispatch, F8CommitsOnlyAToneSyllable) {
    for (const ToneKeyCase& c : kToneKeyCases) {
        SCOPED_TRACE(testing::Message() << c.keys << " forecast=" << c.forecast);
        host.calls.clear();
        engine.m_keys = c.keys;
        engine.m_forecastShown = 0;
        if (c.forecast) {
            ShowForecast({});  // shown, but without items: nothing to choose
        }
        engine.m_keyFlags = kStaleFlags;
        const int result = Key(kDown, Vk::F8);
        if (c.want == kHandedOn) {
            EXPECT_EQ(kLetterFlags, engine.m_keyFlags);
        } else {
            EXPECT_EQ(c.want, result);
        }
        EXPECT_EQ(c.wantEmitted, Emitted());
    }
}

struct ForecastKeyCase {
    const char* what;
    int kind;
    int vk;
    Alt alt;
    std::vector<int> held;
    bool western;
    bool withItems;
    int want;
    const char* wantEmitted;  // null: nothing
};

// F9, F8, F7 and F6 choose forecast items one to four. The right Alt, or no Alt pressed yet, with
// P chooses the first item, and Alt+F10 with either Alt chooses the second. Western mode, Ctrl,
// the left Alt with P, or an empty list leave these keys unused.
const ForecastKeyCase kForecastKeyCases[] = {
    {"F9 first", kDown, Vk::F9, Alt::None, {}, false, true, kUsed, kDispatchZhong},
    {"F8 second", kDown, Vk::F8, Alt::None, {}, false, true, kUsed, kDispatchGuo},
    {"F7 third", kDown, 0x76, Alt::None, {}, false, true, kUsed, kDispatchRen},
    {"F6 fourth", kDown, Vk::F6, Alt::None, {}, false, true, kUsed, kHao},
    {"F9 with no items", kDown, Vk::F9, Alt::None, {}, false, false, kHandedOn, nullptr},
    {"F9 in Western mode", kDown, Vk::F9, Alt::None, {}, true, true, kPassed, nullptr},
    {"F10 is no item key", kDown, Vk::F10, Alt::None, {}, false, true, kHandedOn, nullptr},
    {"Alt+P first", kAltDown, 'P', Alt::Right, {}, false, true, kUsed, kDispatchZhong},
    {"Alt+P before any Alt", kAltDown, 'P', Alt::None, {}, false, true, kUsed, kDispatchZhong},
    {"Alt+F10 second", kAltDown, Vk::F10, Alt::Right, {}, false, true, kUsed, kDispatchGuo},
    {"left Alt+F10 second", kAltDown, Vk::F10, Alt::Left, {}, false, true, kUsed, kDispatchGuo},
    {"left Alt+P", kAltDown, 'P', Alt::Left, {}, false, true, kPassed, nullptr},
    {"Ctrl+Alt+P", kAltDown, 'P', Alt::Right, {Vk::Control}, false, true, kPassed,
     nullptr},
    {"Alt+P with no items", kAltDown, 'P', Alt::Right, {}, false, false, kPassed, nullptr},
    {"Alt+P in Western mode", kAltDown, 'P', Alt::Right, {}, true, true, kPassed, nullptr},
};

// m_leftAltState is reset before each PressAlt so a case with Alt::None sees the state of no Alt
// pressed yet.
TEST_F(KeyDispatch, ForecastKeysChooseAnItemOnlyWhileItemsAreShown) {
    for (const ForecastKeyCase& c : kForecastKeyCases) {
        SCOPED_TRACE(c.what);
        settings[ImeIndex::WesternMode] = c.western ? 1 : 0;
        engine.m_leftAltState = 0;
        PressAlt(c.alt);
        host.calls.clear();
        host.heldKeys = {c.held.begin(), c.held.end()};
        if (c.withItems) {
            ShowForecast({kDispatchZhong, kDispatchGuo, kDispatchRen, kHao});
        } else {
            ShowForecast({});
        }
        const int result = Key(c.kind, c.vk);
        if (c.want != kHandedOn) {
            EXPECT_EQ(c.want, result);
        }
        EXPECT_EQ(c.wantEmitted == nullptr ? std::vector<std::string>{}
                                           : std::vector<std::string>{c.wantEmitted},
                  Emitted());
    }
}

// Left, of class 1, and Next, of class 2, clear the shown forecast, while a letter leaves it
// shown. This depends on the navigation classes set in SetUp.
TEST_F(KeyDispatch, NavigationKeysClearTheForecast) {
    for (int vk : {Vk::Left, Vk::Next, int{'A'}}) {
        SCOPED_TRACE(vk);
        ShowForecast({kDispatchZhong});
        Key(kDown, vk);
        EXPECT_EQ(vk == 'A' ? 1 : 0, engine.m_forecastShown);
    }
}

// ---- the rolled-digit guard ----

struct RolledDigitCase {
    int selected;  // the digit that chose a candidate
    bool held;     // still down
    int guard;
    int vk;
    int want;
    int wantGuard;
};

// A digit is swallowed only when the guard is set, the digit that made the selection is still
// held, and the new digit is next to it; '0' and '1' count as neighbours. In every other case the
// key goes on and the guard drops to 0, letters included.
const RolledDigitCase kRolledDigitCases[] = {
    {'1', true, 1, '2', kUsed, 1},       {'2', true, 1, '1', kUsed, 1},
    {'0', true, 1, '1', kUsed, 1},       {'1', true, 1, '3', kHandedOn, 0},
    {'1', true, 1, '1', kHandedOn, 0},   {'1', false, 1, '2', kHandedOn, 0},
    {'1', true, 0, '2', kHandedOn, 0},   {'1', true, 1, 'A', kHandedOn, 0},
    {'A', true, 1, 'B', kHandedOn, 0},  // letters are no digits, even when adjacent
};

TEST_F(KeyDispatch, NeighbouringDigitRolledFromASelectionIsSwallowed) {
    for (const RolledDigitCase& c : kRolledDigitCases) {
        SCOPED_TRACE(testing::Message() << char(c.selected) << (c.held ? " held " : " up ")
                                        << "guard " << c.guard << " then " << char(c.vk));
        host.heldKeys.clear();
        if (c.held) {
            Hold({c.selected});
        }
        engine.m_lastKey = c.selected;
        engine.m_digitGuard = c.guard;
        engine.m_keyFlags = kStaleFlags;
        const int result = Key(kDown, c.vk);
        if (c.want == kHandedOn) {
            EXPECT_EQ(kLetterFlags, engine.m_keyFlags);
        } else {
            EXPECT_EQ(c.want, result);
            // A swallowed digit does not record its flags.
            EXPECT_EQ(kStaleFlags, engine.m_keyFlags);
        }
        EXPECT_EQ(c.wantGuard, engine.m_digitGuard);
    }
}

// A swallowed '2' still becomes the last key, so '3', the next digit, is swallowed while '2' is
// held. m_prevKey ends at '2'.
TEST_F(KeyDispatch, DigitsRolledOneAfterAnotherAreAllSwallowed) {
    engine.m_lastKey = '1';
    engine.m_digitGuard = 1;
    Hold({'1', '2'});
    EXPECT_EQ(kUsed, Key(kDown, '2'));
    EXPECT_EQ(kUsed, Key(kDown, '3'));
    EXPECT_EQ('2', engine.m_prevKey);
}

// ---- Esc ----

struct EscCase {
    const char* keys;
    bool statusVisible;
    int want;
    bool wantHidden;
};

// Esc is used while keys are typed or the status pane is visible, and passed only when neither is
// true.
const EscCase kEscCases[] = {
    {"ni", false, kUsed, false},
    {"", false, kPassed, false},
    {"", true, kUsed, true},
    {"ni", true, kUsed, true},
};

TEST_F(KeyDispatch, EscUsedWhileThereIsSomethingToClose) {
    for (const EscCase& c : kEscCases) {
        SCOPED_TRACE(testing::Message() << "keys '" << c.keys << "' status " << c.statusVisible);
        host.calls.clear();
        host.statusPaneVisible = c.statusVisible;
        engine.m_keys = c.keys;
        EXPECT_EQ(c.want, Key(kDown, Vk::Escape));
        // The Esc record notes both conditions whatever the answer turns out to be.
        EXPECT_EQ(c.keys[0] == '\0' ? 1 : 0, engine.m_escRecord.keysEmpty);
        EXPECT_EQ(c.statusVisible ? 1 : 0, engine.m_escRecord.statusVisible);
        // Hiding the pane and the WriteImeEmit(0) call happen only when the status pane was
        // visible.
        EXPECT_EQ(c.wantHidden, Called("HideStatusPane()"));
        EXPECT_EQ(c.wantHidden, Called("WriteImeEmit(0)"));
    }
}

// In Western mode Esc is passed before anything is recorded, so the record keeps its planted 0.
TEST_F(KeyDispatch, EscInWesternModeIsLeftAlone) {
    settings[ImeIndex::WesternMode] = 1;
    host.statusPaneVisible = true;
    engine.m_escRecord.statusVisible = 0;
    EXPECT_EQ(kPassed, Key(kDown, Vk::Escape));
    EXPECT_EQ(0, engine.m_escRecord.statusVisible);
    EXPECT_FALSE(Called("HideStatusPane()"));
}

// ---- Alt chords ----

struct AltChordCase {
    const char* what;
    Alt alt;
    int vk;
    std::vector<int> held;
    bool western;
    bool shuangPin;
    const char* keys;
    int want;
    int wantPosted;
    bool wantTip;  // "Use RETURN to enter as is"
};

// After the right Alt, or before any Alt was pressed, these chords act. Comma posts ChnPunctMark,
// ] clears the input, and = or O toggles the input mode. E and [ discard the typed keys and show
// the tip, except [ in ShuangPin. The left Alt leaves most chords to the application, except = in
// Western mode, and Ctrl blocks all of them but Ctrl+Alt+O.
const AltChordCase kAltChordCases[] = {
    {"Alt+,", Alt::Right, 0, {}, false, false, "", kUsed, EngineCommand::ChnPunctMark, false},
    {"left Alt+,", Alt::Left, 0, {}, false, false, "", kPassed, 0, false},
    {"Ctrl+Alt+,", Alt::Right, 0, {Vk::Control}, false, false, "", kPassed, 0, false},
    {"Alt+]", Alt::Right, 1, {}, false, false, "ni", kUsed, EngineCommand::ClearInput, false},
    {"left Alt+]", Alt::Left, 1, {}, false, false, "ni", kPassed, 0, false},
    {"Alt+=", Alt::Right, 2, {}, false, false, "", kUsed, EngineCommand::ToggleInputMode, false},
    {"Alt+= before any Alt", Alt::None, 2, {}, true, false, "", kUsed,
     EngineCommand::ToggleInputMode, false},
    {"left Alt+= Western", Alt::Left, 2, {}, true, false, "", kUsed,
     EngineCommand::ToggleInputMode, false},
    {"left Alt+= Chinese", Alt::Left, 2, {}, false, false, "", kPassed, 0, false},
    {"Alt+O", Alt::Right, 'O', {}, false, false, "", kUsed, EngineCommand::ToggleInputMode,
     false},
    {"Ctrl+Alt+O", Alt::Right, 'O', {Vk::Control}, true, false, "", kUsed,
     EngineCommand::ToggleInputMode, false},
    {"left Alt+O", Alt::Left, 'O', {}, false, false, "", kPassed, 0, false},
    {"Alt+E", Alt::Right, 'E', {}, false, false, "nihao", kUsed, 0, true},
    {"Alt+E with nothing typed", Alt::Right, 'E', {}, false, false, "", kUsed, 0, true},
    {"left Alt+E", Alt::Left, 'E', {}, false, false, "nihao", kPassed, 0, false},
    {"Ctrl+Alt+E", Alt::Right, 'E', {Vk::Control}, false, false, "nihao", kPassed, 0,
     false},
    {"Alt+[", Alt::Right, 3, {}, false, false, "nihao", kUsed, 0, true},
    {"Alt+[ in ShuangPin", Alt::Right, 3, {}, false, true, "nihao", kPassed, 0, false},
    {"Alt+F", Alt::Right, 'F', {}, false, false, "", kPassed, 0, false},
    {"Alt+- in Western mode", Alt::Right, 4, {}, true, false, "", kPassed, 0, false},
    // Nothing chosen: the application's chord, unless keys are being typed.
    {"Alt+- with nothing to change", Alt::Right, 4, {}, false, false, "", kPassed, 0, false},
    {"Alt+- while keys are typed", Alt::Right, 4, {}, false, false, "ni", kUsed, 0, false},
    {"Alt+I with nothing to change", Alt::Right, 'I', {}, false, false, "", kPassed, 0, false},
    {"Alt+I in Western mode", Alt::Right, 'I', {}, true, false, "", kPassed, 0, false},
};

// Table values below 5 index the punctuation list: 0 comma, 1 ], 2 =, 3 [, 4 -. Larger values are
// virtual keys themselves, and letters start at 65, so ChordKey(2) gives kEquals and ChordKey('O')
// gives 'O'.
int ChordKey(int vk) {
    const int punctuation[] = {kComma, kCloseBracket, kEquals, kOpenBracket, kMinus};
    return vk < 5 ? punctuation[vk] : vk;
}

TEST_F(KeyDispatch, AltChordsActAfterTheRightAltAndBelongToTheApplicationAfterTheLeft) {
    for (const AltChordCase& c : kAltChordCases) {
        SCOPED_TRACE(c.what);
        settings[ImeIndex::WesternMode] = c.western ? 1 : 0;
        settings[ImeIndex::ShuangPin] = c.shuangPin ? 1 : 0;
        engine.m_leftAltState = 0;
        PressAlt(c.alt);
        host.calls.clear();
        host.heldKeys = {c.held.begin(), c.held.end()};
        engine.m_keys = c.keys;
        EXPECT_EQ(c.want, Key(kAltDown, ChordKey(c.vk)));
        EXPECT_EQ(Ids(c.wantPosted), Posted());
        EXPECT_EQ(c.wantTip, Called(kEnterAsIsTip));
        // Any chord, used or passed, ends the lone Alt, so the Alt's release is no longer a tap.
        EXPECT_EQ(0, engine.m_loneAlt);
    }
}

TEST_F(KeyDispatch, AltIInShuangPinSaysWhereTheIModeWent) {
    settings[ImeIndex::ShuangPin] = 1;
    PressAlt(Alt::Right);
    EXPECT_EQ(kPassed, Key(kAltDown, 'I'));  // nothing chosen to change
    const std::string tip = "\xCB\xAB\xC6\xB4\xCC\xE1\xCA\xBE: ";  // 双拼提示:
    EXPECT_EQ(0, std::strncmp(tip.c_str(), engine.m_tip.GetString(), tip.size()));
    EXPECT_TRUE(Called("ShowStatusText(" + std::string(engine.m_tip.GetString()) + ")"));
}

TEST_F(KeyDispatch, FlagsOfPassedAltChordsAreKeptOnlyInChineseMode) {
    struct FlagsCase {
        Alt alt;
        int vk;
        bool western;
        bool wantFlags;
    };
    // In Chinese mode the left Alt keeps the flags of a passed chord, and so does the right Alt
    // with '5' but not with '9' or 'X'. Western mode never keeps them.
    const FlagsCase cases[] = {
        {Alt::Left, 'X', false, true},  {Alt::Left, 'X', true, false},
        {Alt::Right, '5', false, true}, {Alt::Right, '9', false, false},
        {Alt::Right, 'X', false, false}, {Alt::Right, '5', true, false},
    };
    for (const FlagsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << char(c.vk) << " western " << c.western);
        settings[ImeIndex::WesternMode] = c.western ? 1 : 0;
        PressAlt(c.alt);
        engine.m_keyFlags = kStaleFlags;
        EXPECT_EQ(kPassed, Key(kAltDown, c.vk));
        EXPECT_EQ(c.wantFlags ? kLetterFlags : kStaleFlags, engine.m_keyFlags);
    }
}

// ---- the Alt key, its rows and its release ----

struct AltPressCase {
    Alt alt;
    int rowCount;
    int offset;
    int multiRow;  // PYSingleCharShowMultiRow
    int walkUp;    // PromptParallelSel
    int want;
    int wantOffset;
};

// With the multi-row setting on and rows present, the right Alt steps the row offset over 0 to
// rowCount. With rowCount 2 and walkUp 0 it goes 0, 1, 2, 0; with walkUp 1 it goes 0 to 2 and 2 to
// 1. The left Alt, the setting off, or no rows leave the offset unchanged and pass the key.
const AltPressCase kAltPressCases[] = {
    {Alt::Right, 2, 0, 1, 0, kUsed, 1},   {Alt::Right, 2, 1, 1, 0, kUsed, 2},
    {Alt::Right, 2, 2, 1, 0, kUsed, 0},   {Alt::Right, 2, 0, 1, 1, kUsed, 2},
    {Alt::Right, 2, 2, 1, 1, kUsed, 1},   {Alt::Left, 2, 0, 1, 0, kPassed, 0},
    {Alt::Right, 2, 0, 0, 0, kPassed, 0}, {Alt::Right, 0, 0, 1, 0, kPassed, 0},
};

// Every Alt press, used or not, records which Alt it was, sets m_loneAlt to 1 and takes its flags
// from the data word.
TEST_F(KeyDispatch, RightAltStepsThroughTheRowsOfSingleCharacters) {
    for (const AltPressCase& c : kAltPressCases) {
        SCOPED_TRACE(testing::Message() << (c.alt == Alt::Left ? "left" : "right") << " rows "
                                        << c.rowCount << " at " << c.offset << " setting "
                                        << c.multiRow << " up " << c.walkUp);
        host.calls.clear();
        host.paneTexts.rowCount = c.rowCount;
        host.paneTexts.rowOffset = c.offset;
        settings[ImeIndex::PYSingleCharShowMultiRow] = c.multiRow;
        settings[ImeIndex::PromptParallelSel] = c.walkUp;
        const intptr_t data = c.alt == Alt::Left ? kLeftAltData : kRightAltData;
        EXPECT_EQ(c.want, Key(kAltDown, Vk::Menu, data));
        EXPECT_EQ(c.wantOffset, host.paneTexts.rowOffset);
        EXPECT_EQ(c.want == kUsed, Called("RepaintChoicePanes()"));
        EXPECT_EQ(c.alt == Alt::Left ? 1 : 0, engine.m_leftAltState);
        EXPECT_EQ(1, engine.m_loneAlt);
        EXPECT_EQ(KeyMessageFlags(data), engine.m_keyFlags);
    }
}

// The left Alt state outlasts key presses and releases in between, and only the next Alt press
// replaces it.
TEST_F(KeyDispatch, LeftAltStateLastsUntilTheNextAltPress) {
    PressAlt(Alt::Left);
    for (int vk : {int{'A'}, Vk::Control, int{'B'}}) {
        Key(kDown, vk);
        Key(kUp, vk);
    }
    EXPECT_EQ(1, engine.m_leftAltState);
    PressAlt(Alt::Right);
    EXPECT_EQ(0, engine.m_leftAltState);
}

struct AltTapCase {
    const char* what;
    Alt alt;
    bool keyBetween;
    const char* keys;
    bool segments;
    int rowCount;
    int want;
    bool wantTip;
    int wantLastKey;
};

// Releasing a lone right Alt discards typed keys longer than two characters and shows the tip. It
// does nothing for "ni", and nothing when a chord came between. After a press that stepped the
// rows it is used without a tip. With segments it becomes a page back, leaving Prior as the last
// key.
const AltTapCase kAltTapCases[] = {
    {"right tap discards long keys", Alt::Right, false, "nihao", false, 0, kUsed, true,
     'Q'},
    {"right tap leaves two keys", Alt::Right, false, "ni", false, 0, kPassed, false, 'Q'},
    {"left tap does nothing", Alt::Left, false, "nihao", false, 0, kPassed, false, 'Q'},
    {"a chord is no tap", Alt::Right, true, "nihao", false, 0, kPassed, false, 'Q'},
    {"rows were stepped already", Alt::Right, false, "nihao", false, 2, kUsed, false, 'Q'},
    {"segments page back", Alt::Right, false, "guo", true, 0, kUsed, false, Vk::Prior},
};

// The multi-row setting is on for all cases, so rowCount alone decides whether the Alt press
// stepped rows before the release.
TEST_F(KeyDispatch, LoneRightAltTapDiscardsOrPagesBack) {
    settings[ImeIndex::PYSingleCharShowMultiRow] = 1;
    for (const AltTapCase& c : kAltTapCases) {
        SCOPED_TRACE(c.what);
        engine.m_segments.RemoveAll();
        engine.m_segmentMode = 0;
        if (c.segments) {
            StartSegments("zhong", kDispatchZhong, c.keys);
        }
        engine.m_keys = c.keys;
        engine.m_lastKey = 'Q';
        host.paneTexts.rowCount = c.rowCount;
        host.paneTexts.rowOffset = 0;
        PressAlt(c.alt);
        if (c.keyBetween) {
            Key(kAltDown, 'X');
        }
        host.calls.clear();
        EXPECT_EQ(c.want, Key(kAltReleased, Vk::Menu));
        EXPECT_EQ(c.wantTip, Called(kEnterAsIsTip));
        EXPECT_EQ(c.wantLastKey, engine.m_lastKey);
        // Whatever the release did, m_enterAsIs ends at 0 and nothing is emitted.
        EXPECT_EQ(0, engine.m_enterAsIs);
        EXPECT_TRUE(Emitted().empty());
    }
}

// ---- the Ctrl tap ----

struct CtrlTapCase {
    const char* what;
    bool segments;
    bool western;
    int switchKey;
    // Chooses the language of the tip: 0 gives the English text and 1 gives the GBK text in the
    // table.
    int chnUI;
    int keyBetween;  // 0 none
    int wantPosted;
    const char* wantTip;  // null: none
};

// With switchKey 1, a Ctrl tap toggles the input mode in either mode. Other switch keys or a key
// between the press and the release post nothing. With segments open the tap shows the new-word
// tip instead of switching.
const CtrlTapCase kCtrlTapCases[] = {
    {"switch by tap", false, false, 1, 0, 0, EngineCommand::ToggleInputMode, nullptr},
    {"switch by tap in Western mode", false, true, 1, 0, 0, EngineCommand::ToggleInputMode,
     nullptr},
    {"switch by F12", false, false, 0, 0, 0, 0, nullptr},
    {"switch by Ctrl+Shift", false, false, 2, 0, 0, 0, nullptr},
    {"Ctrl+C", false, false, 1, 0, 'C', 0, nullptr},
    {"segments, English", true, false, 1, 0, 0, 0,
     "If you don't want new Ci be remembered, touch Ctrl key once."},
    {"segments, Chinese", true, false, 1, 1, 0, 0,
     "\xB0\xB4<Ctrl>\xBC\xFC\xBA\xF3, \xB4\xCB\xB4\xCA\xBD\xAB\xB2\xBB\xB1\xBB\xB7\xC5\xC8\xEB"
     "\xB4\xCA\xBF\xE2."},
};

TEST_F(KeyDispatch, CtrlTapSwitchesModeOrWarnsAboutNewWords) {
    for (const CtrlTapCase& c : kCtrlTapCases) {
        SCOPED_TRACE(c.what);
        engine.m_segments.RemoveAll();
        engine.m_segmentMode = 0;
        if (c.segments) {
            StartSegments("zhong", kDispatchZhong, "guo");
        }
        settings[ImeIndex::WesternMode] = c.western ? 1 : 0;
        settings[ImeIndex::ChnEnglshSwitchKey] = c.switchKey;
        settings[ImeIndex::ChnUI] = c.chnUI;
        Key(kDown, Vk::Control);
        if (c.keyBetween != 0) {
            Key(kDown, c.keyBetween);
            Key(kUp, c.keyBetween);
        }
        host.calls.clear();
        // The Ctrl release itself is always passed to the application.
        EXPECT_EQ(kPassed, Key(kUp, Vk::Control));
        EXPECT_EQ(Ids(c.wantPosted), Posted());
        EXPECT_EQ(c.wantTip != nullptr, Called(std::string("ShowStatusText(") +
                                               (c.wantTip ? c.wantTip : "") + ")"));
    }
}

// ---- the item change ----

CandidateRecord Keyed(const char* text, const char* pinyinKey, int priority, int matched) {
    // snprintf cuts a longer key to fit the record's array and always ends it with a NUL. Priority
    // and matched keys are narrowed to the record's field types.
    CandidateRecord record = MakeCharCandidate(text);
    std::snprintf(record.pinyinKey, sizeof(record.pinyinKey), "%s", pinyinKey);
    record.priority = static_cast<int16_t>(priority);
    record.matchedKeys = static_cast<uint8_t>(matched);
    return record;
}

TEST_F(KeyDispatch, ItemChangeDeletesTheLastTextAndEmitsAnotherItem) {
    CandidateArray list;
    for (const char* ch : {kDispatchZhong, kDispatchGuo, kDispatchRen}) {
        list.Add(MakeCharCandidate(ch));
    }
    // The expectations show that item 1 counts as chosen here: the first change emits item 0, the
    // one before it.
    engine.SetCandidateList(1, 0, list);
    PressAlt(Alt::Right);
    EXPECT_EQ(kUsed, Key(kAltDown, kMinus));
    // One SendKeyInput with these arguments is expected for each GBK character of the replaced
    // text. The phrase test below expects three for its three characters.
    EXPECT_EQ(1, host.CountCalls("SendKeyInput(8,169,0)"));
    EXPECT_EQ(std::vector<std::string>{kDispatchZhong}, Emitted());  // the item before the chosen one
    // The pick is no longer marked busy once the change has finished.
    EXPECT_EQ(0, engine.m_pickBusy);

    host.calls.clear();
    // A held Shift walks backwards, returning from item 0 to item 1, the item chosen first.
    Hold({Vk::Shift});  // back to the item chosen first
    EXPECT_EQ(kUsed, Key(kAltDown, 'I'));
    EXPECT_EQ(std::vector<std::string>{kDispatchGuo}, Emitted());
}

TEST_F(KeyDispatch, ItemChangeDeletesEveryCharacterOfAPhrase) {
    // The phrase text is held as one NUL-terminated GBK string, and the phrase candidate points at
    // offset 0.
    HoldPhrases(std::string(kDispatchZhong) + kDispatchGuo + kDispatchRen + '\0');
    CandidateArray list;
    list.Add(MakeCandidateRecord(CAND_PHRASE));  // offset 0: 中国人
    engine.SetCandidateList(0, 0, list);
    // State 4 means the whole phrase was put in. The change then offers its characters: it deletes
    // three and emits the second character.
    engine.m_selState = 4;  // the whole phrase went in; now its characters
    engine.m_selIndex = 0;
    PressAlt(Alt::Right);
    EXPECT_EQ(kUsed, Key(kAltDown, kMinus));
    EXPECT_EQ(3, host.CountCalls("SendKeyInput(8,169,0)"));
    EXPECT_EQ(std::vector<std::string>{kDispatchGuo}, Emitted());
}

struct SegmentChangeCase {
    const char* what;
    CandidateRecord chosen;  // item 0, the one in the segment now
    CandidateRecord other;   // item 1, offered by the change
    const char* segmentKeys;
    const char* keys;
    const char* wantSegmentKeys;
    const char* wantKeys;
};

// Keys move by the difference of the two items' key counts, clamped to the keys that can move. In
// "longer item takes keys", 8 minus 5 moves 3 keys, "guo", into the segment. A nonzero priority
// makes matchedKeys count: 8 - 5 = 3 again. In the last case, 1 - 11 = -10 is clamped to the 5
// keys of the segment.
const SegmentChangeCase kSegmentChangeCases[] = {
    {"longer item takes keys", Keyed(kDispatchZhong, "zhong", 0, 0), Keyed(kDispatchGuo, "zhongguo", 0, 0),
     "zhong", "guoren", "zhongguo", "ren"},
    {"shorter item gives keys", Keyed(kDispatchZhong, "zhongguo", 0, 0), Keyed(kDispatchGuo, "zhong", 0, 0),
     "zhongguo", "ren", "zhong", "guoren"},
    {"same length moves none", Keyed(kDispatchZhong, "zhong", 0, 0), Keyed(kDispatchGuo, "zhang", 0, 0),
     "zhong", "guo", "zhong", "guo"},
    {"matched keys count when ranked", Keyed(kDispatchZhong, "zhong", 0, 0), Keyed(kDispatchGuo, "zh", 3, 8),
     "zhong", "guoren", "zhongguo", "ren"},
    {"never more keys than typed", Keyed(kDispatchZhong, "zh", 0, 0), Keyed(kDispatchGuo, "zhongguoren", 0, 0),
     "zh", "ong", "zhong", ""},
    {"never more keys than the segment holds", Keyed(kDispatchZhong, "zhongguoren", 0, 0),
     Keyed(kDispatchGuo, "z", 0, 0), "zhong", "guo", "", "zhongguo"},
};

// The change happens inside the segment. The caret goes to the end of the remaining input and the
// input pane is laid out. No Backspaces are sent and no text reaches the application.
TEST_F(KeyDispatch, ItemChangeInSegmentsMovesKeysBetweenSegmentAndInput) {
    for (const SegmentChangeCase& c : kSegmentChangeCases) {
        SCOPED_TRACE(c.what);
        engine.m_segments.RemoveAll();
        StartSegments(c.segmentKeys, kDispatchZhong, c.keys);
        CandidateArray list;
        list.Add(c.chosen);
        list.Add(c.other);
        engine.SetCandidateList(0, 0, list);
        PressAlt(Alt::Right);
        host.calls.clear();
        EXPECT_EQ(kUsed, Key(kAltDown, kMinus));
        const SegmentItem& segment = engine.m_segments[0];
        EXPECT_STREQ(kDispatchGuo, segment.text.GetString());
        EXPECT_STREQ(c.wantSegmentKeys, segment.keys.GetString());
        EXPECT_STREQ(c.wantKeys, engine.m_keys.GetString());
        EXPECT_EQ(static_cast<int>(std::strlen(c.wantKeys)), engine.m_caret);
        EXPECT_STREQ(c.other.pinyinKey, segment.record.pinyinKey);
        EXPECT_TRUE(Called("LayoutInputPane(0)"));
        EXPECT_EQ(0, host.CountCalls("SendKeyInput"));
        EXPECT_TRUE(Emitted().empty());
    }
}

// With no converted segment before the current one, the key is still used but the segment and the
// keys stay as they were.
TEST_F(KeyDispatch, ItemChangeWithNoSegmentBeforeTheCurrentChangesNothing) {
    StartSegments("zhong", kDispatchZhong, "guo");
    engine.m_curSegment = 0;
    CandidateArray list;
    list.Add(Keyed(kDispatchZhong, "zhong", 0, 0));
    list.Add(Keyed(kDispatchGuo, "zhongguo", 0, 0));
    engine.SetCandidateList(0, 0, list);
    PressAlt(Alt::Right);
    EXPECT_EQ(kUsed, Key(kAltDown, kMinus));
    EXPECT_STREQ(kDispatchZhong, engine.m_segments[0].text.GetString());
    EXPECT_STREQ("guo", engine.m_keys.GetString());
}

// ---- keys handed to the key processing ----

struct Step {
    int kind;
    int vk;
    intptr_t data;
};

struct HandOverCase {
    const char* what;
    const char* typed;  // letters typed first, through the dispatcher
    std::vector<Step> steps;
    std::vector<int> held;  // during the steps
    bool western;
    int want;  // answer to the last step
    const char* wantKeys;
    int wantEmitted;  // texts emitted during the steps
};

// These cases run through the real key processing. A digit after "zhong" selects, emits once and
// clears the keys. A neighbouring digit is swallowed only while the selecting digit is held, and a
// letter in between ends the guard. The lone-Alt cases show the right Alt tap leaving two keys and
// the left one leaving all.
const HandOverCase kHandOverCases[] = {
    {"letters are typed", "", {{kDown, 'N', kLetterData}, {kDown, 'I', kLetterData}}, {},
     false, kUsed, "ni", 0},
    {"Western mode leaves letters alone", "", {{kDown, 'N', kLetterData}}, {}, true, kPassed,
     "", 0},
    {"Esc clears typed keys", "nihao", {{kDown, Vk::Escape, 0}}, {}, false, kUsed, "", 0},
    {"a lone right Alt leaves two keys", "ni",
     {{kAltDown, Vk::Menu, kRightAltData}, {kAltReleased, Vk::Menu, 0}}, {}, false,
     kPassed, "ni", 0},
    {"a lone left Alt leaves the keys", "nihao",
     {{kAltDown, Vk::Menu, kLeftAltData}, {kAltReleased, Vk::Menu, 0}}, {}, false,
     kPassed, "nihao", 0},
    {"Alt+E leaves two keys", "ni",
     {{kAltDown, Vk::Menu, kRightAltData}, {kAltDown, 'E', kLetterData}}, {}, false,
     kUsed, "ni", 0},
    {"a digit selects", "zhong", {{kDown, '1', kLetterData}}, {}, false, kUsed, "", 1},
    {"a digit rolled from the selecting one is swallowed", "zhong",
     {{kDown, '1', kLetterData}, {kDown, '2', kLetterData}}, {'1'}, false, kUsed, "", 1},
    {"a digit after the selecting one was released goes on", "zhong",
     {{kDown, '1', kLetterData}, {kDown, '2', kLetterData}}, {}, false, kUsed, "", 2},
    {"a digit two keys away goes on", "zhong",
     {{kDown, '1', kLetterData}, {kDown, '3', kLetterData}}, {'1'}, false, kUsed, "", 2},
    {"a letter between ends the guard: the digit selects again", "zhong",
     {{kDown, '1', kLetterData}, {kDown, 'A', kLetterData}, {kDown, '2', kLetterData}}, {'1'},
     false, kUsed, "", 2},
};

TEST_F(KeyDispatch, KeysGoOnToTheKeyProcessingOnlyWhereTheDispatcherLeavesThem) {
    for (const HandOverCase& c : kHandOverCases) {
        SCOPED_TRACE(c.what);
        // Clears the input between cases so each case types from an empty m_keys.
        engine.ResetInput(1, 0, 1);
        host.heldKeys.clear();
        settings[ImeIndex::WesternMode] = 0;
        for (const char* letter = c.typed; *letter != '\0'; ++letter) {
            // Lowercase letters become their uppercase virtual keys, so 'n' is sent as 'N'. They
            // are typed in Chinese mode before the case's own mode applies.
            Key(kDown, *letter - 'a' + 'A');
        }
        ASSERT_STREQ(c.typed, engine.m_keys.GetString());
        settings[ImeIndex::WesternMode] = c.western ? 1 : 0;
        host.heldKeys = {c.held.begin(), c.held.end()};
        host.calls.clear();
        // The answer to the last step only; a case without steps would keep -1.
        int result = -1;
        for (const Step& step : c.steps) {
            result = Key(step.kind, step.vk, step.data);
        }
        EXPECT_EQ(c.want, result);
        EXPECT_STREQ(c.wantKeys, engine.m_keys.GetString());
        EXPECT_EQ(c.wantEmitted, static_cast<int>(Emitted().size()));
    }
}

TEST_F(KeyDispatch, OtherKindsAreIgnored) {
    // Kinds outside 1-4 are passed without calling the host, not even the symbol pane.
    for (int kind : {0, 5, -1}) {
        EXPECT_EQ(kPassed, Key(kind, 'A'));
    }
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
