// The texts of candidates and the readings of one character as the window side asks them.
#include "ChnChars.h"
#include "GbkCharForms.h"

namespace {

constexpr int kGbkCharBytes = 2;

}  // namespace

int CChnChars::GetPinyinsOfChar(const char* gbkChar, AStringArray& out) {
    // The array is emptied first, so a null or shorter than two-byte character returns 0 with no
    // readings, and the result never mixes with earlier ones.
    out.RemoveAll();
    if (gbkChar == nullptr || gbkChar[0] == '\0' || gbkChar[1] == '\0') {
        return 0;
    }
    GetCharReadings(ReadGbkPairKey(gbkChar), out, true, true, m_buildingKeys != 0);
    return out.GetSize();
}

void CChnChars::BuildCandidateText(const CandidateRecord& record, AString& out) const {
    out.Empty();
    switch (record.kind) {
        case CAND_CHAR: {
            // The two payload bytes are copied with a terminating NUL, because the payload itself
            // has none.
            const char text[kGbkCharBytes + 1] = {static_cast<char>(record.payload[0]),
                                                  static_cast<char>(record.payload[1]), '\0'};
            out = text;
            break;
        }
        case CAND_PHRASE: {
            const int offset = PhraseOffsetOf(record);
            // When there is no phrase data or the offset lies past m_phraseSize, out stays empty.
            if (!m_phraseData.IsEmpty() && offset < m_phraseSize) {
                // The buffer's zeroed tail ends the last phrase.
                out = reinterpret_cast<const char*>(m_phraseData.Data()) + offset;
            }
            break;
        }
        case CAND_SPECIAL:
            out = m_specialText;
            break;
        case CAND_VMODE: {
            const int index = VModeIndexOf(record);
            // An index past the v-mode texts of the current conversion leaves out empty.
            if (index < m_vmodeTexts.GetSize()) {
                out = m_vmodeTexts[index];
            }
            break;
        }
        // CAND_NONE and any unknown kind give an empty text.
        default:
            break;
    }
}
