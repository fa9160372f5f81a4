// Phrase learning: a committed phrase the dictionary does not hold is appended to the
// phrase texts and filed under every key it can be typed with, in the pinyin index and
// (for two and three characters) the first-letter index. Every buffer is built whole
// before any is replaced, so a phrase is either learned completely or not at all.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "ChnChars.h"
#include "DataNotices.h"
#include "GbkCharForms.h"
#include "IndexInsertion.h"
#include "PhraseIndex.h"
#include "PhraseKeyCombos.h"
#include "PhraseText.h"

namespace {

constexpr size_t kGbkCharBytes = 2;
constexpr size_t kMinPhraseBytes = 2 * kGbkCharBytes;
constexpr size_t kThreeCharBytes = 3 * kGbkCharBytes;
constexpr int kReallocErrorCode = 130;
constexpr const char* kReallocErrorText = "Error%d: Cannot re-allocate memory!";
constexpr int kMessageBoxOk = 0;

// Where a phrase is looked for in the phrase texts, and what a three-character phrase
// learns about its two-character parts.
struct PhraseTextMatch {
    bool found = false;
    // Offsets of the phrases of its first and of its last two characters (-1: none; the
    // phrase at offset 0 is a phrase like any other).
    int firstPair = -1;
    int lastPair = -1;
};

PhraseTextMatch FindPhraseText(const DataFileBuffer& phrases, std::string_view text) {
    PhraseTextMatch match;
    const uint8_t* data = phrases.Data();
    const size_t size = phrases.Size();
    const bool threeChars = text.size() == kThreeCharBytes;
    const std::string_view first = text.substr(0, kMinPhraseBytes);
    const std::string_view last = text.substr(text.size() - std::min(text.size(), kMinPhraseBytes));
    for (size_t at = 0; at < size;) {
        const std::string_view phrase = PhraseAt(data, size, static_cast<uint32_t>(at));
        if (phrase == text) {
            match.found = true;
            return match;
        }
        if (threeChars && phrase == first) {
            match.firstPair = static_cast<int>(at);
        }
        if (threeChars && phrase == last) {
            match.lastPair = static_cast<int>(at);
        }
        at += phrase.size() + 1;
    }
    return match;
}

std::vector<std::string> SortedKeys(const AStringArray& keys) {
    std::vector<std::string> sorted;
    for (int i = 0; i < keys.GetSize(); ++i) {
        sorted.emplace_back(keys[i].GetString(), keys[i].GetByteLength());
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

// One index enlarged by the entries of a phrase; nothing when none is missing.
struct GrownIndex {
    bool changed = false;
    DataFileBuffer data;
    BucketTable buckets{};
};

bool GrowIndex(const DataFileBuffer& index,
               const KeyBlockSpan& span,
               const BucketTable* buckets,
               const std::vector<std::string>& keys,
               uint32_t offset,
               GrownIndex& grown) {
    std::vector<IndexSlot> slots;
    if (!PlanIndexInsertions(span, buckets, keys, offset, slots)) {
        return false;
    }
    if (slots.empty()) {
        return true;
    }
    const size_t keyStart = static_cast<size_t>(span.data - index.Data());
    BuildEnlargedIndex(index.Data(), index.Size(), keyStart, span.layout.entryWidth, slots, offset,
                       grown.data);
    const KeyBlockSpan grownSpan{grown.data.Data() + keyStart, grown.data.Size() - keyStart,
                                 span.layout};
    BuildBucketTable(grownSpan, grown.buckets);
    grown.changed = true;
    return true;
}

void StoreBuckets(std::unique_ptr<BucketTable>& table, const BucketTable& built) {
    if (table == nullptr) {
        table = std::make_unique<BucketTable>();
    }
    *table = built;
}

}  // namespace

void CChnChars::MarkDictChanged() {
    m_dictChangeTime = std::max<int64_t>(1, m_host.NowSeconds());
}

bool CChnChars::BuildPhraseKeys(const char* text,
                                AStringArray& fullKeys,
                                AStringArray& initialKeys) {
    fullKeys.RemoveAll();
    initialKeys.RemoveAll();
    const size_t length = text == nullptr ? 0 : std::strlen(text);
    if (length < kMinPhraseBytes || length % kGbkCharBytes != 0) {
        return false;
    }
    const bool commonFirst = m_buildingKeys != 0;
    std::vector<PhraseCharSpellings> chars(length / kGbkCharBytes);
    for (size_t i = 0; i < chars.size(); ++i) {
        const GbkPairKey key = ReadGbkPairKey(text + i * kGbkCharBytes);
        AStringArray readings;
        GetCharReadings(key, readings, true, true, commonFirst);
        for (int r = 0; r < readings.GetSize(); ++r) {
            chars[i].full.emplace_back(readings[r].GetString(), readings[r].GetByteLength());
        }
        GetCharReadings(key, readings, true, false, commonFirst);
        for (int r = 0; r < readings.GetSize(); ++r) {
            const char letter = readings[r].GetString()[0];
            std::vector<char>& letters = chars[i].letters;
            if (letter != '\0' &&
                std::find(letters.begin(), letters.end(), letter) == letters.end()) {
                letters.push_back(letter);
            }
        }
    }
    PhraseKeySet keys;
    const bool composed = ComposePhraseKeys(chars, !m_initialsIndex.IsEmpty(), keys);
    for (const std::string& key : keys.full) {
        fullKeys.Add(key.c_str());
    }
    for (const std::string& key : keys.initials) {
        initialKeys.Add(key.c_str());
    }
    return composed && fullKeys.GetSize() > 0;
}

int CChnChars::AddPhrase(const char* text, int length, int offset) {
    if (text == nullptr) {
        return 0;
    }
    const size_t size = length > 0 ? strnlen(text, static_cast<size_t>(length)) : std::strlen(text);
    const std::string phrase(text, size);
    // Learned phrases live in the phrase texts; without them there is nothing an entry
    // could point into, and a save must never put a near-empty file in place of the one
    // on disk.
    if (size < kMinPhraseBytes || m_phraseData.IsEmpty()) {
        return 0;
    }
    const bool isNew = offset < 0;
    PhraseTextMatch match;
    if (isNew) {
        match = FindPhraseText(m_phraseData, phrase);
        if (match.found) {
            return -1;
        }
        if (m_phraseData.Size() + PhraseTextCost(phrase) > kPhraseOffsetBound) {
            m_host.Trace("Phrase texts full: the phrase is not learned");
            NoteLearningRefused(kPhraseTextsFullText, phrase);
            return 0;
        }
    } else if (PhraseAt(m_phraseData.Data(), m_phraseData.Size(), static_cast<uint32_t>(offset)) !=
               phrase) {
        // The texts were read back from disk since the phrase was queued.
        return 0;
    }

    AStringArray fullKeys;
    AStringArray initialKeys;
    m_buildingKeys = 1;
    const bool hasKeys = BuildPhraseKeys(phrase.c_str(), fullKeys, initialKeys);
    m_buildingKeys = 0;
    if (!hasKeys || (m_pyIndex.IsEmpty() && !LoadFile(1))) {
        return 0;
    }

    const uint32_t phraseOffset =
        isNew ? static_cast<uint32_t>(m_phraseData.Size()) : static_cast<uint32_t>(offset);
    GrownIndex pinyin;
    GrownIndex initials;
    DataFileBuffer grownText;
    try {
        const KeyBlockSpan pinyinSpan =
            PinyinIndexBlocks(m_pyIndex.Data(), m_pyIndex.Size(), m_pyIndexWidth);
        if (!GrowIndex(m_pyIndex, pinyinSpan, m_pyBuckets.get(), SortedKeys(fullKeys), phraseOffset,
                       pinyin)) {
            m_host.Trace("Damaged pinyin index: the phrase is not learned");
            NoteLearningRefused(kPhraseIndexDamagedText, phrase);
            return 0;
        }
        if (!m_initialsIndex.IsEmpty() && initialKeys.GetSize() > 0) {
            const KeyBlockSpan initialsSpan =
                InitialsIndexBlocks(m_initialsIndex.Data(), m_initialsIndex.Size());
            if (!GrowIndex(m_initialsIndex, initialsSpan, m_initialsBuckets.get(),
                           SortedKeys(initialKeys), phraseOffset, initials)) {
                m_host.Trace("Damaged first-letter index: the phrase is not learned");
                NoteLearningRefused(kPhraseIndexDamagedText, phrase);
                return 0;
            }
        }
        if (isNew) {
            grownText.Resize(m_phraseData.Size() + PhraseTextCost(phrase));
            uint8_t* grown = grownText.EditData();
            std::memcpy(grown, m_phraseData.Data(), m_phraseData.Size());
            std::memcpy(grown + phraseOffset, phrase.data(), size);
        }
    } catch (const std::bad_alloc&) {
        m_host.ChnMessageBoxFmt(kReallocErrorText, kMessageBoxOk, 0, kReallocErrorCode);
        return 0;
    }

    if (isNew) {
        m_phraseData = std::move(grownText);
        m_phraseSize = static_cast<int>(m_phraseData.Size());
        m_phraseDirty = 1;
        m_newPhrases.Add(KeyPos{AString(phrase.c_str()), static_cast<int>(phraseOffset)});
        m_unsavedPhrases.push_back(phrase);
    }
    if (pinyin.changed) {
        m_pyIndex = std::move(pinyin.data);
        m_pyIndexSize = static_cast<int>(m_pyIndex.Size());
        StoreBuckets(m_pyBuckets, pinyin.buckets);
    }
    if (initials.changed) {
        m_initialsIndex = std::move(initials.data);
        m_initialsIndexSize = static_cast<int>(m_initialsIndex.Size());
        StoreBuckets(m_initialsBuckets, initials.buckets);
    }
    if (isNew || pinyin.changed || initials.changed) {
        // The first-letter index has no flag of its own: it is saved with the pinyin index.
        m_pyIndexDirty = m_pyIndexDirty || pinyin.changed || initials.changed ? 1 : 0;
        MarkDictChanged();
    }
    if (isNew) {
        LearnPhraseDependencies(phrase.c_str(), static_cast<int>(size), match.firstPair,
                                match.lastPair);
    }
    return 1;
}
