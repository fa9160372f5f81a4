// The engine's questions about single characters: readings (taken from "ch2py.bin" first
// while phrase keys are built), a reading's first letter, and the stroke test under the
// ShuangPin settings, where scheme 0 gives ';' to a final and '/' to the turning stroke.
#include <cstring>

#include "ChnChars.h"
#include "ImeSettings.h"
#include "SeparatorKeys.h"

namespace {

bool IsSlashAStrokeKey(const ImeSettings& settings) {
    return std::strcmp(SeparatorSetFor(settings), kShuangPinSeparatorKeys) == 0;
}

}  // namespace

int CChnChars::GetCharReadings(GbkPairKey character, AStringArray& out, int expand, int shorten) {
    return CDictTop::GetCharReadings(character, out, expand != 0, shorten != 0,
                                     m_buildingKeys != 0);
}

bool CChnChars::HasReadingStartingWith(const char* character, char letter) {
    return CDictTop::HasReadingStartingWith(character, letter, m_buildingKeys != 0);
}

int CChnChars::StrokeKeyToClass(char key) const {
    return ::StrokeKeyToClass(key, IsSlashAStrokeKey(m_settings));
}

int CChnChars::MatchStrokePrefix(const AString& syllable,
                                 const char* character,
                                 const char* strokeKeys) {
    if (!m_pendingStrokeFolder.IsEmpty()) {
        // Without the table every stroke test is undecidable: the filter keeps the candidates.
        std::string error;
        NoteLoad(LoadStrokeData(m_pendingStrokeFolder.GetString(), m_strokeMap, error),
                 kStrokeFileName, error + " (the stroke filter is off)", DataFileNeed::Optional);
        m_pendingStrokeFolder.Empty();
    }
    return ::MatchStrokePrefix(m_strokeMap, syllable, character, strokeKeys,
                               IsSlashAStrokeKey(m_settings));
}
