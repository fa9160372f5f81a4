// The Windows profile functions behind the ProfileApi seam.
#include <windows.h>

#include <cstring>
#include <vector>

#include "ProfileFile.h"

namespace {

class WindowsProfile final : public ProfileApi {
public:
    std::string ReadString(const char* path, const char* section, const char* key,
                           const char* fallback, uint32_t bufferSize) const override {
        if (bufferSize == 0)
            return {};
        // Zero-filled: when a two-byte character does not fit, the system reports the full
        // length but leaves the byte where it would have begun unwritten; the first zero then
        // ends the text at the last whole character.
        std::vector<char> buffer(bufferSize, '\0');
        GetPrivateProfileStringA(section, key, fallback, buffer.data(), bufferSize, path);
        return std::string(buffer.data(), strnlen(buffer.data(), bufferSize));
    }

    int32_t ReadInt(const char* path, const char* section, const char* key,
                    int32_t fallback) const override {
        return static_cast<int32_t>(GetPrivateProfileIntA(section, key, fallback, path));
    }

    bool WriteString(const char* path, const char* section, const char* key,
                     const char* value) const override {
        return WritePrivateProfileStringA(section, key, value, path) != FALSE;
    }
};

}  // namespace

const ProfileApi& SystemProfileApi() {
    static const WindowsProfile api;
    return api;
}
