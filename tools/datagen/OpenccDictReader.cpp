// Reader for OpenCC dictionaries in text form.
#include "OpenccDictReader.h"

#include "SourceFile.h"
#include "TextFields.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {

// Empty lines are skipped and never reported. Any other line must have exactly two tab-separated
// fields and a non-empty key that decodes. A single value word that fails to decode rejects the
// line. `badLines` is written without a null check.
std::vector<OpenccEntry> ReadOpenccDict(std::string_view text, std::vector<std::size_t>* badLines) {
    std::vector<OpenccEntry> entries;
    ForEachLine(text, [&](std::string_view line, std::size_t number) {
        if (line.empty())
            return;
        std::vector<std::string_view> fields = SplitFields(line, '\t');
        OpenccEntry entry;
        bool ok = fields.size() == 2 && DecodeUtf8(fields[0], &entry.key) && !entry.key.empty();
        // When the key is already bad, the loop runs over an empty list and the line is reported.
        for (std::string_view word : ok ? SplitWords(fields[1]) : std::vector<std::string_view>()) {
            std::u32string value;
            if (!DecodeUtf8(word, &value)) {
                ok = false;
                break;
            }
            entry.values.push_back(std::move(value));
        }
        if (ok && !entry.values.empty())
            entries.push_back(std::move(entry));
        else
            badLines->push_back(number);
    });
    return entries;
}

// Only single-character keys are kept, and multi-character values are dropped. A key whose values
// are all longer still gets an entry, with an empty list. Repeated keys append their values in
// file order.
std::unordered_map<char32_t, std::vector<char32_t>> CharacterMapOf(
    const std::vector<OpenccEntry>& entries) {
    std::unordered_map<char32_t, std::vector<char32_t>> map;
    for (const OpenccEntry& entry : entries) {
        if (entry.key.size() != 1)
            continue;
        std::vector<char32_t>& values = map[entry.key[0]];
        for (const std::u32string& value : entry.values) {
            if (value.size() == 1)
                values.push_back(value[0]);
        }
    }
    return map;
}

bool DumpOpenccDict(const std::string& tool, const std::string& ocd2Path, std::string* text,
                    std::string* error) {
    // The tool writes its text to /dev/stdout so that ReadCommandOutput can capture it. Both paths
    // pass through QuoteForShell.
    std::string command = QuoteForShell(tool) + " -f ocd2 -t text -i " + QuoteForShell(ocd2Path) +
                          " -o /dev/stdout";
    return ReadCommandOutput(command, text, error);
}

}  // namespace zlt::datagen
