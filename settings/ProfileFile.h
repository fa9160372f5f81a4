// Profile (INI) files: the seam between the settings code and the system's profile functions.
// Windows builds read and write through GetPrivateProfileStringA and friends; the native build
// uses a portable reader/writer that follows the same rules (PortableProfile.h).
#pragma once

#include <cstdint>
#include <string>

// The three profile operations the server uses. Paths are full paths; section and key are
// compared without regard to ASCII letter case, with leading and trailing blanks ignored.
class ProfileApi {
public:
    virtual ~ProfileApi() = default;

    // As GetPrivateProfileStringA with a buffer of bufferSize bytes: the value (or `fallback`
    // when the file, section, key or value is missing) cut to whole characters that fit in
    // bufferSize - 1 bytes. A null fallback reads as "".
    virtual std::string ReadString(const char* path, const char* section, const char* key,
                                   const char* fallback, uint32_t bufferSize) const = 0;

    // As GetPrivateProfileIntA: the number at the start of the value (decimal, or with a
    // "0x", "0o" or "0b" prefix), wrapping to 32 bits; `fallback` when the value is missing
    // or empty, 0 when it does not start with a number.
    virtual int32_t ReadInt(const char* path, const char* section, const char* key,
                            int32_t fallback) const = 0;

    // As WritePrivateProfileStringA: sets one value, creating the file, section or key as
    // needed; a null value removes the key (its name looked for as given, blanks included),
    // a null key the whole section. False when the file cannot be written.
    virtual bool WriteString(const char* path, const char* section, const char* key,
                             const char* value) const = 0;
};

// The profile functions of this build: the system's on Windows, the portable ones elsewhere.
const ProfileApi& SystemProfileApi();

// One profile file, read and written through one ProfileApi.
class ProfileFile {
public:
    explicit ProfileFile(std::string path, const ProfileApi& api = SystemProfileApi());

    const std::string& Path() const { return m_path; }
    const ProfileApi& Api() const { return *m_api; }
    std::string ReadString(const char* section, const char* key, const char* fallback,
                           uint32_t bufferSize) const;
    int32_t ReadInt(const char* section, const char* key, int32_t fallback) const;
    bool WriteString(const char* section, const char* key, const char* value) const;
    // Numbers are stored as decimal text.
    bool WriteInt(const char* section, const char* key, int32_t value) const;

private:
    std::string m_path;
    const ProfileApi* m_api;
};
