// "vmodewords.dic" is text, one entry a line, read and written here:
//   full-pinyin keys,scheme-0 keys,scheme-1 keys,scheme-2 keys,text[,text...]
// Each key field holds keys separated by '|'; everything after the fourth comma is the text
// part, whose commas separate candidate texts (GBK). A line whose first character after
// leading spaces is not a letter a to z is a comment. Lines end in CR LF or LF and take at
// most kVModeMaxLineBytes bytes with their line end.
#include "VModeWordTable.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "DataFileIo.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr size_t kLineEndBytes = 2;
constexpr const char* kHeaderComment =
    "; v-mode words: full pinyin,ShuangPin 0,ShuangPin 1,ShuangPin 2,texts\r\n";

bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

void NoteSkipped(VModeReadReport* report, int lineNumber) {
    if (report == nullptr) {
        return;
    }
    ++report->skippedLines;
    if (report->firstSkippedLine == 0) {
        report->firstSkippedLine = lineNumber;
    }
}

// Adds the keys of one field: each key before a bar (even an empty one) and the last one
// when it is not empty.
void AddFieldKeys(std::string_view field,
                  uint16_t index,
                  VModeKeyList& list,
                  VModeReadReport* report) {
    size_t start = 0;
    while (true) {
        const size_t bar = field.find(kVModeKeySeparator, start);
        const bool isLast = bar == std::string_view::npos;
        const std::string_view key =
            field.substr(start, isLast ? field.size() - start : bar - start);
        if (!isLast || !key.empty()) {
            if (key.size() > static_cast<size_t>(kVModeMaxKeyLength)) {
                if (report != nullptr) {
                    ++report->droppedKeys;
                }
            } else {
                list.Add(typVModeKey2Index{AString(std::string(key).c_str()), index});
            }
        }
        if (isLast) {
            return;
        }
        start = bar + 1;
    }
}

// Takes one line (without its line end); false when it is to be counted as skipped.
bool TakeLine(std::string_view line, VModeWordTable& table, VModeReadReport* report) {
    std::string_view fields[kVModeKeyListCount];
    size_t start = 0;
    for (std::string_view& field : fields) {
        const size_t comma = line.find(kVModeFieldSeparator, start);
        if (comma == std::string_view::npos) {
            return false;
        }
        field = line.substr(start, comma - start);
        start = comma + 1;
    }
    const std::string_view text = line.substr(start);
    if (text.empty() || table.lines.GetSize() >= kVModeMaxLines) {
        return false;
    }
    const auto index = static_cast<uint16_t>(table.lines.GetSize());
    table.lines.Add(AString(std::string(text).c_str()));
    for (int k = 0; k < kVModeKeyListCount; ++k) {
        AddFieldKeys(fields[k], index, table.keyLists[k], report);
    }
    return true;
}

// Sorted by the keys' unsigned bytes; keys that are equal keep their file order, so an
// exact search finds the first line that names the key.
void SortKeyList(VModeKeyList& list) {
    typVModeKey2Index* begin = list.GetData();
    std::stable_sort(begin, begin + list.GetSize(),
                     [](const typVModeKey2Index& a, const typVModeKey2Index& b) {
                         return std::strcmp(a.key.GetString(), b.key.GetString()) < 0;
                     });
}

}  // namespace

int ReadVModeWords(const char* text, size_t size, VModeWordTable& table, VModeReadReport* report) {
    const std::string_view all(text, text == nullptr ? 0 : size);
    // Grown by about the number of lines at once: a list then grows once or twice instead of
    // thousands of times for a large file.
    const int growBy = static_cast<int>(
        std::min<size_t>(std::count(all.begin(), all.end(), '\n') + 1, kVModeMaxLines));
    table.lines.RemoveAll();
    table.lines.SetSize(0, growBy);
    for (VModeKeyList& list : table.keyLists) {
        list.RemoveAll();
        list.SetGrowBy(growBy);
    }
    int lineNumber = 0;
    for (size_t start = 0; start < all.size();) {
        const size_t newline = all.find('\n', start);
        const size_t end = newline == std::string_view::npos ? all.size() : newline + 1;
        std::string_view line = all.substr(start, end - start);
        start = end;
        ++lineNumber;
        if (line.size() > static_cast<size_t>(kVModeMaxLineBytes)) {
            NoteSkipped(report, lineNumber);
            continue;
        }
        const size_t first = line.find_first_not_of(' ');
        line.remove_prefix(first == std::string_view::npos ? line.size() : first);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
            line.remove_suffix(1);
        }
        if (line.empty() || !IsLowerLetter(line[0])) {
            continue;  // blank or comment
        }
        if (line.find('\0') != std::string_view::npos || !TakeLine(line, table, report)) {
            NoteSkipped(report, lineNumber);
        }
    }
    if (table.lines.GetSize() > 0) {
        for (VModeKeyList& list : table.keyLists) {
            SortKeyList(list);
        }
    }
    return table.lines.GetSize();
}

namespace {

bool CheckKey(const std::string& key, std::string& error) {
    if (key.empty() || key.size() > static_cast<size_t>(kVModeMaxKeyLength)) {
        error = "key '" + key + "' is empty or longer than " + std::to_string(kVModeMaxKeyLength) +
                " characters";
        return false;
    }
    if (key.find_first_of(",|\r\n ", 0, 6) != std::string::npos) {
        error = "key '" + key + "' holds a separator, a blank or a line end";
        return false;
    }
    return true;
}

bool CheckText(const std::string& text, std::string& error) {
    if (text.empty() || text.find_first_of(",\r\n", 0, 4) != std::string::npos) {
        error = "text '" + text + "' is empty or holds a comma, a NUL or a line end";
        return false;
    }
    return true;
}

bool AppendEntryLine(const VModeWordEntry& entry, std::string& line, std::string& error) {
    const std::vector<std::string>& fullKeys = entry.keys[0];
    if (fullKeys.empty() || !IsLowerLetter(fullKeys[0][0])) {
        error = "the first full-pinyin key must start with a letter a to z";
        return false;
    }
    for (const std::vector<std::string>& keys : entry.keys) {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!CheckKey(keys[i], error)) {
                return false;
            }
            line += (i > 0 ? "|" : "") + keys[i];
        }
        line += kVModeFieldSeparator;
    }
    if (entry.texts.empty()) {
        error = "an entry without texts";
        return false;
    }
    for (size_t i = 0; i < entry.texts.size(); ++i) {
        if (!CheckText(entry.texts[i], error)) {
            return false;
        }
        line += (i > 0 ? "," : "") + entry.texts[i];
    }
    if (line.size() + kLineEndBytes > static_cast<size_t>(kVModeMaxLineBytes)) {
        error = "the line of '" + fullKeys[0] + "' is longer than " +
                std::to_string(kVModeMaxLineBytes) + " bytes";
        return false;
    }
    line += kLineEnd;
    return true;
}

}  // namespace

bool WriteVModeWords(const std::vector<VModeWordEntry>& entries,
                     std::string& text,
                     std::string& error) {
    if (entries.size() > static_cast<size_t>(kVModeMaxLines)) {
        error = std::to_string(entries.size()) + " entries are more than a 16-bit index names";
        return false;
    }
    std::string written = kHeaderComment;
    for (const VModeWordEntry& entry : entries) {
        std::string line;
        if (!AppendEntryLine(entry, line, error)) {
            return false;
        }
        written += line;
    }
    text = std::move(written);
    return true;
}

bool SaveVModeWords(const std::string& folder, const std::string& text, std::string& error) {
    return SaveDataFile(folder + kVModeWordsFileName, reinterpret_cast<const uint8_t*>(text.data()),
                        text.size(), error);
}
