// The lock that lets one server process at a time save the phrase dictionary into a folder
// that several use (the same account logged on in two sessions, say). On Windows it is a
// named system mutex seen from every session; the portable twin is a named lock within the
// process joined to a file lock between processes. Like the system's mutex it is held by a
// thread, and the holding thread may take it again.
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
    // Opens the lock of that name, creating it when nobody has; null when it cannot.
    static std::unique_ptr<SaveLock> Open(const std::string& name);

    virtual ~SaveLock() = default;
    virtual SaveLockWait Wait(int milliseconds) = 0;
    virtual void Release() = 0;
};
