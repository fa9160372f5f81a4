// The portable save lock: named locks kept for the life of the process, as the system
// keeps a named mutex while any handle to it is open.
#include <chrono>
#include <map>
#include <mutex>

#include "SaveLock.h"

namespace {

class InProcessSaveLock : public SaveLock {
  public:
    explicit InProcessSaveLock(std::recursive_timed_mutex& mutex) : m_mutex(mutex) {}

    SaveLockWait Wait(int milliseconds) override {
        return m_mutex.try_lock_for(std::chrono::milliseconds(milliseconds))
                   ? SaveLockWait::Acquired
                   : SaveLockWait::TimedOut;
    }
    void Release() override { m_mutex.unlock(); }

  private:
    std::recursive_timed_mutex& m_mutex;
};

std::recursive_timed_mutex& NamedMutex(const std::string& name) {
    static std::mutex registryGuard;
    static std::map<std::string, std::recursive_timed_mutex> registry;
    const std::lock_guard<std::mutex> guard(registryGuard);
    return registry[name];
}

}  // namespace

std::unique_ptr<SaveLock> SaveLock::Open(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    return std::make_unique<InProcessSaveLock>(NamedMutex(name));
}
