// Conversion of typed keys into the ranked candidate array. The search asks its sources in a
// fixed order - special inputs and exact keys, first-letter abbreviations, abbreviations
// ending in a full syllable, the syllables and typo-tolerant phrases met walking back
// through the keys, and the longest-prefix search - and merges them (SearchMerge.cpp).
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "ChnChars.h"
#include "DictTop.h"
#include "ImeSettings.h"
#include "PinyinShape.h"
#include "PhraseIndex.h"
#include "PhraseText.h"
#include "PinyinText.h"
#include "SearchRun.h"
#include "SyllableWalk.h"

namespace {

// Convert works on at most this many keys.
constexpr int kMaxConvertedKeys = 46;
constexpr int kMaxCharLists = 4;
// A first page is this full before the abbreviations end the search early.
constexpr int kFewResults = 6;
constexpr int kPrefixGroupBudget = 64;
// The abbreviation steps look back at most this many keys for a final syllable.
constexpr int kMaxAbbreviatedSyllableStart = 6;
// Syllables that a later syllable position must begin with, in letters.
constexpr int kMaxFollowingSyllable = 4;
constexpr int kLongPhraseKeys = 4;
constexpr int kLongPhraseChars = 3;
constexpr int kSearchComplete = 3;
constexpr int kGbkCharBytes = 2;
// LookupExactKey's table of phrase keys.
constexpr int kPhraseKeyTable = 1;

constexpr const char* kConsonantEnds = "bcdfhjklmpqrstwxyz";

bool HasMarksBefore(const PinyinBuffer& buffer, int q) {
    for (int i = 0; i + 1 < q; ++i) {
        if (buffer.marks[i] != 0) {
            return true;
        }
    }
    return false;
}

PinyinBuffer FirstKeys(const PinyinBuffer& buffer, int n) {
    PinyinBuffer part = MakePinyinBuffer();
    part.Init(buffer, n);
    return part;
}

// Readings are compared with shorthands expanded on both sides.
AString Normalized(const char* pinyin) {
    AString text(pinyin);
    NormalizePinyin(text);
    return text;
}

}  // namespace

std::string CChnChars::CandidateText(const CandidateRecord& record) const {
    std::string scratch;
    return std::string(CandidateTextView(record, scratch));
}

std::string_view CChnChars::CandidateTextView(const CandidateRecord& record,
                                              std::string& scratch) const {
    // Characters and phrases, the most of every search, are read in place.
    if (record.kind == CAND_CHAR) {
        // Up to the first zero of the two bytes, as strnlen would find it.
        const char* bytes = reinterpret_cast<const char*>(record.payload);
        const size_t length = bytes[0] == '\0' ? 0 : bytes[1] == '\0' ? 1 : kGbkCharBytes;
        return std::string_view(bytes, length);
    }
    if (record.kind == CAND_PHRASE) {
        const int offset = PhraseOffsetOf(record);
        if (m_phraseData.IsEmpty() || offset >= m_phraseSize) {
            return std::string_view();
        }
        return PhraseAt(m_phraseData.Data(), m_phraseData.Size(), static_cast<uint32_t>(offset));
    }
    AString text;
    BuildCandidateText(record, text);
    scratch.assign(text.GetString(), text.GetByteLength());
    return scratch;
}

void CChnChars::RespellTypedKeys(PinyinBuffer& buffer) const {
    if (buffer.length == 0) {
        return;
    }
    if (buffer.keys[0] == 'v') {
        // Only the keys after the v-mode letter are respelled.
        PinyinBuffer rest = buffer;
        rest.Mid(1, -1);
        rest.Replace("van", "uan");
        rest.Replace("vn", "un");
        AString restText;
        rest.GetText(restText, true);
        AString text("v");
        if (buffer.marks[0] != 0 && buffer.length > 1) {
            text += '\'';
        }
        text += restText;
        buffer.SetText(text.GetString(), text.GetByteLength());
        return;
    }
    buffer.Replace("hiu", "hui");
    buffer.Replace("au", "ua");
    const char* iap = std::strstr(buffer.keys + 1, "iap");
    if (iap != nullptr) {
        const char after = iap[3];
        if (after == '\0' || std::strchr("aoeiuv", after) == nullptr) {
            buffer.Replace("iap", "iao");
        }
    }
}

bool CChnChars::Convert(PinyinBuffer buffer, CandidateArray& out, int, void* unused,
                        int noSpecial) {
    m_searchState = 0;
    m_moreResults = 0;
    m_tip.Empty();
    m_isCodeTableOn = 0;
    out.RemoveAll();
    m_specialCount = 0;
    m_isLongPhrase = 0;
    PinyinBuffer copy = MakePinyinBuffer();
    copy.Init(buffer, kMaxConvertedKeys);
    if (!IsShuangPinOn()) {
        RespellTypedKeys(copy);
    }
    return SearchCandidates(copy, out, unused, noSpecial);
}

bool CChnChars::SearchCandidates(PinyinBuffer buffer, CandidateArray& out, void*, int noSpecial) {
    SearchRun run(buffer, out, m_searchTexts);
    const int n = buffer.length;
    m_shapeClass = ClassifyPinyinShape(buffer.keys, n, true, true);
    m_isLongPhrase = 0;
    m_isTypoOnly = 0;
    m_bestScore = kNoPrefixScore;
    m_bestPrefix = 0;
    m_searchState = 0;
    if (n <= 0) {
        return false;
    }

    m_specialCount = 0;
    if (!noSpecial && LookupSpecialInput(buffer, out, 0, &run.taken)) {
        m_specialCount = out.GetSize();
    }
    if (m_specialCount > 0) {
        if (n == 1) {
            m_searchState = kSearchComplete;
            m_moreResults = 1;
            return true;
        }
        if (n == kLongPhraseKeys) {
            for (int i = 0; i < out.GetSize(); ++i) {
                if (out[i].kind == CAND_PHRASE) {
                    m_isLongPhrase =
                        CandidateText(out[i]).size() > kLongPhraseChars * kGbkCharBytes ? 1 : 0;
                    break;
                }
            }
        }
        run.fewResults = out.GetSize() < kFewResults;
    }
    if (!IsShuangPinOn() && !noSpecial) {
        AddInitialsAbbreviations(run);
        AddAbbreviationsEndingInSyllable(run);
    }
    if (n > 2 && !(m_shapeClass == kShapeIrregular && n == 4)) {
        WalkBackThroughKeys(run);
    }

    int budget = run.abbreviationsFilled ? 0
                 : run.fewResults        ? kFewResults - out.GetSize()
                                         : kPrefixGroupBudget;
    budget -= run.typoList.GetSize();
    if (budget > 0) {
        TakePrefixGroups(run, budget);
    }
    if (run.groupsTaken == 0 && !run.WalkFound()) {
        if (m_specialCount > 0) {
            m_searchState = kSearchComplete;
            m_moreResults = 1;
        }
        return m_specialCount > 0;
    }

    if (run.WalkFound()) {
        MergeWalkResults(run);
    } else if (IsPinyinSyllable(buffer.keys, n)) {
        // One syllable: only prefix groups that cover nearly all of it.
        const int minMatched = n > 5 ? n - 2 : n > 3 ? n - 1 : n;
        const int maxPriority = n > 5 ? 3 : n > 3 ? 2 : 1;
        for (int i = 0; i < run.prefixList.GetSize(); ++i) {
            const CandidateRecord& record = run.prefixList[i];
            if (record.matchedKeys >= minMatched && record.priority < maxPriority) {
                out.Add(record);
            }
        }
    } else if (out.GetSize() == 0) {
        out.Swap(run.prefixList);  // handed over: the run ends here
    } else {
        out.Append(run.prefixList);
    }

    const bool complete = (run.WalkFound() && out.GetSize() > 0) || run.groupsTaken < 2 ||
                          m_specialCount > 0 || n < 4 || 3 * n / 2 >= m_bestScore;
    if (complete) {
        m_searchState = kSearchComplete;
        m_moreResults = 1;
        return true;
    }
    m_moreResults = run.groupsTaken;
    return false;
}

void CChnChars::AddInitialsAbbreviations(SearchRun& run) {
    const int n = run.Keys();
    if (m_shapeClass == kShapeOneIuv || m_shapeClass == kShapeSeveralIuv || (n != 2 && n != 3) ||
        m_initialsIndex.IsEmpty()) {
        return;
    }
    CandidateArray found;
    if (LookupExactKey(run.buffer, found, 2, &run.taken)) {
        m_specialCount += found.GetSize();
        // Two initials find up to a thousand phrases: handed over, not copied, when they
        // come first.
        if (run.out.GetSize() == 0) {
            run.out.Swap(found);
        } else {
            run.out.Append(found);
        }
    }
}

bool CChnChars::CharMayReadAs(GbkPairKey key, const AString& normalizedReading) {
    if (m_normalizedReadingsLoads != ZiReadingsLoads()) {
        m_normalizedReadings.clear();
        m_normalizedReadingsLoads = ZiReadingsLoads();
    }
    auto [entry, isNew] = m_normalizedReadings.try_emplace(static_cast<uint16_t>(key));
    std::vector<AString>& normalized = entry->second;
    if (isNew) {
        AStringArray readings;
        const int count = GetReadings(key, readings, true);
        for (int r = 0; r < count; ++r) {
            normalized.push_back(Normalized(readings[r].GetString()));
        }
    }
    // A character the tables do not know may read as anything.
    return normalized.empty() ||
           std::find(normalized.begin(), normalized.end(), normalizedReading) != normalized.end();
}

void CChnChars::AddAbbreviationsEndingInSyllable(SearchRun& run) {
    const int n = run.Keys();
    const char* keys = run.KeyText();
    if (m_shapeClass == kShapeSeveralIuv || n <= 2 || std::strchr(kConsonantEnds, keys[n - 1]) != nullptr) {
        return;
    }
    for (int j = std::max(1, n - kMaxAbbreviatedSyllableStart); j <= n - 2; ++j) {
        if (!IsPinyinSyllable(keys + j, n - j)) {
            continue;
        }
        const int headShape = ClassifyPinyinShape(keys, j + 1, true, true);
        if (headShape == kShapeOneIuv || headShape == kShapeSeveralIuv) {
            return;
        }
        ExactKeyPhrases& found = m_abbreviationPhrases;
        ReadExactKeyPhrases(FirstKeys(run.buffer, j + 1), j < 3 ? 2 : 3, found);
        const AString tail = Normalized(std::string(keys + j, n - j).c_str());
        std::unordered_map<uint16_t, bool> fitsByLastChar;
        for (const ExactKeyPhrase& phrase : found.phrases) {
            // Most are passed over: a record is made only when it is taken.
            const std::string_view text = phrase.text;
            if (text.size() < kGbkCharBytes) {
                continue;
            }
            const char* last = text.data() + text.size() - kGbkCharBytes;
            // Thousands of phrases share a few hundred last characters: each is read once.
            const uint16_t lastBytes = static_cast<uint16_t>(static_cast<uint8_t>(last[0]) << 8 |
                                                             static_cast<uint8_t>(last[1]));
            auto [fit, isNew] = fitsByLastChar.try_emplace(lastBytes, false);
            if (isNew) {
                fit->second = CharMayReadAs(ReadGbkPairKey(last), tail);
            }
            if (!fit->second || !run.taken.Insert(text)) {
                continue;
            }
            CandidateRecord record = MakeCandidateRecord(CAND_PHRASE);
            std::copy_n(phrase.entry, sizeof(phrase.entry), record.payload);
            std::memcpy(record.pinyinKey, found.pinyinKey.data(), found.pinyinKey.size());
            const size_t keyLength = std::strlen(record.pinyinKey);
            const size_t room = sizeof(record.pinyinKey) - 1 - keyLength;
            std::strncat(record.pinyinKey, keys + j + 1, std::min<size_t>(room, n - j - 1));
            record.matchedKeys = record.consumedKeys = static_cast<uint8_t>(std::strlen(record.pinyinKey));
            run.out.Add(record);
            ++m_specialCount;
        }
        if (m_specialCount > 0 && run.out.GetSize() >= kFewResults) {
            run.abbreviationsFilled = true;
            return;
        }
    }
}

void CChnChars::WalkBackThroughKeys(SearchRun& run) {
    const int n = run.Keys();
    const char* keys = run.KeyText();
    run.isDemoteArmed = n > 4 && std::strncmp(keys, "shuo", 4) == 0 && keys[4] != 'u';
    const int stopAt = run.isDemoteArmed ? 4 : 0;
    const bool wholeIsSyllable = IsPinyinSyllable(keys, n);
    bool tookSyllable = false;
    std::vector<int> prefixCache;
    run.charLists.reserve(kMaxCharLists);  // a list moved on growth would be copied whole
    // The first q keys at each position: the positions only move back, so one copy of the
    // keys is cut shorter at each, as FirstKeys would cut the whole keys.
    PinyinBuffer first = run.buffer;
    for (int q = n; q > stopAt;) {
        first.Truncate(q);
        if (!wholeIsSyllable && !HasMarksBefore(run.buffer, q) && IsPinyinSyllable(keys, q)) {
            const bool fitsLater = !tookSyllable || BeginsWithSyllable(keys + q, n - q, kMaxFollowingSyllable);
            if (fitsLater && static_cast<int>(run.charLists.size()) < kMaxCharLists) {
                SearchRun::CharList list;
                list.source = SyllableCharsOf(first);
                if (list.source != nullptr) {
                    list.syllable = list.Chars()[0].pinyinKey;
                    list.used.assign(list.Chars().GetSize(), false);
                    run.charLists.push_back(std::move(list));
                }
                tookSyllable = true;
            }
        } else if (q > 1) {
            AddPhrasesOfKeysBefore(run, first);
            SearchPhraseIndex(first, run.typoList, run.taken);
        }
        const int previous = PreviousWordStart(keys, n, q, prefixCache);
        q = previous < q ? previous : q - 1;
    }
}

std::shared_ptr<SyllableChars> CChnChars::SyllableCharsOf(const PinyinBuffer& keys) {
    const SyllableCharsData data{m_pyKeys.Generation(),     m_pyKeys.EditCount(),
                                 m_charList.Generation(),   m_charList.EditCount(),
                                 ZiReadingsLoads(),         IsShuangPinOn()};
    // The syllable lookup refuses keys with separators; only letters are kept.
    const std::string text(keys.keys, static_cast<size_t>(keys.length));
    if (keys.markCount == 0) {
        if (std::shared_ptr<SyllableChars> kept = m_syllableCharsCache.Find(text, data)) {
            return kept;
        }
    }
    auto found = std::make_shared<SyllableChars>();
    CandidateArray records;
    if (!LookupExactKey(keys, records, 0, nullptr)) {
        return nullptr;
    }
    found->Take(records);
    if (keys.markCount == 0) {
        m_syllableCharsCache.Store(text, found);
    }
    return found;
}

// The phrases filed under exactly the first keys of the input join the walk's phrases as
// finds at no distance: the typo search leaves a key equal to the keys it is given to the
// exact lookup, and the prefix search passes over such keys once the whole input was found
// exactly.
void CChnChars::AddPhrasesOfKeysBefore(SearchRun& run, const PinyinBuffer& first) {
    const ExactKeyPhrases& found = ExactPhrasesOf(first);
    for (const ExactKeyPhrase& phrase : found.phrases) {
        if (!run.taken.Insert(phrase.text)) {
            continue;
        }
        CandidateRecord record = MakeCandidateRecord(CAND_PHRASE);
        std::copy_n(phrase.entry, sizeof(phrase.entry), record.payload);
        std::memcpy(record.pinyinKey, found.pinyinKey.data(), found.pinyinKey.size());
        record.matchedKeys = static_cast<uint8_t>(first.length);
        run.typoList.Add(record);
    }
}

const ExactKeyPhrases& CChnChars::ExactPhrasesOf(const PinyinBuffer& keys) {
    const TypoSearchData data = IndexDataRead();
    if (const ExactKeyPhrases* kept = m_exactPhraseCache.Find(keys, data)) {
        return *kept;
    }
    ExactKeyPhrases found;
    ReadExactKeyPhrases(keys, kPhraseKeyTable, found);
    return m_exactPhraseCache.Store(keys, data, std::move(found));
}

void CChnChars::TakePrefixGroups(SearchRun& run, int budget) {
    if (!SearchPrefixMatches(run.buffer, true, run.taken, budget)) {
        return;
    }
    const PrefixSearchTables& tables = PrefixTablesFor(kPhraseIndexKind);
    run.groupsTaken = std::min(budget, tables.resultCount);
    m_bestPrefix = tables.longestPrefix;
    m_bestScore = tables.bestScore;
    std::vector<PrefixResult> results(tables.results, tables.results + run.groupsTaken);

    // A weak first group gives way to a second that matched more letters.
    const int n = run.Keys();
    const PrefixResult& first = results[0];
    const bool weak = (n == 4 && ((first.prefix == 2 && first.score > 3) ||
                                  (first.prefix == 3 && first.score > 2))) ||
                      (n <= 3 && first.prefix == 2 && first.score > 1);
    if (weak && run.groupsTaken >= 3 && results[1].prefix > results[0].prefix &&
        results[1].score < results[2].score) {
        std::swap(results[0], results[1]);
    }
    m_bestPrefix = results[0].prefix;

    // Room for every record at once rather than a few at a time.
    int members = 0;
    for (const PrefixResult& result : results) {
        members += static_cast<int>(tables.groups[result.slot][result.group].members.size());
    }
    run.prefixList.SetGrowBy(std::max(run.prefixList.GetGrowBy(), members));
    for (const PrefixResult& result : results) {
        const PrefixGroup& group = tables.groups[result.slot][result.group];
        // The members differ only in kind and payload: the rest is written once a group.
        CandidateRecord record = MakeCandidateRecord(CAND_PHRASE);
        // The key holds no zero byte and fits, with room for the record's terminating zero.
        const size_t keyLength = std::min(group.pinyin.size(), size_t{kCandidateKeyTextLimit});
        std::memcpy(record.pinyinKey, group.pinyin.data(), keyLength);
        record.priority = result.score;
        record.matchedKeys = static_cast<uint8_t>(result.prefix);
        record.consumedKeys = static_cast<uint8_t>(keyLength);
        for (const PrefixGroupMember& member : group.members) {
            record.kind = member.kind;
            std::copy_n(member.payload, sizeof(member.payload), record.payload);
            run.prefixList.Add(record);
        }
    }
    run.prefixUsed.assign(run.prefixList.GetSize(), false);
}
