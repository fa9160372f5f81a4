// Parses the line descriptions into writer records.
#include "DictDescription.h"

#include <charconv>
#include <sstream>

#include "CodePage.h"
#include "Utf8.h"

namespace {

// Splits on any run of whitespace, so tabs and repeated spaces act as one separator and a blank
// line yields no words.
std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// Accepts only a word that std::from_chars consumes whole: "20" gives 20, while "20x" and "" give
// false; "-3" gives -3 and is left to the caller's range check.
bool IsNumber(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Calls `parse` with the words of every line that is not blank or a comment.
template <typename Parse>
bool ForEachLine(std::string_view text, std::string& error, Parse parse) {
    // The text is copied into the stream because std::istringstream cannot read from a
    // string_view.
    std::istringstream stream{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        // Blank and comment lines are counted too, so the number in an error is the line's place
        // in the text.
        ++number;
        std::vector<std::string> words = SplitWords(line);
        // words[0] comes from the split and is never empty, so reading its first character is in
        // range.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        if (!parse(words, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

bool ParsePhraseLine(std::vector<std::string>& words, PhraseRecord& phrase, std::string& error) {
    if (!Utf8ToGbk(words[0], phrase.text)) {
        error = words[0] + " has no GBK form";
        return false;
    }
    int frequency = kMinPhraseFrequency;
    // A trailing whole number is taken as the frequency only after at least one other word, and it
    // is popped so it is not read as a syllable: "银行 yin hang 20" gives 20, and a line with no
    // number keeps kMinPhraseFrequency.
    if (words.size() > 1 && IsNumber(words.back(), frequency)) {
        words.pop_back();
    }
    // Only the byte range is checked here; the writer's CheckPhrase later holds the value to
    // 1..31.
    if (frequency < 0 || frequency > 255) {
        error = "frequency " + words.back() + " is not a byte";
        return false;
    }
    phrase.frequency = static_cast<uint8_t>(frequency);
    // One reading is always opened and each "/" opens another: "yin hang / yin xing" gives [[yin,
    // hang], [yin, xing]], and a line with only the text gives one empty reading.
    phrase.readings.emplace_back();
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "/") {
            phrase.readings.emplace_back();
        } else {
            phrase.readings.back().push_back(words[i]);
        }
    }
    return true;
}

}  // namespace

bool Utf8ToGbk(std::string_view utf8, std::string& gbk) {
    gbk.clear();
    // Each UTF-16 unit maps to a two-byte value whose low byte is written first; a zero value
    // means there is no GBK form, and the loop stops there with gbk holding only the characters
    // before it.
    for (char16_t unit : DecodeUtf8ToUtf16(utf8.data(), utf8.size())) {
        const uint16_t pairKey = WideCharToGbk(unit);
        if (pairKey == 0) {
            return false;
        }
        gbk += static_cast<char>(pairKey & 0xFF);
        gbk += static_cast<char>(pairKey >> 8);
    }
    return true;
}

bool ParsePhraseDescription(std::string_view text, std::vector<PhraseRecord>& phrases,
                            std::string& error) {
    return ForEachLine(text, error, [&](std::vector<std::string>& words, std::string& why) {
        PhraseRecord phrase;
        if (!ParsePhraseLine(words, phrase, why)) {
            return false;
        }
        phrases.push_back(std::move(phrase));
        return true;
    });
}

bool ParseSyllableDescription(std::string_view text, std::vector<SyllableRecord>& syllables,
                              std::string& error) {
    return ForEachLine(text, error, [&](std::vector<std::string>& words, std::string& why) {
        // ForEachLine never passes an empty word list, so words[0] is in range before the word
        // count is checked.
        SyllableRecord record{words[0], {}};
        // A syllable line must hold exactly two words, the spelling and its characters with no
        // spaces between them, as in "zhang 张章长".
        if (words.size() != 2 || !Utf8ToGbk(words[1], record.chars)) {
            why = "expected a syllable and its characters";
            return false;
        }
        syllables.push_back(std::move(record));
        return true;
    });
}
