// The bucket table holds, per bucket, the offset of the last key that the bucket walk marks
// in it, carried forward over empty buckets. The walk marks a key whose two leading
// characters (a one-character key pairs with '!') differ from those of the key marked
// before; so a batch of new keys can change the marks of the new keys themselves and of the
// old key right after each run of them, and nothing else, as long as the keys around have
// a second character above the space. Around other keys (no pinyin key has such) the table
// is built again from the starts.
#include "KeyBlockInsertions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace {

constexpr char kOneCharSecond = '!';  // as the bucket walk pairs a one-character key
constexpr char kLowestPlainSecond = ' ';

struct LeadingPair {
    char first = 0;
    char second = 0;
};

LeadingPair PairOf(std::string_view key) {
    return LeadingPair{key[0], key.size() == 1 ? kOneCharSecond : key[1]};
}

// The bucket walk's test: a key is marked unless it shares the leading pair last marked.
bool Marks(std::string_view key, const LeadingPair& marked) {
    return key.size() == 1 || key[0] > marked.first || key[1] > marked.second;
}

// Keys whose marking the update can tell from their neighbours alone.
bool IsPlain(std::string_view key) {
    return key.size() == 1 || key[1] > kLowestPlainSecond;
}

constexpr int64_t kUnmarked = -1;
using BucketMarks = std::array<int64_t, kBucketCount>;

// The marks that set the table's values: a bucket whose value rises over the one before,
// and the bucket of the first key, whose offset 0 rises over nothing.
BucketMarks MarksOfTable(const BucketTable& table, int firstKeyBucket) {
    BucketMarks marks;
    marks.fill(kUnmarked);
    uint32_t previous = 0;
    for (size_t b = 0; b < table.size(); ++b) {
        if (table[b] > previous) {
            marks[b] = table[b];
        }
        previous = table[b];
    }
    if (firstKeyBucket >= 0 && marks[static_cast<size_t>(firstKeyBucket)] == kUnmarked &&
        table[static_cast<size_t>(firstKeyBucket)] == 0) {
        marks[static_cast<size_t>(firstKeyBucket)] = 0;
    }
    return marks;
}

void TableOfMarks(const BucketMarks& marks, BucketTable& table) {
    int64_t carried = 0;
    for (size_t b = 0; b < table.size(); ++b) {
        carried = std::max(carried, marks[b]);
        table[b] = static_cast<uint32_t>(carried);
    }
}

// Positions in the new starts of the blocks the batch added, in key order.
std::vector<size_t> NewKeyPositions(const KeyStarts& starts,
                                    const std::vector<BlockInsertion>& batch) {
    std::vector<size_t> positions;
    size_t shift = 0;
    size_t from = 0;
    for (const BlockInsertion& insertion : batch) {
        if (insertion.keyLength != 0) {
            // An added block starts where its insertion went, past the bytes put in before.
            const uint32_t offset = static_cast<uint32_t>(insertion.position + shift);
            const size_t at = static_cast<size_t>(
                std::lower_bound(starts.Offsets().begin() + static_cast<std::ptrdiff_t>(from),
                                 starts.Offsets().end(), offset) -
                starts.Offsets().begin());
            positions.push_back(at);
            from = at + 1;
        }
        shift += insertion.length;
    }
    return positions;
}

// Applies the changed marks of one run of added keys [begin, end) and the old key after it.
// False when the keys around are not plain.
bool MarkRun(const KeyBlockSpan& span,
             const KeyStarts& starts,
             size_t begin,
             size_t end,
             BucketMarks& marks) {
    LeadingPair state;
    if (begin > 0) {
        const std::string_view previous = starts.KeyAt(span, begin - 1);
        if (!IsPlain(previous)) {
            return false;
        }
        state = PairOf(previous);
    }
    const LeadingPair before = state;
    int64_t lastMarked = kUnmarked;
    for (size_t i = begin; i < end; ++i) {
        const std::string_view key = starts.KeyAt(span, i);
        if (!IsPlain(key)) {
            return false;
        }
        if (Marks(key, state)) {
            const size_t bucket = KeyBucketIndex(key);
            lastMarked = starts.Offset(i);
            marks[bucket] = std::max(marks[bucket], lastMarked);
            state = PairOf(key);
        }
    }
    if (end == starts.Count()) {
        return true;
    }
    const std::string_view next = starts.KeyAt(span, end);
    if (!IsPlain(next)) {
        return false;
    }
    const bool markedBefore = Marks(next, before);
    const bool markedNow = Marks(next, state);
    if (markedBefore == markedNow) {
        return true;
    }
    if (!markedBefore) {
        return false;  // the marks after it would move too
    }
    // The next key shares the leading pair of the last added key marked, which now holds it.
    int64_t& mark = marks[KeyBucketIndex(next)];
    if (mark == static_cast<int64_t>(starts.Offset(end))) {
        mark = lastMarked;
    }
    return true;
}

}  // namespace

size_t ShiftedOffset(const std::vector<BlockInsertion>& batch, size_t oldOffset) {
    size_t shift = 0;
    for (const BlockInsertion& insertion : batch) {
        if (insertion.position > oldOffset) {
            break;
        }
        shift += insertion.length;
    }
    return oldOffset + shift;
}

void FollowInsertions(const KeyBlockSpan& span,
                      const KeyStarts& starts,
                      const std::vector<BlockInsertion>& batch,
                      BucketTable& table) {
    const std::vector<size_t> added = NewKeyPositions(starts, batch);
    // The first old key: its offset 0 marks its bucket without raising the table.
    int firstOldBucket = -1;
    for (size_t i = 0, a = 0; i < starts.Count(); ++i) {
        if (a < added.size() && added[a] == i) {
            ++a;
            continue;
        }
        firstOldBucket = KeyBucketIndex(starts.KeyAt(span, i));
        break;
    }
    BucketMarks marks = MarksOfTable(table, firstOldBucket);
    for (int64_t& mark : marks) {
        if (mark != kUnmarked) {
            mark = static_cast<int64_t>(ShiftedOffset(batch, static_cast<size_t>(mark)));
        }
    }
    for (size_t a = 0; a < added.size();) {
        size_t end = a + 1;
        while (end < added.size() && added[end] == added[end - 1] + 1) {
            ++end;
        }
        if (!MarkRun(span, starts, added[a], added[end - 1] + 1, marks)) {
            BuildBucketTable(span, starts, table);
            return;
        }
        a = end;
    }
    TableOfMarks(marks, table);
}

// One pass from the back, as the blocks themselves moved: each start is copied once, the
// starts at or after an insertion moved up by the bytes from there on.
void KeyStarts::FollowInsertions(const std::vector<BlockInsertion>& batch) {
    Own();
    size_t added = 0;
    size_t shift = 0;
    for (const BlockInsertion& insertion : batch) {
        added += insertion.keyLength != 0 ? 1 : 0;
        shift += insertion.length;
    }
    const size_t count = m_offsets.size() + added;
    // Room for the next learnings too, so that the starts seldom move.
    constexpr size_t kRoomShare = 16;
    const size_t room = count + count / kRoomShare;
    std::unique_ptr<uint16_t[]> byLength;
    if (m_byLength == nullptr || count + 1 > m_byLengthCapacity) {
        byLength.reset(new uint16_t[room + 1]);
    }
    std::vector<uint64_t> runOrdered(count / kBitsPerWord + 1, 0);
    if (count > m_offsets.capacity()) {
        m_offsets.reserve(room);
    }
    if (count > m_lengths.capacity()) {
        m_lengths.reserve(room);
    }
    size_t read = m_offsets.size();
    m_offsets.resize(count);
    m_lengths.resize(count);
    size_t write = count;
    for (auto insertion = batch.rbegin(); insertion != batch.rend(); ++insertion) {
        const size_t first = static_cast<size_t>(
            std::lower_bound(m_offsets.begin(),
                             m_offsets.begin() + static_cast<std::ptrdiff_t>(read),
                             static_cast<uint32_t>(insertion->position)) -
            m_offsets.begin());
        const size_t moved = read - first;
        std::copy_backward(m_offsets.begin() + static_cast<std::ptrdiff_t>(first),
                           m_offsets.begin() + static_cast<std::ptrdiff_t>(read),
                           m_offsets.begin() + static_cast<std::ptrdiff_t>(write));
        std::copy_backward(m_lengths.begin() + static_cast<std::ptrdiff_t>(first),
                           m_lengths.begin() + static_cast<std::ptrdiff_t>(read),
                           m_lengths.begin() + static_cast<std::ptrdiff_t>(write));
        write -= moved;
        const uint32_t by = static_cast<uint32_t>(shift);
        for (size_t i = write; i < write + moved; ++i) {
            m_offsets[i] += by;
        }
        read = first;
        shift -= insertion->length;
        if (insertion->keyLength != 0) {
            --write;
            m_offsets[write] = static_cast<uint32_t>(insertion->position + shift);
            m_lengths[write] = static_cast<uint16_t>(insertion->keyLength);
        }
    }
    if (byLength != nullptr) {
        m_byLength = std::move(byLength);
        m_byLengthCapacity = room + 1;
    }
    m_runOrdered = std::move(runOrdered);
    ViewOwned();
}
