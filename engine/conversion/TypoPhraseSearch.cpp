// The typo-tolerant phrase search: phrases whose index key differs from the typed keys by a
// few keyboard slips (a neighbouring key, a missing or an extra letter). Short inputs admit
// no slip at all: below 9 keys only a key equal to the typed keys is near enough, and that
// key, like every plain prefix of the input, is the exact lookups' to find, so the search
// finds nothing there.
// The first letters of a key must be typed right, except for one slip onto a neighbouring
// key: a person slips there as often as anywhere (kingcheng for mingcheng), and the keys
// that begin with each such neighbour spelling are searched too.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "ChnChars.h"
#include "KeyLetterSignature.h"
#include "PhraseIndex.h"
#include "PhraseText.h"
#include "TypoDistance.h"
#include "TypoKeyPlans.h"
#include "TypoSearchWork.h"

namespace {

constexpr int kMinKeysWithSlips = 9;
// A tolerance below it admits only distance 0: the key equal to the typed keys.
constexpr int kMinSlipTolerance = 2;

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

// What a key listed for the typed keys (under any of their spellings) must have to come
// near enough: a length within the window and within the tolerance of the typed length
// (every letter more or less costs a full edit), and a letter signature close enough to the
// typed keys' that the letter-count bound, which the search checks next, stays below the
// tolerance. The signature bound never exceeds the letter-count bound, so the keys dropped
// here are only keys that check would drop.
class TypoKeyFilter {
  public:
    // bitLimits: room for the filter's limits, kept by the caller.
    TypoKeyFilter(const char* keys, int n, const TypoWindow& window, std::vector<int>& bitLimits)
        : m_n(n),
          m_typedSignature(LetterSignature(std::string_view(keys, n))),
          m_bitLimits(bitLimits) {
        const int slips = (window.tolerance - 1) / kTypoEditCost;
        m_minLength = std::max(window.minLength, n - slips);
        m_maxLength = std::max(m_minLength - 1, std::min(window.maxLength, n + slips));
        m_bitLimits.clear();
        for (int length = m_minLength; length <= m_maxLength; ++length) {
            m_bitLimits.push_back(BitsAtTolerance(length, window.tolerance));
        }
    }
    bool Empty() const { return m_minLength > m_maxLength; }
    int MinLength() const { return m_minLength; }
    int MaxLength() const { return m_maxLength; }
    // Keys of this length pass when their signature lies fewer bits apart from the typed one.
    int BitLimit(size_t length) const {
        return m_bitLimits[length - static_cast<size_t>(m_minLength)];
    }
    bool Passes(KeySignature signature, int bitLimit) const {
        return LetterSignatureBitsApart(m_typedSignature, signature) < bitLimit;
    }
    void AppendSlotsNear(const KeySignature* table,
                         const KeyStarts::LengthSlice& slice,
                         int bitLimit,
                         std::vector<uint32_t>& slots) const {
        ::AppendSlotsNear(table, slice.firstSlot, slice.endSlot, m_typedSignature, bitLimit, slots);
    }

  private:
    // The fewest bits apart at which the bound for a key of this length reaches the
    // tolerance (the bound grows with the bits).
    int BitsAtTolerance(int length, int tolerance) const {
        int low = 0;
        int high = kSignatureBits + 1;  // past every count: no key is dropped
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (LetterSignatureBound(middle, length, m_n) >= tolerance) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return low;
    }

    static constexpr int kSignatureBits = 8 * sizeof(KeySignature);
    int m_n;
    KeySignature m_typedSignature;
    int m_minLength = 0;
    int m_maxLength = 0;
    std::vector<int>& m_bitLimits;  // by length from m_minLength
};

// The signatures of the slice's keys, all of one length (up to the part's longest): worked
// out where they are not yet, unless the part knows them all.
const KeySignature* SliceSignatures(const KeyStarts& starts,
                                    const KeyBlockSpan& span,
                                    KeySignatureCache& signatures,
                                    TypoKeyRun::Part& part,
                                    size_t length,
                                    const KeyStarts::LengthSlice& slice) {
    if (part.signaturesKnown[length]) {
        return signatures.Filled(slice);
    }
    const KeySignature* table = signatures.Fill(span, starts, slice);
    part.signaturesKnown[length] = table != nullptr;
    return table;
}

// Appends to work.found the positions of the keys of the slice, all of one length, whose
// signatures pass the filter and that lie in the run.
void ListSliceKeys(const KeyStarts& starts,
                   const KeyBlockSpan& span,
                   KeySignatureCache& signatures,
                   const TypoKeyRun& run,
                   TypoKeyRun::Part& part,
                   size_t length,
                   const TypoKeyFilter& filter,
                   TypoSearchWork& work) {
    const KeyStarts::LengthSlice slice = part.Slice(length);
    const int bitLimit = filter.BitLimit(length);
    work.slots.clear();
    if (const KeySignature* table =
            SliceSignatures(starts, span, signatures, part, length, slice)) {
        filter.AppendSlotsNear(table, slice, bitLimit, work.slots);
    } else {
        for (size_t slot = slice.firstSlot; slot < slice.endSlot; ++slot) {
            if (filter.Passes(signatures.At(span, starts, slice, slot), bitLimit)) {
                work.slots.push_back(static_cast<uint32_t>(slot));
            }
        }
    }
    for (const uint32_t slot : work.slots) {
        const size_t position = starts.PositionAt(slice, slot);
        if (run.wholeRun || (position >= run.begin && position < run.end)) {
            work.found.push_back(static_cast<uint32_t>(position));
        }
    }
}

// Appends to work.positions, in key order, the positions of the keys of the run that pass
// the filter.
void ListTypoSearchKeys(const KeyStarts& starts,
                        const KeyBlockSpan& span,
                        KeySignatureCache& signatures,
                        TypoKeyRun& run,
                        const TypoKeyFilter& filter,
                        TypoSearchWork& work) {
    work.found.clear();
    for (TypoKeyRun::Part& part : run.parts) {
        // Past the part's longest key every slice is empty.
        const size_t longest = std::min(static_cast<size_t>(filter.MaxLength()), part.Longest());
        for (size_t length = static_cast<size_t>(filter.MinLength()); length <= longest; ++length) {
            if (part.LengthBegin(length) < part.LengthEnd(length)) {
                ListSliceKeys(starts, span, signatures, run, part, length, filter, work);
            }
        }
    }
    // Each length's keys come in key order.
    work.sorter.Sort(work.found);
    work.positions.insert(work.positions.end(), work.found.begin(), work.found.end());
}

}  // namespace

int CChnChars::SearchPhraseIndex(const PinyinBuffer& buffer,
                                 CandidateArray& out,
                                 CandidateTextSet& taken) {
    const TypoSearchData data = IndexDataRead();
    const std::vector<TypoMatch>* finds = m_typoSearchCache.Find(buffer, data);
    if (finds == nullptr) {
        finds = &m_typoSearchCache.Store(buffer, data, FindTypoMatches(buffer));
    }
    int appended = 0;
    for (const TypoMatch& match : *finds) {
        if (taken.Insert(match.text)) {
            out.Add(match.record);
            ++appended;
        }
    }
    return appended;
}

std::vector<TypoMatch> CChnChars::FindTypoMatches(const PinyinBuffer& buffer) {
    std::vector<TypoMatch> finds;
    const int n = buffer.length;
    const char* keys = buffer.keys;
    const KeyBlockSpan span = PinyinIndexBlocks(m_pyIndex.Data(), m_pyIndex.Size(), m_pyIndexWidth);
    const TypoWindow window = TypoWindowFor(keys, n);
    if (window.tolerance < kMinSlipTolerance || span.data == nullptr || m_phraseData.IsEmpty() ||
        n < window.fixedPrefix) {
        return finds;
    }
    const KeyStarts& starts = PinyinKeyStarts();
    TypoSearchWork& work = m_typoSearchWork;
    const TypoKeyFilter filter(keys, n, window, work.bitLimits);
    if (filter.Empty()) {
        return finds;
    }
    // The keys beginning with the typed letters, then those beginning with a slip of one of
    // them: the filter measures them all against the typed keys, as the distance does.
    KeySignatureCache& signatures = PinyinKeySignatures();
    TypoKeyPlan& plan =
        m_typoKeyPlans.For(span, starts, std::string_view(keys, window.fixedPrefix));
    work.positions.clear();
    for (TypoKeyRun& run : plan.runs) {
        ListTypoSearchKeys(starts, span, signatures, run, filter, work);
    }
    TypoDistanceBound& typedBound = work.bound;
    typedBound.Reset(keys, n);
    // The keys come in index order, so neighbours share their first letters.
    TypoDistanceBelowToText& typedDistance = work.distance;
    typedDistance.Reset(keys, n, window.tolerance);
    KeyBlock block;
    for (const uint32_t position : work.positions) {
        const int length = static_cast<int>(starts.KeyLength(position));
        const std::string_view key = starts.KeyAt(span, position);
        // A plain prefix of the input (the input itself included) is found by the exact
        // lookups and the prefix search.
        if (length <= n && key.compare(0, std::string_view::npos, keys, length) == 0) {
            continue;
        }
        if (typedBound.Of(key.data(), static_cast<int>(key.size())) >= window.tolerance) {
            continue;
        }
        const int distance = typedDistance.Distance(key.data(), length);
        if (distance >= window.tolerance ||
            ReadKeyBlock(span, starts.Offset(position), block) != KeyBlockRead::Block) {
            continue;
        }
        const std::string keyText(KeyBytesOf(key.substr(0, kCandidatePinyinKeySize - 1)));
        for (const PhraseRef& ref : PhraseRefsOf(span, block, m_phraseData.Size())) {
            std::string text(PhraseAt(m_phraseData.Data(), m_phraseData.Size(), ref.offset));
            if (buffer.markCount > 0 && ConflictsWithSeparators(buffer, text, keyText.c_str())) {
                continue;
            }
            CandidateRecord record = MakeCandidateRecord(CAND_PHRASE);
            std::copy_n(ref.entry.bytes, 3, record.payload);
            std::memcpy(record.pinyinKey, keyText.data(), keyText.size());
            record.matchedKeys = static_cast<uint8_t>(n);
            record.priority = static_cast<int16_t>(distance);
            finds.push_back(TypoMatch{record, std::move(text)});
        }
    }
    // A phrase filed under several spellings (zhogguo and zhongguo) is taken once, at the
    // first find: the nearest spelling must be that one.
    std::stable_sort(finds.begin(), finds.end(), [](const TypoMatch& a, const TypoMatch& b) {
        return a.record.priority < b.record.priority;
    });
    return finds;
}
