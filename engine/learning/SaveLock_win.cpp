// The save lock over a named system mutex, shared by every process that opens the name.
#include <windows.h>

#include "SaveLock.h"

namespace {

constexpr const char* kAllSessionsPrefix = "Global\\";

class NamedMutexSaveLock : public SaveLock {
  public:
    explicit NamedMutexSaveLock(HANDLE mutex) : m_mutex(mutex) {}
    ~NamedMutexSaveLock() override { CloseHandle(m_mutex); }
    NamedMutexSaveLock(const NamedMutexSaveLock&) = delete;
    NamedMutexSaveLock& operator=(const NamedMutexSaveLock&) = delete;

    SaveLockWait Wait(int milliseconds) override {
        switch (WaitForSingleObject(m_mutex, static_cast<DWORD>(milliseconds))) {
            case WAIT_OBJECT_0:
                return SaveLockWait::Acquired;
            case WAIT_ABANDONED:
                return SaveLockWait::Abandoned;
            case WAIT_TIMEOUT:
                return SaveLockWait::TimedOut;
            default:
                return SaveLockWait::Failed;
        }
    }
    void Release() override { ReleaseMutex(m_mutex); }

  private:
    HANDLE m_mutex;
};

}  // namespace

std::unique_ptr<SaveLock> SaveLock::Open(const std::string& name, const std::string& /*folder*/) {
    // A plain name lives in the session's own namespace: two sessions of one account, each
    // with its server saving into the same folder, would not see each other's lock.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, (kAllSessionsPrefix + name).c_str());
    if (mutex == nullptr) {
        // The global namespace refused (a policy, or an object of that name another account
        // made): the session's lock still keeps this session's servers apart.
        mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    }
    if (mutex == nullptr) {
        return nullptr;
    }
    return std::make_unique<NamedMutexSaveLock>(mutex);
}
