/*
 * Checks PlanServerKey, which turns one key event, together with the input mode and pending length
 * the host reports, into the server message to send and the exchange-file writes that go with it.
 * FixedHost gives fixed answers for the mode and the pending length. The table test starts every
 * row with lastVirtualKey at 0. The last two tests carry lastVirtualKey from one call to the next
 * to see how repeated presses are handled.
 */
#include <gtest/gtest.h>

#include <string>

#include "KeyNames.h"
#include "ServerKeyPlan.h"

namespace {

using M = ServerMessage;

class FixedHost : public ServerKeyHost {
  public:
    // Defaults to mode 1, the mode the table's Chinese-mode rows use, with nothing pending.
    int mode = 1;
    int pendingLength = 0;
    int ReadInputMode() override { return mode; }
    int ReadPendingLength() override { return pendingLength; }
};

// One row: the key, its direction, the held modifiers, its scan code and the host's state, then
// the expected message and exchange-file writes.
struct PlanCase {
    const char* key;
    bool isKeyDown;
    const char* held;  // any of "C" (Ctrl), "A" (Alt), "S" (Shift)
    uint32_t scan;
    int mode;
    int pendingLength;
    bool capsToggled;
    M want;
    // -1 in every row except the Caps Lock releases with input pending, where it carries the
    // toggle state as 1 or 0.
    int capslockValue;
    bool reset;
    bool forceCaps;
};

// Example: a Caps release with 3 pending and the toggle on expects KeyUp with capslockValue 1. The
// same release with the toggle off gives 0. With nothing pending, the release is not sent at all.
const PlanCase kPlanCases[] = {
    // Chinese mode: presses are sent, releases only for the few keys the server tracks.
    {"A", true, "", 0x1E, 1, 0, false, M::KeyDown, -1, false, false},
    {"A", false, "", 0x1E, 1, 3, false, M::None, -1, false, false},
    {"Ctrl", false, "", 0x1D, 1, 0, false, M::KeyUp, -1, false, false},
    {"Alt", false, "", 0x38, 1, 0, false, M::KeyUp, -1, false, false},
    {"Space", false, "C", 0x39, 1, 0, false, M::KeyUp, -1, false, false},
    {"Tab", false, "A", 0x0F, 1, 0, false, M::KeyUp, -1, false, false},
    {"Tab", false, "", 0x0F, 1, 0, false, M::None, -1, false, false},
    {"F5", true, "S", 0x3F, 1, 0, false, M::None, -1, false, false},
    {"F5", true, "", 0x3F, 1, 0, false, M::KeyDown, -1, false, false},
    {"Shift", true, "A", 0x2A, 1, 0, false, M::None, -1, false, false},
    {"Back", true, "", 0xA9, 1, 0, false, M::None, -1, false, false},  // the injected Backspace
    // Western mode: presses and releases go as the Western messages, but not Ctrl chords.
    {"A", true, "", 0x1E, 0, 0, false, M::RepeatInput, -1, false, false},
    {"A", false, "", 0x1E, 0, 0, false, M::WestKeyUp, -1, false, false},
    {"A", true, "C", 0x1E, 0, 0, false, M::KeyDown, -1, false, false},
    {"Space", false, "C", 0x39, 0, 0, false, M::KeyUp, -1, false, false},
    {"Ctrl", false, "", 0x1D, 0, 0, false, M::KeyUp, -1, false, false},
    // Caps Lock: its release tells the server the toggle state while input is pending.
    {"Caps", false, "", 0x3A, 1, 3, true, M::KeyUp, 1, false, false},
    {"Caps", false, "", 0x3A, 1, 3, false, M::KeyUp, 0, false, false},
    {"Caps", false, "", 0x3A, 1, 0, true, M::None, -1, false, false},
    // Scan-code markers of the server.
    {"Shift", false, "", SCAN_SHIFT_RESET, 1, 0, false, M::None, -1, true, false},
    {"Caps", true, "", SCAN_CAPS_FORCE, 1, 0, false, M::None, -1, false, false},
    {"Caps", false, "", SCAN_CAPS_FORCE, 1, 0, false, M::None, -1, false, true},
    {"Caps", false, "", SCAN_CAPS_FORCE, 1, 0, true, M::None, -1, false, false},
};

TEST(ServerKeyPlan, ChoosesTheMessageAndTheExchangeFileWrites) {
    for (const PlanCase& c : kPlanCases) {
        // The held string is copied so that each modifier flag below is a search for its letter.
        const std::string held = c.held;
        SCOPED_TRACE(testing::Message() << held << "+" << c.key << (c.isKeyDown ? " down" : " up")
                                        << " scan=" << std::hex << c.scan << std::dec
                                        << " mode=" << c.mode << " pending=" << c.pendingLength);
        FixedHost host;
        host.mode = c.mode;
        host.pendingLength = c.pendingLength;
        ServerKeyInput key;
        key.isKeyDown = c.isKeyDown;
        key.vk = VkNamed(c.key);
        key.keyData = KeyDataWith(c.scan);
        key.ctrlDown = held.find('C') != std::string::npos;
        key.altDown = held.find('A') != std::string::npos;
        key.shiftDown = held.find('S') != std::string::npos;
        key.capsToggled = c.capsToggled;
        // A fresh 0 in every row, so no row is taken as a repeat of an earlier one.
        uint32_t lastVirtualKey = 0;
        const ServerKeyPlan plan = PlanServerKey(key, lastVirtualKey, host);
        EXPECT_EQ(c.want, plan.message);
        EXPECT_EQ(c.capslockValue, plan.capslockValue);
        EXPECT_EQ(c.reset, plan.resetEmitAndRetVal);
        EXPECT_EQ(c.forceCaps, plan.forceCapsToggleOn);
    }
}

TEST(ServerKeyPlan, HoldingShiftSendsOnlyTheFirstPress) {
    FixedHost host;
    uint32_t lastVirtualKey = 0;
    int sent = 0;
    for (int i = 0; i < 5; ++i) {
        ServerKeyInput key;
        key.vk = Vk::Shift;
        // The second argument is true from the second pass on, as for a held key. With
        // lastVirtualKey carried across the calls, only pass 0 may give KeyDown.
        key.keyData = KeyDataWith(0x2A, i > 0);
        key.shiftDown = true;
        sent += PlanServerKey(key, lastVirtualKey, host).message == M::KeyDown ? 1 : 0;
    }
    EXPECT_EQ(1, sent);
    EXPECT_EQ(Vk::Shift, lastVirtualKey);
}

TEST(ServerKeyPlan, RepeatedLettersAreStillSent) {
    FixedHost host;
    // lastVirtualKey already equals the key and the repeat argument is set, as with the held Shift
    // above, yet a letter must still give KeyDown.
    uint32_t lastVirtualKey = 'A';
    ServerKeyInput key;
    key.vk = 'A';
    key.keyData = KeyDataWith(0x1E, true);
    EXPECT_EQ(M::KeyDown, PlanServerKey(key, lastVirtualKey, host).message);
}

}  // namespace
