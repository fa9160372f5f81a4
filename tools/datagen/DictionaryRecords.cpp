// Records of the phrase and character-order files.
#include "DictionaryRecords.h"

namespace zlt::datagen {
namespace {

// Letters start at 'b'. A letter's list sits at index letter minus 'a', so entry 0 is never read.
constexpr char kFirstOneKeyLetter = 'b';

// Writes each character as its two GBK bytes, lead first. `at` throws when a character has no
// entry in `content.chars`.
std::string GbkText(const DataContent& content, const std::u32string& chars) {
    std::string text;
    for (char32_t ch : chars) {
        GbkCode code = content.chars.at(ch).gbk;
        text += static_cast<char>(LeadByte(code));
        text += static_cast<char>(TrailByte(code));
    }
    return text;
}

}  // namespace

std::vector<PhraseRecord> PhraseRecordsOf(const DataContent& content) {
    std::vector<PhraseRecord> records;
    records.reserve(content.phrases.size());
    for (const PhraseEntry& phrase : content.phrases)
        records.push_back(
            {phrase.gbk, phrase.readings, phrase.level, phrase.initialsLevel, phrase.initialsRank});
    return records;
}

std::vector<SyllableRecord> SyllableRecordsOf(const DataContent& content) {
    std::vector<SyllableRecord> records;
    for (const SyllableGroup& group : content.syllables) {
        // The group's characters are turned into a u32string in their stored order, which is the
        // candidate order.
        std::u32string chars(group.chars.begin(), group.chars.end());
        records.push_back({group.syllable, GbkText(content, chars)});
    }
    return records;
}

std::vector<OneKeyListEntry> OneKeyEntriesOf(const DataContent& content) {
    std::vector<OneKeyListEntry> entries;
    // For example, 'b' reads oneKeyChars[1]. Letters with an empty list get no entry.
    for (char letter = kFirstOneKeyLetter; letter <= 'z'; ++letter) {
        const std::u32string& chars = content.oneKeyChars[static_cast<std::size_t>(letter - 'a')];
        if (!chars.empty())
            entries.push_back({letter, GbkText(content, chars)});
    }
    return entries;
}

}  // namespace zlt::datagen
