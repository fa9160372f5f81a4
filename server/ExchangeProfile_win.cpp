#include "ExchangeProfile_win.h"

#include <memory>
#include <string>

#include "ExchangeFileAccess_win.h"
#include "ProfileText.h"

namespace {

// Read for a missing value: nothing this system writes holds a control character.
constexpr char kMissing[] = "\x01";
constexpr uint32_t kNumberBufferSize = 32;

class LockedExchangeProfile final : public ProfileApi {
  public:
    std::string ReadString(const char* path,
                           const char* section,
                           const char* key,
                           const char* fallback,
                           uint32_t bufferSize) const override {
        const std::string value = ReadSettled(path, section, key, bufferSize);
        if (value != kMissing) {
            return value;
        }
        // The fallbacks the server passes are ASCII: no character to keep whole.
        const std::string fallbackText = fallback != nullptr ? fallback : "";
        return fallbackText.substr(0, bufferSize > 0 ? bufferSize - 1 : 0);
    }

    int32_t ReadInt(const char* path,
                    const char* section,
                    const char* key,
                    int32_t fallback) const override {
        const std::string value = ReadSettled(path, section, key, kNumberBufferSize);
        return value == kMissing || value.empty() ? fallback : ParseProfileNumber(value);
    }

    bool WriteString(const char* path,
                     const char* section,
                     const char* key,
                     const char* value) const override {
        const ExchangeLockScope held(LockOf(path));
        return SystemProfileApi().WriteString(path, section, key, value);
    }

  private:
    static std::string ReadSettled(const char* path,
                                   const char* section,
                                   const char* key,
                                   uint32_t bufferSize) {
        return ReadExchangeSettled(
            path,
            [=] { return SystemProfileApi().ReadString(path, section, key, kMissing, bufferSize); },
            [](const std::string& read) { return read != kMissing; });
    }

    // The server writes at every key message: the lock of its one file is opened once.
    ExchangeFileLock& LockOf(const char* path) const {
        if (m_lock == nullptr || m_lockPath != path) {
            m_lock.reset();
            m_lock = std::make_unique<ExchangeFileLock>(path);
            m_lockPath = path;
        }
        return *m_lock;
    }

    mutable std::unique_ptr<ExchangeFileLock> m_lock;
    mutable std::string m_lockPath;
};

}  // namespace

const ProfileApi& ExchangeProfileApi() {
    static const LockedExchangeProfile api;
    return api;
}
