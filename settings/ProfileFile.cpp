// Path-bound convenience over a ProfileApi.
#include "ProfileFile.h"

#include <utility>

// Binds one path to a ProfileApi, so callers can read and write one file without repeating its
// path. Each method passes m_path to the matching call on that api. Only the api's address is
// kept, so the api must outlive this object.
ProfileFile::ProfileFile(std::string path, const ProfileApi& api)
    : m_path(std::move(path)), m_api(&api) {}

std::string ProfileFile::ReadString(const char* section, const char* key, const char* fallback,
                                    uint32_t bufferSize) const {
    return m_api->ReadString(m_path.c_str(), section, key, fallback, bufferSize);
}

int32_t ProfileFile::ReadInt(const char* section, const char* key, int32_t fallback) const {
    return m_api->ReadInt(m_path.c_str(), section, key, fallback);
}

bool ProfileFile::WriteString(const char* section, const char* key, const char* value) const {
    return m_api->WriteString(m_path.c_str(), section, key, value);
}

bool ProfileFile::WriteInt(const char* section, const char* key, int32_t value) const {
    // WriteInt goes through WriteString as decimal text (for example, -5 becomes "-5"), so it
    // fails exactly when that write fails.
    return WriteString(section, key, std::to_string(value).c_str());
}
