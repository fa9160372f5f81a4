// Entry decoding, loading and the bounded reading of one key's phrases.
#include "PhraseIndex.h"

#include "PhraseText.h"

namespace {

constexpr uint8_t kOffsetHighMask = 0x7F;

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

// Calls visit(block, phrase offset) for every entry of every block in index order, until it
// returns false; false then.
template <typename Visit>
bool ForEachPhraseOffset(const KeyBlockSpan& span, Visit visit) {
    const size_t width = span.layout.entryWidth;
    KeyBlock block;
    for (size_t offset = 0; ReadKeyBlock(span, offset, block) == KeyBlockRead::Block;
         offset = block.nextOffset) {
        for (size_t i = 0; i < block.entryCount; ++i) {
            if (!visit(block, IndexEntryOffset(span.data + block.entriesOffset + i * width))) {
                return false;
            }
        }
    }
    return true;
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

bool CheckIndexAgainstText(const KeyBlockSpan& span, const uint8_t* text, size_t textSize,
                           std::string& error) {
    return ForEachPhraseOffset(span, [&](const KeyBlock& block, uint32_t phrase) {
        const bool startsPhrase =
            phrase < textSize && text[phrase] != 0 && (phrase == 0 || text[phrase - 1] == 0);
        if (!startsPhrase) {
            error = "key \"" + std::string(block.key) + "\" points at " + std::to_string(phrase) +
                    ", no phrase of the texts";
        }
        return startsPhrase;
    });
}

std::vector<uint32_t> PhrasesMissingFromIndex(const KeyBlockSpan& span, const uint8_t* text,
                                              size_t textSize) {
    std::vector<bool> listed(textSize, false);
    ForEachPhraseOffset(span, [&](const KeyBlock&, uint32_t phrase) {
        if (phrase < textSize) {
            listed[phrase] = true;
        }
        return true;
    });
    std::vector<uint32_t> missing;
    for (size_t start = 0; start < textSize;) {
        const std::string_view phrase = PhraseAt(text, textSize, static_cast<uint32_t>(start));
        if (!phrase.empty() && !listed[start]) {
            missing.push_back(static_cast<uint32_t>(start));
        }
        start += phrase.size() + 1;
    }
    return missing;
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
