// Builds the phrase dictionary, the character order list and the syllable key table from
// records; the layouts themselves are described in PhraseText.h, PhraseIndex.h,
// PyKeyTable.h and CharOrderList.h.
#include "DictWriter.h"

#include <algorithm>
#include <map>
#include <set>

#include "CharOrderList.h"
#include "PyKeyTable.h"

namespace {

constexpr size_t kGbkCharBytes = 2;
// A character's first byte must be at least this value and its second byte nonzero; GbkCharCount
// checks nothing more.
constexpr uint8_t kMinGbkLead = 0x81;
// Phrases of four up to this many characters are also filed under four initials, and from the next
// length on under the initials of all their characters.
constexpr size_t kMaxFourInitials = 6;
// With kMaxFourInitials at 6, lengths 5 and 6 get both keys: "abcde" is filed under "abce" and
// "abcde", while length 7 and up gets only the all-initials key.
constexpr size_t kMinAllInitials = 5;
// Phrases of two or three characters have their initials filed in the first-letter index instead
// of the pinyin index.
constexpr size_t kMaxInitialsIndexChars = 3;

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool IsLowerLetters(std::string_view key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The letters are checked before the length; an overlong key's message quotes only its first 32
// letters.
bool CheckKey(std::string_view key, std::string& error) {
    if (!IsLowerLetters(key)) {
        error = "key \"" + std::string(key) + "\" holds a character outside a to z";
        return false;
    }
    if (key.size() > kMaxKeyLength) {
        error = "key \"" + std::string(key.substr(0, 32)) + "...\" is longer than " +
                std::to_string(kMaxKeyLength) + " letters";
        return false;
    }
    return true;
}

// Number of two-byte characters, or 0 when the text is not made of them.
size_t GbkCharCount(std::string_view text) {
    // An odd length gives 0: a text of 5 bytes cannot be whole two-byte characters.
    if (text.empty() || text.size() % kGbkCharBytes != 0) {
        return 0;
    }
    // i + 1 is in range because the size is even.
    for (size_t i = 0; i < text.size(); i += kGbkCharBytes) {
        if (static_cast<uint8_t>(text[i]) < kMinGbkLead || text[i + 1] == 0) {
            return 0;
        }
    }
    return text.size() / kGbkCharBytes;
}

// The seen set keeps the first copy only, so keys stay in the order they were first made.
void AddKey(std::string key, std::vector<std::string>& keys, std::set<std::string>& seen) {
    if (seen.insert(key).second) {
        keys.push_back(std::move(key));
    }
}

// Every combination of one spelling per character, the last character changing fastest.
bool AddSpellingCombinations(const std::vector<std::vector<std::string>>& spellings,
                             std::vector<std::string>& keys, std::set<std::string>& seen,
                             std::string& error) {
    // Works like an odometer: digit[i] picks the spelling of character i. For xiao huang, [xio,
    // xiao] × [hug, huag, huang] gives xiohug, xiohuag, xiohuang, xiaohug and so on, six keys.
    std::vector<size_t> digit(spellings.size(), 0);
    for (;;) {
        std::string key;
        for (size_t i = 0; i < spellings.size(); ++i) {
            // Each inner list holds at least the compact form, so digit[i] indexes a real
            // spelling.
            key += spellings[i][digit[i]];
        }
        AddKey(std::move(key), keys, seen);
        // keys collects the keys of all of a phrase's readings, so the limit applies to the phrase
        // as a whole and is checked after each new key.
        if (keys.size() > kMaxKeysPerPhrase) {
            error = "more than " + std::to_string(kMaxKeysPerPhrase) + " keys";
            return false;
        }
        size_t i = spellings.size();
        // The last digit is stepped; every digit that wraps is reset, and its left neighbour is
        // stepped in turn.
        while (i > 0 && ++digit[i - 1] == spellings[i - 1].size()) {
            digit[--i] = 0;
        }
        // i reaches 0 only once every digit has wrapped, which means each combination has been
        // made.
        if (i == 0) {
            return true;
        }
    }
}

struct PhraseKeys {
    std::vector<std::string> full;
    std::vector<std::string> initials;
};

bool BuildKeys(const PhraseRecord& phrase, size_t charCount, PhraseKeys& keys,
               std::string& error) {
    // One seen set serves both lists, so a string already filed as a full key is not filed again
    // as initials.
    std::set<std::string> seen;
    for (const std::vector<std::string>& reading : phrase.readings) {
        if (reading.size() != charCount) {
            error = std::to_string(reading.size()) + " syllables for " +
                    std::to_string(charCount) + " characters";
            return false;
        }
        std::vector<std::vector<std::string>> spellings;
        std::string initials;
        for (const std::string& syllable : reading) {
            if (!CheckKey(syllable, error)) {
                return false;
            }
            spellings.push_back(PhraseKeySpellings(syllable));
            // Initials come from the full spelling's first letter, so zhang gives z.
            initials += syllable[0];
        }
        if (!AddSpellingCombinations(spellings, keys.full, seen, error)) {
            return false;
        }
        // A single character gets full keys only, because charCount > 1 excludes it from the
        // initials.
        if (charCount <= kMaxInitialsIndexChars) {
            if (charCount > 1 && seen.insert(initials).second) {
                keys.initials.push_back(initials);
            }
            continue;
        }
        if (charCount <= kMaxFourInitials) {
            // For four characters this is the same string as all the initials; the shared seen set
            // keeps it from being filed twice.
            AddKey(initials.substr(0, 3) + initials.back(), keys.full, seen);
        }
        if (charCount >= kMinAllInitials) {
            AddKey(initials, keys.full, seen);
        }
    }
    // The syllables were checked one by one, but a key joins several of them, so its total length
    // has to be checked against kMaxKeyLength again.
    for (const std::string& key : keys.full) {
        if (!CheckKey(key, error)) {
            return false;
        }
    }
    return true;
}

struct FiledPhrase {
    uint32_t offset;
    uint8_t frequency;
    // Pinyin blocks get rank 0, so only frequency orders them, and stable_sort keeps ties in the
    // order the phrases were given.
    uint32_t rank = 0;  // among phrases of equal frequency, lower first
};
using KeyBlockMap = std::map<std::string, std::vector<FiledPhrase>>;

void AppendIndex(const KeyBlockMap& blocks, uint16_t width, std::vector<uint8_t>& out) {
    // std::map runs through the keys in byte order, so each block starts with its key's letters,
    // followed by its entries, and a single 0 closes the index.
    for (const auto& [key, filed] : blocks) {
        out.insert(out.end(), key.begin(), key.end());
        std::vector<FiledPhrase> ordered = filed;
        std::stable_sort(
            ordered.begin(), ordered.end(), [](const FiledPhrase& a, const FiledPhrase& b) {
                return a.frequency != b.frequency ? a.frequency > b.frequency : a.rank < b.rank;
            });
        for (const FiledPhrase& phrase : ordered) {
            const IndexEntry entry = MakeIndexEntry(phrase.offset, phrase.frequency);
            // Only the first width bytes of each entry are copied.
            out.insert(out.end(), entry.bytes, entry.bytes + width);
        }
    }
    out.push_back(0);
}

uint8_t InitialsFrequency(const PhraseRecord& phrase) {
    // A zero initials frequency takes the phrase's frequency, so both values are checked against
    // 1..31.
    return phrase.initialsFrequency != 0 ? phrase.initialsFrequency : phrase.frequency;
}

bool CheckPhrase(const PhraseRecord& phrase, size_t offset, std::string& error) {
    if (GbkCharCount(phrase.text) == 0) {
        error = "the text is empty or not made of two-byte characters";
        return false;
    }
    if (phrase.readings.empty()) {
        error = "no reading";
        return false;
    }
    for (const uint8_t frequency : {phrase.frequency, InitialsFrequency(phrase)}) {
        if (frequency < kMinPhraseFrequency || frequency > kMaxPhraseFrequency) {
            error = "frequency " + std::to_string(frequency) + " outside 1..31";
            return false;
        }
    }
    // offset plus this phrase's cost must stay within kPhraseOffsetBound, so the check is made
    // before the text is appended.
    if (offset + PhraseTextCost(phrase.text) > kPhraseOffsetBound) {
        error = "the phrase text passes the bound of " + std::to_string(kPhraseOffsetBound) +
                " bytes at offset " + std::to_string(offset);
        return false;
    }
    return true;
}

// Only grows the vector; larger contents are left as they are.
void PadTo(std::vector<uint8_t>& bytes, size_t size) {
    if (bytes.size() < size) {
        bytes.resize(size, 0);
    }
}

bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    return SaveDataFile(path, bytes.data(), bytes.size(), error);
}

}  // namespace

std::string CompactSpelling(std::string_view syllable) {
    std::string compact(syllable);
    // Only these exact two-letter syllables change: ju becomes jv, while jun and juan stay as they
    // are.
    if (compact == "ju" || compact == "qu" || compact == "xu" || compact == "yu") {
        compact[1] = 'v';
    } else if (compact.size() > 2 && EndsWith(compact, "ng")) {
        // Removes only the n of a final ng: zhang becomes zhag and eng becomes eg, while a bare
        // "ng" is shorter than 3 letters and stays.
        compact.erase(compact.size() - 2, 1);
    }
    return compact;
}

std::vector<std::string> PhraseKeySpellings(std::string_view syllable) {
    const std::string compact = CompactSpelling(syllable);
    std::vector<std::string> spellings;
    constexpr size_t kMinShortened = 4;
    // The length check leaves a syllable made of the ending alone. xiao gives xio and huang gives
    // huag, then hug.
    if (compact.size() >= kMinShortened && EndsWith(compact, "iao")) {
        spellings.push_back(compact.substr(0, compact.size() - 3) + "io");
    } else if (compact.size() >= kMinShortened && EndsWith(compact, "uag")) {
        spellings.push_back(compact.substr(0, compact.size() - 3) + "ug");
    }
    // The order is the short form first, then the compact form, then the full form if it differs:
    // huang gives [hug, huag, huang].
    spellings.push_back(compact);
    if (compact != syllable) {
        spellings.emplace_back(syllable);
    }
    return spellings;
}

std::vector<std::string> KeyTableSpellings(std::string_view syllable) {
    // The short forms are not included here; zhang gives [zhag, zhang] and lv gives [lv].
    std::vector<std::string> spellings{CompactSpelling(syllable)};
    if (spellings[0] != syllable) {
        spellings.emplace_back(syllable);
    }
    return spellings;
}

bool WritePhraseDict(const std::vector<PhraseRecord>& phrases, uint16_t pinyinEntryWidth,
                     PhraseDictBytes& out, std::string& error) {
    if (pinyinEntryWidth != kNarrowEntryWidth && pinyinEntryWidth != kWideEntryWidth) {
        error = "entry width " + std::to_string(pinyinEntryWidth) + " is neither 3 nor 4";
        return false;
    }
    out = PhraseDictBytes{};
    KeyBlockMap pinyinBlocks;
    KeyBlockMap initialsBlocks;
    std::set<std::string_view> texts;
    for (const PhraseRecord& phrase : phrases) {
        // A phrase's offset is the text size before its bytes are appended, so offsets follow the
        // given order and count each phrase's NUL.
        const uint32_t offset = static_cast<uint32_t>(out.text.size());
        PhraseKeys keys;
        if (!CheckPhrase(phrase, offset, error) ||
            !BuildKeys(phrase, GbkCharCount(phrase.text), keys, error)) {
            error = "phrase at offset " + std::to_string(offset) + ": " + error;
            return false;
        }
        // The set holds views into phrase.text in the caller's vector, which outlives this loop.
        if (!texts.insert(phrase.text).second) {
            error = "phrase at offset " + std::to_string(offset) + " is listed twice";
            return false;
        }
        for (const std::string& key : keys.full) {
            pinyinBlocks[key].push_back({offset, phrase.frequency, 0});
        }
        for (const std::string& key : keys.initials) {
            initialsBlocks[key].push_back({offset, InitialsFrequency(phrase), phrase.initialsRank});
        }
        out.text.insert(out.text.end(), phrase.text.begin(), phrase.text.end());
        out.text.push_back(0);
    }
    PadTo(out.text, kMinPhraseTextSize);
    if (pinyinEntryWidth == kWideEntryWidth) {
        // Only the wide index starts with the format byte, in front of its first key block.
        out.pinyinIndex.push_back(kWideIndexFormatByte);
    }
    AppendIndex(pinyinBlocks, pinyinEntryWidth, out.pinyinIndex);
    // The first-letter index always uses wide entries, whatever the pinyin width is.
    AppendIndex(initialsBlocks, kWideEntryWidth, out.initialsIndex);
    return true;
}

bool WriteCharOrder(const std::vector<SyllableRecord>& syllables, CharOrderBytes& out,
                    std::string& error) {
    out = CharOrderBytes{};
    // The map sorts the records by syllable, so groups are laid out in the syllables' byte order
    // rather than the input order.
    std::map<std::string, const SyllableRecord*> bySyllable;
    for (const SyllableRecord& record : syllables) {
        if (!CheckKey(record.syllable, error)) {
            return false;
        }
        if (GbkCharCount(record.chars) == 0) {
            error = "syllable " + record.syllable + ": no characters or not two-byte ones";
            return false;
        }
        if (!bySyllable.emplace(record.syllable, &record).second) {
            error = "syllable " + record.syllable + " is listed twice";
            return false;
        }
    }
    std::map<std::string, CharGroup> keys;
    // first counts characters, not bytes: for "a" with 3 characters and then "ai" with 5, the
    // groups are {3, 0} and {5, 3}.
    size_t first = 0;
    for (const auto& [syllable, record] : bySyllable) {
        const size_t count = GbkCharCount(record->chars);
        if (count > kMaxGroupCount || first > kMaxFirstChar) {
            error = "syllable " + syllable + ": more characters than the key table can count";
            return false;
        }
        const CharGroup group{static_cast<uint16_t>(count), static_cast<uint16_t>(first)};
        for (const std::string& spelling : KeyTableSpellings(syllable)) {
            // Spellings share one map, so if zhang and a listed zhag both claim zhag, the second
            // one fails.
            if (!keys.emplace(spelling, group).second) {
                error = "syllable " + syllable + ": spelling " + spelling + " is taken";
                return false;
            }
        }
        out.fixedOrder.insert(out.fixedOrder.end(), record->chars.begin(), record->chars.end());
        first += count;
    }
    for (const auto& [key, group] : keys) {
        out.keyTable.insert(out.keyTable.end(), key.begin(), key.end());
        uint8_t tail[4];
        // Each key is followed by its group packed into 4 bytes; the keys run in byte order, and
        // one 0 closes the table.
        EncodeCharGroup(group, tail);
        out.keyTable.insert(out.keyTable.end(), tail, tail + 4);
    }
    out.keyTable.push_back(0);
    PadTo(out.fixedOrder, kMinCharListSize);
    PadTo(out.keyTable, kMinPyKeysSize);
    return true;
}

bool SavePhraseDict(const std::string& folder, const PhraseDictBytes& bytes, std::string& error) {
    // The && chain stops at the first failure, leaving any files already saved in place.
    return SaveBytes(folder + kPhraseTextFileName, bytes.text, error) &&
           SaveBytes(folder + kPinyinIndexFileName, bytes.pinyinIndex, error) &&
           SaveBytes(folder + kInitialsIndexFileName, bytes.initialsIndex, error);
}

bool SaveCharOrder(const std::string& folder, const CharOrderBytes& bytes, std::string& error) {
    return SaveBytes(folder + kFixedOrderFileName, bytes.fixedOrder, error) &&
           SaveBytes(folder + kPyKeysFileName, bytes.keyTable, error);
}
