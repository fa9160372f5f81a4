// "cedict_ts.u8": the English dictionary in the CC-CEDICT text form, UTF-8, one entry a line:
//   中國 中国 [Zhong1 guo2] /China/
// traditional form, simplified form, pinyin in brackets, glosses between slashes. Lines whose
// first non-blank byte is ASCII ('#' comments) are no entries.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

constexpr char kCedictFileName[] = "cedict_ts.u8";
// Longest line read; a longer line is skipped whole.
constexpr size_t kCedictMaxLine = 5999;

struct CedictLine {
    std::string word;     // the simplified form, UTF-8
    std::string pinyin;   // lower case: zhong1 guo2
    std::string english;  // UTF-8, the glosses joined by '/'
};

// Reads the next line into line without its line feed. False at the end of the file. A line
// longer than kCedictMaxLine is read to its end and given back empty with tooLong set, so that
// its rest is never taken for a line of its own.
bool ReadCedictLine(std::FILE* file, std::string& line, bool& tooLong);

// The entry of one line; false when the line is no entry (a comment, no brackets, a word
// shorter than two bytes).
bool ParseCedictLine(std::string_view line, CedictLine& out);
