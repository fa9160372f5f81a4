/*
 * Tests the keystroke filter by running key strokes through FilterKey against a recording host and
 * checking both the routing result and what the host was asked to do. RecordingHost answers mode
 * and pending-length reads from its fields and logs every other call as a short word, so each
 * row's expected call string shows which server questions, forwarded keys, mode toggles and
 * injections happened. Most tests put the held modifiers straight into a fresh KeyFilterState. The
 * Western-mode tests instead feed a whole key sequence through one shared state with RunWestern,
 * so a held vowel and the digit pressed after it interact.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "KeyFilter.h"
#include "KeyNames.h"

namespace {

using R = KeyFilterResult;

// Host double whose defaults (Chinese mode, nothing pending, server declines) are what most rows
// need; a row changes only the fields it tests.
class RecordingHost : public KeyFilterHost {
  public:
    int mode = kInputModeChinese;
    int pendingLength = 0;
    bool serverEats = false;
    std::vector<std::string> calls;  // "test 67", "sink 67", "toggle", "back", "inject"

    int ReadInputMode() override { return mode; }
    int ReadPendingLength() override { return pendingLength; }
    // Logs the phase and virtual key, so "test 67" and "sink 67" tell the test-phase question from
    // the real one; the reply is the fixed serverEats.
    bool AskServerToEat(bool isTest, uint32_t vk, uint32_t) override {
        calls.push_back((isTest ? "test " : "sink ") + std::to_string(vk));
        return serverEats;
    }
    void PostToggleInputMode() override { calls.push_back("toggle"); }
    void ForwardBackspace(uint32_t, uint32_t) override { calls.push_back("back"); }
    void ForwardModifier(uint32_t vk, uint32_t, bool isKeyDown) override {
        calls.push_back((isKeyDown ? "down " : "up ") + std::to_string(vk));
    }
    void InjectToneVowel() override { calls.push_back("inject"); }
    // Joins the log with commas and no trailing separator, e.g. {"test 27"} gives "test 27" and an
    // empty log gives "", which is what rows with no host calls expect.
    std::string Calls() const {
        std::string all;
        for (const std::string& c : calls) {
            all += all.empty() ? c : "," + c;
        }
        return all;
    }
};

// One routing row: the key and the modifier already marked held, the phase, the host's answers,
// and the expected result and host log.
struct RouteCase {
    const char* key;
    const char* held;  // "", "Ctrl" or "Alt"
    bool isKeyDown;
    bool isTest;
    int mode;
    int pendingLength;
    bool serverEats;
    R want;
    const char* calls;  // what reached the host, besides the exchange-file reads
};

// Short aliases keep each table row on one line.
constexpr int W = kInputModeWestern;
constexpr int C = kInputModeChinese;

const RouteCase kRouteCases[] = {
    // Ctrl and Alt themselves always pass; the server hears them in the test phase (a
    // passed key has no other), Alt only in Chinese mode.
    {"Ctrl", "", true, true, C, 3, true, R::Pass, "down 17"},
    {"Ctrl", "Ctrl", false, true, W, 0, true, R::Pass, "up 17"},
    {"Ctrl", "", true, false, C, 3, true, R::Pass, ""},
    {"Alt", "Alt", true, false, C, 0, true, R::Pass, ""},
    {"Alt", "", true, true, C, 0, true, R::Pass, "down 18"},
    {"Alt", "Alt", false, true, C, 2, true, R::Pass, "up 18"},
    {"Alt", "", true, true, W, 0, true, R::Pass, ""},
    // Chords with Ctrl or Alt: Esc and F1-F12 pass, releases pass, the rest asks the server.
    {"Esc", "Ctrl", true, true, C, 0, true, R::Pass, ""},
    {"F5", "Ctrl", true, true, C, 0, true, R::Pass, ""},
    {"F12", "Ctrl", true, false, C, 0, true, R::Pass, ""},
    {"C", "Ctrl", true, true, C, 0, true, R::Eat, "test 67"},
    {"C", "Ctrl", true, false, C, 0, true, R::Eat, "sink 67"},
    {"C", "Ctrl", true, true, C, 0, false, R::Pass, "test 67"},
    {"C", "Ctrl", false, true, C, 0, true, R::Pass, ""},
    {"X", "Alt", true, false, W, 0, true, R::Eat, "sink 88"},
    // F12 is eaten in every direction; only the real press posts the mode switch.
    {"F12", "", true, true, C, 0, false, R::Eat, ""},
    {"F12", "", true, false, W, 0, false, R::Eat, "toggle"},
    {"F12", "", false, false, C, 3, false, R::Eat, ""},
    // Chinese mode, nothing pending.
    {"F1", "", true, true, C, 0, false, R::Pass, ""},
    {"F6", "", true, true, C, 5, false, R::Pass, ""},
    {"F7", "", true, true, C, 0, false, R::Forward, ""},
    {"Enter", "", true, true, C, 0, false, R::Pass, ""},
    {"Del", "", true, true, C, 0, false, R::Pass, ""},
    {"Tab", "", true, true, C, 0, false, R::Pass, ""},
    {"Home", "", true, true, C, 0, false, R::Pass, ""},
    {"Left", "", true, true, C, 0, false, R::Pass, ""},
    {"Down", "", true, true, C, 0, false, R::Pass, ""},
    {"PgDn", "", true, true, C, 0, false, R::Pass, ""},
    {"A", "", true, true, C, 0, false, R::Forward, ""},
    {"Space", "", true, false, C, 0, false, R::Forward, ""},
    {"Esc", "", true, true, C, 0, true, R::Eat, "test 27"},
    {"Esc", "", true, false, C, 0, false, R::Pass, "sink 27"},
    // The release follows its press without asking: the server hears a question as a press.
    {"Esc", "", false, true, C, 0, true, R::Pass, ""},
    {"Back", "", true, true, C, 0, false, R::Pass, "back"},
    {"Back", "", false, false, C, 0, false, R::Pass, ""},
    // Chinese mode with input pending: everything but F1-F6 goes to the server, releases too.
    {"Enter", "", true, true, C, 3, false, R::Forward, ""},
    {"Home", "", true, true, C, 3, false, R::Forward, ""},
    {"Esc", "", true, true, C, 3, true, R::Forward, ""},
    {"Back", "", true, true, C, 3, false, R::Forward, ""},
    {"A", "", false, true, C, 3, false, R::Forward, ""},
    // Western mode: no plain key is forwarded.
    {"A", "", true, true, W, 0, false, R::Pass, ""},
    {"F7", "", true, true, W, 3, false, R::Pass, ""},
    {"Enter", "", true, false, W, 0, false, R::Pass, ""},
    {"3", "", true, false, W, 0, false, R::Pass, ""},
    // Esc is asked in Western mode too: an open symbol pane closes in either mode.
    {"Esc", "", true, true, W, 0, true, R::Eat, "test 27"},
    {"Esc", "", true, false, W, 0, false, R::Pass, "sink 27"},
};

// Each row gets a fresh host and state, so no row's held keys or log reach the next.
TEST(KeyFilter, RoutesKeysByModifiersModeAndPendingInput) {
    for (const RouteCase& c : kRouteCases) {
        // Labels every failure with the row's chord, direction, phase, mode and pending length,
        // since the table holds many rows with the same key.
        SCOPED_TRACE(testing::Message() << c.held << "+" << c.key << (c.isKeyDown ? " down" : " up")
                                        << (c.isTest ? " test" : " real") << " mode=" << c.mode
                                        << " pending=" << c.pendingLength);
        RecordingHost host;
        host.mode = c.mode;
        host.pendingLength = c.pendingLength;
        host.serverEats = c.serverEats;
        KeyFilterState state;
        // Modifiers are set as already held in the state instead of being pressed first, so only
        // the key under test reaches the filter and the host log.
        state.ctrlHeld = std::string(c.held) == "Ctrl";
        state.altHeld = std::string(c.held) == "Alt";
        const KeyStroke key{VkNamed(c.key), KeyDataWith(0x1E), c.isKeyDown, c.isTest};
        // Both the result and the log are checked: a right result reached through an extra server
        // question, or a missing one, still fails.
        EXPECT_EQ(c.want, FilterKey(key, state, host));
        EXPECT_EQ(c.calls, host.Calls());
    }
}

// Marker row: the scan code carried by an Accept press, its direction, the held modifier, the mode
// and the expected result.
struct MarkerCase {
    uint32_t scan;
    bool isKeyDown;
    const char* held;
    int mode;
    R want;
};

const MarkerCase kMarkerCases[] = {
    {SCAN_FETCH_RESULT, true, "", C, R::FetchKey},
    {SCAN_FETCH_FORECAST, true, "", W, R::FetchKey},
    {SCAN_REINSERT, true, "", W, R::ReinsertKey},
    {SCAN_TONE_VOWEL, true, "", C, R::ToneVowelKey},
    {SCAN_FETCH_RESULT, true, "Ctrl", C, R::FetchKey},  // markers come before the chords
    {SCAN_REINSERT, true, "Alt", W, R::ReinsertKey},
    {0x55, true, "", W, R::ToneVowelKey},  // any Accept press in Western mode is the vowel
    {0x55, true, "", C, R::Forward},
    {SCAN_FETCH_RESULT, false, "", W, R::Pass},  // releases are no markers
};

// Each row runs in both phases with the same expectation, so a marker is recognised the same way
// whether the keystroke is a test or the real press.
TEST(KeyFilter, MarkerKeystrokesAreRecognisedByScanCode) {
    for (const MarkerCase& c : kMarkerCases) {
        SCOPED_TRACE(testing::Message() << "scan=" << std::hex << c.scan << std::dec
                                        << " held=" << c.held << " mode=" << c.mode);
        for (bool isTest : {true, false}) {
            RecordingHost host;
            host.mode = c.mode;
            KeyFilterState state;
            state.ctrlHeld = std::string(c.held) == "Ctrl";
            state.altHeld = std::string(c.held) == "Alt";
            // The virtual key is always Accept; only the scan code, direction and mode differ
            // between rows.
            const KeyStroke key{Vk::Accept, KeyDataWith(c.scan), c.isKeyDown, isTest};
            EXPECT_EQ(c.want, FilterKey(key, state, host));
        }
    }
}

// Runs a Western-mode key sequence ("A 3", "^A" is the release of A) through the real phase
// and returns one letter per key: P pass, E eat, T tone-vowel marker.
std::string RunWestern(const std::string& sequence, KeyFilterState& state, RecordingHost& host) {
    // The mode is forced to Western on every call, so callers need not set it.
    host.mode = kInputModeWestern;
    std::istringstream keys(sequence);
    std::string token;
    std::string results;
    while (keys >> token) {
        // A leading '^' marks a release; the rest of the token is the key name.
        const bool isRelease = token[0] == '^';
        const KeyStroke key{VkNamed(isRelease ? token.substr(1) : token), KeyDataWith(0x1E),
                            !isRelease, false};
        const R r = FilterKey(key, state, host);
        // Any other result, such as Forward, shows as '?', so a key that Western mode should never
        // forward fails the string compare.
        results += r == R::Pass ? 'P' : r == R::Eat ? 'E' : r == R::ToneVowelKey ? 'T' : '?';
    }
    return results;
}

// Chord row: the key sequence, one result letter per key, and the two bytes the state should hold
// afterwards.
struct ChordCase {
    const char* keys;
    const char* want;
    const char* tonedVowel;  // GBK bytes built, "" when none
};

// The vowel press passes and the following digit is eaten once bytes are built; "A ^A 1" shows
// that releasing the vowel ends the chord, and "O 5", "O 6" and "B 3" show pairs that build
// nothing.
const ChordCase kChordCases[] = {
    {"A 3", "PE", "\xA8\xA3"},
    {"A 9", "PE", "\xA8\xA3"},
    {"A 1", "PE", "\xA8\xA1"},
    {"E 0", "PE", "\xA8\xA8"},
    {"I 8", "PE", "\xA8\xAA"},
    {"O 7", "PE", "\xA8\xAD"},
    {"U 4", "PE", "\xA8\xB4"},
    {"V 5", "PE", "\xA8\xB9"},
    {"V 2", "PE", "\xA8\xB6"},
    {"O 5", "PP", ""},
    {"O 6", "PP", ""},
    {"A ^A 1", "PPP", ""},
    {"3", "P", ""},
    {"B 3", "PP", ""},
    {"A Accept", "PT", ""},
};

TEST(KeyFilter, HeldVowelAndToneDigitBuildTheTonedVowel) {
    for (const ChordCase& c : kChordCases) {
        SCOPED_TRACE(c.keys);
        RecordingHost host;
        KeyFilterState state;
        EXPECT_EQ(c.want, RunWestern(c.keys, state, host));
        // The state's text is read as a NUL-terminated string, so a row that builds nothing
        // expects it to be empty.
        EXPECT_EQ(c.tonedVowel, std::string(state.tonedVowelText));
        // Whether bytes were built is judged by the expected text's first byte, which also sets
        // the expected length (2 or 0) and whether "inject" was logged.
        const bool built = c.tonedVowel[0] != '\0';
        EXPECT_EQ(built ? 2 : 0, state.tonedVowelLength);
        EXPECT_EQ(built ? "inject" : "", host.Calls());
    }
}

TEST(KeyFilter, ToneDigitInTheTestPhaseIsEatenWithoutInjecting) {
    RecordingHost host;
    KeyFilterState state;
    // Pressing A without a release leaves it held in the shared state.
    RunWestern("A", state, host);
    // A test-phase press of '3': it is eaten so the real press can act, but nothing is built or
    // injected yet.
    const KeyStroke three{'3', KeyDataWith(4), true, true};
    EXPECT_EQ(R::Eat, FilterKey(three, state, host));
    EXPECT_EQ("", host.Calls());
    EXPECT_EQ(0, state.tonedVowelLength);
    EXPECT_EQ('A', static_cast<char>(state.lastVowelKey));  // still held until a release
}

// Seventy presses of E with no release: the first passes, presses 2 to 59 are eaten, and presses
// 60 to 70 pass, which gives 1 + 58 + 11 = 70 letters.
TEST(KeyFilter, HeldVowelTypesOnceThenAgainFromTheSixtiethRepeat) {
    RecordingHost host;
    KeyFilterState state;
    std::string keys;
    for (int i = 0; i < 70; ++i) {
        keys += "E ";
    }
    const std::string results = RunWestern(keys, state, host);
    EXPECT_EQ("P" + std::string(58, 'E') + std::string(11, 'P'), results);
}

// Press and release each go through the test and the real phase on one state; all four are eaten
// but only the real press logs the toggle.
TEST(KeyFilter, F12PressAndReleaseThroughBothPhasesPostsTheSwitchOnce) {
    RecordingHost host;
    KeyFilterState state;
    for (bool isKeyDown : {true, false}) {
        for (bool isTest : {true, false}) {
            EXPECT_EQ(R::Eat,
                      FilterKey({Vk::F12, KeyDataWith(0x58), isKeyDown, isTest}, state, host));
        }
    }
    EXPECT_EQ("toggle", host.Calls());
}

// Page Up, Home, Left and Up give 1, the opposite four give 2, and any other key, Delete included,
// gives 0.
TEST(KeyFilter, NavigationKeyClasses) {
    const struct {
        const char* key;
        int want;
    } cases[] = {{"PgUp", 1}, {"Home", 1},  {"Left", 1}, {"Up", 1},  {"PgDn", 2},
                 {"End", 2},  {"Right", 2}, {"Down", 2}, {"Del", 0}, {"A", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.want, NavKeyClass(VkNamed(c.key))) << c.key;
    }
}

TEST(KeyFilter, ToneVowelCodeLeavesOtherKeysWithoutASecondByte) {
    // The buffer starts as all ones so the test can see which bytes the call overwrites.
    char out[3] = {1, 1, 1};
    // For a non-vowel the call returns false but still writes the first byte and zeroes the other
    // two.
    EXPECT_FALSE(ToneVowelCode('B', 1, out));
    EXPECT_EQ('\xA8', out[0]);
    EXPECT_EQ('\0', out[1]);
    EXPECT_EQ('\0', out[2]);
    EXPECT_TRUE(ToneVowelCode('A', 4, out));
    EXPECT_EQ('\xA4', out[1]);
}

}  // namespace
