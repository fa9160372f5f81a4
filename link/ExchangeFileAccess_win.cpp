#include "ExchangeFileAccess_win.h"

#include <atomic>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "ServerProtocol.h"

namespace {

// A writer holds the lock for one profile write, a few milliseconds at most; a wait this long
// only runs out when a holder stopped (a holder that ended frees the lock at once). The server
// writes several values for one key while the text service waits at most 500 ms for its
// answer: one wait that runs out must leave the key its answer.
constexpr DWORD kLockWaitMs = 200;
constexpr char kLockNamePrefix[] = "ZltImeDatLock_";

// The hash of the lock whose last wait in this process ran out (0: none). Any process of the
// session can open the lock by its name and keep it: once a wait ran out, the writes after it
// only try the lock until it is had again, and go on without it meanwhile (as the file was
// used before the lock), instead of waiting at every write and making every key late.
std::atomic<uint64_t> g_heldElsewhereHash{0};

// FNV-1a over the path with ASCII letters lowered: both ends build the path from the same
// folder, but a named mutex must not hold backslashes and its name is bounded.
uint64_t PathHash(const char* path) {
    uint64_t hash = 14695981039346656037ull;
    for (const char* c = path; *c != '\0'; ++c) {
        const char lowered = (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
        hash = (hash ^ static_cast<uint8_t>(lowered)) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

ExchangeFileLock::ExchangeFileLock(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return;
    }
    char name[64];
    m_hash = PathHash(path);
    std::snprintf(name, sizeof name, "%s%016" PRIx64, kLockNamePrefix, m_hash);
    m_mutex = CreateMutexA(nullptr, FALSE, name);
}

ExchangeFileLock::~ExchangeFileLock() {
    if (m_mutex != nullptr) {
        CloseHandle(m_mutex);
    }
}

bool ExchangeFileLock::Acquire() {
    if (m_mutex == nullptr) {
        return false;
    }
    // An abandoned lock is granted: its holder ended, and the file is read or written whole
    // by the next holder anyway.
    const bool heldElsewhere = g_heldElsewhereHash.load() == m_hash;
    const DWORD wait = WaitForSingleObject(m_mutex, heldElsewhere ? 0 : kLockWaitMs);
    const bool isHeld = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    if (isHeld && heldElsewhere) {
        g_heldElsewhereHash.store(0);
    } else if (wait == WAIT_TIMEOUT && !heldElsewhere) {
        g_heldElsewhereHash.store(m_hash);
    }
    return isHeld;
}

void ExchangeFileLock::Release() {
    ReleaseMutex(m_mutex);
}

bool WriteExchangeValue(const char* path, const char* key, const char* value) {
    ExchangeFileLock lock(path);
    const ExchangeLockScope held(lock);
    // A cached copy older than the other end's last write would be written back over it.
    ForgetCachedExchangeFile(path);
    return WritePrivateProfileStringA(kExchangeSection, key, value, path) != FALSE;
}

bool ExchangeFileExists(const char* path) {
    return path != nullptr && path[0] != '\0' &&
           GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

void ForgetCachedExchangeFile(const char* path) {
    // All three names null: the documented call that flushes the file's cached copy. With
    // nothing changed in it, nothing is written.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path);
}
