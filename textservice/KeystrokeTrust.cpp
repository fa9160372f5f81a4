/*
 * Counts nested key-sink calls and holds one fully checked window owner, which every End clears
 * and which is trusted only while all its owner fields still match.
 */
#include "KeystrokeTrust.h"

void KeystrokeTrust::Begin() {
    ++m_depth;
}

void KeystrokeTrust::End() {
    if (m_depth > 0) {
        --m_depth;
    }
    // A nested call's end forgets too: the outer call checks again in full.
    Forget();
}

bool KeystrokeTrust::Vouches(const WindowOwner& now, uint32_t heldProcess) const {
    return IsActive() && m_checked.window != 0 && now.window == m_checked.window &&
           now.process == m_checked.process && now.thread == m_checked.thread && now.thread != 0 &&
           now.process == heldProcess;
}

void KeystrokeTrust::Remember(const WindowOwner& checked) {
    // Any zero field clears the memory instead of keeping an older owner.
    if (IsActive() && checked.window != 0 && checked.thread != 0 && checked.process != 0) {
        m_checked = checked;
    } else {
        Forget();
    }
}
