// The rules of SendKeyToServer, in order; the first that decides ends the plan.
#include "ServerKeyPlan.h"

#include "KeyCodes.h"
#include "KeyFilter.h"

namespace {

bool IsModifierKey(uint32_t vk) {
    return vk == Vk::Shift || vk == Vk::Control || vk == Vk::Menu;
}

// Releases go to the server only for Control, Alt, Space with Ctrl, Tab with Alt, and Caps Lock
// when a Capslock value is set.
bool IsReleaseSent(const ServerKeyInput& key, int capslockValue) {
    return key.vk == Vk::Control || key.vk == Vk::Menu || (key.vk == Vk::Space && key.ctrlDown) ||
           (key.vk == Vk::Capital && capslockValue >= 0) || (key.vk == Vk::Tab && key.altDown);
}

}  // namespace

ServerKeyPlan PlanServerKey(const ServerKeyInput& key,
                            uint32_t& lastVirtualKey,
                            ServerKeyHost& host) {
    ServerKeyPlan plan;
    const uint32_t scan = ScanCodeOf(key.keyData);
    // A Shift release carrying this scan code is never sent; it only resets the exchange values.
    if (key.vk == Vk::Shift && !key.isKeyDown && scan == SCAN_SHIFT_RESET) {
        plan.resetEmitAndRetVal = true;
        return plan;
    }
    if (key.vk == Vk::Capital && scan == SCAN_CAPS_FORCE) {
        plan.forceCapsToggleOn = !key.isKeyDown && !key.capsToggled;
        return plan;
    }
    // Auto-repeat means the same key as last time with the previous-state bit set. It must be
    // computed before lastVirtualKey is overwritten below.
    const bool isAutoRepeat =
        key.isKeyDown && key.vk == lastVirtualKey && WasKeyDownBefore(key.keyData);
    // Updated for every key past the two scan-code cases, including keys that end up not sent.
    lastVirtualKey = key.vk;

    // Ctrl chords, the Control key itself and F12 without Ctrl are planned without consulting the
    // input mode.
    const bool isCtrlChord = key.ctrlDown && (key.vk == Vk::Space || key.isKeyDown);
    const bool followsMode = key.vk != Vk::Control && !(key.vk == Vk::F12 && !key.ctrlDown);
    if (!isCtrlChord && followsMode) {
        // In Western mode a press becomes RepeatInput and a release becomes WestKeyUp, and nothing
        // below applies.
        if (host.ReadInputMode() == kInputModeWestern) {
            plan.message = key.isKeyDown ? ServerMessage::RepeatInput : ServerMessage::WestKeyUp;
            return plan;
        }
        if (IsFunctionKey(key.vk) && (key.ctrlDown || key.shiftDown || key.altDown)) {
            return plan;
        }
    }
    if (isAutoRepeat && IsModifierKey(key.vk)) {
        return plan;
    }
    // A Caps Lock release sets Capslock to 1 or 0 only while text is pending; otherwise the value
    // stays -1 and the release is not sent.
    if (key.vk == Vk::Capital && !key.isKeyDown && host.ReadPendingLength() != 0) {
        plan.capslockValue = key.capsToggled ? 1 : 0;
    }
    if (!key.isKeyDown && !IsReleaseSent(key, plan.capslockValue)) {
        return plan;
    }
    // Shift pressed with Alt, and any key with the reinsert scan code, are never sent.
    if ((key.vk == Vk::Shift && key.altDown) || scan == SCAN_REINSERT) {
        return plan;
    }
    plan.message = key.isKeyDown ? ServerMessage::KeyDown : ServerMessage::KeyUp;
    return plan;
}
