// The word-dependency maps of the engine: loaded with the dictionaries, extended when a new
// two- or three-character phrase is learned, written after every complete dictionary save,
// and used by the candidate rebuild to bring forward what followed the last choice.
// Learned maps not yet on disk are never replaced by the files' older contents.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ChnChars.h"
#include "DataNotices.h"
#include "DependMaps.h"
#include "FileBytes.h"
#include "GbkCharForms.h"

namespace {

constexpr int kGbkCharBytes = 2;
constexpr int kTwoCharBytes = 2 * kGbkCharBytes;
constexpr int kThreeCharBytes = 3 * kGbkCharBytes;
// A dependency reorder needs at least this many candidates to choose from.
constexpr int kMinReorderedCandidates = 2;

uint16_t DependCharAt(const char* text) {
    return ValueOf(ReadGbkPairKey(text));
}

// Empties the map and fills it from the file; a missing file leaves it empty silently, a
// damaged or oversized one leaves it empty with a trace and false.
template <typename MAP, typename READ>
bool LoadDependFile(const AString& path, MAP& map, READ read, FileStamp& onDisk, EngineHost& host) {
    map.RemoveAll();
    onDisk = {};
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path.GetString(), kMaxDependMapFileSize + 1, bytes)) {
        return true;
    }
    onDisk = StampOf(bytes);
    std::string error;
    if (bytes.size() > kMaxDependMapFileSize) {
        error = "larger than any learned map";
    } else if (read(bytes.data(), bytes.size(), map, error)) {
        return true;
    }
    host.Trace((std::string("Damaged dependency map ") + path.GetString() + ": " + error).c_str());
    return false;
}

}  // namespace

bool CChnChars::LoadDependMap() {
    if (m_dependDirty != 0) {
        return true;  // learned since the last save: newer than the files
    }
    // Each file is read on its own: a missing or damaged first map never keeps the
    // second map's old contents.
    m_dependFileRefused = false;
    const auto setAside = [this](const AString& path) {
        // Set aside, the next save writes a fresh file; otherwise the refused one must stay.
        m_dependFileRefused =
            m_dependFileRefused ||
            !SetAsideRefusedUserFile(path.GetString(), kLinksSetAsideText, kLinksNotSetAsideText);
    };
    if (!LoadDependFile(m_depend1Path, m_dependByChar, ReadCharDependMap, m_depend1OnDisk,
                        m_host)) {
        setAside(m_depend1Path);
    }
    if (!LoadDependFile(m_depend2Path, m_dependByPhrase, ReadPhraseDependMap, m_depend2OnDisk,
                        m_host)) {
        setAside(m_depend2Path);
    }
    return m_dependByChar.GetCount() > 0 || m_dependByPhrase.GetCount() > 0;
}

void CChnChars::SaveDependMap() {
    if (m_dependDirty == 0 || m_dependFileRefused) {
        return;  // unchanged, or a file on disk that did not load must stay as it is
    }
    const std::vector<uint8_t> chars = WriteCharDependMap(m_dependByChar);
    const std::vector<uint8_t> phrases = WritePhraseDependMap(m_dependByPhrase);
    const bool charsSaved = WriteFileBytes(m_depend1Path.GetString(), chars);
    const bool phrasesSaved = WriteFileBytes(m_depend2Path.GetString(), phrases);
    if (charsSaved) {
        m_depend1OnDisk = StampOf(chars);
    }
    if (phrasesSaved) {
        m_depend2OnDisk = StampOf(phrases);
    }
    if (charsSaved && phrasesSaved) {
        m_dependDirty = 0;
    } else {
        NoteLearnedFileSaveRefused(kLinksNotSavedText, m_toldLinksSaveRefused);
    }
}

void CChnChars::LearnPhraseDependencies(const char* text, int length, int firstPair, int lastPair) {
    if (text == nullptr || (length != kTwoCharBytes && length != kThreeCharBytes)) {
        return;
    }
    const uint16_t first = DependCharAt(text);
    bool changed = false;
    if (length == kTwoCharBytes) {
        changed = AppendDependValue(m_dependByChar[first], DependCharAt(text + kGbkCharBytes));
    } else {
        if (firstPair >= 0) {
            changed = AppendDependValue(m_dependByPhrase[kDependPhraseBit | uint32_t(firstPair)],
                                        DependCharAt(text + kTwoCharBytes));
        }
        if (lastPair >= 0) {
            changed =
                AppendDependValue(m_dependByChar[first], kDependPhraseBit | uint32_t(lastPair)) ||
                changed;
        }
    }
    if (changed) {
        m_dependDirty = 1;
    }
}

ADWordArray* CChnChars::FollowersOfLastChoice() {
    uint32_t value = 0;
    if (!DependValueOf(m_lastChoice, value)) {
        return nullptr;
    }
    if (m_lastChoice.kind == CAND_CHAR) {
        return m_dependByChar.Find(static_cast<uint16_t>(value));
    }
    const uint32_t offset = value & ~kDependPhraseBit;
    return offset < m_phraseData.Size() ? m_dependByPhrase.Find(value) : nullptr;
}

int CChnChars::ForecastFromCandidates(CandidateArray& candidates) {
    // What a dependency brought forward does not bring forward its own followers.
    if (m_lastChoice.fromForecast != 0) {
        return 0;
    }
    const int considered = std::min(candidates.GetSize(), m_specialCount);
    const ADWordArray* followers = FollowersOfLastChoice();
    if (considered < kMinReorderedCandidates || followers == nullptr || followers->GetSize() == 0) {
        return 0;
    }
    const char* keys = m_keys.GetString();
    const bool singleSyllable = !m_keys.IsEmpty() && IsPinyinSyllable(keys, m_keys.GetByteLength());
    auto readsAsTypedKeys = [this, keys](uint16_t character) {
        const CommonZiInfo* common = m_ch2pyMap.Find(static_cast<GbkPairKey>(character));
        const ZiReadingList readings =
            common != nullptr ? m_ch2pyMap.Readings(*common) : ZiReadingList();
        for (int i = 0; i < readings.GetSize(); ++i) {
            if (std::strcmp(readings[i].GetString(), keys) == 0) {
                return true;
            }
        }
        return false;
    };
    return MoveWantedToFront(candidates, considered,
                             WantedFollowers(*followers, singleSyllable, readsAsTypedKeys),
                             singleSyllable);
}
