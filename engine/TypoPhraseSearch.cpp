// The typo-tolerant phrase search: phrases whose index key differs from the typed keys by a
// few keyboard slips (a neighbouring key, a missing or an extra letter). Short inputs admit
// no slip at all, so below 9 keys only a key equal to the typed keys passes.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "ChnChars.h"
#include "PhraseIndex.h"
#include "PhraseText.h"
#include "TypoDistance.h"

namespace {

constexpr int kMinKeysWithSlips = 9;

struct TypoWindow {
    int tolerance;  // distances below it pass
    int minLength;
    int maxLength;
    int fixedPrefix;  // letters that must be typed right
};

TypoWindow TypoWindowFor(const char* keys, int n) {
    TypoWindow window;
    window.tolerance = n < kMinKeysWithSlips ? 1 : std::max(2, 4 * n / 11);
    window.minLength = 6 * n / 7;
    window.maxLength = 8 * n / 7;
    window.fixedPrefix = BeginsWithRetroflexUo(keys, n) ? 4 : 3;
    return window;
}

// A bound below the keyboard distance, cheap enough to test every key of a large index:
// an insert or a delete moves one letter count by one at cost 3, a replacement moves two by
// one at cost 1 or more, a swap moves none. So the distance is at least half the letters
// that the two spellings do not have in common.
class LetterCounts {
  public:
    LetterCounts(const char* keys, int n) {
        for (int i = 0; i < n; ++i) {
            ++m_counts[static_cast<unsigned char>(keys[i])];
        }
    }
    int DistanceBound(std::string_view key) const {
        int counts[kLetterValues];
        std::copy(std::begin(m_counts), std::end(m_counts), std::begin(counts));
        for (char c : key) {
            --counts[static_cast<unsigned char>(c)];
        }
        int unmatched = 0;
        for (int count : counts) {
            unmatched += std::abs(count);
        }
        return (unmatched + 1) / 2;
    }

  private:
    static constexpr int kLetterValues = 256;
    int m_counts[kLetterValues] = {};
};

}  // namespace

int CChnChars::SearchPhraseIndex(PinyinBuffer buffer, CandidateArray& out,
                                 CandidateTextSet& taken) {
    const int n = buffer.length;
    const char* keys = buffer.keys;
    const KeyBlockSpan span = PinyinIndexBlocks(m_pyIndex.Data(), m_pyIndex.Size(), m_pyIndexWidth);
    const TypoWindow window = TypoWindowFor(keys, n);
    if (span.data == nullptr || m_phraseData.IsEmpty() || n < window.fixedPrefix) {
        return 0;
    }
    const std::string_view typedPrefix(keys, window.fixedPrefix);
    size_t offset = m_pyBuckets ? (*m_pyBuckets)[KeyBucketIndex(keys)] : 0;
    int appended = 0;
    const LetterCounts typedLetters(keys, n);
    KeyBlock block;
    // Without slips only the key equal to the typed keys can pass: look it up alone.
    const bool exactOnly = window.tolerance == 1;
    if (exactOnly && !FindKeyBlock(span, m_pyBuckets.get(), std::string_view(keys, n), block)) {
        return 0;
    }
    bool exactPending = exactOnly;
    while (exactOnly ? std::exchange(exactPending, false)
                     : ReadKeyBlock(span, offset, block) == KeyBlockRead::Block) {
        offset = block.nextOffset;
        const std::string_view key = block.key;
        const int length = static_cast<int>(key.size());
        // Keys are sorted: once past the typed prefix nothing later can share it.
        if (length >= 3 && key.substr(0, window.fixedPrefix) > typedPrefix) {
            break;
        }
        if (length < window.minLength || length > window.maxLength ||
            key.substr(0, window.fixedPrefix) != typedPrefix) {
            continue;
        }
        // A plain prefix of the input is the prefix search's to find.
        if (length < n && key.compare(window.fixedPrefix, std::string_view::npos,
                                      keys + window.fixedPrefix, length - window.fixedPrefix) == 0) {
            continue;
        }
        // Every letter more or less costs a full edit.
        if (std::abs(length - n) * kTypoEditCost >= window.tolerance ||
            (window.tolerance > 1 && typedLetters.DistanceBound(key) >= window.tolerance)) {
            continue;
        }
        const int distance = window.tolerance == 1 && key != std::string_view(keys, n)
                                 ? window.tolerance
                                 : TypoEditDistance(keys, n, key.data(), length, true);
        if (distance >= window.tolerance) {
            continue;
        }
        const std::string keyText(key.substr(0, kCandidatePinyinKeySize - 1));
        for (const PhraseRef& ref : PhraseRefsOf(span, block, m_phraseData.Size())) {
            std::string text(PhraseAt(m_phraseData.Data(), m_phraseData.Size(), ref.offset));
            if (buffer.markCount > 0 && ConflictsWithSeparators(buffer, text, keyText.c_str())) {
                continue;
            }
            if (!taken.insert(std::move(text)).second) {
                continue;
            }
            CandidateRecord record = MakeCandidateRecord(CAND_PHRASE);
            std::copy_n(ref.entry.bytes, 3, record.payload);
            std::memcpy(record.pinyinKey, keyText.data(), keyText.size());
            record.matchedKeys = static_cast<uint8_t>(n);
            record.priority = static_cast<int16_t>(distance);
            out.Add(record);
            ++appended;
        }
    }
    return appended;
}
