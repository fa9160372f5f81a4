// The portable save lock: a named lock within the process (as the system keeps a named mutex
// while any handle to it is open), joined to an advisory lock on a file of that name in the
// system's temporary folder, so that engines of two processes exclude each other too.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "SaveLock.h"

namespace {

constexpr const char* kLockFileFolder = "/tmp/";
constexpr const char* kLockFileExtension = ".lock";
// How often a wait looks again at a file lock that another process holds.
constexpr auto kFileLockPoll = std::chrono::milliseconds(2);

// One per name in the process: the holding thread may take it again; the file lock is held
// from the outermost Wait to the matching Release.
struct NamedLock {
    std::recursive_timed_mutex mutex;
    int file = -1;
    int depth = 0;
};

bool LockFile(int file, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (flock(file, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kFileLockPoll);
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
        if (m_lock.depth == 0 && m_lock.file >= 0 && !LockFile(m_lock.file, deadline)) {
            m_lock.mutex.unlock();
            return SaveLockWait::TimedOut;
        }
        ++m_lock.depth;
        return SaveLockWait::Acquired;
    }
    void Release() override {
        if (--m_lock.depth == 0 && m_lock.file >= 0) {
            flock(m_lock.file, LOCK_UN);
        }
        m_lock.mutex.unlock();
    }

  private:
    NamedLock& m_lock;
};

NamedLock& LockNamed(const std::string& name) {
    static std::mutex registryGuard;
    static std::map<std::string, NamedLock> registry;
    const std::lock_guard<std::mutex> guard(registryGuard);
    NamedLock& lock = registry[name];
    if (lock.file < 0) {
        // Without the file the lock still serves the process; it is tried again next time.
        const std::string path = kLockFileFolder + name + kLockFileExtension;
        lock.file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    }
    return lock;
}

}  // namespace

std::unique_ptr<SaveLock> SaveLock::Open(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    return std::make_unique<InProcessSaveLock>(LockNamed(name));
}
