// Layout (little-endian): one byte not interpreted; two word-class tables, each a 32-bit
// class count and per class a name, a 16-bit word count and the words; six sections, each a
// first-character index (32-bit entry count; per entry a 16-bit key, a 16-bit rule count and
// the 32-bit rule numbers) and a 32-bit rule count followed by the rule records. A string is
// a length byte and that many GBK bytes. A rule record: type byte (0 or above 14 ends the
// record there), 32-bit reference, 16-bit flags, capture letter, minimum, maximum, split,
// 7 end-character bytes, the text, a count byte and the stop texts, a count byte and the
// not-after texts, and a child count byte followed by the children (none for types whose
// children are ignored).
#include "ForecastFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "ByteStream.h"

namespace {

constexpr char kCaptureLetters[] = "EMNPXYZ";
constexpr size_t kMinClassBytes = 1 + 2;        // empty name, word count
constexpr size_t kMinIndexEntryBytes = 2 + 2;   // key, rule count
constexpr size_t kMinRuleBytes = 1;             // a type byte that ends the record
constexpr size_t kMaxShortString = 255;
constexpr size_t kMaxListEntries = 255;
constexpr size_t kMaxU16Count = 0xFFFF;

// Fails when count records of at least minBytes each cannot fit in what is left.
bool CountFits(ByteCursor& in, uint32_t count, size_t minBytes, const char* what) {
    if (count > in.Remaining() / minBytes) {
        return in.Fail(std::string(what) + " " + std::to_string(count) +
                       " larger than the file");
    }
    return true;
}

bool ReadShortString(ByteCursor& in, AString& out, const char* what) {
    uint8_t length = 0;
    const uint8_t* text = nullptr;
    if (!in.ReadU8(length, what) || !in.ReadSpan(length, text, what)) {
        return false;
    }
    out = AString(length, text);
    return true;
}

bool ReadStringList(ByteCursor& in, AStringArray& list, const char* what) {
    uint8_t count = 0;
    if (!in.ReadU8(count, what) || !CountFits(in, count, 1, what)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        AString text;
        if (!ReadShortString(in, text, what)) {
            return false;
        }
        list.Add(text);
    }
    return true;
}

bool ReadRuleFields(ByteCursor& in, ForecastRule& rule) {
    const uint8_t* span = nullptr;
    if (!in.ReadLE32(rule.reference, "rule reference") ||
        !in.ReadLE16(rule.flags, "rule flags") ||
        !in.ReadU8(rule.captureLetter, "capture letter")) {
        return false;
    }
    if (rule.captureLetter != 0 && CaptureSlotOf(rule.captureLetter) < 0) {
        return in.Fail("capture letter " + std::to_string(rule.captureLetter) + " unknown");
    }
    if (!in.ReadU8(rule.minLength, "minimum length") ||
        !in.ReadU8(rule.maxLength, "maximum length") || !in.ReadU8(rule.split, "split") ||
        !in.ReadSpan(kRuleEndCharBytes, span, "end characters")) {
        return false;
    }
    std::memcpy(rule.endChars, span, kRuleEndCharBytes);
    // Always terminated, whatever the file holds.
    rule.endChars[kRuleEndCharBytes - 1] = 0;
    return ReadShortString(in, rule.text, "rule text") &&
           ReadStringList(in, rule.stopTexts, "stop texts") &&
           ReadStringList(in, rule.notAfterTexts, "not-after texts");
}

bool ReadRule(ByteCursor& in, ForecastRule& rule, int depth) {
    if (depth > kMaxForecastRuleDepth) {
        return in.Fail("rules nested deeper than " + std::to_string(kMaxForecastRuleDepth));
    }
    uint8_t type = 0;
    if (!in.ReadU8(type, "rule type")) {
        return false;
    }
    if (type == kRuleNone || type > kRuleLastType) {
        return true;  // the record ends here and the rule keeps type 0
    }
    rule.type = type;
    uint8_t childCount = 0;
    if (!ReadRuleFields(in, rule) || !in.ReadU8(childCount, "child count")) {
        return false;
    }
    if (rule.IgnoresChildren()) {
        return true;
    }
    if (!CountFits(in, childCount, kMinRuleBytes, "child count")) {
        return false;
    }
    for (int i = 0; i < childCount; ++i) {
        // Appended before it is read, so a damaged child is freed with its parent.
        if (!ReadRule(in, *rule.children.AddNew(), depth + 1)) {
            return false;
        }
    }
    return true;
}

bool ReadClassTable(ByteCursor& in, std::vector<ForecastWordClass>& classes) {
    uint32_t count = 0;
    if (!in.ReadLE32(count, "class count") || !CountFits(in, count, kMinClassBytes, "class count")) {
        return false;
    }
    classes.resize(count);
    for (ForecastWordClass& wordClass : classes) {
        uint16_t wordCount = 0;
        if (!ReadShortString(in, wordClass.name, "class name") ||
            !in.ReadLE16(wordCount, "word count") ||
            !CountFits(in, wordCount, 1, "word count")) {
            return false;
        }
        wordClass.words.resize(wordCount);
        for (AString& word : wordClass.words) {
            if (!ReadShortString(in, word, "class word")) {
                return false;
            }
        }
    }
    return true;
}

bool ReadIndex(ByteCursor& in, std::vector<ForecastIndexEntry>& index) {
    uint32_t count = 0;
    if (!in.ReadLE32(count, "index entry count") ||
        !CountFits(in, count, kMinIndexEntryBytes, "index entry count")) {
        return false;
    }
    index.resize(count);
    for (ForecastIndexEntry& entry : index) {
        uint16_t ruleCount = 0;
        if (!in.ReadLE16(entry.key, "index key") || !in.ReadLE16(ruleCount, "index rule count") ||
            !CountFits(in, ruleCount, 4, "index rule count")) {
            return false;
        }
        entry.ruleNumbers.resize(ruleCount);
        for (uint32_t& number : entry.ruleNumbers) {
            if (!in.ReadLE32(number, "index rule number")) {
                return false;
            }
        }
    }
    return true;
}

// Every indexed rule number must name a rule of the section.
bool CheckIndexNumbers(ByteCursor& in, const ForecastSection& section) {
    const auto ruleCount = static_cast<uint32_t>(section.rules.GetSize());
    for (const ForecastIndexEntry& entry : section.index) {
        for (uint32_t number : entry.ruleNumbers) {
            if (number >= ruleCount) {
                return in.Fail("index names rule " + std::to_string(number) + " of " +
                               std::to_string(ruleCount));
            }
        }
    }
    return true;
}

bool ReadSection(ByteCursor& in, ForecastSection& section) {
    uint32_t ruleCount = 0;
    if (!ReadIndex(in, section.index) || !in.ReadLE32(ruleCount, "rule count") ||
        !CountFits(in, ruleCount, kMinRuleBytes, "rule count")) {
        return false;
    }
    section.rules.Reserve(static_cast<int>(ruleCount));  // bounded by the bytes left
    for (uint32_t i = 0; i < ruleCount; ++i) {
        if (!ReadRule(in, *section.rules.AddNew(), 0)) {
            return false;
        }
    }
    return CheckIndexNumbers(in, section);
}

void WriteShortString(ByteSink& out, const AString& text) {
    const size_t length = std::min<size_t>(text.GetByteLength(), kMaxShortString);
    out.AppendU8(static_cast<uint8_t>(length));
    out.AppendBytes(text.GetString(), length);
}

void WriteStringList(ByteSink& out, const AStringArray& list) {
    const int count = std::min<int>(list.GetSize(), kMaxListEntries);
    out.AppendU8(static_cast<uint8_t>(count));
    for (int i = 0; i < count; ++i) {
        WriteShortString(out, list[i]);
    }
}

void WriteRule(ByteSink& out, const ForecastRule& rule) {
    out.AppendU8(rule.type);
    if (rule.type == kRuleNone || rule.type > kRuleLastType) {
        return;
    }
    out.AppendLE32(rule.reference);
    out.AppendLE16(rule.flags);
    out.AppendU8(rule.captureLetter);
    out.AppendU8(rule.minLength);
    out.AppendU8(rule.maxLength);
    out.AppendU8(rule.split);
    char endChars[kRuleEndCharBytes];
    std::memcpy(endChars, rule.endChars, sizeof(endChars));
    endChars[kRuleEndCharBytes - 1] = 0;
    out.AppendBytes(endChars, sizeof(endChars));
    WriteShortString(out, rule.text);
    WriteStringList(out, rule.stopTexts);
    WriteStringList(out, rule.notAfterTexts);
    const int childCount =
        rule.IgnoresChildren() ? 0 : std::min<int>(rule.children.GetSize(), kMaxListEntries);
    out.AppendU8(static_cast<uint8_t>(childCount));
    for (int i = 0; i < childCount; ++i) {
        WriteRule(out, *rule.children[i]);
    }
}

void WriteClassTable(ByteSink& out, const std::vector<ForecastWordClass>& classes) {
    out.AppendLE32(static_cast<uint32_t>(classes.size()));
    for (const ForecastWordClass& wordClass : classes) {
        WriteShortString(out, wordClass.name);
        const size_t count = std::min(wordClass.words.size(), kMaxU16Count);
        out.AppendLE16(static_cast<uint16_t>(count));
        for (size_t i = 0; i < count; ++i) {
            WriteShortString(out, wordClass.words[i]);
        }
    }
}

void WriteSection(ByteSink& out, const ForecastSection& section) {
    out.AppendLE32(static_cast<uint32_t>(section.index.size()));
    for (const ForecastIndexEntry& entry : section.index) {
        const size_t count = std::min(entry.ruleNumbers.size(), kMaxU16Count);
        out.AppendLE16(entry.key);
        out.AppendLE16(static_cast<uint16_t>(count));
        for (size_t i = 0; i < count; ++i) {
            out.AppendLE32(entry.ruleNumbers[i]);
        }
    }
    out.AppendLE32(static_cast<uint32_t>(section.rules.GetSize()));
    for (int i = 0; i < section.rules.GetSize(); ++i) {
        WriteRule(out, *section.rules[i]);
    }
}

}  // namespace

int CaptureSlotOf(uint8_t letter) {
    const char* at = letter != 0 ? std::strchr(kCaptureLetters, letter) : nullptr;
    return at != nullptr ? static_cast<int>(at - kCaptureLetters) : -1;
}

void ForecastFileContent::Clear() {
    for (std::vector<ForecastWordClass>& table : classes) {
        table.clear();
    }
    for (ForecastSection& section : sections) {
        section.index.clear();
        section.rules.Clear();
    }
}

bool ReadForecastFile(const uint8_t* bytes,
                      size_t size,
                      ForecastFileContent& content,
                      std::string& error) {
    content.Clear();
    ByteCursor in(bytes, size);
    bool ok = in.Skip(1, "first byte");
    for (int t = 0; ok && t < kForecastClassTableCount; ++t) {
        ok = ReadClassTable(in, content.classes[t]);
    }
    for (int s = 0; ok && s < kForecastSectionCount; ++s) {
        ok = ReadSection(in, content.sections[s]);
    }
    if (!ok) {
        error = in.Error();
        content.Clear();
    }
    return ok;
}

void WriteForecastFile(const ForecastFileContent& content, std::vector<uint8_t>& bytes) {
    bytes.clear();
    ByteSink out(bytes);
    out.AppendU8(0);
    for (const std::vector<ForecastWordClass>& table : content.classes) {
        WriteClassTable(out, table);
    }
    for (const ForecastSection& section : content.sections) {
        WriteSection(out, section);
    }
}
