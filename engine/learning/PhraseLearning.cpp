// Phrase learning: a committed phrase the dictionary does not hold is appended to the
// phrase texts and filed under every key it can be typed with, in the pinyin index and
// (for two and three characters) the first-letter index. Everything that can fail (the
// plans, the room for the new bytes) is done before anything held changes, so a phrase is
// either learned completely or not at all; the buffers then grow in place, and the bucket
// tables and key starts follow the insertions instead of being built again.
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
#include "PhraseTextFinder.h"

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
    // Offsets of the last phrases of its first and of its last two characters (-1: none;
    // the phrase at offset 0 is a phrase like any other).
    int firstPair = -1;
    int lastPair = -1;
};

PhraseTextMatch FindPhraseText(const PhraseTextFinder& finder,
                               const DataFileBuffer& phrases,
                               std::string_view text) {
    PhraseTextMatch match;
    if (finder.Find(phrases, text) != PhraseTextFinder::kNotFound) {
        match.found = true;
        return match;
    }
    if (text.size() == kThreeCharBytes) {
        match.firstPair = static_cast<int>(finder.Find(phrases, text.substr(0, kMinPhraseBytes)));
        match.lastPair =
            static_cast<int>(finder.Find(phrases, text.substr(text.size() - kMinPhraseBytes)));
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

// Spare room taken whenever a buffer must move to grow: a sixteenth of it, at least this
// much, so that the learnings after it grow in place.
constexpr size_t kSpareRoomShare = 16;
constexpr size_t kMinSpareRoom = 4096;

void MakeRoom(DataFileBuffer& buffer, size_t more) {
    const size_t needed = buffer.Size() + more;
    if (more != 0 && (buffer.IsMapped() || needed > buffer.Capacity())) {
        buffer.Reserve(needed + std::max(needed / kSpareRoomShare, kMinSpareRoom));
    }
}

// One index's part of a learning: the keys, the planned slots (whose new keys point into
// the keys) and the same as insertions into the key blocks.
struct IndexGrowth {
    std::vector<std::string> keys;
    std::vector<IndexSlot> slots;
    std::vector<BlockInsertion> batch;
    bool rebuildBuckets = false;  // no table to follow: build it whole
};

// The pieces of one index that a learning changes together.
struct IndexParts {
    DataFileBuffer& index;
    std::unique_ptr<BucketTable>& buckets;
    KeyStarts& starts;
    uint64_t& startsGeneration;
    KeyBlockSpan span;  // as planned
};

// Plans the phrase's entries under the keys and makes room for them (may throw
// std::bad_alloc, changing nothing held). False when the index is damaged.
bool PlanGrowth(IndexParts parts, const AStringArray& keys, uint32_t offset, IndexGrowth& growth) {
    growth.keys = SortedKeys(keys);
    if (!PlanIndexInsertions(parts.span, parts.starts, growth.keys, offset, growth.slots)) {
        return false;
    }
    if (growth.slots.empty()) {
        return true;
    }
    growth.batch = BlockInsertionsOf(growth.slots, parts.span.layout.entryWidth);
    if (parts.buckets == nullptr) {
        parts.buckets = std::make_unique<BucketTable>();
        growth.rebuildBuckets = true;
    }
    MakeRoom(parts.index, InsertedBytes(growth.slots));
    return true;
}

// Puts the planned entries in place and brings the bucket table and the key starts up to
// date; starts that cannot follow (no memory) are marked stale and listed again on use.
// True when the starts followed.
bool ApplyGrowth(IndexParts parts, const IndexGrowth& growth, uint32_t offset) {
    const size_t keyStart = static_cast<size_t>(parts.span.data - parts.index.Data());
    const size_t oldSize = parts.index.Size();
    uint8_t* data = parts.index.GrowInPlace(oldSize + InsertedBytes(growth.slots));
    InsertIntoIndex(data, oldSize, keyStart, parts.span.layout.entryWidth, growth.slots, offset);
    const KeyBlockSpan span{data + keyStart, parts.index.Size() - keyStart, parts.span.layout};
    bool followed = false;
    try {
        parts.starts.FollowInsertions(growth.batch);
        followed = true;
    } catch (const std::bad_alloc&) {
        parts.startsGeneration = 0;
    }
    if (followed) {
        parts.startsGeneration = parts.index.Generation();
        if (growth.rebuildBuckets) {
            BuildBucketTable(span, parts.starts, *parts.buckets);
        } else {
            FollowInsertions(span, parts.starts, growth.batch, *parts.buckets);
        }
    } else {
        BuildBucketTable(span, *parts.buckets);
    }
    return followed;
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

bool CChnChars::IsLearningPrepDue() const {
    return !m_learnedPhrase.IsEmpty() && m_keys.IsEmpty() && !m_phraseData.IsEmpty() &&
           !m_phraseFinder.Follows(m_phraseData);
}

void CChnChars::PrepareDueLearning() {
    if (!IsLearningPrepDue()) {
        return;
    }
    try {
        m_phraseFinder.Build(m_phraseData);
    } catch (const std::bad_alloc&) {
        m_phraseFinder.Clear();  // the learning tries again and tells of the failure
    }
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
        try {
            if (!m_phraseFinder.Follows(m_phraseData)) {
                m_phraseFinder.Build(m_phraseData);
            }
        } catch (const std::bad_alloc&) {
            m_host.ChnMessageBoxFmt(kReallocErrorText, kMessageBoxOk, 0, kReallocErrorCode);
            return 0;
        }
        match = FindPhraseText(m_phraseFinder, m_phraseData, phrase);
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

    // Everything that can fail is done first: the plans, and the room for the texts and the
    // entries. The changes after it are made in place and cannot fail.
    const uint32_t phraseOffset =
        isNew ? static_cast<uint32_t>(m_phraseData.Size()) : static_cast<uint32_t>(offset);
    const bool withInitials = !m_initialsIndex.IsEmpty() && initialKeys.GetSize() > 0;
    IndexGrowth pinyin;
    IndexGrowth initials;
    try {
        PinyinKeyStarts();
        const IndexParts pinyinParts{
            m_pyIndex, m_pyBuckets, m_pyKeyStarts, m_pyKeyStartsGeneration,
            PinyinIndexBlocks(m_pyIndex.Data(), m_pyIndex.Size(), m_pyIndexWidth)};
        if (!PlanGrowth(pinyinParts, fullKeys, phraseOffset, pinyin)) {
            m_host.Trace("Damaged pinyin index: the phrase is not learned");
            NoteLearningRefused(kPhraseIndexDamagedText, phrase);
            return 0;
        }
        if (withInitials) {
            InitialsKeyStarts();
            const IndexParts initialsParts{
                m_initialsIndex, m_initialsBuckets, m_initialsKeyStarts,
                m_initialsKeyStartsGeneration,
                InitialsIndexBlocks(m_initialsIndex.Data(), m_initialsIndex.Size())};
            if (!PlanGrowth(initialsParts, initialKeys, phraseOffset, initials)) {
                m_host.Trace("Damaged first-letter index: the phrase is not learned");
                NoteLearningRefused(kPhraseIndexDamagedText, phrase);
                return 0;
            }
        }
        if (isNew) {
            MakeRoom(m_phraseData, PhraseTextCost(phrase));
        }
    } catch (const std::bad_alloc&) {
        m_host.ChnMessageBoxFmt(kReallocErrorText, kMessageBoxOk, 0, kReallocErrorCode);
        return 0;
    }

    if (isNew) {
        const size_t oldSize = m_phraseData.Size();
        uint8_t* grown = m_phraseData.GrowInPlace(oldSize + PhraseTextCost(phrase));
        std::memcpy(grown + phraseOffset, phrase.data(), size);
        grown[phraseOffset + size] = 0;
        m_phraseSize = static_cast<int>(m_phraseData.Size());
        m_phraseDirty = 1;
        m_newPhrases.Add(KeyPos{AString(phrase.c_str()), static_cast<int>(phraseOffset)});
        m_unsavedPhrases.push_back(phrase);
        try {
            m_phraseFinder.Add(m_phraseData, phraseOffset);
        } catch (const std::bad_alloc&) {
            m_phraseFinder.Clear();  // built again on the next learning
        }
    }
    if (!pinyin.slots.empty()) {
        NoteLearnedEntries(0, pinyin.keys, phraseOffset);
    }
    if (!initials.slots.empty()) {
        NoteLearnedEntries(1, initials.keys, phraseOffset);
    }
    // The spans are taken again: making room may have moved the bytes.
    if (!pinyin.slots.empty()) {
        const bool followed = ApplyGrowth(
            IndexParts{m_pyIndex, m_pyBuckets, m_pyKeyStarts, m_pyKeyStartsGeneration,
                       PinyinIndexBlocks(m_pyIndex.Data(), m_pyIndex.Size(), m_pyIndexWidth)},
            pinyin, phraseOffset);
        m_pyIndexSize = static_cast<int>(m_pyIndex.Size());
        if (followed) {
            PinyinKeyStartsFollowIndex();
        }
    }
    if (!initials.slots.empty()) {
        ApplyGrowth(IndexParts{m_initialsIndex, m_initialsBuckets, m_initialsKeyStarts,
                               m_initialsKeyStartsGeneration,
                               InitialsIndexBlocks(m_initialsIndex.Data(), m_initialsIndex.Size())},
                    initials, phraseOffset);
        m_initialsIndexSize = static_cast<int>(m_initialsIndex.Size());
    }
    const bool indexChanged = !pinyin.slots.empty() || !initials.slots.empty();
    if (isNew || indexChanged) {
        // The first-letter index has no flag of its own: it is saved with the pinyin index.
        m_pyIndexDirty = m_pyIndexDirty || indexChanged ? 1 : 0;
        MarkDictChanged();
    }
    if (isNew) {
        LearnPhraseDependencies(phrase.c_str(), static_cast<int>(size), match.firstPair,
                                match.lastPair);
    }
    return 1;
}
