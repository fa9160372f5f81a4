// Entry decoding, loading and the bounded reading of one key's phrases.
#include "PhraseIndex.h"

#include "PhraseText.h"

namespace {

constexpr uint8_t kOffsetHighMask = 0x7F;
constexpr size_t kBitsPerWord = 64;

bool HoldsAKey(const KeyBlockSpan& span, std::string& error) {
    KeyBlock block;
    if (ReadKeyBlock(span, 0, block) != KeyBlockRead::Block) {
        error = "holds no phrase";
        return false;
    }
    return true;
}

// Reads the file, checks its blocks and only then replaces the caller's buffer, so a
// damaged file never stands beside a table built for other data.
bool LoadIndexFile(const std::string& path, DataFileBuffer& index, uint16_t& width,
                   bool hasFormatByte, BucketTable& buckets, KeyStarts* starts,
                   std::string& error) {
    DataFileBuffer loaded;
    if (!LoadDataFile(path, 0, loaded, error)) {
        return false;
    }
    const uint16_t loadedWidth =
        hasFormatByte ? PinyinIndexWidth(loaded.Data(), loaded.Size()) : kWideEntryWidth;
    const KeyBlockSpan span = hasFormatByte
                                  ? PinyinIndexBlocks(loaded.Data(), loaded.Size(), loadedWidth)
                                  : InitialsIndexBlocks(loaded.Data(), loaded.Size());
    BucketTable loadedBuckets;
    KeyStarts loadedStarts;
    // A dictionary may have no phrase of two or three characters, so only the pinyin index
    // must hold a key.
    if (!CheckAndIndexKeyBlocks(span, loadedBuckets, starts != nullptr ? &loadedStarts : nullptr,
                                error) ||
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

// Calls visit(key, phrase offset) for every entry of every block in index order, until it
// returns false; false then.
template <typename Visit>
bool ForEachPhraseOffset(const KeyBlockSpan& span, Visit visit) {
    const size_t width = span.layout.entryWidth;
    KeyBlock block;
    for (size_t offset = 0; ReadKeyBlock(span, offset, block) == KeyBlockRead::Block;
         offset = block.nextOffset) {
        for (size_t i = 0; i < block.entryCount; ++i) {
            if (!visit(block.key, IndexEntryOffset(span.data + block.entriesOffset + i * width))) {
                return false;
            }
        }
    }
    return true;
}

// The same walk over blocks listed before: a block's entries run from the end of its key to
// the start of the next block, so no byte is read twice (the last block is read as usual).
template <typename Visit>
bool ForEachPhraseOffset(const KeyBlockSpan& span, const KeyStarts& starts, Visit visit) {
    const size_t width = span.layout.entryWidth;
    const size_t count = starts.Count();
    for (size_t position = 0; position < count; ++position) {
        const size_t first = starts.Offset(position) + starts.KeyLength(position);
        size_t end = 0;
        if (position + 1 < count) {
            end = starts.Offset(position + 1);
        } else {
            KeyBlock last;
            end = ReadKeyBlock(span, starts.Offset(position), last) == KeyBlockRead::Block
                      ? last.nextOffset
                      : first;
        }
        for (size_t entry = first; entry + width <= end; entry += width) {
            if (!visit(starts.KeyAt(span, position), IndexEntryOffset(span.data + entry))) {
                return false;
            }
        }
    }
    return true;
}

template <typename Visit>
bool ForEachPhraseOffset(const KeyBlockSpan& span, const KeyStarts* starts, Visit visit) {
    return starts != nullptr ? ForEachPhraseOffset(span, *starts, visit)
                             : ForEachPhraseOffset(span, visit);
}

}  // namespace

uint32_t IndexEntryOffset(const uint8_t* entry) {
    return static_cast<uint32_t>(entry[0] & kOffsetHighMask) << 16 |
           static_cast<uint32_t>(entry[1]) << 8 | entry[2];
}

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

void MarkListed(std::vector<uint64_t>& listed, uint32_t phrase) {
    listed[phrase / kBitsPerWord] |= uint64_t{1} << (phrase % kBitsPerWord);
}

std::vector<uint32_t> UnlistedPhrases(const std::vector<uint64_t>& listed, const uint8_t* text,
                                      size_t textSize) {
    std::vector<uint32_t> missing;
    ForEachPhraseStart(text, textSize, [&](size_t start) {
        if ((listed[start / kBitsPerWord] >> (start % kBitsPerWord) & 1) == 0) {
            missing.push_back(static_cast<uint32_t>(start));
        }
    });
    return missing;
}

}  // namespace

bool CheckIndexAgainstText(const KeyBlockSpan& span, const uint8_t* text, size_t textSize,
                           std::string& error, const KeyStarts* starts,
                           std::vector<uint32_t>* unlisted) {
    std::vector<uint64_t> listed(unlisted != nullptr ? textSize / kBitsPerWord + 1 : 0, 0);
    // Kept small enough to be inlined into the walk: the message is made after it.
    std::string_view faultKey;
    uint32_t faultPhrase = 0;
    const bool fits = ForEachPhraseOffset(span, starts, [&](std::string_view key, uint32_t phrase) {
        if (phrase >= textSize || text[phrase] == 0 || (phrase != 0 && text[phrase - 1] != 0)) {
            faultKey = key;
            faultPhrase = phrase;
            return false;
        }
        if (unlisted != nullptr) {
            MarkListed(listed, phrase);
        }
        return true;
    });
    if (!fits) {
        error = "key \"" + std::string(faultKey) + "\" points at " + std::to_string(faultPhrase) +
                ", no phrase of the texts";
    } else if (unlisted != nullptr) {
        *unlisted = UnlistedPhrases(listed, text, textSize);
    }
    return fits;
}

std::vector<uint32_t> PhrasesMissingFromIndex(const KeyBlockSpan& span, const uint8_t* text,
                                              size_t textSize, const KeyStarts* starts) {
    std::vector<uint64_t> listed(textSize / kBitsPerWord + 1, 0);
    ForEachPhraseOffset(span, starts, [&](std::string_view, uint32_t phrase) {
        if (phrase < textSize) {
            MarkListed(listed, phrase);
        }
        return true;
    });
    return UnlistedPhrases(listed, text, textSize);
}

bool LoadPinyinIndex(const std::string& path, DataFileBuffer& index, uint16_t& width,
                     BucketTable& buckets, std::string& error, KeyStarts* starts) {
    return LoadIndexFile(path, index, width, true, buckets, starts, error);
}

bool LoadInitialsIndex(const std::string& path, DataFileBuffer& index, BucketTable& buckets,
                       std::string& error) {
    uint16_t width = kWideEntryWidth;
    return LoadIndexFile(path, index, width, false, buckets, nullptr, error);
}
