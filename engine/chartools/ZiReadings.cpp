// CDictTop's reading queries: readings with their shorthand expansions and short forms, the
// reading test, known and common characters, and the tones of a reading.
#include <cstring>

#include "DictTop.h"
#include "PinyinText.h"

namespace {

constexpr char kToneDigits[kToneCount + 1] = "12345";
constexpr char kToneMarks[kToneCount + 1] = "-/v\\.";

// A short form is offered only for readings of at least this many letters.
constexpr int kMinShortenedLength = 4;

struct ShortForm {
    const char* ending;
    const char* shortEnding;
};
constexpr ShortForm kShortForms[] = {{"iao", "io"}, {"uag", "ug"}};

// The character's record from the first map that holds it: its readings and one of the two
// kinds of tone arrays.
struct ZiRecordView {
    bool found = false;
    ZiReadingList readings;
    const uint8_t* toneMasks = nullptr;   // ZiInfo
    const uint16_t* toneLists = nullptr;  // ZiInfoExt
    uint8_t flags = 0;
};

ZiRecordView FindZiRecord(CDictTop& dict, GbkPairKey key) {
    ZiRecordView view;
    if (const ZiInfo* info = dict.m_ziInfoMap.Find(key)) {
        view.found = true;
        view.readings = dict.m_ziInfoMap.Readings(*info);
        view.toneMasks = info->tones;
        view.flags = info->flags;
    } else if (const ZiInfoExt* ext = dict.m_ziInfoExtMap.Find(key)) {
        view.found = true;
        view.readings = dict.m_ziInfoExtMap.Readings(*ext);
        view.toneLists = ext->tones;
        view.flags = ext->flags;
    }
    return view;
}

AString Expanded(AString reading) {
    NormalizePinyin(reading);
    return reading;
}

// The reading with its ending replaced by the short form, or empty when none applies.
AString ShortenedForm(const AString& reading) {
    const int length = reading.GetByteLength();
    if (length < kMinShortenedLength) {
        return AString();
    }
    for (const ShortForm& form : kShortForms) {
        const int endingLength = static_cast<int>(std::strlen(form.ending));
        if (reading.Right(endingLength) == form.ending) {
            return reading.Left(length - endingLength) + form.shortEnding;
        }
    }
    return AString();
}

// The index of the record's reading that equals reading (both expanded), or -1.
int FindReading(const ZiReadingList& readings, const AString& expandedReading) {
    for (int i = 0; i < readings.GetSize(); ++i) {
        if (Expanded(readings[i]) == expandedReading) {
            return i;
        }
    }
    return -1;
}

void AppendToneSymbols(const ZiRecordView& view, int index, const char* symbols, AString& out) {
    if (view.toneMasks != nullptr) {
        for (int bit = 0; bit < kToneCount; ++bit) {
            if (view.toneMasks[index] & (1 << bit)) {
                out += symbols[bit];
            }
        }
        return;
    }
    uint16_t list = view.toneLists[index];
    for (int field = 0; field < kToneCount; ++field, list >>= kToneListFieldBits) {
        const int tone = list & kToneListFieldMask;
        if (tone == 0) {
            break;
        }
        // The 3-bit field can hold 6 and 7, which are no tones.
        if (tone <= kToneCount) {
            out += symbols[tone - 1];
        }
    }
}

}  // namespace

int CDictTop::GetReadings(GbkPairKey key, AStringArray& out, bool expand) {
    return GetCharReadings(key, out, expand, false, false);
}

int CDictTop::GetCharReadings(GbkPairKey key,
                              AStringArray& out,
                              bool expand,
                              bool shorten,
                              bool commonTableFirst) {
    const CommonZiInfo* common = commonTableFirst ? m_ch2pyMap.Find(key) : nullptr;
    const ZiRecordView record = common != nullptr ? ZiRecordView() : FindZiRecord(*this, key);
    if (common == nullptr && !record.found) {
        return 0;
    }
    const ZiReadingList source = common != nullptr ? m_ch2pyMap.Readings(*common) : record.readings;
    // Built apart and copied at the end: every reading is looked at once, whatever was
    // inserted before it.
    AStringArray result;
    for (int i = 0; i < source.GetSize(); ++i) {
        const AString& reading = source[i];
        const AString shortened = shorten ? ShortenedForm(reading) : AString();
        if (!shortened.IsEmpty()) {
            result.Add(shortened);
        }
        result.Add(reading);
        const AString expanded = expand ? Expanded(reading) : reading;
        if (!(expanded == reading)) {
            result.Add(expanded);
        }
    }
    out.Copy(result);
    return out.GetSize();
}

bool CDictTop::HasReading(const char* gbkChar, const char* reading) {
    if (gbkChar == nullptr) {
        return false;
    }
    const ZiRecordView view = FindZiRecord(*this, ReadGbkPairKey(gbkChar));
    if (!view.found || (view.flags & kZiClassMask) != kZiClassReadingTest) {
        return false;
    }
    return reading == nullptr || FindReading(view.readings, Expanded(reading)) >= 0;
}

bool CDictTop::IsKnownZi(const char* gbkChar) {
    return gbkChar != nullptr && FindZiRecord(*this, ReadGbkPairKey(gbkChar)).found;
}

bool CDictTop::IsCommonZi(GbkPairKey key) {
    return m_ch2pyMap.Find(key) != nullptr;
}

bool CDictTop::GetToneMarks(AString reading, const char* gbkChar, AString& out, bool digits) {
    if (gbkChar == nullptr) {
        return false;
    }
    NormalizePinyin(reading);
    const ZiRecordView view = FindZiRecord(*this, ReadGbkPairKey(gbkChar));
    if (!view.found) {
        return false;
    }
    out.Empty();
    const int index = FindReading(view.readings, reading);
    // The loaders keep at most six readings, so index always has its tone entry.
    if (index < 0 || index >= kMaxZiReadings) {
        return false;
    }
    AppendToneSymbols(view, index, digits ? kToneDigits : kToneMarks, out);
    return true;
}

int CDictTop::CharHasTone(const AString& reading, const char* gbkChar, char digit) {
    if (digit < kToneDigits[0] || digit > kToneDigits[kToneCount - 1]) {
        return -1;
    }
    AString digits;
    if (!GetToneMarks(reading, gbkChar, digits, true)) {
        return -1;
    }
    return digits.Find(digit) >= 0 ? 1 : 0;
}

bool CDictTop::HasReadingStartingWith(const char* gbkChar, char letter, bool commonTableFirst) {
    if (gbkChar == nullptr) {
        return false;
    }
    AStringArray readings;
    GetCharReadings(ReadGbkPairKey(gbkChar), readings, true, false, commonTableFirst);
    for (int i = 0; i < readings.GetSize(); ++i) {
        if (readings[i].GetString()[0] == letter) {
            return true;
        }
    }
    return false;
}
