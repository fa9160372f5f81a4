// The save lock over a named system mutex, shared by every process that opens the name.
#include <windows.h>

#include "SaveLock.h"

namespace {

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

std::unique_ptr<SaveLock> SaveLock::Open(const std::string& name) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) {
        return nullptr;
    }
    return std::make_unique<NamedMutexSaveLock>(mutex);
}
