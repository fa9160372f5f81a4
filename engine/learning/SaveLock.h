// The lock that lets one server process at a time replace the phrase dictionary's files in
// a data folder shared by several (one server per logged-on user of one installation). On
// Windows it is a named system mutex; the portable twin is a named lock within the process,
// which is all that native tests need. Like the system's mutex it is held by a thread, and
// the holding thread may take it again.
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
