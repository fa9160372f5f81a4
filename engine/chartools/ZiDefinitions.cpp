// CDictTop's definitions: "ZiDef.dic" kept by character, and the definition query that falls
// back to the English gloss of a word.
#include <string>

#include "DataFileBuffer.h"
#include "DictTop.h"
#include "ZiDefinitionFile.h"

namespace {

// A text needs both bytes of a character before its first character can be looked up.
constexpr int kCharBytes = 2;

}  // namespace

int CDictTop::LoadZiDefinitions(const char* dataFolder) {
    DataFileBuffer file;
    const std::string path = std::string(dataFolder) + kZiDefinitionFileName;
    if (!file.Read(path, DataFileReplacing::Never)) {
        LoadReport().Add(kZiDefinitionFileName,
                         path + ": cannot be read (character definitions are not shown)",
                         DataFileNeed::Optional);
        return 1;
    }
    LoadReport().Forget(kZiDefinitionFileName);
    for (const ZiDefinitionLine& line : ReadZiDefinitionFile(file.Data(), file.Size())) {
        m_ziDefinitions[ValueOf(line.character)] =
            AString(static_cast<int>(line.definition.size()), line.definition.data());
        if (m_ziInfoExtMap.Find(line.character) == nullptr) {
            // A character without readings gets a record of its own, which makes it known.
            m_ziInfoMap[line.character];
        }
    }
    return 1;
}

const AString& CDictTop::ZiDefinition(GbkPairKey key) const {
    static const AString kNone;
    const auto found = m_ziDefinitions.find(ValueOf(key));
    return found == m_ziDefinitions.end() ? kNone : found->second;
}

void CDictTop::GetZiDefinition(AString& out, AString text, uint16_t* flags) {
    out.Empty();
    if (text.GetByteLength() >= kCharBytes) {
        const GbkPairKey key = ReadGbkPairKey(text.GetString());
        if (const ZiInfoExt* ext = m_ziInfoExtMap.Find(key)) {
            out = ZiDefinition(key);
            if (flags != nullptr) {
                *flags = ext->flags;
            }
            return;
        }
        if (const ZiInfo* info = m_ziInfoMap.Find(key)) {
            out = ZiDefinition(key);
            if (flags != nullptr) {
                *flags = info->flags;
            }
            return;
        }
    }
    EnsureEnglishDict();
    if (const EnglishEntry* entry = m_englishMap.Find(text)) {
        out = entry->english;
    }
}
