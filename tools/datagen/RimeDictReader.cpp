// Reader for Rime dictionary files.
#include "RimeDictReader.h"

#include "TextFields.h"

namespace zlt::datagen {
namespace {

constexpr std::string_view kHeaderStart = "---";
constexpr std::string_view kHeaderEnd = "...";

enum class Section { BeforeHeader, Header, Rows };

// A row has 2 or 3 tab-separated fields, and text and code must not be empty. An empty third
// field, as in "text\tcode\t", leaves hasWeight false. A weight ParseUnsigned rejects fails the
// whole row.
bool ParseRow(std::string_view line, RimeDictRow* row) {
    std::vector<std::string_view> fields = SplitFields(line, '\t');
    if (fields.size() < 2 || fields.size() > 3 || fields[0].empty() || fields[1].empty())
        return false;
    row->text = fields[0];
    row->code = fields[1];
    if (fields.size() == 3 && !fields[2].empty()) {
        if (!ParseUnsigned(fields[2], &row->weight))
            return false;
        row->hasWeight = true;
    }
    return true;
}

}  // namespace

// A small state machine. Blank lines and '#' lines are skipped in every section, including inside
// the header.
std::vector<RimeDictRow> ReadRimeDict(std::string_view text, std::vector<std::size_t>* badLines) {
    std::vector<RimeDictRow> rows;
    Section section = Section::BeforeHeader;
    ForEachLine(text, [&](std::string_view line, std::size_t number) {
        if (line.empty() || line.front() == '#')
            return;
        // Only the first significant line decides: "---" opens a header, and anything else is
        // already a row.
        if (section == Section::BeforeHeader) {
            // A file without a header starts with its rows.
            section = line == kHeaderStart ? Section::Header : Section::Rows;
            if (section == Section::Header)
                return;
        }
        // Header lines are ignored until a line that is exactly "...".
        if (section == Section::Header) {
            if (line == kHeaderEnd)
                section = Section::Rows;
            return;
        }
        // Rows that fail to parse are dropped and leave only their line number in `badLines`.
        RimeDictRow row;
        row.line = number;
        if (ParseRow(line, &row))
            rows.push_back(std::move(row));
        else
            badLines->push_back(number);
    });
    return rows;
}

}  // namespace zlt::datagen
