// The lock that lets one server process at a time save the phrase dictionary into a folder
// that several use (the same account logged on in two sessions, say). On Windows it is a
// named system mutex seen from every session; the portable twin is a named lock within the
// process joined to an advisory lock on the folder itself between processes. Like the
// system's mutex it is held by a thread, and the holding thread may take it again.
#pragma once

#include <memory>
#include <string>

enum class SaveLockWait {
    Acquired,
    Abandoned,  // acquired, but its last holder ended without releasing it
    TimedOut,
    Failed,
};

class SaveLock {
  public:
    // Opens the lock of that name (MakeSaveLockName of `folder`), creating it when nobody
    // has; null when it cannot. The Windows lock goes by the name alone.
    static std::unique_ptr<SaveLock> Open(const std::string& name, const std::string& folder);

    virtual ~SaveLock() = default;
    virtual SaveLockWait Wait(int milliseconds) = 0;
    virtual void Release() = 0;
};

// Holds the save lock for the life of the scope once it was acquired.
class SaveLockScope {
  public:
    SaveLockScope(SaveLock& lock, int milliseconds) : m_lock(lock) {
        const SaveLockWait wait = lock.Wait(milliseconds);
        // An abandoned lock is granted to the waiter. Its last holder ended while replacing
        // files, but every file is replaced in one rename, so no half state is left to
        // guard, and giving up would lose what this save holds when the server is ending.
        m_held = wait == SaveLockWait::Acquired || wait == SaveLockWait::Abandoned;
    }
    ~SaveLockScope() {
        if (m_held) {
            m_lock.Release();
        }
    }
    SaveLockScope(const SaveLockScope&) = delete;
    SaveLockScope& operator=(const SaveLockScope&) = delete;

    bool IsHeld() const { return m_held; }

  private:
    SaveLock& m_lock;
    bool m_held = false;
};
