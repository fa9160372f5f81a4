// Which server window the running keystroke has already checked in full. A window's class and
// owner never change while it exists; its handle passes to another owner only after the window
// was destroyed and its number given to a new one. So within one call of the key sink, a
// window that passed the full check stays trusted while the system still names the same thread
// of the same process as its owner, and that process is the one the check keeps open (whose
// id cannot pass to another process while the handle lives). A differing owner, a failed send
// and the end of the call forget it; outside a call nothing is remembered.
#pragma once

#include <cstdint>

// A window and its owning process and thread as the system reports them.
struct WindowOwner {
    uint64_t window = 0;
    uint32_t process = 0;
    uint32_t thread = 0;
};

class KeystrokeTrust {
  public:
    void Begin();
    void End();
    bool IsActive() const { return m_depth > 0; }
    // The window the keystroke checked, 0 when none.
    uint64_t Window() const { return m_checked.window; }
    // Whether `now` is the checked window with the same owner, and `heldProcess` (the
    // process the full check keeps open) is still that owner.
    bool Vouches(const WindowOwner& now, uint32_t heldProcess) const;
    // A window that just passed the full check; kept only inside a call.
    void Remember(const WindowOwner& checked);
    void Forget() { m_checked = WindowOwner(); }

  private:
    int m_depth = 0;
    WindowOwner m_checked;
};
