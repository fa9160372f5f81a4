// Reader for the Rime stroke dictionary.
#include "StrokeReader.h"

#include <string>

#include "RimeDictReader.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

// A letter's position in this string is its stroke class: h is 0, s 1, p 2, n 3 and z 4.
constexpr std::string_view kStrokeLetters = "hspnz";

// Any letter outside "hspnz", including capitals, fails. ReadRimeDict already rejects an empty
// code, so `letters` is never empty.
bool ParseStrokes(std::string_view letters, StrokeSequence* out) {
    out->clear();
    for (char letter : letters) {
        std::size_t strokeClass = kStrokeLetters.find(letter);
        if (strokeClass == std::string_view::npos)
            return false;
        out->push_back(static_cast<std::uint8_t>(strokeClass));
    }
    return true;
}

}  // namespace

std::unordered_map<char32_t, StrokeSequence> ReadStrokeSequences(
    std::string_view text, std::vector<std::size_t>* badLines) {
    // ReadRimeDict adds its own bad lines first and this loop appends after them, so `badLines` is
    // not in file order overall.
    std::vector<RimeDictRow> rows = ReadRimeDict(text, badLines);
    std::unordered_map<char32_t, StrokeSequence> sequences;
    for (const RimeDictRow& row : rows) {
        std::u32string chars;
        StrokeSequence strokes;
        if (!DecodeUtf8(row.text, &chars) || chars.size() != 1 || !ParseStrokes(row.code, &strokes)) {
            badLines->push_back(row.line);
            continue;
        }
        // Assigning through operator[] overwrites, so a character's last valid row wins.
        sequences[chars[0]] = std::move(strokes);
    }
    return sequences;
}

}  // namespace zlt::datagen
