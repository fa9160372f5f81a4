// Writers of the exchange file. Keys and section come from the protocol header that the text
// service reads them with, so the two ends name the same keys.
#include "ImeExchangeFile.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "ExchangeText.h"
#include "FileBytes.h"
#include "PathFiles.h"
#include "ProfileText.h"

// Only the first call sets anything, even when its path was too long and left the file unset; a
// later call with a shorter folder still leaves it unset.
void ImeExchangeFile::InitPath(const std::string& serverFolder) {
    if (m_isPathBuilt) {
        return;
    }
    m_isPathBuilt = true;
    const std::string path = serverFolder + kExchangeFileName;
    // Strictly below 260 so that the path and its NUL fit: a path of 259 characters is kept, one
    // of 260 is not.
    if (path.size() < kExchangePathLimit) {
        m_path = path;
    }
}

ExchangeTextEdit EditExchangeText(const std::string& read,
                                  const std::function<void(ProfileTextEdit&)>& edit) {
    // Text that is not plain comes back with isPlain false and the edit never run, which sends the
    // caller to the profile functions.
    if (!IsPlainProfileText(read))
        return {};
    ProfileTextEdit editing(read);
    edit(editing);
    // The text is copied only when the edit changed something; an unchanged edit gives empty text,
    // and callers then write nothing.
    return {true, editing.IsChanged(), editing.IsChanged() ? editing.Text() : std::string()};
}

namespace {

class PortableEditor final : public ExchangeFileEditor {
  public:
    bool Edit(const std::string& path,
              const std::function<void(ProfileTextEdit&)>& edit) const override {
        std::vector<uint8_t> bytes;
        // A file that does not exist is not read, so the edit starts from empty text.
        if (PathExists(path) && !ReadFileBytes(path, kPlainProfileMaxBytes + 1, bytes))
            return false;
        const ExchangeTextEdit edited = EditExchangeText({bytes.begin(), bytes.end()}, edit);
        // Not plain gives false so the caller falls back; unchanged gives true with nothing
        // written.
        if (!edited.isPlain || !edited.isChanged)
            return edited.isPlain;
        return WriteFileBytes(path, reinterpret_cast<const uint8_t*>(edited.text.data()),
                              edited.text.size());
    }
};

}  // namespace

const ExchangeFileEditor& PortableExchangeFileEditor() {
    static const PortableEditor editor;
    return editor;
}

bool ImeExchangeFile::WriteValue(const char* key, const char* value) const {
    if (!HasPath()) {
        return false;
    }
    // Outside a key message each value is written at once, in an edit of its own.
    if (!m_isGathering) {
        return WriteValues({{key, value}});
    }
    // A key written twice while gathering keeps the place of its first write but takes the latest
    // value: Emit 0 and then Emit 1 leave one entry, Emit=1.
    for (auto& [gatheredKey, gatheredValue] : m_gathered) {
        if (gatheredKey == key) {
            gatheredValue = value;
            return true;
        }
    }
    m_gathered.emplace_back(key, value);
    return true;
}

bool ImeExchangeFile::WriteValues(const Values& values) const {
    // Inside the one edit a key is set only when the file's value differs, so a file that already
    // matches is not written back.
    const bool edited =
        m_editor != nullptr && m_editor->Edit(m_path, [&values](ProfileTextEdit& file) {
            for (const auto& [key, value] : values) {
                if (file.Value(kExchangeSection, key.c_str()) != value) {
                    file.Set(kExchangeSection, key.c_str(), value.c_str());
                }
            }
        });
    if (edited) {
        return true;
    }
    // Fallback when there is no editor or the edit failed: every value is still tried after a
    // failure, since WriteString is called before the && with isWritten, and the result is true
    // only if all of them succeeded.
    bool isWritten = true;
    for (const auto& [key, value] : values) {
        isWritten =
            m_api->WriteString(m_path.c_str(), kExchangeSection, key.c_str(), value.c_str()) &&
            isWritten;
    }
    return isWritten;
}

void ImeExchangeFile::Flush() {
    // Gathering stops even when nothing was gathered, so later writes go straight to the file.
    m_isGathering = false;
    if (m_gathered.empty()) {
        return;
    }
    Values gathered;
    // Swapped out before writing, which leaves m_gathered empty for the next key message.
    gathered.swap(m_gathered);
    WriteValues(gathered);
}

void ImeExchangeFile::WriteInt(const char* key, int value) const {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WriteValue(key, text);
}

void ImeExchangeFile::WriteHwndMain(intptr_t window) const {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIdPTR, window);
    WriteValue(kImeKeyHwndMain, text);
}

bool ImeExchangeFile::WriteStr(const char* text, int length) const {
    return WriteValue(kImeKeyStr, MarkServerText(text, length).c_str());
}

int ImeExchangeFile::ReadMenuUp() const {
    // A menuUp gathered but not yet flushed wins over the file, so a value set earlier in this key
    // message is the one read.
    for (const auto& [key, value] : m_gathered) {
        if (key == kImeKeyMenuUp) {
            return std::atoi(value.c_str());
        }
    }
    if (!HasPath()) {
        return 0;
    }
    std::optional<std::string> value;
    const bool read =
        m_editor != nullptr && m_editor->Edit(m_path, [&value](ProfileTextEdit& file) {
            value = file.Value(kExchangeSection, kImeKeyMenuUp);
        });
    if (!read) {
        return m_api->ReadInt(m_path.c_str(), kExchangeSection, kImeKeyMenuUp, 0);
    }
    // A missing key and a present but empty value both read as 0.
    return value && !value->empty() ? ParseProfileNumber(*value) : 0;
}

int ImeExchangeFile::InitImeDat(int what,
                                const std::string& serverFolder,
                                int isChineseMode,
                                intptr_t barWindow) {
    // With 1 only the once-flag is cleared; the next call with 0 writes the first values again.
    if (what == 1) {
        m_isInitialised = false;
        return 1;
    }
    // Any `what` other than 0 or 1, or a file already initialised, changes nothing.
    if (what != 0 || m_isInitialised) {
        return 1;
    }
    InitPath(serverFolder);
    // One edit of the file for the four keys: each edit reads and writes the whole file, and
    // this runs before the bar answers.
    const bool wasGathering = m_isGathering;
    BeginGathering();
    WriteInputMode(isChineseMode != 0 ? 1 : 0);
    WriteMenuUp(0);
    WriteEnlen(0);
    WriteHwndMain(barWindow);
    // Inside a key message the four values join that message's batch and reach the file with its
    // flush; otherwise they are flushed here.
    if (!wasGathering) {
        Flush();
    }
    m_isInitialised = true;
    return 1;
}
