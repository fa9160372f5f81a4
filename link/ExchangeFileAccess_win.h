// Writes and settled reads of the exchange file, for both of its ends.
// Every profile write rewrites the whole file: it is cut to nothing and written again. A reader
// that meets the rewrite finds the file empty and would take each value's fallback (Chinese
// mode, nothing pending, no text), and a writer of the other end that meets it would write the
// empty file back with its one value, losing every other. So every write, from either end,
// holds the file's lock (a named mutex of the logon session); a read whose values do not look
// like a whole file while the file exists is done once more under the lock, with this
// process's cached copy of the file dropped, and so never meets a rewrite. Reads that find
// what they expect take no lock.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

// The lock of one exchange file. Opened once and kept by a process that writes often.
class ExchangeFileLock {
  public:
    explicit ExchangeFileLock(const char* path);
    ~ExchangeFileLock();
    ExchangeFileLock(const ExchangeFileLock&) = delete;
    ExchangeFileLock& operator=(const ExchangeFileLock&) = delete;

    // Waits a bounded time; false when not held (the mutex could not be had, or the wait
    // ran out): the caller then goes on without it, as the file was used before. After a
    // wait that ran out, the next acquires in this process only try, until one has the lock.
    bool Acquire();
    void Release();

  private:
    HANDLE m_mutex = nullptr;
    uint64_t m_hash = 0;
};

// Holds the lock for the life of the scope when it could be had.
class ExchangeLockScope {
  public:
    explicit ExchangeLockScope(ExchangeFileLock& lock) : m_lock(lock), m_isHeld(lock.Acquire()) {}
    ~ExchangeLockScope() {
        if (m_isHeld) {
            m_lock.Release();
        }
    }
    ExchangeLockScope(const ExchangeLockScope&) = delete;
    ExchangeLockScope& operator=(const ExchangeLockScope&) = delete;

  private:
    ExchangeFileLock& m_lock;
    bool m_isHeld;
};

// Sets one value of section "IME" (a null value removes the key) under the lock, opened for
// the one write, with the cached copy dropped first. False when the file could not be written.
bool WriteExchangeValue(const char* path, const char* key, const char* value);

bool ExchangeFileExists(const char* path);

// The profile functions of a process may keep a file's contents and read it again only when
// its time of change moved: a rewrite within one tick of the clock would not be seen.
void ForgetCachedExchangeFile(const char* path);

// `read()` once; when `isSettled` refuses its result while the file exists, once more under
// the lock with the cached copy dropped. A file that stays short of what is expected gives
// the second result: bounded by the lock's wait.
template <typename Read, typename IsSettled>
auto ReadExchangeSettled(const char* path, Read read, IsSettled isSettled) {
    auto result = read();
    if (isSettled(result) || !ExchangeFileExists(path)) {
        return result;
    }
    ExchangeFileLock lock(path);
    const ExchangeLockScope held(lock);
    ForgetCachedExchangeFile(path);
    return read();
}
