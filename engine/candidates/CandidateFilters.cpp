// The filters of the candidate rebuild: a tone digit typed after the pinyin, stroke-filter
// keys at its end, and the traditional-character output. Each removes records in place,
// keeps the order of the rest, and never leaves the array empty.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ChnChars.h"
#include "GbkBig5Converter.h"
#include "ImeSettings.h"

namespace {

constexpr int kStrokeMode = 0;
constexpr int kToneMode = 1;
constexpr int kGbkCharBytes = 2;
// The stroke test looks at no more keys than this; a longer key string decides the same.
constexpr size_t kMaxStrokeKeysUsed = 3;
// Letters that cannot end a syllable: a reading after one of them does not start a syllable.
constexpr const char* kNonFinalLetters = "bcdfhjklmpqrstwxyz";
// For the key li the character with this GBK code is moved to the front when the lookup put it
// this far back or further.
constexpr uint8_t kLiFrontLead = 0xD1;
constexpr uint8_t kLiFrontTrail = 0x59;
constexpr int kLiFrontFromPosition = 7;

bool IsToneDigit(char digit) {
    return digit >= '1' && digit <= '5';
}

std::string_view PinyinKeyOf(const CandidateRecord& record) {
    return std::string_view(record.pinyinKey, strnlen(record.pinyinKey, sizeof record.pinyinKey));
}

// The first reading that ends the key, is shorter, and starts a syllable there (the letter
// before it is one that can end a syllable).
bool ChooseReadingEndingKey(const AStringArray& readings, std::string_view key, AString& out) {
    for (int i = 0; i < readings.GetSize(); ++i) {
        const std::string_view reading(readings[i].GetString(),
                                       static_cast<size_t>(readings[i].GetByteLength()));
        if (reading.empty() || reading.size() >= key.size() || !key.ends_with(reading)) {
            continue;
        }
        if (std::strchr(kNonFinalLetters, key[key.size() - reading.size() - 1]) == nullptr) {
            out = readings[i];
            return true;
        }
    }
    return false;
}

void RemoveIndexes(CandidateArray& cands, const std::vector<int>& indexes) {
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        cands.RemoveAt(*it);
    }
}

}  // namespace

int CChnChars::FilterCandidates(CandidateArray& cands, AString key, char tone) {
    return ApplyCandidateFilter(cands, key, kToneMode, tone, "");
}

int CChnChars::FilterCandidatesByStrokes(CandidateArray& cands,
                                         AString key,
                                         const char* strokeKeys) {
    return ApplyCandidateFilter(cands, key, kStrokeMode, 0, strokeKeys);
}

int CChnChars::ApplyCandidateFilter(CandidateArray& cands,
                                    const AString&,
                                    int mode,
                                    char tone,
                                    const char* strokeKeys) {
    const bool isStrokeMode = mode == kStrokeMode;
    if (cands.GetSize() == 0 || (isStrokeMode && (strokeKeys == nullptr || *strokeKeys == 0))) {
        return 1;
    }
    std::string keys = isStrokeMode ? strokeKeys : "";
    keys.resize(std::min(keys.size(), kMaxStrokeKeysUsed));
    const std::string typedKeys = keys;
    while (true) {
        std::vector<int> failing;
        for (int i = 0; i < cands.GetSize(); ++i) {
            if (PassesCandidateFilter(cands[i], mode, tone, keys.c_str()) == 0) {
                failing.push_back(i);
            }
        }
        if (static_cast<int>(failing.size()) < cands.GetSize()) {
            RemoveIndexes(cands, failing);
            // What a retry with fewer stroke keys removed stays removed, but the keys as
            // typed still matched nothing.
            return keys == typedKeys ? 1 : 0;
        }
        if (!isStrokeMode || keys.size() < 2) {
            return 0;
        }
        keys.pop_back();
    }
}

int CChnChars::PassesCandidateFilter(const CandidateRecord& record,
                                     int mode,
                                     char tone,
                                     const char* strokeKeys) {
    const bool isStrokeMode = mode == kStrokeMode;
    const std::string_view pinyinKey = PinyinKeyOf(record);
    char character[kGbkCharBytes + 1] = {};
    AString reading;
    bool hasReading = false;
    if (record.kind == CAND_PHRASE || record.kind == CAND_VMODE) {
        AString text;
        BuildCandidateText(record, text);
        const int length = text.GetByteLength();
        if (length >= kGbkCharBytes) {
            std::memcpy(character, text.GetString() + length - kGbkCharBytes, kGbkCharBytes);
            AStringArray readings;
            GetCharReadings(ReadGbkPairKey(character), readings, 0, 0);
            hasReading = ChooseReadingEndingKey(readings, pinyinKey, reading);
        }
    } else {
        character[0] = static_cast<char>(record.payload[0]);
        character[1] = static_cast<char>(record.payload[1]);
        if (m_settings[ImeIndex::fuzziPY] == 0 || isStrokeMode) {
            reading = AString(std::string(pinyinKey).c_str());
            hasReading = true;
        }
    }
    if (hasReading) {
        const int answer = isStrokeMode ? MatchStrokePrefix(reading, character, strokeKeys)
                                        : CharHasTone(reading, character, tone);
        return answer == 0 ? 0 : 1;
    }
    if (!isStrokeMode && !IsToneDigit(tone)) {
        return 1;
    }
    if (character[0] == '\0') {
        return 0;  // a text too short to hold a character
    }
    AStringArray readings;
    GetCharReadings(ReadGbkPairKey(character), readings, 0, 0);
    for (int i = 0; i < readings.GetSize(); ++i) {
        const int answer = isStrokeMode ? MatchStrokePrefix(readings[i], character, strokeKeys)
                                        : CharHasTone(readings[i], character, tone);
        if (answer == 1) {
            return 1;
        }
    }
    return 0;
}

bool CChnChars::AdjustForTraditional(CandidateArray& cands, AString key) {
    const int n = cands.GetSize();
    if (n == 0) {
        return true;
    }
    GbkBig5Converter* converter = Big5Converter();
    const bool isLi = key == "li";
    std::vector<int> marked;
    int frontIndex = -1;
    for (int i = 0; i < n; ++i) {
        const CandidateRecord& record = cands[i];
        // Only a character record's payload is a character; phrases, v-mode words and the
        // special text are kept as they are.
        if (record.kind != CAND_CHAR) {
            continue;
        }
        const GbkCode code = MakeGbkCode(record.payload[0], record.payload[1]);
        const bool hasNoForm = converter != nullptr && !converter->GbkToBig5Char(code).isMapped;
        const bool movesToFront =
            isLi && i >= kLiFrontFromPosition && code == MakeGbkCode(kLiFrontLead, kLiFrontTrail);
        if (movesToFront) {
            frontIndex = i;
        }
        if (hasNoForm || movesToFront) {
            marked.push_back(i);
        }
    }
    if (static_cast<int>(marked.size()) == n) {
        return false;
    }
    const CandidateRecord front = frontIndex >= 0 ? cands[frontIndex] : CandidateRecord{};
    RemoveIndexes(cands, marked);
    if (frontIndex >= 0) {
        cands.InsertAt(0, front);
    }
    return true;
}
