// Loading of the stroke table and the stroke-prefix test.
#include "StrokeData.h"

#include <string>
#include <vector>

#include "CharDataChecks.h"
#include "DataFileBuffer.h"
#include "PinyinText.h"

namespace {

// Each stroke class can be typed with either its letter or its symbol key.
struct StrokeKey {
    char letter;
    char symbol;
};
// Index = stroke class.
constexpr StrokeKey kStrokeKeys[kStrokeClassCount] = {
    {'H', '-'}, {'I', '='}, {'J', '['}, {'K', ']'}, {'L', ';'},
};
constexpr char kShuangPinTurningKey = '/';
constexpr int kTurningClass = 4;

// True when the GBK text lists the character. The text is walked character by character,
// so a trail byte and the next lead byte never pass for a character.
bool ListsChar(const AString& text, const char* gbkChar) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.GetString());
    const auto* end = p + text.GetByteLength();
    const auto lead = static_cast<uint8_t>(gbkChar[0]);
    const auto trail = static_cast<uint8_t>(gbkChar[1]);
    while (p < end) {
        // A byte below 0x80 is a character of one byte, and a high byte in the last position has
        // no trail byte, so p[1] is read only when it lies inside the text.
        if (*p < 0x80 || p + 1 == end) {
            ++p;
            continue;
        }
        if (p[0] == lead && p[1] == trail) {
            return true;
        }
        p += 2;
    }
    return false;
}

// True when any of the second stroke's third-level lists holds the character.
bool ListsCharInAny(const StrokeRecord::SecondStroke& second, const char* gbkChar) {
    for (const AString& third : second.third) {
        if (ListsChar(third, gbkChar)) {
            return true;
        }
    }
    return false;
}

// True when any list under any second stroke of this first stroke holds the character.
bool ListsCharInAny(const StrokeRecord::FirstStroke& first, const char* gbkChar) {
    for (const StrokeRecord::SecondStroke& second : first.second) {
        if (ListsCharInAny(second, gbkChar)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool LoadStrokeData(const char* dataFolder, StrokeMap& map, std::string& error) {
    // The map is emptied before the read, so entries of an earlier load never mix with this one.
    map.RemoveAll();
    DataFileBuffer file;
    const std::string path = std::string(dataFolder) + kStrokeFileName;
    if (!file.Read(path, DataFileReplacing::Never)) {
        error = path + ": cannot be read";
        return false;
    }
    std::vector<StrokeEntry> entries;
    // Either step leaves its reason in error, which gets the path put in front of it; the map is
    // filled only after both steps pass.
    if (!ReadStrokeTable(file.Data(), file.Size(), entries, error) ||
        !CheckStrokeEntries(entries, error)) {
        error = path + ": " + error;
        return false;
    }
    for (const StrokeEntry& entry : entries) {
        map.SetAt(entry.syllable, entry.record);
    }
    return true;
}

int StrokeKeyToClass(char key, bool slashIsStroke) {
    // The first class whose letter or symbol equals the key wins.
    for (int c = 0; c < kStrokeClassCount; ++c) {
        if (key == kStrokeKeys[c].letter || key == kStrokeKeys[c].symbol) {
            return c;
        }
    }
    // '/' gives class 4, the class of 'L' and ';', only when slashIsStroke; otherwise it gives -1.
    return slashIsStroke && key == kShuangPinTurningKey ? kTurningClass : -1;
}

int MatchStrokePrefix(StrokeMap& map,
                      const AString& syllable,
                      const char* gbkChar,
                      const char* strokeKeys,
                      bool slashIsStroke) {
    if (gbkChar == nullptr || strokeKeys == nullptr || strokeKeys[0] == '\0') {
        return -1;
    }
    // The lookup uses a normalized copy of the syllable; the caller's text is left as it is.
    AString key = syllable;
    NormalizePinyin(key);
    const StrokeRecord* record = map.Find(key);
    // A syllable marked as whole is not split by strokes, so the table cannot tell.
    if (record == nullptr || record->wholeSyllable != 0) {
        return -1;
    }
    const int c = StrokeKeyToClass(strokeKeys[0], slashIsStroke);
    if (c < 0) {
        return -1;
    }
    const StrokeRecord::FirstStroke& first = record->first[c];
    // Here the first stroke keeps all its characters in its first list, so that list alone decides
    // and any second key is never read.
    if (first.allInFirstList != 0) {
        return ListsChar(first.second[0].third[0], gbkChar) ? 1 : 0;
    }
    // With one key typed, the character matches when any list under that first stroke holds it.
    if (strokeKeys[1] == '\0') {
        return ListsCharInAny(first, gbkChar) ? 1 : 0;
    }
    const int d = StrokeKeyToClass(strokeKeys[1], slashIsStroke);
    if (d < 0) {
        return -1;
    }
    const StrokeRecord::SecondStroke& second = first.second[d];
    // The same shortcut one level down: the second stroke's first list holds all its characters.
    if (second.allInFirstList != 0) {
        return ListsChar(second.third[0], gbkChar) ? 1 : 0;
    }
    if (strokeKeys[2] == '\0') {
        return ListsCharInAny(second, gbkChar) ? 1 : 0;
    }
    // Only the third key picks a single list, and keys after it are never read; for the keys
    // "H-J", c is 0, d is 0 because '-' is class 0, and e is 2.
    const int e = StrokeKeyToClass(strokeKeys[2], slashIsStroke);
    if (e < 0) {
        return -1;
    }
    return ListsChar(second.third[e], gbkChar) ? 1 : 0;
}
