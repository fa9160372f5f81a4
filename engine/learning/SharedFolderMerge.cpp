// Two server processes learning into one folder (the same account in two sessions): each
// save writes its own copy whole, so before it does, what another process saved since this
// one last loaded or saved is taken in: the phrases it learned, the frequencies it promoted
// and the word links it made. The save lock is held across the merge and the writing, so no
// save falls between them.
//
// Phrases are known by their offsets, which differ between the two copies once both have
// learned: what the other saved is read against the phrase texts it saved with it. Each key
// block takes the other's order, and what this process did to the block since it was last in
// step with the folder is done again on it (RankedMerge.h).
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "ChnChars.h"
#include "DependMaps.h"
#include "FileBytes.h"
#include "FrequencyPromotion.h"
#include "IndexInsertion.h"
#include "PhraseIndex.h"
#include "PhraseOffsetMap.h"
#include "PhraseSalvage.h"

namespace {

constexpr size_t kEntryBytes = kWideEntryWidth;
constexpr size_t kFrequencyByte = 3;
constexpr int kPinyinIndex = 0;
constexpr int kInitialsIndex = 1;
// Larger than any index this engine writes; a larger file is not read to compare.
constexpr size_t kPhraseIndexReadBound = size_t{256} << 20;

std::vector<RankedItem> BlockItems(const uint8_t* entries, size_t count) {
    std::vector<RankedItem> items;
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = entries + i * kEntryBytes;
        items.push_back({IndexEntryOffset(entry), static_cast<int8_t>(entry[kFrequencyByte])});
    }
    return items;
}

// Their items in our offsets; a phrase our texts lack (or a damaged entry) is left out.
std::vector<RankedItem> MappedItems(const std::vector<RankedItem>& items,
                                    const PhraseOffsetMap& offsets) {
    std::vector<RankedItem> mapped;
    mapped.reserve(items.size());
    for (const RankedItem& item : items) {
        uint32_t ours = 0;
        if (offsets.Map(item.id, ours)) {
            mapped.push_back({ours, item.frequency});
        }
    }
    return mapped;
}

void PutItem(std::vector<uint8_t>& entries, size_t at, const RankedItem& item) {
    const IndexEntry entry = MakeIndexEntry(item.id, static_cast<uint8_t>(item.frequency));
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at * kEntryBytes), entry.bytes,
                   entry.bytes + kEntryBytes);
}

// Our edits done again on `start` as the engine does them: a choice promotes the entry, a
// learned phrase goes where learning files it with the frequency learning gives it (when the
// list does not hold it yet). Items of ours still missing afterwards go by their frequency.
std::vector<RankedItem> ReplayBlockEdits(const std::vector<RankedItem>& start,
                                         const std::vector<RankedEdit>& edits,
                                         const std::vector<RankedItem>& ours) {
    std::unordered_set<uint32_t> ourIds;
    for (const RankedItem& item : ours) {
        ourIds.insert(item.id);
    }
    std::vector<uint8_t> entries;
    entries.reserve(ours.size() * kEntryBytes);
    for (size_t i = 0; i < start.size(); ++i) {
        PutItem(entries, i, start[i]);
    }
    for (const RankedEdit& edit : edits) {
        const size_t count = entries.size() / kEntryBytes;
        size_t at = 0;
        while (at < count && IndexEntryOffset(entries.data() + at * kEntryBytes) != edit.id) {
            ++at;
        }
        if (edit.kind == RankedEditKind::Raise) {
            PromoteBlockEntry(entries.data(), count, at);
        } else if (at == count && ourIds.count(edit.id) != 0) {
            const size_t place = std::min(count, kLearnedEntryPlace);
            const int frequency =
                place == 0
                    ? kMinPhraseFrequency
                    : static_cast<int8_t>(entries[(place - 1) * kEntryBytes + kFrequencyByte]);
            PutItem(entries, place, {edit.id, frequency});
        }
    }
    std::vector<RankedItem> items = BlockItems(entries.data(), entries.size() / kEntryBytes);
    AddMissingByFrequency(items, ours);
    return items;
}

// A link value in our offsets: characters stay, phrases are mapped; false when our texts
// lack the phrase.
bool MapDependValue(uint32_t value, const PhraseOffsetMap& offsets, uint32_t& mapped) {
    if ((value & kDependPhraseBit) == 0) {
        mapped = value;
        return true;
    }
    uint32_t offset = 0;
    if (!offsets.Map(value & ~kDependPhraseBit, offset)) {
        return false;
    }
    mapped = kDependPhraseBit | offset;
    return true;
}

// Adds their followers of one key to ours; true when any was new.
bool TakeInFollowers(ADWordArray& ours, const ADWordArray& theirs, const PhraseOffsetMap& offsets) {
    bool added = false;
    for (int i = 0; i < theirs.GetSize(); ++i) {
        uint32_t value = 0;
        if (MapDependValue(theirs[i], offsets, value)) {
            added = AppendDependValue(ours, value) || added;
        }
    }
    return added;
}

// The file's bytes when they are not the ones this process last loaded or saved.
bool ReadChangedFile(const AString& path, const FileStamp& known, std::vector<uint8_t>& bytes) {
    if (!ReadFileBytes(path.GetString(), kMaxDependMapFileSize, bytes)) {
        return false;
    }
    return !StampOf(bytes).Matches(known);
}

}  // namespace

void CChnChars::MergeSavedElsewhere() {
    if (m_phraseData.IsEmpty()) {
        return;
    }
    std::vector<uint8_t> dependBytes;
    if (PhraseFilesAsLastSeen() && !ReadChangedFile(m_depend1Path, m_depend1OnDisk, dependBytes) &&
        !ReadChangedFile(m_depend2Path, m_depend2OnDisk, dependBytes)) {
        return;  // no other process saved since this one last looked: nothing to take in
    }
    const PhraseTextLoad theirs = ReadPhraseTextFile(m_phrasePath.GetString());
    if (!theirs.loaded) {
        RewriteUnreadablePhraseText();
        return;
    }
    MergePhrasesSavedElsewhere(theirs);
    if (m_pyIndexWidth == kWideEntryWidth) {
        MergeFrequenciesSavedElsewhere(kPinyinIndex, theirs);
    }
    MergeFrequenciesSavedElsewhere(kInitialsIndex, theirs);
    MergeDependMapsSavedElsewhere(theirs);
}

// Indexes saved alone would point into texts that are not there, and the next start would
// find the set refused and fall back to the shipped one, losing what was learned.
void CChnChars::RewriteUnreadablePhraseText() {
    std::vector<uint8_t> bytes;
    if (ReadFileBytes(m_phrasePath.GetString(), kPhraseOffsetBound, bytes)) {
        LearnMissingPhrases(ReadablePhrases(bytes.data(), bytes.size()));
    }
    m_host.Trace("The phrase texts in the folder cannot be read: this save writes them again");
    m_phraseDirty = 1;
    m_pyIndexDirty = 1;
    MarkDictChanged();
}

int CChnChars::MergePhrasesSavedElsewhere(const PhraseTextLoad& theirs) {
    if (theirs.file.stamp.Matches(m_phraseTextOnDisk)) {
        m_phraseTextSeen = theirs.identity;
        return 0;
    }
    m_phraseTextOnDisk = theirs.file.stamp;
    m_phraseTextSeen = theirs.identity;
    const int merged = LearnMissingPhrases(ReadablePhrases(theirs.text.Data(), theirs.text.Size()));
    if (merged > 0) {
        m_host.Trace("Phrases saved by another process were merged before this save");
    }
    // Our indexes point into our texts: where theirs lie in the folder in another order,
    // a save of the indexes alone would point them at the wrong phrases.
    if (!StampOf(m_phraseData).Matches(theirs.file.stamp)) {
        m_phraseDirty = 1;
        m_pyIndexDirty = 1;
        MarkDictChanged();
    }
    return merged;
}

void CChnChars::MergeFrequenciesSavedElsewhere(int which, const PhraseTextLoad& theirs) {
    DataFileBuffer& ourIndex = which == kPinyinIndex ? m_pyIndex : m_initialsIndex;
    const FileStamp& known = which == kPinyinIndex ? m_pyIndexOnDisk : m_initialsIndexOnDisk;
    if (ourIndex.IsEmpty()) {
        return;
    }
    const AString& path = which == kPinyinIndex ? m_pyIndexPath : m_initialsIndexPath;
    FileIdentity& seen = which == kPinyinIndex ? m_pyIndexSeen : m_initialsIndexSeen;
    const FileIdentity identity = IdentityOfFile(path.GetString());  // before the bytes are read
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path.GetString(), kPhraseIndexReadBound, bytes)) {
        return;
    }
    if (StampOf(bytes).Matches(known)) {
        seen = identity;
        return;  // as last seen: nothing new (read again below only when it changed)
    }
    bytes = {};
    PhraseStartsOnce theirStarts(theirs.text);
    const PhraseIndexLoad load =
        which == kPinyinIndex ? ReadPinyinIndexFile(m_pyIndexPath.GetString(), m_pyIndexWidth,
                                                    &theirStarts, m_phrasePath.GetString())
                              : ReadInitialsIndexFile(m_initialsIndexPath.GetString(), &theirStarts,
                                                      m_phrasePath.GetString());
    // A damaged index of theirs has nothing to give, and one as last seen nothing new.
    if (!load.fits || load.width != kWideEntryWidth || load.file.stamp.Matches(known)) {
        return;
    }
    const PhraseOffsetMap offsets(theirs.text.Data(), theirs.text.Size(), m_phraseData.Data(),
                                  m_phraseData.Size());
    const KeyBlockSpan theirSpan =
        which == kPinyinIndex
            ? PinyinIndexBlocks(load.index.Data(), load.index.Size(), kWideEntryWidth)
            : InitialsIndexBlocks(load.index.Data(), load.index.Size());
    (which == kPinyinIndex ? m_pyIndexOnDisk : m_initialsIndexOnDisk) = load.file.stamp;
    seen = identity;
    if (TakeInBlockOrders(which, theirSpan, offsets)) {
        m_host.Trace("Frequencies saved by another process were merged before this save");
    }
}

bool CChnChars::TakeInBlockOrders(int which,
                                  const KeyBlockSpan& theirSpan,
                                  const PhraseOffsetMap& offsets) {
    DataFileBuffer& ourIndex = which == kPinyinIndex ? m_pyIndex : m_initialsIndex;
    if (ourIndex.IsEmpty() || (which == kPinyinIndex && m_pyIndexWidth != kWideEntryWidth)) {
        return false;
    }
    // Both indexes are sorted by key: one walk through each finds the blocks both hold (a
    // search per block from its bucket would scan whole buckets of thousands of keys). The
    // blocks are rewritten in place at their size, so the walk's offsets stay good.
    const KeyBlockSpan ourSpan =
        which == kPinyinIndex ? PinyinIndexBlocks(ourIndex.Data(), ourIndex.Size(), kWideEntryWidth)
                              : InitialsIndexBlocks(ourIndex.Data(), ourIndex.Size());
    size_t ourAt = 0;
    std::string previousKey;
    bool changed = false;
    KeyBlock their;
    // A damaged index gives what it holds up to its damage.
    for (size_t at = 0; ReadKeyBlock(theirSpan, at, their) == KeyBlockRead::Block;
         at = their.nextOffset) {
        if (their.key <= previousKey) {
            ourAt = 0;  // out of order (a damaged copy): our walk starts again
        }
        previousKey = their.key;
        KeyBlock our;
        KeyBlockRead read = KeyBlockRead::End;
        while ((read = ReadKeyBlock(ourSpan, ourAt, our)) == KeyBlockRead::Block &&
               our.key < their.key) {
            ourAt = our.nextOffset;
        }
        if (read != KeyBlockRead::Block || our.key != their.key) {
            continue;
        }
        uint8_t* ourEntries =
            ourIndex.EditData() + (ourSpan.data - ourIndex.Data()) + our.entriesOffset;
        const std::vector<RankedItem> ours = BlockItems(ourEntries, our.entryCount);
        const std::vector<RankedItem> theirItems = MappedItems(
            BlockItems(theirSpan.data + their.entriesOffset, their.entryCount), offsets);
        const auto edited = m_blockEditsSinceSaved.find({which, std::string(their.key)});
        std::vector<RankedItem> merged;
        if (edited == m_blockEditsSinceSaved.end()) {
            if (SameRankedItems(theirItems, ours)) {
                continue;  // most blocks: as both last saw them
            }
            // Unchanged here since last in step: their order, what only ours holds by its
            // frequency.
            merged = RebaseRankedItems(ours, {}, theirItems);
            AddMissingByFrequency(merged, ours);
        } else if (SameRankedItems(theirItems, edited->second.before)) {
            continue;  // theirs is what ours grew from: nothing new
        } else {
            const std::vector<RankedItem> start =
                RebaseRankedItems(ours, edited->second.before, theirItems);
            merged = ReplayBlockEdits(start, edited->second.edits, ours);
            // Theirs is now what ours grew from: a later merge starts there.
            edited->second.before = start;
        }
        if (merged.size() != ours.size()) {
            continue;  // a block listing a phrase twice: left as it is
        }
        if (SameRankedItems(merged, ours)) {
            continue;
        }
        for (size_t i = 0; i < merged.size(); ++i) {
            const IndexEntry entry =
                MakeIndexEntry(merged[i].id, static_cast<uint8_t>(merged[i].frequency));
            std::copy(entry.bytes, entry.bytes + kEntryBytes, ourEntries + i * kEntryBytes);
        }
        changed = true;
    }
    if (changed) {
        m_pyIndexDirty = 1;
        MarkDictChanged();
    }
    return changed;
}

void CChnChars::MergeDependMapsSavedElsewhere(const PhraseTextLoad& theirs) {
    std::vector<uint8_t> charBytes;
    std::vector<uint8_t> phraseBytes;
    const bool charsChanged = ReadChangedFile(m_depend1Path, m_depend1OnDisk, charBytes);
    const bool phrasesChanged = ReadChangedFile(m_depend2Path, m_depend2OnDisk, phraseBytes);
    if (!charsChanged && !phrasesChanged) {
        return;
    }
    const PhraseOffsetMap offsets(theirs.text.Data(), theirs.text.Size(), m_phraseData.Data(),
                                  m_phraseData.Size());
    bool added = false;
    std::string error;
    if (charsChanged) {
        CharDependMap theirMap{kDependMapNodesPerBlock};
        if (ReadCharDependMap(charBytes.data(), charBytes.size(), theirMap, error)) {
            theirMap.ForEach([&](uint16_t key, const ADWordArray& followers) {
                added = TakeInFollowers(m_dependByChar[key], followers, offsets) || added;
            });
            m_depend1OnDisk = StampOf(charBytes);
        }
    }
    if (phrasesChanged) {
        PhraseDependMap theirMap{kDependMapNodesPerBlock};
        if (ReadPhraseDependMap(phraseBytes.data(), phraseBytes.size(), theirMap, error)) {
            theirMap.ForEach([&](uint32_t key, const ADWordArray& followers) {
                uint32_t ourKey = 0;
                if (MapDependValue(key, offsets, ourKey)) {
                    added = TakeInFollowers(m_dependByPhrase[ourKey], followers, offsets) || added;
                }
            });
            m_depend2OnDisk = StampOf(phraseBytes);
        }
    }
    if (added) {
        m_host.Trace("Word links saved by another process were merged before this save");
        m_dependDirty = 1;
    }
}

void CChnChars::NoteBlockEdit(int which,
                              std::string_view key,
                              const uint8_t* entries,
                              size_t count,
                              RankedEdit edit) {
    const auto [edited, first] = m_blockEditsSinceSaved.try_emplace({which, std::string(key)});
    if (first && entries != nullptr) {
        edited->second.before = BlockItems(entries, count);
    }
    AddRankedEdit(edited->second.edits, edit);
}

void CChnChars::NoteLearnedEntries(int which,
                                   const std::vector<std::string>& keys,
                                   uint32_t offset) {
    const DataFileBuffer& index = which == kPinyinIndex ? m_pyIndex : m_initialsIndex;
    if (index.IsEmpty() || (which == kPinyinIndex && m_pyIndexWidth != kWideEntryWidth)) {
        return;  // a 3-byte index has no order to merge
    }
    const KeyBlockSpan span = which == kPinyinIndex
                                  ? PinyinIndexBlocks(index.Data(), index.Size(), kWideEntryWidth)
                                  : InitialsIndexBlocks(index.Data(), index.Size());
    // Found by binary search in the key starts: a bucket holds every key of its first two
    // letters, and a walk through it reads thousands of blocks for each of a learned phrase's
    // many keys. Making room for the entries may have moved the bytes, never changed them, so
    // the starts' offsets still hold.
    const KeyStarts& starts = which == kPinyinIndex ? m_pyKeyStarts : m_initialsKeyStarts;
    for (const std::string& key : keys) {
        KeyBlock block;
        const bool known = FindKeyBlock(span, starts, key, block);
        NoteBlockEdit(which, key, known ? span.data + block.entriesOffset : nullptr,
                      known ? block.entryCount : 0, {RankedEditKind::Learn, offset});
    }
}

bool CChnChars::PhraseFilesAsLastSeen() const {
    return m_phraseTextSeen.exists &&
           IdentityOfFile(m_phrasePath.GetString()) == m_phraseTextSeen &&
           IdentityOfFile(m_pyIndexPath.GetString()) == m_pyIndexSeen &&
           IdentityOfFile(m_initialsIndexPath.GetString()) == m_initialsIndexSeen;
}

void CChnChars::NoteFileSaved(const std::string& realPath) {
    const FileIdentity identity = IdentityOfFile(realPath);
    if (realPath == m_phrasePath.GetString()) {
        m_phraseTextSeen = identity;
    } else if (realPath == m_pyIndexPath.GetString()) {
        m_pyIndexSeen = identity;
    } else if (realPath == m_initialsIndexPath.GetString()) {
        m_initialsIndexSeen = identity;
    }
}

void CChnChars::NoteIndexesOnDisk() {
    m_pyIndexOnDisk = StampOf(m_pyIndex);
    m_initialsIndexOnDisk = StampOf(m_initialsIndex);
    m_blockEditsSinceSaved.clear();
}
