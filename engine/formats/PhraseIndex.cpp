// Entry decoding, loading and the bounded reading of one key's phrases.
#include "PhraseIndex.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "PhraseText.h"

namespace {

constexpr uint8_t kOffsetHighMask = 0x7F;
constexpr uint32_t kOffsetBits = 0x7FFFFF;

uint32_t ByteSwap32(uint32_t word) {
#if defined(__GNUC__)
    return __builtin_bswap32(word);
#else
    return (word >> 24) | (word >> 8 & 0xFF00u) | (word << 8 & 0xFF0000u) | (word << 24);
#endif
}

bool HoldsAKey(const KeyBlockSpan& span, std::string& error) {
    KeyBlock block;
    if (ReadKeyBlock(span, 0, block) != KeyBlockRead::Block) {
        error = "holds no phrase";
        return false;
    }
    return true;
}

// Checks the blocks of a file read before and only then replaces the caller's buffer, so a
// damaged file never stands beside a table built for other data.
bool TakeIndexFile(const std::string& path,
                   DataFileBuffer&& loaded,
                   DataFileBuffer& index,
                   uint16_t& width,
                   bool hasFormatByte,
                   BucketTable& buckets,
                   KeyStarts* starts,
                   std::string& error) {
    const uint16_t loadedWidth =
        hasFormatByte ? PinyinIndexWidth(loaded.Data(), loaded.Size()) : kWideEntryWidth;
    const KeyBlockSpan span = hasFormatByte
                                  ? PinyinIndexBlocks(loaded.Data(), loaded.Size(), loadedWidth)
                                  : InitialsIndexBlocks(loaded.Data(), loaded.Size());
    BucketTable loadedBuckets;
    KeyStarts loadedStarts;
    // The searches read only a part of a large index: the walk need not hold all of it.
    PagesBehindPass behind(loaded, span.data);
    // A dictionary may have no phrase of two or three characters, so only the pinyin index
    // must hold a key.
    if (!CheckAndIndexKeyBlocks(span, loadedBuckets, starts != nullptr ? &loadedStarts : nullptr,
                                error, &behind) ||
        (hasFormatByte && !HoldsAKey(span, error))) {
        error = path + ": " + error;
        return false;
    }
    buckets = loadedBuckets;
    if (starts != nullptr) {
        *starts = std::move(loadedStarts);
    }
    index = std::move(loaded);
    width = loadedWidth;
    return true;
}

// Where an entry walk stopped: the key of the entry and the phrase it points at.
struct EntryStop {
    std::string_view key;
    uint32_t phrase = 0;
};

// The phrase offset of the entry at `entry`, Width bytes wide: a 4-byte entry is read as one
// word (the walks read every entry of an index at loading).
template <size_t Width>
uint32_t EntryPhrase(const uint8_t* entry) {
    if constexpr (Width == kWideEntryWidth && std::endian::native == std::endian::little) {
        // Bytes 0 to 2 hold the offset from its high bits down: the word's low three bytes
        // in reverse order, without the entry mark.
        uint32_t word = 0;
        std::memcpy(&word, entry, sizeof word);
        return ByteSwap32(word) >> 8 & kOffsetBits;
    } else {
        return IndexEntryOffset(entry);
    }
}

// Calls visit(phrase offset) for the entries from `first` to `end` until it returns false;
// then false with that entry's phrase in `stop`.
template <size_t Width, typename Visit>
inline bool VisitEntries(const uint8_t* first, const uint8_t* end, Visit& visit, EntryStop& stop) {
    for (const uint8_t* entry = first; entry < end && static_cast<size_t>(end - entry) >= Width;
         entry += Width) {
        const uint32_t phrase = EntryPhrase<Width>(entry);
        if (!visit(phrase)) {
            stop.phrase = phrase;
            return false;
        }
    }
    return true;
}

// The entries of every whole block from `offset` on, in index order, up to damage or the end;
// false with the entry in `stop` when visit returns false.
template <size_t Width, typename Visit>
bool ForEachPhraseOffsetFrom(const KeyBlockSpan& span,
                             size_t offset,
                             Visit& visit,
                             EntryStop& stop,
                             PagesBehindPass& behind) {
    KeyBlock block;
    for (; ReadKeyBlock(span, offset, block) == KeyBlockRead::Block; offset = block.nextOffset) {
        behind.ReadUpTo(offset);
        if (!VisitEntries<Width>(span.data + block.entriesOffset, span.data + block.nextOffset,
                                 visit, stop)) {
            stop.key = block.key;
            return false;
        }
    }
    return true;
}

// The same walk over blocks listed before: a block's entries run from the end of its key to
// the start of the next block, so no key is read again (the last block is read as usual).
template <size_t Width, typename Visit>
bool ForEachPhraseOffset(const KeyBlockSpan& span,
                         const KeyStarts* starts,
                         Visit& visit,
                         EntryStop& stop,
                         PagesBehindPass& behind) {
    if (starts == nullptr) {
        return ForEachPhraseOffsetFrom<Width>(span, 0, visit, stop, behind);
    }
    const size_t count = starts->Count();
    if (count == 0) {
        return true;
    }
    // Told how far the walk has read once per batch of blocks, so that the walk over each
    // block's entries stays as it is.
    constexpr size_t kBlocksPerProgress = 256;
    for (size_t batch = 0; batch + 1 < count; batch += kBlocksPerProgress) {
        behind.ReadUpTo(starts->Offset(batch));
        const size_t batchEnd = std::min(count - 1, batch + kBlocksPerProgress);
        for (size_t position = batch; position < batchEnd; ++position) {
            const size_t first = starts->Offset(position) + starts->KeyLength(position);
            if (!VisitEntries<Width>(span.data + first, span.data + starts->Offset(position + 1),
                                     visit, stop)) {
                stop.key = starts->KeyAt(span, position);
                return false;
            }
        }
    }
    return ForEachPhraseOffsetFrom<Width>(span, starts->Offset(count - 1), visit, stop, behind);
}

// The walk through the key starts when they are given, with the entry width of the index
// fixed at compile time (phrase indexes have 3- or 4-byte entries).
template <typename Visit>
bool ForEachPhraseOffset(const KeyBlockSpan& span,
                         const KeyStarts* starts,
                         Visit visit,
                         EntryStop& stop,
                         PagesBehindPass* behind = nullptr) {
    PagesBehindPass keepAll;
    PagesBehindPass& release = behind != nullptr ? *behind : keepAll;
    if (span.layout.entryWidth == kNarrowEntryWidth) {
        return ForEachPhraseOffset<kNarrowEntryWidth>(span, starts, visit, stop, release);
    }
    return ForEachPhraseOffset<kWideEntryWidth>(span, starts, visit, stop, release);
}

}  // namespace

IndexEntry MakeIndexEntry(uint32_t offset, uint8_t frequency) {
    return IndexEntry{{static_cast<uint8_t>(kEntryMark | ((offset >> 16) & kOffsetHighMask)),
                       static_cast<uint8_t>(offset >> 8), static_cast<uint8_t>(offset),
                       frequency}};
}

uint16_t PinyinIndexWidth(const uint8_t* data, size_t size) {
    return size != 0 && (data[0] & kEntryMark) != 0 ? kWideEntryWidth : kNarrowEntryWidth;
}

KeyBlockSpan PinyinIndexBlocks(const uint8_t* data, size_t size, uint16_t width) {
    if (data == nullptr) {
        return KeyBlockSpan{};
    }
    const size_t skip = width == kWideEntryWidth && size != 0 ? 1 : 0;
    return KeyBlockSpan{data + skip, size - skip,
                        KeyBlockLayout{static_cast<uint8_t>(width), false}};
}

KeyBlockSpan InitialsIndexBlocks(const uint8_t* data, size_t size) {
    if (data == nullptr) {
        return KeyBlockSpan{};
    }
    return KeyBlockSpan{data, size, KeyBlockLayout{kWideEntryWidth, false}};
}

std::vector<PhraseRef> PhraseRefsOf(const KeyBlockSpan& span, const KeyBlock& block,
                                    size_t textSize) {
    std::vector<PhraseRef> refs;
    const size_t width = span.layout.entryWidth;
    for (size_t i = 0; i < block.entryCount; ++i) {
        const uint8_t* entry = span.data + block.entriesOffset + i * width;
        const uint32_t offset = IndexEntryOffset(entry);
        if (offset >= textSize) {
            continue;
        }
        const uint8_t frequency = width == kWideEntryWidth ? entry[3] : 0;
        refs.push_back(PhraseRef{offset, frequency, MakeIndexEntry(offset, frequency)});
    }
    return refs;
}

namespace {

constexpr size_t kBitsPerWord = PhraseStartBits::kBitsPerWord;

void MarkListed(std::vector<uint64_t>& listed, uint32_t phrase) {
    listed[phrase / kBitsPerWord] |= uint64_t{1} << (phrase % kBitsPerWord);
}

// The phrase starts whose bit is not set in `listed`, in text order.
std::vector<uint32_t> UnlistedPhrases(const PhraseStartBits& phraseStarts,
                                      const std::vector<uint64_t>& listed) {
    std::vector<uint32_t> missing;
    const std::vector<uint64_t>& words = phraseStarts.Words();
    for (size_t w = 0; w < words.size(); ++w) {
        for (uint64_t bits = words[w] & ~listed[w]; bits != 0; bits &= bits - 1) {
            missing.push_back(static_cast<uint32_t>(w * kBitsPerWord +
                                                    static_cast<size_t>(std::countr_zero(bits))));
        }
    }
    return missing;
}

}  // namespace

bool CheckIndexAgainstText(const KeyBlockSpan& span, const uint8_t* text, size_t textSize,
                           std::string& error, const KeyStarts* starts,
                           std::vector<uint32_t>* unlisted) {
    return CheckIndexAgainstText(span, PhraseStartBits(text, textSize), error, starts, unlisted);
}

bool CheckIndexAgainstText(const KeyBlockSpan& span,
                           const PhraseStartBits& phraseStarts,
                           std::string& error,
                           const KeyStarts* starts,
                           std::vector<uint32_t>* unlisted,
                           PagesBehindPass* behind) {
    std::vector<uint64_t> listed(unlisted != nullptr ? phraseStarts.Words().size() : 0, 0);
    EntryStop stop;
    const bool fits =
        unlisted != nullptr
            ? ForEachPhraseOffset(
                  span, starts,
                  [&, startWords = phraseStarts.Words().data(), listedWords = listed.data(),
                   covered = phraseStarts.Size()](uint32_t phrase) {
                      // IsStart and MarkListed on one word and bit.
                      const size_t word = phrase / kBitsPerWord;
                      const uint64_t bit = uint64_t{1} << (phrase % kBitsPerWord);
                      if (phrase >= covered || (startWords[word] & bit) == 0) {
                          return false;
                      }
                      listedWords[word] |= bit;
                      return true;
                  },
                  stop, behind)
            : ForEachPhraseOffset(
                  span, starts, [&](uint32_t phrase) { return phraseStarts.IsStart(phrase); }, stop,
                  behind);
    if (!fits) {
        error = "key \"" + std::string(stop.key) + "\" points at " + std::to_string(stop.phrase) +
                ", no phrase of the texts";
    } else if (unlisted != nullptr) {
        *unlisted = UnlistedPhrases(phraseStarts, listed);
    }
    return fits;
}

std::vector<uint32_t> PhrasesMissingFromIndex(const KeyBlockSpan& span, const uint8_t* text,
                                              size_t textSize, const KeyStarts* starts) {
    const PhraseStartBits phraseStarts(text, textSize);
    std::vector<uint64_t> listed(phraseStarts.Words().size(), 0);
    EntryStop stop;
    ForEachPhraseOffset(
        span, starts,
        [&](uint32_t phrase) {
            if (phraseStarts.IsStart(phrase)) {
                MarkListed(listed, phrase);
            }
            return true;
        },
        stop);
    return UnlistedPhrases(phraseStarts, listed);
}

bool LoadPinyinIndex(const std::string& path, DataFileBuffer& index, uint16_t& width,
                     BucketTable& buckets, std::string& error, KeyStarts* starts) {
    DataFileBuffer loaded;
    return LoadDataFile(path, 0, loaded, error) &&
           TakePinyinIndex(path, std::move(loaded), index, width, buckets, error, starts);
}

bool LoadInitialsIndex(const std::string& path,
                       DataFileBuffer& index,
                       BucketTable& buckets,
                       std::string& error,
                       KeyStarts* starts) {
    DataFileBuffer loaded;
    return LoadDataFile(path, 0, loaded, error) &&
           TakeInitialsIndex(path, std::move(loaded), index, buckets, error, starts);
}

bool TakePinyinIndex(const std::string& path,
                     DataFileBuffer&& loaded,
                     DataFileBuffer& index,
                     uint16_t& width,
                     BucketTable& buckets,
                     std::string& error,
                     KeyStarts* starts) {
    return TakeIndexFile(path, std::move(loaded), index, width, true, buckets, starts, error);
}

bool TakeInitialsIndex(const std::string& path,
                       DataFileBuffer&& loaded,
                       DataFileBuffer& index,
                       BucketTable& buckets,
                       std::string& error,
                       KeyStarts* starts) {
    uint16_t width = kWideEntryWidth;
    return TakeIndexFile(path, std::move(loaded), index, width, false, buckets, starts, error);
}
