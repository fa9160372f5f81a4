// The portable save lock: a named lock within the process (as the system keeps a named mutex
// while any handle to it is open), joined to an advisory lock on the saving folder itself, so
// that engines of two processes exclude each other too. Locking the folder makes no file:
// a lock file in the shared temporary folder could be another user's (made to block the lock,
// or a link leading elsewhere), and every name left one behind.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "SaveLock.h"

namespace {

// How often a wait looks again at a folder lock that another process holds.
constexpr auto kFolderLockPoll = std::chrono::milliseconds(2);

// One per name in the process: the holding thread may take it again; the folder lock is held
// from the outermost Wait to the matching Release.
struct NamedLock {
    std::recursive_timed_mutex mutex;
    int folder = -1;
    int depth = 0;
};

// False only when another process holds the folder past the deadline. A folder that takes no
// advisory lock at all (some network file systems) leaves the lock to serve the process only.
bool LockFolder(int folder, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (flock(folder, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kFolderLockPoll);
    }
}

class InProcessSaveLock : public SaveLock {
  public:
    explicit InProcessSaveLock(NamedLock& lock) : m_lock(lock) {}

    SaveLockWait Wait(int milliseconds) override {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        if (!m_lock.mutex.try_lock_until(deadline)) {
            return SaveLockWait::TimedOut;
        }
        if (m_lock.depth == 0 && m_lock.folder >= 0 && !LockFolder(m_lock.folder, deadline)) {
            m_lock.mutex.unlock();
            return SaveLockWait::TimedOut;
        }
        ++m_lock.depth;
        return SaveLockWait::Acquired;
    }
    void Release() override {
        if (--m_lock.depth == 0 && m_lock.folder >= 0) {
            flock(m_lock.folder, LOCK_UN);
        }
        m_lock.mutex.unlock();
    }

  private:
    NamedLock& m_lock;
};

NamedLock& LockNamed(const std::string& name, const std::string& folder) {
    static std::mutex registryGuard;
    static std::map<std::string, NamedLock> registry;
    const std::lock_guard<std::mutex> guard(registryGuard);
    NamedLock& lock = registry[name];
    if (lock.folder < 0) {
        // Without the folder (not made yet) the lock still serves the process; it is tried
        // again next time. Read access is enough for an advisory lock.
        lock.folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    return lock;
}

}  // namespace

std::unique_ptr<SaveLock> SaveLock::Open(const std::string& name, const std::string& folder) {
    if (name.empty()) {
        return nullptr;
    }
    return std::make_unique<InProcessSaveLock>(LockNamed(name, folder));
}
