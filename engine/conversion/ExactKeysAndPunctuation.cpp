// The inputs that need no search: the symbol list for a lone v, v-mode, the one-key list for
// a single letter, and a key string that is exactly one syllable or one phrase key. Also the
// full-width punctuation of typed ASCII marks and the hints for inputs that find nothing.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "CharOrderList.h"
#include "ChnChars.h"
#include "DictTop.h"
#include "ExactKeySpelling.h"
#include "ImeSettings.h"
#include "PhraseIndex.h"
#include "PhraseText.h"
#include "PyKeyTable.h"
#include "ShuangPin.h"

namespace {

// The symbol list offered for a lone v: 338 double-byte GBK symbols.
constexpr char kSymbolList[] =
    "\xA3\xAC\xA1\xA3\xA1\xA2\xA3\xBA\xA3\xBB\xA3\xAE\xA3\xA4\xA3\xA1\xA3\xA5\xA3\xA3\xA3\xA8\xA3\xA9"
    "\xA1\xB6\xA1\xB7\xA1\xB4\xA1\xB5\xA1\xB2\xA1\xB3\xA1\xBE\xA1\xBF\xA1\xBC\xA1\xBD\xA1\xED\xA1\xEE"
    "\xA1\xEF\xA1\xF0\xA1\xF1\xA1\xF2\xA1\xF3\xA1\xF4\xA3\xA6\xA1\xAB\xA1\xAD\xA1\xAE\xA1\xAF\xA1\xB0"
    "\xA1\xB1\xA1\xB8\xA1\xB9\xA1\xBA\xA1\xBB\xA1\xF5\xA1\xF6\xA1\xF7\xA1\xF8\xA1\xE6\xA1\xE7\xA1\xE9"
    "\xA1\xEA\xA1\xEB\xA1\xEC\xA1\xAC\xA1\xAA\xA1\xA4\xA1\xA5\xA1\xA6\xA1\xA7\xA1\xA8\xA1\xA9\xA1\xC0"
    "\xA1\xC1\xA1\xC2\xA1\xC3\xA1\xC4\xA1\xC5\xA1\xC6\xA1\xC7\xA1\xC8\xA1\xC9\xA1\xCA\xA1\xCB\xA1\xCC"
    "\xA1\xCD\xA1\xCE\xA1\xCF\xA1\xD0\xA1\xD1\xA1\xD2\xA1\xD3\xA1\xD4\xA1\xD5\xA1\xD6\xA1\xD7\xA1\xD8"
    "\xA1\xD9\xA1\xDA\xA1\xDB\xA1\xDC\xA1\xDD\xA1\xDE\xA1\xDF\xA1\xE0\xA1\xE1\xA1\xE2\xA1\xE3\xA1\xE4"
    "\xA1\xE5\xA1\xE8\xA1\xF9\xA1\xFA\xA1\xFB\xA1\xFC\xA1\xFD\xA1\xFE\xA2\xA1\xA2\xA2\xA2\xA3\xA2\xA4"
    "\xA2\xA5\xA2\xA6\xA2\xA7\xA2\xA8\xA2\xA9\xA2\xAA\xA2\xB1\xA2\xB2\xA2\xB3\xA2\xB4\xA2\xB5\xA2\xB6"
    "\xA2\xB7\xA2\xB8\xA2\xB9\xA2\xBA\xA2\xBB\xA2\xBC\xA2\xBD\xA2\xBE\xA2\xBF\xA2\xC0\xA2\xC1\xA2\xC2"
    "\xA2\xC3\xA2\xC4\xA2\xC5\xA2\xC6\xA2\xC7\xA2\xC8\xA2\xC9\xA2\xCA\xA2\xCB\xA2\xCC\xA2\xCD\xA2\xCE"
    "\xA2\xCF\xA2\xD0\xA2\xD1\xA2\xD2\xA2\xD3\xA2\xD4\xA2\xD5\xA2\xD6\xA2\xD7\xA2\xD8\xA2\xD9\xA2\xDA"
    "\xA2\xDB\xA2\xDC\xA2\xDD\xA2\xDE\xA2\xDF\xA2\xE0\xA2\xE1\xA2\xE2\xA2\xE5\xA2\xE6\xA2\xE7\xA2\xE8"
    "\xA2\xE9\xA2\xEA\xA2\xEB\xA2\xEC\xA2\xED\xA2\xEE\xA2\xF1\xA2\xF2\xA2\xF3\xA2\xF4\xA2\xF5\xA2\xF6"
    "\xA2\xF7\xA2\xF8\xA2\xF9\xA2\xFA\xA2\xFB\xA2\xFC\xA3\xA2\xA3\xA7\xA3\xAA\xA3\xAB\xA3\xAD\xA3\xAF"
    "\xA3\xB0\xA3\xB1\xA3\xB2\xA3\xB3\xA3\xB4\xA3\xB5\xA3\xB6\xA3\xB7\xA3\xB8\xA3\xB9\xA3\xBC\xA3\xBD"
    "\xA3\xBE\xA3\xBF\xA3\xC0\xA3\xC1\xA3\xC2\xA3\xC3\xA3\xC4\xA3\xC5\xA3\xC6\xA3\xC7\xA3\xC8\xA3\xC9"
    "\xA3\xCA\xA3\xCB\xA3\xCC\xA3\xCD\xA3\xCE\xA3\xCF\xA3\xD0\xA3\xD1\xA3\xD2\xA3\xD3\xA3\xD4\xA3\xD5"
    "\xA3\xD6\xA3\xD7\xA3\xD8\xA3\xD9\xA3\xDA\xA3\xDB\xA3\xDC\xA3\xDD\xA3\xDE\xA3\xDF\xA3\xE0\xA3\xE1"
    "\xA3\xE2\xA3\xE3\xA3\xE4\xA3\xE5\xA3\xE6\xA3\xE7\xA3\xE8\xA3\xE9\xA3\xEA\xA3\xEB\xA3\xEC\xA3\xED"
    "\xA3\xEE\xA3\xEF\xA3\xF0\xA3\xF1\xA3\xF2\xA3\xF3\xA3\xF4\xA3\xF5\xA3\xF6\xA3\xF7\xA3\xF8\xA3\xF9"
    "\xA3\xFA\xA3\xFB\xA3\xFC\xA3\xFD\xA3\xFE\xA5\xE7\xA5\xE8\xA6\xA1\xA6\xA2\xA6\xA3\xA6\xA4\xA6\xA5"
    "\xA6\xA6\xA6\xA7\xA6\xA8\xA6\xA9\xA6\xAA\xA6\xAB\xA6\xAC\xA6\xAD\xA6\xAE\xA6\xAF\xA6\xB0\xA6\xB1"
    "\xA6\xB2\xA6\xB3\xA6\xB4\xA6\xB5\xA6\xB6\xA6\xB7\xA6\xB8\xA6\xC1\xA6\xC2\xA6\xC3\xA6\xC4\xA6\xC5"
    "\xA6\xC6\xA6\xC7\xA6\xC8\xA6\xC9\xA6\xCA\xA6\xCB\xA6\xCC\xA6\xCD\xA6\xCE\xA6\xCF\xA6\xD0\xA6\xD1"
    "\xA6\xD2\xA6\xD3\xA6\xD4\xA6\xD5\xA6\xD6\xA6\xD7\xA6\xD8\xA6\xE0\xA6\xE1\xA6\xE2\xA6\xE3\xA6\xE4"
    "\xA6\xE5\xA6\xE6\xA6\xE7\xA6\xE8\xA6\xE9\xA6\xEA\xA6\xEB\xA6\xEE\xA6\xEF\xA6\xF0\xA6\xF1\xA6\xF2"
    "\xA6\xF4\xA6\xF5";
// The v branch steps through kSymbolListBytes two bytes at a time, so any edit to the list must
// keep this count in step.
static_assert(sizeof(kSymbolList) - 1 == kSymbolListBytes);

// The key written into every symbol candidate.
constexpr char kSymbolKey[] = "v";
constexpr int kGbkCharBytes = 2;
// Syllables have fewer letters; a longer key string is no syllable.
constexpr int kMaxSyllableKeys = 8;
// Shorter key strings reach the syllable and first-letter tables as typed; from three keys on they
// are respelled first.
constexpr int kMinRespelledKeys = 3;
// Inputs this long get the hint to start again.
constexpr int kHintKeysTooMany = 25;
// Inputs shorter than this that hold a ? get no hint.
constexpr int kMinKeysForWildcardHint = 4;

// The tableMode values. kSyllableChars reads the key table, and only kFirstLetters reads the
// first-letter index; kPhraseKeys and kLongFirstLetters read the pinyin index.
enum ExactTable { kSyllableChars = 0, kPhraseKeys = 1, kFirstLetters = 2, kLongFirstLetters = 3 };

// Takes the first two bytes of gbk as the character. At most sizeof(pinyinKey) - 1 bytes of the
// key are copied, so a long key is cut short and the last byte of the field is never written from
// it.
CandidateRecord CharCandidate(const char* gbk, std::string_view key) {
    CandidateRecord record = MakeCandidateRecord(CAND_CHAR);
    record.payload[0] = static_cast<uint8_t>(gbk[0]);
    record.payload[1] = static_cast<uint8_t>(gbk[1]);
    const size_t n = std::min(key.size(), sizeof(record.pinyinKey) - 1);
    std::memcpy(record.pinyinKey, key.data(), n);
    return record;
}

// Phrase keys: a "ve" after l or n (not at the start, not before r) is typed for "ue".
std::string RespellPhraseKey(std::string keys) {
    // Left as they are, these two would be respelled by the loop below: the "ve" at index 1
    // follows l or n and has no r after it.
    if (keys == "lve" || keys == "nve") {
        return keys;
    }
    // The search starts at 1 so keys[at - 1] always exists, and resumes past the pair. "lvedi"
    // becomes "luedi", while "lver" keeps its v.
    for (size_t at = keys.find("ve", 1); at != std::string::npos; at = keys.find("ve", at + 2)) {
        const bool afterLn = keys[at - 1] == 'l' || keys[at - 1] == 'n';
        const bool beforeR = at + 2 < keys.size() && keys[at + 2] == 'r';
        if (afterLn && !beforeR) {
            keys[at] = 'u';
        }
    }
    return keys;
}

int CountGbkChars(std::string_view text) {
    // Counts two-byte units; an odd last byte is dropped by the division.
    return static_cast<int>(text.size()) / kGbkCharBytes;
}

}  // namespace

bool CChnChars::IsShuangPinOn() const {
    return m_settings[ImeIndex::ShuangPin] != 0;
}

// The checks run in order and the first that fits wins. A lone v (V under shuang pin) gets the
// symbol list, a v-first input goes to v-mode, and a single letter gets its one-key list. Anything
// else gets the syllable's characters followed by the exact phrase-key phrases. Mode 2 skips the
// characters and mode 1 the phrases, and `taken` screens only the phrases.
bool CChnChars::LookupSpecialInput(PinyinBuffer buffer, CandidateArray& out, int mode,
                                   CandidateTextSet* taken) {
    const int n = buffer.length;
    if (n <= 0) {
        return false;
    }
    const bool shuangPin = IsShuangPinOn();
    const char first = buffer.keys[0];
    if (n == 1 && first == (shuangPin ? 'V' : 'v')) {
        out.RemoveAll();
        for (int i = 0; i < kSymbolListBytes; i += kGbkCharBytes) {
            out.Add(CharCandidate(kSymbolList + i, kSymbolKey));
        }
        return true;
    }
    // Under shuang pin a lone lowercase v fits neither this test nor the one above. It falls
    // through to the one-key list of v.
    if ((first == 'v' && (!shuangPin || n > 1)) || (shuangPin && first == 'V')) {
        out.RemoveAll();
        // The v itself is dropped from the keys handed to v-mode.
        return LookupVModeCandidates(AString(buffer.keys + 1), out);
    }
    // A lone a, e or o passes on to the syllable and phrase lookup below.
    if (n == 1 && std::islower(static_cast<unsigned char>(first)) != 0 &&
        std::strchr("aeo", first) == nullptr) {
        char letter = first;
        // Under this scheme u and i trade one-key lists, but the candidates keep the key as typed:
        // a typed u shows i's list, keyed "u".
        if (shuangPin && m_settings[ImeIndex::ShuangPinScheme] == kShuangPinScheme1 &&
            (letter == 'u' || letter == 'i')) {
            letter = letter == 'u' ? 'i' : 'u';
        }
        const AString* chars = OneKeyStringOf(m_oneKeyStrings, letter);
        // A list shorter than one character returns false before out is touched.
        if (chars == nullptr || chars->GetByteLength() < kGbkCharBytes) {
            return false;
        }
        out.RemoveAll();
        const char* text = chars->GetString();
        const char key[2] = {first, '\0'};
        // The bound i + 1 keeps an odd last byte out.
        for (int i = 0; i + 1 < chars->GetByteLength(); i += kGbkCharBytes) {
            out.Add(CharCandidate(text + i, key));
        }
        return true;
    }
    CandidateArray chars;
    CandidateArray phrases;
    // A syllable's characters are the list the walk keeps for it, looked up once.
    bool foundChars = false;
    // The characters are looked up only when no separator was typed and mode is not 2.
    if (m_separatorCount == 0 && mode != 2) {
        if (const std::shared_ptr<SyllableChars> list = SyllableCharsOf(buffer)) {
            // Growing by at least the list's size lets the appends fit without repeated
            // reallocation.
            chars.SetGrowBy(std::max(chars.GetGrowBy(), list->GetSize()));
            for (int i = 0; i < list->GetSize(); ++i) {
                list->AppendTo(chars, i);
            }
            foundChars = chars.GetSize() > 0;
        }
    }
    // Phrases need mode other than 1 and at least two keys.
    const bool foundPhrases =
        mode != 1 && n > 1 && LookupExactKey(buffer, phrases, kPhraseKeys, taken);
    out.RemoveAll();
    // The lists are handed over, not copied, where they can be.
    const bool hasChars = chars.GetSize() > 0;
    // out was just emptied, so the swap leaves the array it takes from empty. With characters
    // found, the phrases follow them; otherwise out holds the phrases alone, possibly none.
    out.Swap(hasChars ? chars : phrases);
    if (hasChars) {
        out.Append(phrases);
    }
    // The flag is only ever set here, never cleared.
    if (foundChars && foundPhrases) {
        m_foundCharsAndPhrases = 1;
    }
    return foundChars || foundPhrases;
}

// An empty result means no lookup is made. Without shuang pin the syllable table turns down marks,
// more than eight keys and non-syllables.
std::string CChnChars::ExactLookupKeys(const PinyinBuffer& buffer, int tableMode) {
    const int n = buffer.length;
    if (n <= 0) {
        return {};
    }
    std::string keys(buffer.keys, n);
    if (tableMode == kSyllableChars && !IsShuangPinOn() &&
        (buffer.markCount > 0 || n > kMaxSyllableKeys || !IsPinyinSyllable(buffer.keys, n))) {
        return {};
    }
    if ((tableMode == kSyllableChars || tableMode == kFirstLetters) && n >= kMinRespelledKeys) {
        // This rejects eight keys for the syllable table even when the test above let them pass,
        // so a syllable key has at most seven letters.
        if (tableMode == kSyllableChars && n >= kMaxSyllableKeys) {
            return {};
        }
        keys = RespellForExactLookup(keys);
    } else if (tableMode == kPhraseKeys) {
        keys = RespellPhraseKey(keys);
    }
    return keys;
}

// out is emptied first, so every false return leaves it empty. Phrase tables go through
// ReadExactKeyPhrases; the syllable table goes through the key table's character group.
bool CChnChars::LookupExactKey(PinyinBuffer buffer,
                               CandidateArray& out,
                               int tableMode,
                               CandidateTextSet* taken) {
    out.RemoveAll();
    if (tableMode != kSyllableChars) {
        ExactKeyPhrases found;
        if (!ReadExactKeyPhrases(buffer, tableMode, found)) {
            return false;
        }
        // A short key's block holds thousands of phrases: room for all at once, not 20 at a time.
        out.SetGrowBy(std::max(out.GetGrowBy(), static_cast<int>(found.phrases.size())));
        // The records differ only in their payload: the rest is written once.
        CandidateRecord record = MakeCandidateRecord(CAND_PHRASE);
        // found.pinyinKey was already cut to kCandidateKeyTextLimit bytes in ReadExactKeyPhrases.
        std::memcpy(record.pinyinKey, found.pinyinKey.data(), found.pinyinKey.size());
        for (const ExactKeyPhrase& phrase : found.phrases) {
            // Insert both tests and records the text. A phrase already taken by an earlier source,
            // or earlier in this list, is skipped, and later sources will skip this one.
            if (taken != nullptr && !taken->Insert(phrase.text)) {
                continue;
            }
            std::copy_n(phrase.entry, sizeof(phrase.entry), record.payload);
            out.Add(record);
        }
        return out.GetSize() > 0;
    }
    const std::string keys = ExactLookupKeys(buffer, tableMode);
    if (keys.empty()) {
        return false;
    }
    // The characters are not screened through `taken`.
    const std::string pinyinKey = keys.substr(0, kCandidateKeyTextLimit);
    const KeyBlockSpan span = PyKeyBlocks(m_pyKeys.Data(), m_pyKeys.Size());
    CharGroup group;
    // A missing key table or an unknown key returns false.
    if (span.data == nullptr || !FindSyllableGroup(span, m_pyKeyBuckets.get(), keys, group)) {
        return false;
    }
    const std::vector<GbkCode> chars =
        GroupChars(m_charList, static_cast<uint16_t>(m_charRecordWidth), group);
    out.SetGrowBy(std::max(out.GetGrowBy(), static_cast<int>(chars.size())));
    for (GbkCode code : chars) {
        // The two GBK bytes are the code's lead byte and the low byte of its value.
        const char gbk[2] = {static_cast<char>(LeadByte(code)),
                             static_cast<char>(ValueOf(code) & 0xFF)};
        out.Add(CharCandidate(gbk, pinyinKey));
    }
    return out.GetSize() > 0;
}

// Both fields are cleared first, so on every false return found.phrases is empty.
bool CChnChars::ReadExactKeyPhrases(const PinyinBuffer& buffer,
                                    int tableMode,
                                    ExactKeyPhrases& found) {
    found.pinyinKey.clear();
    found.phrases.clear();
    const int n = buffer.length;
    const std::string keys = ExactLookupKeys(buffer, tableMode);
    if (keys.empty()) {
        return false;
    }
    const bool initials = tableMode == kFirstLetters;
    // kLongFirstLetters reads the pinyin index like kPhraseKeys; only kFirstLetters reads the
    // first-letter index.
    const DataFileBuffer& index = initials ? m_initialsIndex : m_pyIndex;
    const KeyBlockSpan span = initials ? InitialsIndexBlocks(index.Data(), index.Size())
                                       : PinyinIndexBlocks(index.Data(), index.Size(), m_pyIndexWidth);
    KeyBlock block;
    // With no index or no phrase data there is nothing to read.
    if (span.data == nullptr || m_phraseData.IsEmpty()) {
        return false;
    }
    // The first-letter index has few keys per bucket; the pinyin index has thousands.
    const bool hasKey = initials ? FindKeyBlock(span, m_initialsBuckets.get(), keys, block)
                                 : FindKeyBlock(span, PinyinKeyStarts(), keys, block);
    if (!hasKey) {
        return false;
    }
    // Separators are checked only for phrase keys typed with marks.
    const bool checkSeparators = tableMode == kPhraseKeys && buffer.markCount > 0;
    const std::vector<PhraseRef> refs = PhraseRefsOf(span, block, m_phraseData.Size());
    found.pinyinKey = keys.substr(0, kCandidateKeyTextLimit);
    found.phrases.reserve(refs.size());
    // The phrases lie scattered over the texts: all are asked for before the first is read.
    for (const PhraseRef& ref : refs) {
        PrefetchPhraseAt(m_phraseData.Data(), m_phraseData.Size(), ref.offset);
    }
    for (const PhraseRef& ref : refs) {
        const std::string_view text =
            PhraseAt(m_phraseData.Data(), m_phraseData.Size(), ref.offset);
        // n is the number of keys typed. With three keys, a two-character phrase is dropped here.
        if (tableMode == kLongFirstLetters && CountGbkChars(text) < n) {
            continue;
        }
        if (checkSeparators && ConflictsWithSeparators(buffer, std::string(text), keys.c_str())) {
            continue;
        }
        ExactKeyPhrase phrase;
        std::copy_n(ref.entry.bytes, sizeof(phrase.entry), phrase.entry);
        phrase.text = text;
        found.phrases.push_back(phrase);
    }
    return !found.phrases.empty();
}

// tip is emptied first, so a false return leaves it empty. Twenty-five or more keys get the
// restart hint; below that, wildcard inputs get none. Then the checks for van, vn, lu and nu run
// in that order, and the first match picks the hint.
bool CChnChars::PromptInputError(AString keys, AString& tip) {
    tip.Empty();
    const bool chinese = m_settings[ImeIndex::ChnUI] != 0;
    const int n = keys.GetByteLength();
    const char* hint = nullptr;
    if (n >= kHintKeysTooMany) {
        hint = chinese ? "\xC4\xE3\xD2\xB2\xD0\xED\xD3\xA6\xB0\xB4" "ESC"
                         "\xD6\xD8\xBF\xAA\xCA\xBC\xCA\xE4\xC8\xEB."
                       : "Perhaps you should type ESC to clear input buffer.";
    } else {
        const bool onlyWildcards = n > 0 && std::strspn(keys.GetString(), "?") == static_cast<size_t>(n);
        const bool shortWithWildcard = n < kMinKeysForWildcardHint && keys.Find('?') >= 0;
        if (onlyWildcards || shortWithWildcard) {
            return false;
        }
        // A match must sit at index 1 or later, so a van or vn at the very start gives no hint.
        // These two hints do not depend on the UI language.
        if (keys.Find("van", 1) >= 1) {
            hint = "\xA1\xB0van\xA1\xB1\xD3\xA6\xCE\xAA\xA1\xB0uan\xA1\xB1";
        } else if (keys.Find("vn", 1) >= 1) {
            hint = "\xA1\xB0vn\xA1\xB1\xD3\xA6\xCE\xAA\xA1\xB0un\xA1\xB1";
        } else if (keys.Find("lu") >= 0) {
            hint = chinese ? "\xC2\xC0\xCA\xE4\xCE\xAA\xA1\xB0lv\xA1\xB1\xB6\xF8\xB7\xC7\xA1\xB0lu\xA1\xB1"
                           : "\xC2\xC0 input as \xA1\xB0lv\xA1\xB1; not \xA1\xB0lu\xA1\xB1";
        } else if (keys.Find("nu") >= 0) {
            hint = chinese ? "\xC5\xAE\xCA\xE4\xCE\xAA\xA1\xB0nv\xA1\xB1\xB6\xF8\xB7\xC7\xA1\xB0nu\xA1\xB1"
                           : "\xC5\xAE input as\xA1\xB0nv\xA1\xB1; not \xA1\xB0nu\xA1\xB1";
        }
    }
    if (hint == nullptr) {
        return false;
    }
    tip = hint;
    return true;
}

// Returns the mark's two GBK bytes packed into one value, or 0 for a key with no mark here. A
// negative chineseMarks means the setting decides which form is used.
uint16_t CChnChars::ToFullWidthPunct(char c, int chineseMarks) {
    struct PunctMark {
        char key;
        uint8_t chinese[2];
        uint8_t western[2];
    };
    static constexpr PunctMark kMarks[] = {
        {'!', {0xA3, 0xA1}, {0xA3, 0xA1}},  {'$', {0xA3, 0xA4}, {0xA1, 0xE7}},
        {'&', {0xA1, 0xEC}, {0xA3, 0xA6}},  {'(', {0xA3, 0xA8}, {0xA3, 0xA8}},
        {')', {0xA3, 0xA9}, {0xA3, 0xA9}},  {',', {0xA3, 0xAC}, {0xA3, 0xAC}},
        {'-', {0xA3, 0xAD}, {0xA3, 0xAD}},  {'.', {0xA1, 0xA3}, {0xA1, 0xA3}},
        {':', {0xA3, 0xBA}, {0xA3, 0xBA}},  {';', {0xA3, 0xBB}, {0xA3, 0xBB}},
        {'<', {0xA1, 0xB6}, {0xA3, 0xBC}},  {'>', {0xA1, 0xB7}, {0xA3, 0xBE}},
        {'?', {0xA3, 0xBF}, {0xA3, 0xBF}},  {'@', {0xA1, 0xA4}, {0xA3, 0xC0}},
        {'\\', {0xA1, 0xA2}, {0xA3, 0xDC}}, {'^', {0xA1, 0xAD}, {0xA1, 0xAD}},
        {'_', {0xA1, 0xAA}, {0xA3, 0xDF}},
    };
    // The lead byte goes in the low half: lead 0xA3 with trail 0xAC gives 0xACA3.
    auto pairKey = [](uint8_t lead, uint8_t trail) {
        return static_cast<uint16_t>(trail << 8 | lead);
    };
    // Each quote key alternates: a set flag gives the opening mark and clears itself.
    if (c == '"' || c == '\'') {
        int& flag = c == '"' ? m_doubleQuoteFlag : m_singleQuoteFlag;
        // The quote keys ignore chineseMarks. A double quote with a clear flag gives trail 0xB1
        // and sets the flag; the next one gives 0xB0 and clears it.
        const uint8_t trail = static_cast<uint8_t>((c == '"' ? 0xB0 : 0xAE) + (flag ? 0 : 1));
        flag = flag ? 0 : 1;
        return pairKey(0xA1, trail);
    }
    if (chineseMarks < 0) {
        chineseMarks = m_settings[ImeIndex::UseChnPunctMark];
    }
    // Linear search over the 17 marks; a key matches at most one row.
    for (const PunctMark& mark : kMarks) {
        if (mark.key == c) {
            const uint8_t* code = chineseMarks ? mark.chinese : mark.western;
            return pairKey(code[0], code[1]);
        }
    }
    // Letters, digits and any other key not listed fall through to 0.
    return 0;
}
