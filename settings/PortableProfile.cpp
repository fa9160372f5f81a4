// Portable profile reader/writer. Rules, as measured against the Windows profile functions:
// - Lines end at CR or LF; blank lines are dropped. Blanks are space, tab, CR, LF, VT, FF and
//   Ctrl-Z; they are trimmed from both ends of lines, names and values.
// - "[name]" opens a section (up to the last ']'); lines before the first section form an
//   unnamed section. A line without '=' is a key without value (a ';' comment is such a key, or
//   a key whose name starts with ';'), which reads as missing.
// - Names compare without ASCII letter case; two-byte GBK characters compare exactly. Only the
//   first section of a name and the first key of a name count.
// - A value enclosed in a pair of equal quotes (' or ") loses them. Reading copies at most
//   bufferSize - 1 characters, then keeps the whole characters that fit in bufferSize - 1
//   bytes, the quote pair rule being applied to the characters copied (as Wine does, so a
//   quoted value that fits exactly loses its last character).
// - A write rewrites the whole file: "[name]" and "key=value" lines, CRLF, no blank lines;
//   a new section or key goes to the end. A written value loses its leading blanks only (the
//   trailing ones go when the file is next read). Writing the value a key has changes nothing.
#include "PortableProfile.h"

#include "FileBytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "PathFiles.h"
#include "ProfileText.h"

struct ProfileKey {
    std::string name;
    std::optional<std::string> value;
};

struct ProfileSection {
    std::string name;
    std::vector<ProfileKey> keys;
};

// sections[0] is the unnamed section of the lines before the first "[name]".
struct ProfileModel {
    std::vector<ProfileSection> sections{1};
};

namespace {

std::vector<std::string_view> SplitCharacters(std::string_view s) {
    std::vector<std::string_view> chars;
    for (size_t i = 0; i < s.size();) {
        const size_t n = ProfileCharLengthAt(s, i);
        chars.push_back(s.substr(i, n));
        i += n;
    }
    return chars;
}

// The position of the last ']' that is a character of its own, not a GBK trail byte.
std::optional<size_t> FindLastCloseBracket(std::string_view line) {
    std::optional<size_t> found;
    for (size_t i = 0; i < line.size(); i += ProfileCharLengthAt(line, i)) {
        if (line[i] == ']')
            found = i;
    }
    return found;
}

void ParseLine(std::string_view line, ProfileModel& model) {
    line = TrimProfileBlanks(line);
    if (line.empty())
        return;
    if (line.front() == '[') {
        if (const auto close = FindLastCloseBracket(line)) {
            const std::string_view name = TrimProfileBlanks(line.substr(1, *close - 1));
            model.sections.push_back({std::string(name), {}});
            return;
        }
    }
    ProfileKey key;
    // '=' is below 0x40, so it is never the second byte of a GBK character.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        key.name = line;
    } else {
        key.name = TrimProfileRight(line.substr(0, equals));
        key.value = std::string(TrimProfileLeft(line.substr(equals + 1)));
    }
    model.sections.back().keys.push_back(std::move(key));
}

ProfileModel ParseProfile(std::string_view text) {
    ProfileModel model;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        ParseLine(text.substr(0, end), model);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return model;
}

std::string SerializeProfile(const ProfileModel& model) {
    std::string text;
    for (const ProfileSection& section : model.sections) {
        if (!section.name.empty())
            text += "[" + section.name + "]\r\n";
        for (const ProfileKey& key : section.keys) {
            text += key.name;
            if (key.value)
                text += "=" + *key.value;
            text += "\r\n";
        }
    }
    return text;
}

enum class FileRead { Ok, Missing, Failed };

FileRead ReadWholeFile(const char* path, std::string& out) {
    if (!PathExists(path))
        return FileRead::Missing;
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, std::numeric_limits<size_t>::max(), bytes))
        return FileRead::Failed;
    out.assign(bytes.begin(), bytes.end());
    return FileRead::Ok;
}

// Writes beside the file and renames over it, so a failed write leaves the old file whole.
bool ReplaceWholeFile(const char* path, const std::string& text) {
    return WriteFileBytes(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The first section or key of the name; requested names are trimmed.
template <typename Items>
auto FindByName(Items& items, std::string_view name) -> decltype(&items.front()) {
    name = TrimProfileBlanks(name);
    for (auto& item : items) {
        if (SameProfileName(item.name, name))
            return &item;
    }
    return nullptr;
}

// The default loses trailing spaces (only spaces), but never its first character.
std::string_view TrimFallback(const char* fallback) {
    std::string_view text = fallback ? fallback : "";
    while (text.size() > 1 && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The copy of a value into a buffer of bufferSize units, with the quote pair rule, then
// narrowed into bufferSize - 1 bytes of whole characters.
std::string CopyValue(std::string_view value, uint32_t bufferSize) {
    if (bufferSize == 0)
        return {};
    std::vector<std::string_view> chars = SplitCharacters(value);
    bool isQuoted = false;
    if (chars.size() > 1 && (chars.front() == "\"" || chars.front() == "'") &&
        chars.back() == chars.front()) {
        isQuoted = true;
        chars.erase(chars.begin());
    }
    const size_t valueLength = chars.size();
    if (chars.size() > bufferSize - 1)
        chars.resize(bufferSize - 1);
    if (isQuoted && bufferSize >= valueLength && !chars.empty())
        chars.pop_back();
    std::string out;
    for (std::string_view c : chars) {
        if (out.size() + c.size() > bufferSize - 1)
            break;
        out += c;
    }
    return out;
}

// Bytes of a plain profile file: printable ASCII, the blanks and the line ends.
bool IsPlainProfileByte(uint8_t byte) {
    return (byte >= 0x20 && byte < 0x7F) || byte == '\t' || byte == '\r' || byte == '\n' ||
           byte == '\v' || byte == '\f' || byte == 0x1A;
}

// The system reads a number through a 30-character buffer.
constexpr uint32_t kIntBufferSize = 30;

std::string ReadModelString(const ProfileModel& model,
                            const char* section,
                            const char* key,
                            const char* fallback,
                            uint32_t bufferSize) {
    const ProfileSection* found = FindByName(model.sections, section);
    const ProfileKey* entry = found ? FindByName(found->keys, key) : nullptr;
    if (!entry || !entry->value)
        return CopyValue(TrimFallback(fallback), bufferSize);
    return CopyValue(*entry->value, bufferSize);
}

// A number read as the text through a 30-character buffer; the fallback for no text.
int32_t NumberOrFallback(const std::string& text, int32_t fallback) {
    return text.empty() ? fallback : ParseProfileNumber(text);
}

// A null key removes the first section of the name, a null value the first key of the name
// in it, that name given without blanks around it (the system looks for it as given); the
// file is rewritten only when something went.
bool RemoveEntry(const char* path, ProfileModel& model, const char* section, const char* key) {
    ProfileSection* target = FindByName(model.sections, section);
    if (!target)
        return true;
    if (key == nullptr && target == &model.sections.front()) {
        target->keys.clear();  // the lines before the first section stay a section of their own
    } else if (key == nullptr) {
        model.sections.erase(model.sections.begin() + (target - model.sections.data()));
    } else {
        const auto entry =
            std::find_if(target->keys.begin(), target->keys.end(),
                         [key](const ProfileKey& item) { return SameProfileName(item.name, key); });
        if (entry == target->keys.end())
            return true;
        target->keys.erase(entry);
    }
    return ReplaceWholeFile(path, SerializeProfile(model));
}

// Sets a value as a write does; false when the key held it already (nothing to write).
bool SetModelValue(ProfileModel& model, const char* section, const char* key, const char* value) {
    ProfileSection* target = FindByName(model.sections, section);
    if (!target) {
        model.sections.push_back({std::string(TrimProfileLeft(section)), {}});
        target = &model.sections.back();
    }
    ProfileKey* entry = FindByName(target->keys, key);
    if (!entry) {
        target->keys.push_back({std::string(TrimProfileLeft(key)), std::nullopt});
        entry = &target->keys.back();
    }
    const std::string newValue(TrimProfileLeft(value));
    if (entry->value == newValue)
        return false;
    entry->value = newValue;
    return true;
}

class PortableProfile final : public ProfileApi {
public:
  std::string ReadString(const char* path,
                         const char* section,
                         const char* key,
                         const char* fallback,
                         uint32_t bufferSize) const override {
      std::string text;
      if (ReadWholeFile(path, text) != FileRead::Ok)
          return CopyValue(TrimFallback(fallback), bufferSize);
      return ReadModelString(ParseProfile(text), section, key, fallback, bufferSize);
  }

    int32_t ReadInt(const char* path, const char* section, const char* key,
                    int32_t fallback) const override {
        return NumberOrFallback(ReadString(path, section, key, "", kIntBufferSize), fallback);
    }

    bool WriteString(const char* path, const char* section, const char* key,
                     const char* value) const override {
        std::string text;
        if (ReadWholeFile(path, text) == FileRead::Failed)
            return false;
        ProfileModel model = ParseProfile(text);
        if (key == nullptr || value == nullptr)
            return RemoveEntry(path, model, section, key);
        if (!SetModelValue(model, section, key, value))
            return true;
        return ReplaceWholeFile(path, SerializeProfile(model));
    }
};

// Reads cut nothing short of this many bytes.
constexpr uint32_t kWholeValueBufferSize = kPlainProfileMaxBytes + 1;

}  // namespace

ProfileTextEdit::ProfileTextEdit(std::string_view text)
    : m_text(text), m_model(std::make_unique<ProfileModel>(ParseProfile(text))) {}

ProfileTextEdit::~ProfileTextEdit() = default;

std::optional<std::string> ProfileTextEdit::Value(const char* section, const char* key) const {
    const ProfileSection* found = FindByName(m_model->sections, section);
    const ProfileKey* entry = found ? FindByName(found->keys, key) : nullptr;
    if (!entry || !entry->value)
        return std::nullopt;
    return CopyValue(*entry->value, kWholeValueBufferSize);
}

void ProfileTextEdit::Set(const char* section, const char* key, const char* value) {
    if (!SetModelValue(*m_model, section, key, value))
        return;
    // Read again as the next write or read would read the file: trailing blanks of the value
    // written go then.
    m_text = SerializeProfile(*m_model);
    *m_model = ParseProfile(m_text);
    m_isChanged = true;
}

bool IsPlainProfileText(std::string_view text) {
    return text.size() <= kPlainProfileMaxBytes &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return IsPlainProfileByte(static_cast<uint8_t>(c)); });
}

namespace {

class MissingFileProfile final : public ProfileApi {
  public:
    std::string ReadString(const char*,
                           const char*,
                           const char*,
                           const char* fallback,
                           uint32_t bufferSize) const override {
        return CopyValue(TrimFallback(fallback), bufferSize);
    }

    int32_t ReadInt(const char*, const char*, const char*, int32_t fallback) const override {
        return fallback;
    }

    bool WriteString(const char*, const char*, const char*, const char*) const override {
        return false;
    }
};

}  // namespace

namespace {

// One reading of a plain file, parsed; every read of that file is answered from it.
class ProfileReadOnce final : public ProfileApi {
  public:
    explicit ProfileReadOnce(std::string_view text) : m_model(ParseProfile(text)) {}

    std::string ReadString(const char*,
                           const char* section,
                           const char* key,
                           const char* fallback,
                           uint32_t bufferSize) const override {
        return ReadModelString(m_model, section, key, fallback, bufferSize);
    }

    int32_t ReadInt(const char*,
                    const char* section,
                    const char* key,
                    int32_t fallback) const override {
        return NumberOrFallback(ReadModelString(m_model, section, key, "", kIntBufferSize),
                                fallback);
    }

    bool WriteString(const char*, const char*, const char*, const char*) const override {
        return false;
    }

  private:
    ProfileModel m_model;
};

}  // namespace

std::unique_ptr<ProfileApi> ReadPlainProfileOnce(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!PathExists(path) || !ReadFileBytes(path, kPlainProfileMaxBytes + 1, bytes) ||
        bytes.size() > kPlainProfileMaxBytes) {
        return nullptr;
    }
    for (uint8_t byte : bytes) {
        if (!IsPlainProfileByte(byte))
            return nullptr;
    }
    return std::make_unique<ProfileReadOnce>(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

const ProfileApi& MissingFileProfileApi() {
    static const MissingFileProfile api;
    return api;
}

const ProfileApi& PortableProfileApi() {
    static const PortableProfile api;
    return api;
}
