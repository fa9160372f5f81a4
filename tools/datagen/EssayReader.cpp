// Reader for the Rime essay word-frequency list.
#include "EssayReader.h"

#include "TextFields.h"

namespace zlt::datagen {

// The caller's badLines is only appended to and never cleared, and it must be non-null once any
// line is malformed.
std::vector<EssayEntry> ReadEssay(std::string_view text, std::vector<std::size_t>* badLines) {
    std::vector<EssayEntry> entries;
    ForEachLine(text, [&](std::string_view line, std::size_t number) {
        if (line.empty() || line.front() == '#')
            return;
        std::vector<std::string_view> fields = SplitFields(line, '\t');
        EssayEntry entry;
        // A good line has exactly one tab, a non-empty text and a weight ParseUnsigned accepts;
        // any other line is recorded under the number ForEachLine gives it.
        if (fields.size() != 2 || fields[0].empty() || !ParseUnsigned(fields[1], &entry.weight)) {
            badLines->push_back(number);
            return;
        }
        entry.text = fields[0];
        entries.push_back(std::move(entry));
    });
    return entries;
}

}  // namespace zlt::datagen
