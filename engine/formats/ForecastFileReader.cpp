// Layout (little-endian): see ForecastFile.cpp. The checking pass reads every byte the
// filling pass reads, so the filling pass cannot meet a count or length the first one did
// not check; it still reads through the bounded cursor and refuses to take more storage than
// was counted.
#include "ForecastFileReader.h"

#include <cstring>

namespace {

constexpr size_t kMinClassBytes = 1 + 2;       // empty name, word count
constexpr size_t kMinIndexEntryBytes = 2 + 2;  // key, rule count
constexpr size_t kRuleNumberBytes = 4;
constexpr size_t kMinRuleBytes = 1;  // a type byte that ends the record
// A rule's fields from its reference to its end characters, and where they lie in them.
constexpr size_t kRuleFixedBytes = 4 + 2 + 1 + 1 + 1 + 1 + kRuleEndCharBytes;
constexpr size_t kFlagsAt = 4;
constexpr size_t kCaptureLetterAt = 6;
constexpr size_t kMinLengthAt = 7;
constexpr size_t kMaxLengthAt = 8;
constexpr size_t kSplitAt = 9;
constexpr size_t kEndCharsAt = 10;

bool IsCaptureLetterOrNone(uint8_t letter) {
    switch (letter) {
        case 0:
        case 'E':
        case 'M':
        case 'N':
        case 'P':
        case 'X':
        case 'Y':
        case 'Z':
            return true;
        default:
            return false;
    }
}

uint32_t LoadLE32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

ForecastFileReader::ForecastFileReader(const uint8_t* bytes, size_t size, ForecastData* fill)
    : m_in(bytes, size), m_bytes(bytes), m_fill(fill) {}

void ForecastFileReader::SizeStorage(ForecastData& data, const ForecastStorageCounts& counts) {
    data.m_rules.assign(counts.rules, ForecastRule{});
    data.m_texts.assign(counts.textBytes, 0);
    data.m_listTexts.assign(counts.listTexts, StoredText{});
    data.m_numbers.assign(counts.numbers, 0);
}

// Fails when count records of at least minBytes each cannot fit in what is left.
bool ForecastFileReader::CountFits(uint32_t count, size_t minBytes, const char* what) {
    return count <= m_in.Remaining() / minBytes || CountTooLarge(count, what);
}

bool ForecastFileReader::CountTooLarge(uint32_t count, const char* what) {
    return m_in.Fail(std::string(what) + " " + std::to_string(count) + " larger than the file");
}

// first: the run taken when filling, null when checking.
bool ForecastFileReader::TakeRules(size_t count, ForecastRule*& first) {
    first = nullptr;
    if (m_fill != nullptr) {
        if (count > m_fill->m_rules.size() - m_counts.rules) {
            return m_in.Fail("more rules than counted");
        }
        first = m_fill->m_rules.data() + m_counts.rules;
    }
    m_counts.rules += count;
    return true;
}

// slot: the entry taken when filling, null when checking.
bool ForecastFileReader::TakeListText(StoredText*& slot) {
    slot = nullptr;
    if (m_fill != nullptr) {
        if (m_counts.listTexts >= m_fill->m_listTexts.size()) {
            return m_in.Fail("more list texts than counted");
        }
        slot = &m_fill->m_listTexts[m_counts.listTexts];
    }
    ++m_counts.listTexts;
    return true;
}

bool ForecastFileReader::ReadText(const char*& text, uint8_t& length, const char* what) {
    const uint8_t* span = nullptr;
    return m_in.ReadU8(length, what) && m_in.ReadSpan(length, span, what) &&
           KeepText(span, length, text);
}

// An empty text is the shared "": only texts with bytes take room in the store.
bool ForecastFileReader::KeepText(const uint8_t* span, uint8_t length, const char*& text) {
    text = "";
    if (length == 0) {
        return true;
    }
    const size_t room = size_t{length} + 1;
    if (m_fill != nullptr) {
        if (room > m_fill->m_texts.size() - m_counts.textBytes) {
            return m_in.Fail("more text than counted");
        }
        char* at = m_fill->m_texts.data() + m_counts.textBytes;
        std::memcpy(at, span, length);
        at[length] = 0;
        text = at;
    }
    m_counts.textBytes += room;
    return true;
}

bool ForecastFileReader::ReadListText(const char* what) {
    const char* text = nullptr;
    uint8_t length = 0;
    StoredText* slot = nullptr;
    if (!TakeListText(slot) || !ReadText(text, length, what)) {
        return false;
    }
    if (slot != nullptr) {
        *slot = StoredText(text, length);
    }
    return true;
}

bool ForecastFileReader::ReadTextList(uint8_t& count, const char* what) {
    if (!m_in.ReadU8(count, what) || !CountFits(count, 1, what)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!ReadListText(what)) {
            return false;
        }
    }
    return true;
}

// Most records have no stop or not-after texts: where the fields, the text and both empty
// lists are all there and sound they are taken in one step. Anything else is read field by
// field, which names the field that is short or wrong.
bool ForecastFileReader::ReadRuleFields(ForecastRule& rule) {
    const uint8_t* at = m_bytes + m_in.Offset();
    const size_t remaining = m_in.Remaining();
    if (remaining <= kRuleFixedBytes || !IsCaptureLetterOrNone(at[kCaptureLetterAt])) {
        return ReadFixedFieldsOneByOne(rule) && ReadRuleTexts(rule);
    }
    const uint8_t textLength = at[kRuleFixedBytes];
    const size_t listsAt = kRuleFixedBytes + 1 + textLength;
    if (remaining < listsAt + 2 || at[listsAt] != 0 || at[listsAt + 1] != 0) {
        return ReadFixedFieldsOneByOne(rule) && ReadRuleTexts(rule);
    }
    rule.textLength = textLength;
    if (m_fill == nullptr) {  // checking: only the text's room counts
        return KeepText(nullptr, textLength, rule.textBytes) &&
               m_in.Skip(listsAt + 2, "rule fields");
    }
    rule.reference = LoadLE32(at);
    rule.flags = static_cast<uint16_t>(at[kFlagsAt] | at[kFlagsAt + 1] << 8);
    rule.captureLetter = at[kCaptureLetterAt];
    rule.minLength = at[kMinLengthAt];
    rule.maxLength = at[kMaxLengthAt];
    rule.split = at[kSplitAt];
    std::memcpy(rule.endChars, at + kEndCharsAt, kRuleEndCharBytes);
    rule.endChars[kRuleEndCharBytes - 1] = 0;
    return KeepText(at + kRuleFixedBytes + 1, textLength, rule.textBytes) &&
           m_in.Skip(listsAt + 2, "rule fields");
}

bool ForecastFileReader::ReadFixedFieldsOneByOne(ForecastRule& rule) {
    const uint8_t* span = nullptr;
    if (!m_in.ReadLE32(rule.reference, "rule reference") ||
        !m_in.ReadLE16(rule.flags, "rule flags") ||
        !m_in.ReadU8(rule.captureLetter, "capture letter")) {
        return false;
    }
    if (rule.captureLetter != 0 && CaptureSlotOf(rule.captureLetter) < 0) {
        return m_in.Fail("capture letter " + std::to_string(rule.captureLetter) + " unknown");
    }
    if (!m_in.ReadU8(rule.minLength, "minimum length") ||
        !m_in.ReadU8(rule.maxLength, "maximum length") || !m_in.ReadU8(rule.split, "split") ||
        !m_in.ReadSpan(kRuleEndCharBytes, span, "end characters")) {
        return false;
    }
    std::memcpy(rule.endChars, span, kRuleEndCharBytes);
    // Always terminated, whatever the file holds.
    rule.endChars[kRuleEndCharBytes - 1] = 0;
    return true;
}

bool ForecastFileReader::ReadRuleTexts(ForecastRule& rule) {
    if (!ReadText(rule.textBytes, rule.textLength, "rule text")) {
        return false;
    }
    if (m_fill != nullptr) {
        rule.listTexts = m_fill->m_listTexts.data() + m_counts.listTexts;
    }
    return ReadTextList(rule.stopCount, "stop texts") &&
           ReadTextList(rule.notAfterCount, "not-after texts");
}

bool ForecastFileReader::ReadRule(ForecastRule& rule, int depth) {
    if (depth > kMaxForecastRuleDepth) {
        return m_in.Fail("rules nested deeper than " + std::to_string(kMaxForecastRuleDepth));
    }
    if (!m_in.ReadU8(rule.type, "rule type")) {
        return false;
    }
    if (rule.type == kRuleNone || rule.type > kRuleLastType) {
        rule.type = kRuleNone;
        return true;  // the record ends here and the rule keeps type 0
    }
    uint8_t childCount = 0;
    if (!ReadRuleFields(rule) || !m_in.ReadU8(childCount, "child count")) {
        return false;
    }
    if (rule.IgnoresChildren()) {
        return true;
    }
    return CountFits(childCount, kMinRuleBytes, "child count") &&
           ReadChildren(rule, childCount, depth);
}

// A rule's children take one run of the rule array, so they are laid out before any is read.
bool ForecastFileReader::ReadChildren(ForecastRule& rule, uint8_t count, int depth) {
    ForecastRule* children = nullptr;
    if (!TakeRules(count, children)) {
        return false;
    }
    rule.firstChild = children;
    rule.childCount = count;
    for (int i = 0; i < count; ++i) {
        ForecastRule scratch;
        if (!ReadRule(children != nullptr ? children[i] : scratch, depth + 1)) {
            return false;
        }
    }
    return true;
}

bool ForecastFileReader::ReadClassTable(WordClassTable& table) {
    uint32_t count = 0;
    if (!m_in.ReadLE32(count, "class count") || !CountFits(count, kMinClassBytes, "class count")) {
        return false;
    }
    if (m_fill != nullptr) {
        table.m_entries.reserve(count);
    }
    for (uint32_t i = 0; i < count; ++i) {
        const char* name = nullptr;
        uint8_t nameLength = 0;
        uint16_t wordCount = 0;
        if (!ReadText(name, nameLength, "class name") || !m_in.ReadLE16(wordCount, "word count") ||
            !CountFits(wordCount, 1, "word count")) {
            return false;
        }
        const StoredText* words =
            m_fill != nullptr ? m_fill->m_listTexts.data() + m_counts.listTexts : nullptr;
        for (int w = 0; w < wordCount; ++w) {
            if (!ReadListText("class word")) {
                return false;
            }
        }
        if (m_fill != nullptr) {
            table.m_entries.push_back(
                {StoredText(name, nameLength), StoredTextList(words, wordCount)});
        }
    }
    return true;
}

bool ForecastFileReader::ReadIndex(ForecastIndex& index) {
    uint32_t count = 0;
    if (!m_in.ReadLE32(count, "index entry count") ||
        !CountFits(count, kMinIndexEntryBytes, "index entry count")) {
        return false;
    }
    if (m_fill != nullptr) {
        index.m_entries.reserve(count);
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t key = 0;
        uint16_t ruleCount = 0;
        const uint8_t* numbers = nullptr;
        if (!m_in.ReadLE16(key, "index key") || !m_in.ReadLE16(ruleCount, "index rule count") ||
            !CountFits(ruleCount, kRuleNumberBytes, "index rule count") ||
            !m_in.ReadSpan(ruleCount * kRuleNumberBytes, numbers, "index rule number")) {
            return false;
        }
        if (m_fill != nullptr) {
            if (ruleCount > m_fill->m_numbers.size() - m_counts.numbers) {
                return m_in.Fail("more rule numbers than counted");
            }
            uint32_t* to = m_fill->m_numbers.data() + m_counts.numbers;
            for (int n = 0; n < ruleCount; ++n) {
                to[n] = LoadLE32(numbers + n * kRuleNumberBytes);
            }
            index.m_entries.push_back({key, ForecastNumberList(to, ruleCount)});
        }
        m_counts.numbers += ruleCount;
    }
    return true;
}

// Every indexed rule number must name a rule of the section: the index, read before the
// rules, is gone over again from its bytes once the rule count is known.
bool ForecastFileReader::CheckIndexNumbers(size_t indexAt, uint32_t ruleCount) {
    const uint8_t* at = m_bytes + indexAt;
    const uint32_t entries = LoadLE32(at);
    at += 4;
    for (uint32_t i = 0; i < entries; ++i) {
        const int count = at[2] | at[3] << 8;
        at += kMinIndexEntryBytes;
        for (int n = 0; n < count; ++n, at += kRuleNumberBytes) {
            const uint32_t number = LoadLE32(at);
            if (number >= ruleCount) {
                return m_in.Fail("index names rule " + std::to_string(number) + " of " +
                                 std::to_string(ruleCount));
            }
        }
    }
    return true;
}

bool ForecastFileReader::ReadSection(int section) {
    const size_t indexAt = m_in.Offset();
    ForecastIndex scratchIndex;
    ForecastIndex& index = m_fill != nullptr ? m_fill->index[section] : scratchIndex;
    uint32_t ruleCount = 0;
    if (!ReadIndex(index) || !m_in.ReadLE32(ruleCount, "rule count") ||
        !CountFits(ruleCount, kMinRuleBytes, "rule count")) {
        return false;
    }
    ForecastRule* rules = nullptr;
    if (!TakeRules(ruleCount, rules)) {  // bounded by the bytes left
        return false;
    }
    for (uint32_t i = 0; i < ruleCount; ++i) {
        ForecastRule scratch;
        if (!ReadRule(rules != nullptr ? rules[i] : scratch, 0)) {
            return false;
        }
    }
    if (m_fill != nullptr) {
        m_fill->rules[section] = ForecastRuleSpan(rules, static_cast<int>(ruleCount));
        index.SortForLookup();
        return true;  // the checking pass went over the numbers
    }
    return CheckIndexNumbers(indexAt, ruleCount);
}

bool ForecastFileReader::ReadAll() {
    bool ok = m_in.Skip(1, "first byte");
    for (int t = 0; ok && t < kForecastClassTableCount; ++t) {
        WordClassTable scratch;
        WordClassTable& table = m_fill != nullptr ? m_fill->abstracts[t] : scratch;
        ok = ReadClassTable(table);
        if (ok && m_fill != nullptr) {
            table.SortForLookup();
        }
    }
    for (int s = 0; ok && s < kForecastSectionCount; ++s) {
        ok = ReadSection(s);
    }
    return ok;
}
