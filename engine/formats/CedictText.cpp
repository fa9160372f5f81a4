// Reading the CC-CEDICT text: line by line, each entry line cut into word, pinyin and glosses.
#include "CedictText.h"

#include <cctype>

namespace {

constexpr std::string_view kLineBlanks = "\r\n \t";
constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";
// A blank, comma or semicolon ends the traditional form before the simplified one.
constexpr std::string_view kFormSeparators = " ,;";
// An entry line starts with a byte at or above this; '#' comments and other ASCII starts are
// skipped.
constexpr unsigned char kFirstNonAscii = 0x80;
constexpr size_t kMinWordBytes = 2;

// Text made only of set characters gives an empty view.
std::string_view TrimRight(std::string_view text, std::string_view set) {
    const size_t end = text.find_last_not_of(set);
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view TrimLeft(std::string_view text, std::string_view set) {
    const size_t start = text.find_first_not_of(set);
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// Drops everything up to and including the first separator: "中國 中国 " gives "中国". With no separator
// the whole field is taken as the word.
std::string_view WordOf(std::string_view field) {
    const size_t separator = field.find_first_of(kFormSeparators);
    if (separator != std::string_view::npos) {
        field.remove_prefix(separator + 1);
    }
    return TrimRight(field, kLineBlanks);
}

// " /China/\r" loses the blank and first slash, then the carriage return, then the last slash,
// giving "China"; inner slashes stay.
std::string EnglishOf(std::string_view rest) {
    rest = TrimLeft(rest, "/ ");
    rest = TrimRight(TrimLeft(rest, kWhiteSpace), kWhiteSpace);
    if (!rest.empty() && rest.back() == '/') {
        rest = TrimRight(rest.substr(0, rest.size() - 1), kWhiteSpace);
    }
    return std::string(rest);
}

}  // namespace

bool ReadCedictLine(std::FILE* file, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Only end of file before any byte gives false; an empty line still returns true.
    int c = std::fgetc(file);
    if (c == EOF) {
        return false;
    }
    // The line feed is consumed, not stored; a carriage return before it stays in line.
    for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
        if (line.size() < kCedictMaxLine) {
            line += static_cast<char>(c);
        } else {
            tooLong = true;
        }
    }
    if (tooLong) {
        line.clear();
    }
    return true;
}

// Nothing is written to out until every check has passed, so a rejected line leaves it as it was.
bool ParseCedictLine(std::string_view line, CedictLine& out) {
    line = TrimLeft(line, kLineBlanks);
    if (line.empty() || static_cast<unsigned char>(line[0]) < kFirstNonAscii) {
        return false;
    }
    const size_t open = line.find('[');
    if (open == std::string_view::npos) {
        return false;
    }
    const std::string_view word = WordOf(line.substr(0, open));
    if (word.size() < kMinWordBytes) {
        return false;
    }
    const size_t close = line.find(']', open + 1);
    if (close == std::string_view::npos) {
        return false;
    }
    const std::string_view pinyin =
        TrimRight(TrimLeft(line.substr(open + 1, close - open - 1), " "), kWhiteSpace);
    out.word.assign(word);
    out.pinyin.clear();
    // Lowered byte by byte: "Zhong1 guo2" becomes "zhong1 guo2".
    for (char c : pinyin) {
        out.pinyin += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    out.english = EnglishOf(line.substr(close + 1));
    return true;
}
