#include "ExchangeProfile_win.h"

#include <memory>
#include <string>
#include <vector>

#include "ExchangeFileAccess_win.h"
#include "ProfileText.h"
#include "ServerEnvironment_win.h"

namespace {

// The server writes at every key message: the lock of its one file is opened once.
ExchangeFileLock& LockOf(const char* path) {
    static std::unique_ptr<ExchangeFileLock> s_lock;
    static std::string s_lockPath;
    if (s_lock == nullptr || s_lockPath != path) {
        s_lock.reset();
        s_lock = std::make_unique<ExchangeFileLock>(path);
        s_lockPath = path;
    }
    return *s_lock;
}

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
};

}  // namespace

const ProfileApi& ExchangeProfileApi() {
    static const LockedExchangeProfile api;
    return api;
}

namespace {

// An open file handle, closed with the scope.
class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() {
        if (IsOpen()) {
            CloseHandle(m_handle);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }

  private:
    HANDLE m_handle;
};

// Readers of the other end open the file without the lock while this side holds it open.
constexpr DWORD kExchangeShare = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The whole file when it is no larger than a plain profile file may be.
bool ReadWhole(HANDLE file, std::string& text) {
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size) || size.QuadPart > static_cast<LONGLONG>(kPlainProfileMaxBytes))
        return false;
    text.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!text.empty() &&
        !ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr))
        return false;
    text.resize(read);
    return true;
}

// Cut to nothing, then written whole, as the profile functions write: a reader of the other
// end meets an empty or short file, which its settled read takes for a rewrite, never a new
// beginning before an old end.
bool WriteWhole(HANDLE file, const std::string& text) {
    DWORD written = 0;
    return SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && SetEndOfFile(file) &&
           WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

HANDLE OpenExisting(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, kExchangeShare, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

class LockedExchangeEditor final : public ExchangeFileEditor {
  public:
    bool Edit(const std::string& path,
              const std::function<void(ProfileTextEdit&)>& edit) const override {
        const ExchangeLockScope held(LockOf(path.c_str()));
        FileHandle file(OpenExisting(path));
        const DWORD openError = file.IsOpen() ? ERROR_SUCCESS : GetLastError();
        // A folder removed under the running server is made again: the text service reads
        // the file there, and no key would reach the application without it.
        const bool isMissing = openError == ERROR_FILE_NOT_FOUND ||
                               (openError == ERROR_PATH_NOT_FOUND &&
                                RestoreUserFolder(path.substr(0, path.find_last_of('\\') + 1)));
        std::string text;
        if (!file.IsOpen() && !isMissing)
            return false;
        if (file.IsOpen() && !ReadWhole(file.Get(), text))
            return false;
        const ExchangeTextEdit edited = EditExchangeText(text, edit);
        if (!edited.isPlain || !edited.isChanged)
            return edited.isPlain;
        if (!file.IsOpen()) {
            FileHandle created(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                           kExchangeShare, nullptr, OPEN_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
            return created.IsOpen() && WriteWhole(created.Get(), edited.text);
        }
        return WriteWhole(file.Get(), edited.text);
    }
};

}  // namespace

const ExchangeFileEditor& ExchangeFileEditorOfServer() {
    static const LockedExchangeEditor editor;
    return editor;
}
