// Reader for the Unihan database files.
#include "UnihanReader.h"

#include <string>

#include "TextFields.h"

namespace zlt::datagen {
namespace {

constexpr std::string_view kCodePointPrefix = "U+";
constexpr std::string_view kTgh2013Prefix = "2013:";
constexpr char32_t kMaxCodePoint = 0x10FFFF;

enum class Field {
    Mandarin, Tghz2013, Xhc1983, HanyuPinyin, Gb0, Tgh,
    SimplifiedVariant, TraditionalVariant, SemanticVariant, ZVariant, Other
};

// Names must match exactly, case included. Any name outside the ten kept fields is Other, which
// ReadUnihan skips without a complaint.
Field FieldOf(std::string_view name) {
    static const std::pair<std::string_view, Field> kFields[] = {
        {"kMandarin", Field::Mandarin},
        {"kTGHZ2013", Field::Tghz2013},
        {"kXHC1983", Field::Xhc1983},
        {"kHanyuPinyin", Field::HanyuPinyin},
        {"kGB0", Field::Gb0},
        {"kTGH", Field::Tgh},
        {"kSimplifiedVariant", Field::SimplifiedVariant},
        {"kTraditionalVariant", Field::TraditionalVariant},
        {"kSemanticVariant", Field::SemanticVariant},
        {"kZVariant", Field::ZVariant},
    };
    for (const auto& [fieldName, field] : kFields) {
        if (fieldName == name)
            return field;
    }
    return Field::Other;
}

// Takes "U+" followed by 4 to 6 uppercase hex digits: "U+4E7E" gives 0x4E7E. Lowercase digits
// fail, and "U+110000" fails the range check. Six digits cannot overflow 32 bits. On failure `ch`
// is left as it was.
bool ParseCodePoint(std::string_view text, char32_t* ch) {
    if (text.substr(0, kCodePointPrefix.size()) != kCodePointPrefix)
        return false;
    text.remove_prefix(kCodePointPrefix.size());
    if (text.size() < 4 || text.size() > 6)
        return false;
    std::uint32_t value = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    if (value > kMaxCodePoint)
        return false;
    *ch = value;
    return true;
}

// "131.140:háng 408.120:xíng", "20811.060:háng,xìng" or plain "zhǎng xíng".
bool ParseReadings(std::string_view value, std::vector<TonedSyllable>* out) {
    // Only the part after a word's first colon is a reading, so "131.140:háng" yields "háng".
    for (std::string_view word : SplitWords(value)) {
        std::size_t colon = word.find(':');
        if (colon != std::string_view::npos)
            word.remove_prefix(colon + 1);
        for (std::string_view toned : SplitFields(word, ',')) {
            TonedSyllable reading;
            // One bad reading fails the whole value, even though earlier readings were already
            // pushed. ReadUnihan's scratch copy throws those away.
            if (!ParseTonedPinyin(toned, &reading))
                return false;
            out->push_back(reading);
        }
    }
    // An empty value is malformed. Readings are appended, so a second line for the same field adds
    // to the list.
    return !out->empty();
}

// "U+4E7E U+5E72" or "U+4E94<kMatthews": the source tags after '<' are dropped.
bool ParseVariants(std::string_view value, std::vector<char32_t>* out) {
    for (std::string_view word : SplitWords(value)) {
        char32_t ch = 0;
        // With no '<' present, find gives npos and the whole word is parsed.
        if (!ParseCodePoint(word.substr(0, word.find('<')), &ch))
            return false;
        out->push_back(ch);
    }
    return !out->empty();
}

// Needs the "2013:" prefix followed only by digits: "2013:123" gives 123. Numbers above 32 bits
// fail.
bool ParseTghIndex(std::string_view value, std::uint32_t* index) {
    if (value.substr(0, kTgh2013Prefix.size()) != kTgh2013Prefix)
        return false;
    std::uint64_t number = 0;
    if (!ParseUnsigned(value.substr(kTgh2013Prefix.size()), &number) || number > UINT32_MAX)
        return false;
    *index = static_cast<std::uint32_t>(number);
    return true;
}

bool StoreField(Field field, std::string_view value, UnihanChar* entry) {
    switch (field) {
        case Field::Mandarin: return ParseReadings(value, &entry->mandarin);
        case Field::Tghz2013: return ParseReadings(value, &entry->tghz2013);
        case Field::Xhc1983: return ParseReadings(value, &entry->xhc1983);
        case Field::HanyuPinyin: return ParseReadings(value, &entry->hanyuPinyin);
        // The value of kGB0 is ignored; the line's presence alone marks GB2312 membership.
        case Field::Gb0: entry->inGb2312 = true; return true;
        case Field::Tgh: return ParseTghIndex(value, &entry->tghIndex);
        case Field::SimplifiedVariant: return ParseVariants(value, &entry->simplifiedVariants);
        case Field::TraditionalVariant: return ParseVariants(value, &entry->traditionalVariants);
        case Field::SemanticVariant: return ParseVariants(value, &entry->semanticVariants);
        case Field::ZVariant: return ParseVariants(value, &entry->zVariants);
        case Field::Other: return true;
    }
    return true;
}

}  // namespace

// Blank lines and lines starting with '#' are ignored.
void ReadUnihan(std::string_view text, UnihanData* data, std::vector<std::size_t>* badLines) {
    ForEachLine(text, [&](std::string_view line, std::size_t number) {
        if (line.empty() || line.front() == '#')
            return;
        std::vector<std::string_view> fields = SplitFields(line, '\t');
        // A three-field line with a field that is not kept returns before its code point is
        // checked, so only kept fields can be counted as bad. Any line without exactly three
        // tab-separated fields is bad.
        Field field = fields.size() == 3 ? FieldOf(fields[1]) : Field::Other;
        if (fields.size() == 3 && field == Field::Other)
            return;
        char32_t ch = 0;
        if (fields.size() != 3 || !ParseCodePoint(fields[0], &ch)) {
            badLines->push_back(number);
            return;
        }
        // Parsed into a scratch entry first, so a bad value leaves the character unchanged.
        UnihanChar& entry = (*data)[ch];
        // Working on a copy means a value that fails after partial appends leaves the stored entry
        // exactly as it was.
        UnihanChar scratch = entry;
        if (StoreField(field, fields[2], &scratch))
            entry = std::move(scratch);
        else
            badLines->push_back(number);
    });
}

}  // namespace zlt::datagen
