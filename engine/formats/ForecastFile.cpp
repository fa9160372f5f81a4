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
#include "ForecastData.h"

namespace {

constexpr char kCaptureLetters[] = "EMNPXYZ";
constexpr size_t kMaxShortString = 255;
constexpr size_t kMaxListEntries = 255;
constexpr size_t kMaxU16Count = 0xFFFF;

// Fails when count records of at least minBytes each cannot fit in what is left.
void CopyTexts(const StoredTextList& texts, AStringArray& into) {
    for (int i = 0; i < texts.GetSize(); ++i) {
        into.Add(texts[i].ToAString());
    }
}

void CopyRule(const ForecastRule& rule, ForecastRuleNode& node) {
    node.type = rule.type;
    node.reference = rule.reference;
    node.flags = rule.flags;
    node.captureLetter = rule.captureLetter;
    node.minLength = rule.minLength;
    node.maxLength = rule.maxLength;
    node.split = rule.split;
    std::memcpy(node.endChars, rule.endChars, sizeof(node.endChars));
    node.text = rule.Text().ToAString();
    CopyTexts(rule.StopTexts(), node.stopTexts);
    CopyTexts(rule.NotAfterTexts(), node.notAfterTexts);
    const ForecastRuleSpan children = rule.Children();
    for (int i = 0; i < children.GetSize(); ++i) {
        CopyRule(*children[i], *node.children.AddNew());
    }
}

void CopyContent(const ForecastData& data, ForecastFileContent& content) {
    for (int t = 0; t < kForecastClassTableCount; ++t) {
        for (const WordClassTable::Entry& entry : data.abstracts[t].Entries()) {
            ForecastWordClass& wordClass = content.classes[t].emplace_back();
            wordClass.name = entry.name.ToAString();
            for (int w = 0; w < entry.words.GetSize(); ++w) {
                wordClass.words.push_back(entry.words[w].ToAString());
            }
        }
    }
    for (int s = 0; s < kForecastSectionCount; ++s) {
        ForecastSection& section = content.sections[s];
        for (const ForecastIndex::Entry& entry : data.index[s].Entries()) {
            ForecastIndexEntry& copy = section.index.emplace_back();
            copy.key = entry.key;
            for (int n = 0; n < entry.numbers.GetSize(); ++n) {
                copy.ruleNumbers.push_back(entry.numbers[n]);
            }
        }
        section.rules.Reserve(data.rules[s].GetSize());
        for (int r = 0; r < data.rules[s].GetSize(); ++r) {
            CopyRule(*data.rules[s][r], *section.rules.AddNew());
        }
    }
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

void WriteRule(ByteSink& out, const ForecastRuleNode& rule) {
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
    ForecastData data;
    if (!data.Read(bytes, size, error)) {
        return false;
    }
    CopyContent(data, content);
    return true;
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
